#!/usr/bin/env python3
"""Measures the desktop client against kwelmora-server --dev on loopback, offscreen, and
writes the desktop section of docs/performance.md:

- launch to login: a fresh data folder, from starting the process to the login screen shown
  (keyword list fetched, Socket.IO connected); the client's own figure from its log line
  "screen Login shown after N ms", median of the runs;
- reference: the same launch with the network forced off, to the "Internet !" message (the
  start screen alone, without the server);
- idle CPU on the login screen: CPU time used over a quiet window, as a share of one core;
- resident memory on the login screen (VmRSS).

usage: bench/desktop/run_bench.py --bin build/bin [--runs 5] [--idle 5] [--no-write]
Measured, never asserted: nothing here is a test."""

import argparse
import datetime
import json
import os
import platform
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
BEGIN = "<!-- desktop-bench:begin -->"
END = "<!-- desktop-bench:end -->"
SHOWN = re.compile(r"screen (\w+) shown after (\d+) ms")
MET = re.compile(r"expectation met after (\d+) ms")


def env():
    e = dict(os.environ, QT_QPA_PLATFORM="offscreen", QT_QUICK_BACKEND="software")
    e.setdefault("XDG_RUNTIME_DIR", tempfile.mkdtemp(prefix="kw-xdg-"))
    e.pop("KWELMORA_FORCE_OFFLINE", None)
    return e


class Server:
    def __init__(self, binary, data):
        self.proc = subprocess.Popen([binary, "--dev", "--port", "0", "--data", data],
                                     stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        self.port = None
        for line in self.proc.stderr:
            try:
                entry = json.loads(line)
            except ValueError:
                continue
            if entry.get("msg") == "listening":
                self.port = entry["port"]
                break
        if self.port is None:
            raise SystemExit("kwelmora-server did not start")
        threading.Thread(target=lambda: [None for _ in self.proc.stderr], daemon=True).start()

    def stop(self):
        self.proc.send_signal(signal.SIGTERM)
        self.proc.wait(30)


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    ticks = os.sysconf("SC_CLK_TCK")
    return (int(fields[11]) + int(fields[12])) / ticks  # utime + stime


def rss_mib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    return float("nan")


def launch_to_login(client, url, idle_seconds):
    """One run on a fresh data folder: (ms to login, idle CPU share, RSS MiB)."""
    data = tempfile.mkdtemp(prefix="kw-bench-")
    try:
        proc = subprocess.Popen([client, "--mute", "--quiet", "--data", data, "--server", url,
                                 "--quit-after", str(idle_seconds + 60)],
                                env=env(), stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                text=True)
        login_ms = None
        for line in proc.stderr:
            m = SHOWN.search(line)
            if m and m.group(1) == "Login":
                login_ms = int(m.group(2))
                break
        threading.Thread(target=lambda: [None for _ in proc.stderr], daemon=True).start()
        if login_ms is None:
            proc.kill()
            raise SystemExit("the client never showed the login screen")
        time.sleep(1.5)  # let the entrance animations end
        c0, t0 = cpu_seconds(proc.pid), time.monotonic()
        time.sleep(idle_seconds)
        c1, t1 = cpu_seconds(proc.pid), time.monotonic()
        rss = rss_mib(proc.pid)
        proc.terminate()
        proc.wait(30)
        return login_ms, (c1 - c0) / (t1 - t0), rss
    finally:
        shutil.rmtree(data, ignore_errors=True)


def offline_reference(client):
    data = tempfile.mkdtemp(prefix="kw-bench-")
    try:
        out = subprocess.run([client, "--mute", "--quiet", "--data", data, "--offline",
                              "--expect-text", "Internet !", "--quit-after", "60"],
                             env=env(), capture_output=True, text=True, timeout=120)
        m = MET.search(out.stderr)
        return int(m.group(1)) if m else None
    finally:
        shutil.rmtree(data, ignore_errors=True)


def cpu_model():
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    return line.split(":", 1)[1].strip()
    except OSError:
        pass
    return platform.processor() or "unknown"


def write_section(text):
    path = os.path.join(ROOT, "docs", "performance.md")
    doc = open(path).read() if os.path.exists(path) else "# Performance\n"
    block = f"{BEGIN}\n{text}{END}\n"
    if BEGIN in doc and END in doc:
        doc = doc[:doc.index(BEGIN)] + block + doc[doc.index(END) + len(END) + 1:]
    else:
        doc = doc.rstrip("\n") + "\n\n" + block
    with open(path, "w") as f:
        f.write(doc)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--bin", default=os.path.join(ROOT, "build", "bin"))
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--idle", type=float, default=5.0)
    ap.add_argument("--no-write", action="store_true")
    args = ap.parse_args()
    client = os.path.join(args.bin, "kwelmora")
    server_bin = os.path.join(args.bin, "kwelmora-server")

    server_data = tempfile.mkdtemp(prefix="kw-bench-server-")
    server = Server(server_bin, server_data)
    try:
        url = f"http://127.0.0.1:{server.port}"
        runs = [launch_to_login(client, url, args.idle) for _ in range(args.runs)]
    finally:
        server.stop()
        shutil.rmtree(server_data, ignore_errors=True)
    refs = [r for r in (offline_reference(client) for _ in range(args.runs)) if r is not None]

    login = statistics.median(r[0] for r in runs)
    cpu = statistics.median(r[1] for r in runs) * 100
    rss = statistics.median(r[2] for r in runs)
    ref = statistics.median(refs) if refs else float("nan")
    text = (
        "## Desktop client\n\n"
        f"Measured {datetime.date.today().isoformat()} by `bench/desktop/run_bench.py` on "
        f"{cpu_model()} ({os.cpu_count()} threads), offscreen with the software scene graph, "
        f"against `kwelmora-server --dev` on loopback; median of {args.runs} runs, each on a "
        "fresh data folder.\n\n"
        "| figure | value |\n|---|---|\n"
        f"| launch to the login screen (keyword list fetched, Socket.IO connected) | {login:.0f} ms |\n"
        f"| reference: launch to the \"Internet !\" message, network forced off | {ref:.0f} ms |\n"
        f"| ratio of the two | {login / ref:.2f} |\n"
        f"| idle CPU on the login screen ({args.idle:.0f} s window) | {cpu:.1f} % of one core |\n"
        f"| resident memory on the login screen | {rss:.0f} MiB |\n\n"
        "The launch time counts from the client's own start to the frame that shows the "
        "screen; the start screen's loading sequence (its timed steps) is part of it. Idle CPU "
        "is the frame loop at the display rate plus the scene graph redrawing only what "
        "changed.\n\n")
    print(text)
    if not args.no_write:
        write_section(text)


if __name__ == "__main__":
    sys.exit(main())
