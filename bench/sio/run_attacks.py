#!/usr/bin/env python3
"""The server's memory and a healthy client's round trip under the memory attacks of
sio-attack, against sio-echo-server with the library's own heartbeat and limits.

    python3 bench/sio/run_attacks.py --bin build/bin [--before-bin DIR] [--write-doc]

--bin holds sio-attack and the sio-echo-server measured; --before-bin another build's
sio-echo-server (the server before a change), run with the same attacks in the same run.
Every attack also runs with no attacker ("none"): the reference round trip of that server.
An attack stops once the server grew by --stop-growth-mib (default 1024), so that a server
without limits does not take the machine. --write-doc writes the table into
docs/performance.md between its sio-attacks markers."""

import argparse
import datetime
import json
import os
import subprocess
import sys

from run_bench import load_average, start_server, stop_server

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
BEGIN = "<!-- sio-attacks:begin -->"
END = "<!-- sio-attacks:end -->"

# kind, steps, attacker connections, what one step does
ATTACKS = [
    ("none", 200, 1, "nothing: the healthy client alone"),
    ("attachments-websocket", 1000, 4,
     "one 600 kB attachment of a packet announcing 64, on one of 4 WebSocket connections"),
    ("attachments-polling", 1000, 4, "the same over long-polling, one attachment per request"),
    ("handshake-flood", 200, 8,
     "32 polling handshakes with a 12 kB header on each of 8 keep-alive connections, one "
     "address each"),
    ("never-reads-websocket", 300, 2,
     "37,449 pings (256 KiB) on one of 2 WebSocket connections that never read"),
    ("never-reads-polling", 1000, 2,
     "10,000 pings in one request on one of 2 polling sessions that never poll"),
]

SERVER_OPTIONS = ["--option", "pingInterval=25000", "--option", "pingTimeout=20000",
                  "--option", "connectTimeout=45000"]


def start_echo_server(binary):
    return start_server([binary, "--mode", "socketio", "--port", "0", "--bind", "127.0.0.1",
                         "--threads", "2"] + SERVER_OPTIONS)


def run_attack(attack_bin, server_bin, kind, steps, connections, stop_mib):
    proc, port = start_echo_server(server_bin)
    try:
        out = subprocess.run(
            [attack_bin, "--kind", kind, "--port", str(port), "--server-pid", str(proc.pid),
             "--steps", str(steps), "--connections", str(connections), "--stop-growth-mib",
             str(stop_mib)],
            capture_output=True, text=True, timeout=600)
    finally:
        stop_server(proc)
    lines = out.stdout.strip().splitlines()
    if not lines:
        raise RuntimeError(f"sio-attack {kind} printed nothing: {out.stderr}")
    return json.loads(lines[-1])


def mib(kib):
    return f"{kib / 1024:.1f} MiB"


def ms(us):
    return f"{us / 1000:.2f} ms"


def describe(r, reference):
    growth = r["hwm_kib"] - r["baseline_rss_kib"]
    grew = mib(growth) + (" (stopped)" if r["stopped_early"] else "")
    ratio = (f"{r['round_trip_p50_us'] / reference['round_trip_p50_us']:.2f}×"
             if reference and reference["round_trip_p50_us"] else "n/a")
    return (f"{r['steps']} | {grew} | {r['round_trips']}/{r['steps']} | "
            f"{ms(r['round_trip_p50_us'])} ({ratio}) | {ms(r['round_trip_p99_us'])} | "
            f"{r['attacker_connections']} / {r['attacker_dropped']} / {r['attacker_refused']}")


def write_doc(path, rows, meta):
    lines = [BEGIN, "## sio: memory under attack", ""]
    lines += [
        f"Measured {meta['date']} on {meta['nproc']} CPUs, command `{meta['command']}`. Other "
        f"work on the machine was not stopped: the 1-minute load average was "
        f"{meta['load_before']} before, {meta['load_after']} after the run, which moves the "
        "round trips (not the memory) from run to run.",
        "",
        "`sio-attack` runs each attack in steps against `sio-echo-server --threads 2` with the "
        "library's default heartbeat (25 s / 20 s) and limits, on loopback. After every step a "
        "healthy WebSocket client makes one round trip (\"message\" answered by "
        "\"message-back\") and the server's VmRSS is read. *Growth* is the server's peak "
        "resident memory (VmHWM) at the end minus its VmRSS before the attack; an attack "
        f"stops once the server grew by {meta['stop_mib']} MiB. The round trip's p50 is also "
        "given as a ratio to the same server's round trip with no attacker (first row). "
        "*Attacker* counts the connections or sessions it opened / those the server closed / "
        "handshakes refused.",
        "",
    ]
    for kind, _, _, what in ATTACKS:
        lines.append(f"- `{kind}`: each step {what}.")
    lines += ["", "| attack | server | steps | growth | answered | round trip p50 | p99 | "
              "attacker |", "|---|---|---:|---:|---:|---:|---:|---|"]
    lines += rows
    lines += ["", END]
    text = open(path).read() if os.path.exists(path) else "# Performance\n"
    block = "\n".join(lines)
    if BEGIN in text and END in text:
        text = text[:text.index(BEGIN)] + block + text[text.index(END) + len(END):]
    else:
        text = text.rstrip("\n") + "\n\n" + block + "\n"
    with open(path, "w") as f:
        f.write(text)


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--bin", default=os.path.join(ROOT, "build", "bin"))
    parser.add_argument("--before-bin")
    parser.add_argument("--stop-growth-mib", type=int, default=1024)
    parser.add_argument("--only", help="comma-separated attack kinds")
    parser.add_argument("--write-doc", action="store_true")
    args = parser.parse_args()

    attack_bin = os.path.join(args.bin, "sio-attack")
    servers = [("after", os.path.join(args.bin, "sio-echo-server"))]
    if args.before_bin:
        servers.insert(0, ("before", os.path.join(args.before_bin, "sio-echo-server")))
    only = set(args.only.split(",")) if args.only else None

    load_before = load_average()
    rows = []
    references = {}
    for kind, steps, connections, _ in ATTACKS:
        if only and kind not in only and kind != "none":
            continue
        for label, server_bin in servers:
            r = run_attack(attack_bin, server_bin, kind, steps, connections,
                           args.stop_growth_mib)
            if kind == "none":
                references[label] = r
            print(f"{kind:>22} {label:>6}: {describe(r, references.get(label))}", flush=True)
            rows.append(f"| {kind} | {label} | {describe(r, references.get(label))} |")

    if args.write_doc:
        write_doc(os.path.join(ROOT, "docs", "performance.md"), rows, {
            "date": datetime.date.today().isoformat(),
            "nproc": os.cpu_count(),
            "stop_mib": args.stop_growth_mib,
            "load_before": load_before,
            "load_after": load_average(),
            "command": "python3 bench/sio/run_attacks.py --bin build/bin"
                       + (" --before-bin BEFORE/bin" if args.before_bin else "")
                       + " --write-doc",
        })
    return 0


if __name__ == "__main__":
    sys.exit(main())
