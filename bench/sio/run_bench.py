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
RECV_CALLS = ("recvmsg", "recvfrom", "read", "readv")
SEND_CALLS = ("sendmsg", "sendto", "write", "writev")
WAIT_CALLS = ("epoll_wait", "epoll_pwait", "epoll_pwait2", "epoll_ctl")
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


def server_pids(proc):
    # With taskset the server replaces taskset's process (exec), so the pid is the server's;
    # a Node cluster adds its workers, the primary's children.
    pids, todo = [], [proc.pid]
    while todo:
        pid = todo.pop()
        pids.append(pid)
        try:
            for task in os.listdir(f"/proc/{pid}/task"):
                with open(f"/proc/{pid}/task/{task}/children") as f:
                    todo += [int(c) for c in f.read().split()]
        except OSError:
            pass
    return pids


def perf_works():
    if not shutil.which("perf"):
        return False
    out = subprocess.run(["perf", "stat", "-x,", "-e", "syscalls:sys_enter_recvmsg", "--",
                          "true"], capture_output=True, text=True)
    return out.returncode == 0 and "not supported" not in out.stderr


def run_one(name, server_argv, loadgen, clients, args, server_cpus, load_cpus, load_threads,
            perf):
    proc, port = start_server(pinned(server_cpus, server_argv))
    time.sleep(0.5)  # a cluster's workers have all listened; their pids are final
    try:
        cmd = pinned(load_cpus, [loadgen, "--port", str(port), "--clients", str(clients),
                                 "--threads", str(load_threads), "--warmup", str(args.warmup),
                                 "--duration", str(args.duration), "--payload",
                                 str(args.payload), "--server-pid",
                                 ",".join(str(p) for p in server_pids(proc)),
                                 "--perf", "1" if perf else "0",
                                 "--in-flight", str(args.in_flight)])
        out = subprocess.run(cmd, capture_output=True, text=True,
                             timeout=args.duration + args.warmup + 240)
        if not out.stdout.strip():
            raise RuntimeError(f"{name} with {clients} clients: loadgen printed nothing: "
                               + out.stderr)
        result = json.loads(out.stdout.strip().splitlines()[-1])
    finally:
        stop_server(proc)
    result["server"] = name
    calls = result.get("syscalls") or {}
    echoes = max(1, result["echoes"])
    result["recv_calls_per_echo"] = sum(calls.get(k, 0) for k in RECV_CALLS) / echoes
    result["send_calls_per_echo"] = sum(calls.get(k, 0) for k in SEND_CALLS) / echoes
    result["wait_calls_per_echo"] = sum(calls.get(k, 0) for k in WAIT_CALLS) / echoes
    print(f"  {name:>12} {clients:>6} clients: {result['echoes_per_second']:>10.0f} echoes/s, "
          f"p50 {result['p50_us'] / 1000:.2f} ms, p99 {result['p99_us'] / 1000:.2f} ms, "
          f"{result['server_bytes_per_idle_connection'] / 1024:.1f} KiB per idle connection, "
          f"server {result['server_cpu_percent']:.0f}% CPU, "
          f"{result['server_cpu_us_per_echo']:.1f} µs CPU per echo "
          f"({result['server_user_us_per_echo']:.1f} µs user), "
          f"syscalls per echo: {result['recv_calls_per_echo']:.2f} receive, "
          f"{result['send_calls_per_echo']:.2f} send, {result['wait_calls_per_echo']:.2f} epoll, "
          f"load generator {result['loadgen_cpu_percent']:.0f}% CPU "
          f"({result['connected']}/{clients} connected)", flush=True)
    return result


def fmt_ratio(a, b):
    return f"{a / b:.2f}×" if b else "n/a"


def write_doc(path, results, meta):
    lines = [BEGIN, "## sio: Socket.IO echo under load, on equal cores", ""]
    lines += [
        f"Measured {meta['date']} on {meta['nproc']} CPUs ({meta['cpu']}), {meta['os']}.",
        f"Command: `{meta['command']}`. Release build (RelWithDebInfo, -O2).",
        "",
        f"Each client is one WebSocket connection (Engine.IO v4, Socket.IO v5, main namespace) "
        f"that emits `echo` with a {meta['payload']}-byte string and waits for the server's "
        f"`echo` before sending the next ({meta['in_flight']} in flight per client). An *echo* is one "
        f"such round trip: a message in each direction. After all clients have joined, the "
        f"server's resident memory is read with every connection idle; memory per connection "
        f"is (idle RSS − RSS before the clients) / connections, summed over a cluster's "
        f"processes. Then {meta['warmup']} s of warm-up and {meta['duration']} s of "
        f"measurement. Every server is pinned to the same {meta['cores']} CPUs "
        f"({meta['server_cpus']}, `taskset`): `sio-bench-server --threads {meta['cores']}`, "
        f"one Node process (`node`), and a Node cluster of {meta['cores']} worker processes "
        f"(`node-cluster`, the primary handing connections out round robin). The load generator "
        f"(`sio-loadgen`, {meta['load_threads']} threads) runs on CPUs {meta['load_cpus']}. "
        f"All servers use their default heartbeat (25 s / 20 s) and limits. Other work on the "
        f"machine was not stopped: the 1-minute load average was {meta['load']} the run, so "
        f"compare the servers by their ratios within this run, not by absolute figures. Server "
        f"CPU is the server's user + system time over the measurement (user alone in "
        f"brackets); system calls are counted by `perf stat` on the server's syscall "
        f"tracepoints ({meta['perf']}).",
        "",
    ]
    if meta.get("before"):
        lines += [f"`sio-before` is {meta['before']}, run the same way in the same run.", ""]
    lines += [
        "| clients | server | echoes/s | p50 latency | p99 latency | memory per idle connection | server CPU | server CPU per echo (user) | receive / send / epoll calls per echo | connected |",
        "|---:|---|---:|---:|---:|---:|---:|---:|---:|---:|",
    ]
    for r in results:
        lines.append(
            f"| {r['clients']} | {r['server']} | {r['echoes_per_second']:.0f} | "
            f"{r['p50_us'] / 1000:.2f} ms | {r['p99_us'] / 1000:.2f} ms | "
            f"{r['server_bytes_per_idle_connection'] / 1024:.1f} KiB | "
            f"{r['server_cpu_percent']:.0f}% | {r['server_cpu_us_per_echo']:.1f} µs "
            f"({r['server_user_us_per_echo']:.1f} µs) | "
            f"{r['recv_calls_per_echo']:.2f} / {r['send_calls_per_echo']:.2f} / "
            f"{r['wait_calls_per_echo']:.2f} | "
            f"{r['connected']}/{r['clients']} |")
    lines += ["", "Ratios, sio to each reference on the same cores (throughput: higher is "
              "better; latency, memory and CPU: lower is better):", "",
              "| clients | reference | echoes/s | p50 | p99 | memory per idle connection | server CPU per echo |",
              "|---:|---|---:|---:|---:|---:|---:|"]
    verdicts = []
    by = {(r["server"], r["clients"]): r for r in results}
    for clients in meta["clients"]:
        ours = by.get(("sio", clients))
        if not ours:
            continue
        for refname in ("sio-before", "node", "node-cluster"):
            ref = by.get((refname, clients))
            if not ref:
                continue
            lines.append(
                f"| {clients} | {refname} | "
                f"{fmt_ratio(ours['echoes_per_second'], ref['echoes_per_second'])} | "
                f"{fmt_ratio(ours['p50_us'], ref['p50_us'])} | "
                f"{fmt_ratio(ours['p99_us'], ref['p99_us'])} | "
                f"{fmt_ratio(ours['server_bytes_per_idle_connection'], ref['server_bytes_per_idle_connection'])} | "
                f"{fmt_ratio(ours['server_cpu_us_per_echo'], ref['server_cpu_us_per_echo'])} |")
        ref = by.get(("node-cluster", clients))
        met = lambda ok: "met" if ok else "not met"
        parts = []
        if ref:
            parts.append("≥3× the Node cluster's echoes/s: "
                         + met(ours["echoes_per_second"] >= 3 * ref["echoes_per_second"])
                         + f" ({fmt_ratio(ours['echoes_per_second'], ref['echoes_per_second'])})")
            parts.append("p99 no worse: " + met(ours["p99_us"] <= ref["p99_us"]))
        parts.append("≤2 µs user CPU per echo: " + met(ours["server_user_us_per_echo"] <= 2.0)
                     + f" ({ours['server_user_us_per_echo']:.1f} µs)")
        parts.append("≤4 KB per idle connection: "
                     + met(ours["server_bytes_per_idle_connection"] <= 4000)
                     + f" ({ours['server_bytes_per_idle_connection'] / 1024:.1f} KiB)")
        verdicts.append(f"- {clients} clients: " + "; ".join(parts) + ".")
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
    p.add_argument("--in-flight", type=int, default=1, help="echoes in flight per client")
    p.add_argument("--cores", type=int, default=2,
                   help="CPUs every server is pinned to (sio threads, Node cluster workers)")
    p.add_argument("--servers", default="sio,node,node-cluster")
    p.add_argument("--before-bin", help="also run this folder's sio-bench-server, as sio-before")
    p.add_argument("--before-note", default="an earlier build of sio-bench-server",
                   help="what the sio-before build is, for the doc")
    p.add_argument("--doc", default=os.path.join(ROOT, "docs", "performance.md"))
    p.add_argument("--no-doc", action="store_true", help="print the figures only")
    p.add_argument("--json", help="also write the results to this file")
    p.add_argument("--command", default="./scripts/bench sio")
    args = p.parse_args()

    nproc = os.cpu_count() or 1
    cores = max(1, min(args.cores, nproc - 1)) if nproc > 1 else 1
    server_cpus = f"0-{cores - 1}" if cores > 1 else "0"
    load_cpus = f"{cores}-{nproc - 1}" if nproc - cores > 1 else str(min(cores, nproc - 1))
    if nproc == 1:
        server_cpus = load_cpus = ""
    load_threads = max(1, min(8, nproc - cores))
    clients = [int(c) for c in args.clients.split(",") if c]
    wanted = [s for s in args.servers.split(",") if s]

    node = shutil.which("node")
    if not node and any(s.startswith("node") for s in wanted):
        sys.exit("bench: node is not installed")
    script = os.path.join(HERE, "node-echo-server.js")
    servers = {
        "sio": [os.path.join(args.bin, "sio-bench-server"), "--threads", str(cores)],
        "node": [node, script],
        "node-cluster": [node, script, "--workers", str(cores)],
    }
    if args.before_bin:
        servers["sio-before"] = [os.path.join(args.before_bin, "sio-bench-server"), "--threads",
                                 str(cores)]
        if "sio-before" not in wanted:
            wanted.insert(0, "sio-before")
    loadgen = os.path.join(args.bin, "sio-loadgen")
    perf = perf_works()

    load_before = load_average()
    results = []
    for n in clients:
        for name in wanted:
            results.append(run_one(name, servers[name], loadgen, n, args, server_cpus, load_cpus,
                                   load_threads, perf))
    by = {(r["server"], r["clients"]): r for r in results}
    for n in clients:
        ours = by.get(("sio", n))
        for refname in ("sio-before", "node", "node-cluster"):
            ref = by.get((refname, n))
            if ours and ref:
                print(f"  {n} clients, sio / {refname}: echoes/s "
                      f"{fmt_ratio(ours['echoes_per_second'], ref['echoes_per_second'])}, p99 "
                      f"{fmt_ratio(ours['p99_us'], ref['p99_us'])}, memory per idle connection "
                      f"{fmt_ratio(ours['server_bytes_per_idle_connection'], ref['server_bytes_per_idle_connection'])}, "
                      f"CPU per echo "
                      f"{fmt_ratio(ours['server_cpu_us_per_echo'], ref['server_cpu_us_per_echo'])}")
    if args.json:
        with open(args.json, "w") as f:
            json.dump(results, f, indent=1)
    if args.no_doc:
        return

    meta = {
        "date": datetime.date.today().isoformat(),
        "nproc": nproc,
        "cpu": cpu_model(),
        "os": f"{platform.system()} {platform.release()}",
        "command": args.command,
        "payload": args.payload,
        "in_flight": args.in_flight,
        "warmup": args.warmup,
        "duration": args.duration,
        "cores": cores,
        "server_cpus": server_cpus or "all",
        "load_cpus": load_cpus or "all",
        "load_threads": load_threads,
        "clients": clients,
        "load": f"{load_before} before, {load_average()} after",
        "perf": "counted" if perf else "perf unavailable: not counted",
        "before": args.before_note if args.before_bin else "",
    }
    write_doc(args.doc, results, meta)
    print(f"bench: wrote {os.path.relpath(args.doc, ROOT)}")


if __name__ == "__main__":
    main()
