#!/usr/bin/env python3
"""Runs the sio benchmark: sio-loadgen against sio-bench-server and against the official
Node socket.io server (node-echo-server.js), same machine, same run, loopback only, and writes
the sio section of docs/performance.md.

Called by ./scripts/bench sio, which builds the binaries first."""

import argparse
import datetime
import json
import os
import platform
import re
import shutil
import signal
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
BEGIN = "<!-- sio-bench:begin -->"
END = "<!-- sio-bench:end -->"


def cpu_model():
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    return line.split(":", 1)[1].strip()
    except OSError:
        pass
    return platform.processor() or "unknown"


def load_average():
    try:
        with open("/proc/loadavg") as f:
            return f.read().split()[0]
    except OSError:
        return "unknown"


def pinned(cpus, argv):
    if cpus and shutil.which("taskset"):
        return ["taskset", "-c", cpus] + argv
    return argv


def start_server(argv, timeout=30):
    proc = subprocess.Popen(argv, stdout=subprocess.PIPE, text=True)
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        line = proc.stdout.readline()
        if not line:
            break
        m = re.match(r"listening on (\d+)", line)
        if m:
            return proc, int(m.group(1))
    proc.kill()
    raise RuntimeError("server did not start: " + " ".join(argv))


def stop_server(proc):
    proc.send_signal(signal.SIGTERM)
    try:
        proc.wait(timeout=15)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()


def server_pid(proc):
    # With taskset the server replaces taskset's process (exec), so the pid is the server's.
    return proc.pid


def run_one(name, server_argv, loadgen, clients, args, server_cpus, load_cpus, load_threads):
    proc, port = start_server(pinned(server_cpus, server_argv))
    try:
        cmd = pinned(load_cpus, [loadgen, "--port", str(port), "--clients", str(clients),
                                 "--threads", str(load_threads), "--warmup", str(args.warmup),
                                 "--duration", str(args.duration), "--payload",
                                 str(args.payload), "--server-pid",
                                 str(server_pid(proc))])
        out = subprocess.run(cmd, capture_output=True, text=True,
                             timeout=args.duration + args.warmup + 240)
        if not out.stdout.strip():
            raise RuntimeError(f"{name} with {clients} clients: loadgen printed nothing: "
                               + out.stderr)
        result = json.loads(out.stdout.strip().splitlines()[-1])
    finally:
        stop_server(proc)
    result["server"] = name
    print(f"  {name:>10} {clients:>6} clients: {result['echoes_per_second']:>10.0f} echoes/s, "
          f"p50 {result['p50_us'] / 1000:.2f} ms, p99 {result['p99_us'] / 1000:.2f} ms, "
          f"{result['server_bytes_per_idle_connection'] / 1024:.1f} KiB per idle connection, "
          f"server {result['server_cpu_percent']:.0f}% CPU, "
          f"{result['server_cpu_us_per_echo']:.1f} µs CPU per echo, "
          f"load generator {result['loadgen_cpu_percent']:.0f}% CPU "
          f"({result['connected']}/{clients} connected)", flush=True)
    return result


def fmt_ratio(a, b):
    return f"{a / b:.2f}×" if b else "n/a"


def write_doc(path, results, meta):
    lines = [BEGIN, "## sio: Socket.IO echo under load", ""]
    lines += [
        f"Measured {meta['date']} on {meta['nproc']} CPUs ({meta['cpu']}), {meta['os']}.",
        f"Command: `{meta['command']}`. Release build (RelWithDebInfo, -O2).",
        "",
        f"Each client is one WebSocket connection (Engine.IO v4, Socket.IO v5, main namespace) "
        f"that emits `echo` with a {meta['payload']}-byte string and waits for the server's "
        f"`echo` before sending the next (one event in flight per client). An *echo* is one "
        f"such round trip: a message in each direction. After all clients have joined, the "
        f"server's resident memory is read with every connection idle; memory per connection "
        f"is (idle RSS − RSS before the clients) / connections. Then {meta['warmup']} s of "
        f"warm-up and {meta['duration']} s of measurement. The load generator (`sio-loadgen`, "
        f"{meta['load_threads']} threads) runs on CPUs {meta['load_cpus']}; each server runs "
        f"on CPUs {meta['server_cpus']} (`sio-bench-server --threads {meta['server_threads']}`; "
        f"Node is single-threaded by nature). Both servers use their default heartbeat "
        f"(25 s / 20 s) and limits. Other work on the machine was not stopped: the 1-minute load "
        f"average was {meta['load']} the run. Server CPU is the server process's user + "
        f"system time over the measurement; per echo it is a figure that other load on the "
        f"machine disturbs less than throughput.",
        "",
        "| clients | server | echoes/s | p50 latency | p99 latency | memory per idle connection | server CPU | server CPU per echo | load generator CPU | connected |",
        "|---:|---|---:|---:|---:|---:|---:|---:|---:|---:|",
    ]
    for r in results:
        lines.append(
            f"| {r['clients']} | {r['server']} | {r['echoes_per_second']:.0f} | "
            f"{r['p50_us'] / 1000:.2f} ms | {r['p99_us'] / 1000:.2f} ms | "
            f"{r['server_bytes_per_idle_connection'] / 1024:.1f} KiB | "
            f"{r['server_cpu_percent']:.0f}% | {r['server_cpu_us_per_echo']:.1f} µs | "
            f"{r['loadgen_cpu_percent']:.0f}% | "
            f"{r['connected']}/{r['clients']} |")
    lines += ["", "Ratios, sio to the Node reference (throughput: higher is better; latency and "
              "memory: lower is better):", "",
              "| clients | echoes/s | p50 | p99 | memory per idle connection | server CPU per echo |",
              "|---:|---:|---:|---:|---:|---:|"]
    verdicts = []
    by = {(r["server"], r["clients"]): r for r in results}
    for clients in meta["clients"]:
        ours, ref = by.get(("sio", clients)), by.get(("node", clients))
        if not ours or not ref:
            continue
        lines.append(
            f"| {clients} | {fmt_ratio(ours['echoes_per_second'], ref['echoes_per_second'])} | "
            f"{fmt_ratio(ours['p50_us'], ref['p50_us'])} | {fmt_ratio(ours['p99_us'], ref['p99_us'])} | "
            f"{fmt_ratio(ours['server_bytes_per_idle_connection'], ref['server_bytes_per_idle_connection'])} | "
            f"{fmt_ratio(ours['server_cpu_us_per_echo'], ref['server_cpu_us_per_echo'])} |")
        throughput = ours["echoes_per_second"] >= 10 * ref["echoes_per_second"]
        p99 = ours["p99_us"] <= ref["p99_us"]
        memory = ours["server_bytes_per_idle_connection"] < 10 * 1024
        verdicts.append(
            f"- {clients} clients: ≥10× the reference's echoes/s: {'met' if throughput else 'not met'}; "
            f"p99 equal or better: {'met' if p99 else 'not met'}; under 10 KB per idle "
            f"connection: {'met' if memory else 'not met'}.")
    lines += ["", "Goals:", ""] + verdicts + [""]
    lines.append(END)
    section = "\n".join(lines)

    text = ""
    if os.path.exists(path):
        with open(path) as f:
            text = f.read()
    if BEGIN in text and END in text:
        text = text[: text.index(BEGIN)] + section + text[text.index(END) + len(END):]
    else:
        if not text:
            text = "# Performance\n\nFigures measured with `./scripts/bench`.\n\n"
        text = text.rstrip("\n") + "\n\n" + section + "\n"
    with open(path, "w") as f:
        f.write(text)


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--bin", required=True, help="folder holding sio-bench-server and sio-loadgen")
    p.add_argument("--clients", default="1000,10000")
    p.add_argument("--warmup", type=int, default=2)
    p.add_argument("--duration", type=int, default=10)
    p.add_argument("--payload", type=int, default=32)
    p.add_argument("--doc", default=os.path.join(ROOT, "docs", "performance.md"))
    p.add_argument("--command", default="./scripts/bench sio")
    args = p.parse_args()

    nproc = os.cpu_count() or 1
    half = max(1, nproc // 2)
    server_cpus = f"0-{half - 1}" if half > 1 else "0"
    load_cpus = f"{half}-{nproc - 1}" if nproc - half > 1 else str(min(half, nproc - 1))
    if nproc == 1:
        server_cpus = load_cpus = ""
    server_threads = half
    load_threads = max(1, min(8, nproc - half))
    clients = [int(c) for c in args.clients.split(",") if c]

    node = shutil.which("node")
    if not node:
        sys.exit("bench: node is not installed")
    ours = [os.path.join(args.bin, "sio-bench-server"), "--threads", str(server_threads)]
    ref = [node, os.path.join(HERE, "node-echo-server.js")]
    loadgen = os.path.join(args.bin, "sio-loadgen")

    load_before = load_average()
    results = []
    for n in clients:
        results.append(run_one("sio", ours, loadgen, n, args, server_cpus, load_cpus, load_threads))
        results.append(run_one("node", ref, loadgen, n, args, server_cpus, load_cpus, load_threads))

    meta = {
        "date": datetime.date.today().isoformat(),
        "nproc": nproc,
        "cpu": cpu_model(),
        "os": f"{platform.system()} {platform.release()}",
        "command": args.command,
        "payload": args.payload,
        "warmup": args.warmup,
        "duration": args.duration,
        "server_cpus": server_cpus or "all",
        "load_cpus": load_cpus or "all",
        "server_threads": server_threads,
        "load_threads": load_threads,
        "clients": clients,
        "load": f"{load_before} before, {load_average()} after",
    }
    write_doc(args.doc, results, meta)
    print(f"bench: wrote {os.path.relpath(args.doc, ROOT)}")


if __name__ == "__main__":
    main()
