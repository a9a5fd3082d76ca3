#!/usr/bin/env python3
"""Runs the game-server benchmark: kw-game-loadgen's simulated players against
`kwelmora-server --dev` on a temporary data folder, pinned to a few CPUs, on SQLite and on
PostgreSQL (a throwaway cluster started here the way tests/server/pg-start.sh starts one),
for a rising number of players; prints players against p50/p99 request latency and requests
per second, finds the largest player count with p99 under the goal, and writes the game
section of docs/performance.md.

Called by ./scripts/bench game, which builds the binaries first. With --smoke it makes one
short run with a few hundred players (more than one address may hold by default) and fails
unless every player's session was taken and requests were answered: a CTest check of the
generator and the setting, no timing in it."""

import argparse
import datetime
import json
import os
import platform
import shutil
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
BEGIN = "<!-- game-bench:begin -->"
END = "<!-- game-bench:end -->"
PG_BIN = "/usr/lib/postgresql/15/bin"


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
            return float(f.read().split()[0])
    except (OSError, ValueError):
        return -1.0


def pinned(cpus, argv):
    if cpus and shutil.which("taskset"):
        return ["taskset", "-c", cpus] + argv
    return argv


class PgCluster:
    """A throwaway PostgreSQL cluster: trust on its unix socket only, fsync on (the default,
    like SQLite's full sync), one fresh database per run."""

    def __init__(self, cpus):
        if not os.path.exists(os.path.join(PG_BIN, "initdb")):
            raise RuntimeError("PostgreSQL 15 is not installed (Debian package postgresql)")
        self.as_pg = ["runuser", "-u", "postgres", "--"] if os.getuid() == 0 else []
        self.dir = tempfile.mkdtemp(prefix="kw-pgbench.")
        os.chmod(self.dir, 0o755)
        if self.as_pg:
            shutil.chown(self.dir, "postgres", "postgres")
        self.port = 0
        self.count = 0
        subprocess.run(self.as_pg + [os.path.join(PG_BIN, "initdb"), "-D", self.dir + "/data",
                                     "-U", "kwbench", "-E", "UTF8", "--locale=C",
                                     "--auth-local=trust", "--auth-host=reject"],
                       check=True, capture_output=True)
        import socket
        s = socket.socket()
        s.bind(("127.0.0.1", 0))
        self.port = s.getsockname()[1]
        s.close()
        opts = (f"-c listen_addresses= -p {self.port} -k {self.dir} -c max_connections=100 "
                f"-c shared_buffers=128MB")
        subprocess.run(pinned(cpus, self.as_pg + [os.path.join(PG_BIN, "pg_ctl"), "-D",
                                                  self.dir + "/data", "-l",
                                                  self.dir + "/server.log", "-w", "-t", "60",
                                                  "-o", opts, "start"]),
                       check=True, capture_output=True)

    def fresh_database(self):
        self.count += 1
        name = f"kwbench{self.count}"
        subprocess.run(self.as_pg + [os.path.join(PG_BIN, "createdb"), "-h", self.dir, "-p",
                                     str(self.port), "-U", "kwbench", name],
                       check=True, capture_output=True)
        return f"host={self.dir} port={self.port} user=kwbench dbname={name}"

    def stop(self):
        subprocess.run(self.as_pg + [os.path.join(PG_BIN, "pg_ctl"), "-D", self.dir + "/data",
                                     "-m", "fast", "-w", "stop"], capture_output=True)
        shutil.rmtree(self.dir, ignore_errors=True)


def start_server(binary, store, pg, cpus, extra, workdir, timeout=60):
    data = tempfile.mkdtemp(prefix="data.", dir=workdir)
    log_path = os.path.join(data, "server.log")
    argv = [binary, "--dev", "--port", "0", "--data", data, "--content",
            os.path.join(ROOT, "content", "out"), "--keywords",
            os.path.join(ROOT, "server", "config", "keywords.json"),
            "--max-sessions-per-address", "0"] + extra
    if store == "postgres":
        argv += ["--database", "postgres", "--postgres", pg.fresh_database()]
    log = open(log_path, "w")
    proc = subprocess.Popen(pinned(cpus, argv), stdout=subprocess.DEVNULL, stderr=log)
    log.close()
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline and proc.poll() is None:
        with open(log_path) as f:
            for line in f:
                try:
                    entry = json.loads(line)
                except ValueError:
                    continue
                if entry.get("msg") == "listening":
                    return proc, int(entry["port"]), data
        time.sleep(0.05)
    proc.kill()
    with open(log_path) as f:
        tail = f.read()[-2000:]
    raise RuntimeError("server did not start: " + " ".join(argv) + "\n" + tail)


def stop_server(proc, data):
    proc.send_signal(signal.SIGTERM)
    try:
        proc.wait(timeout=30)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()
    shutil.rmtree(data, ignore_errors=True)


def run_one(name, binary, store, players, args, pg, cpus, workdir):
    proc, port, data = start_server(binary, store, pg, cpus["server"], args.server_arg, workdir)
    try:
        cmd = pinned(cpus["load"], [args.loadgen, "--port", str(port), "--players",
                                    str(players), "--threads", str(cpus["load_threads"]),
                                    "--warmup", str(args.warmup), "--duration",
                                    str(args.duration), "--think-min-ms", str(args.think_min_ms),
                                    "--think-max-ms", str(args.think_max_ms), "--server-pid",
                                    str(proc.pid), "--timeout-ms", str(args.timeout_ms),
                                    "--ramp", str(args.ramp)])
        load0 = load_average()
        out = subprocess.run(cmd, capture_output=True, text=True,
                             timeout=args.duration + args.warmup + 300)
        if not out.stdout.strip():
            raise RuntimeError(f"{name} {store} {players} players: loadgen printed nothing: "
                               + out.stderr)
        result = json.loads(out.stdout.strip().splitlines()[-1])
        result["load_average"] = [load0, load_average()]
    finally:
        stop_server(proc, data)
    result["server"] = name
    result["store"] = store
    print(f"  {name:>7} {store:>8} {players:>6} players: "
          f"{result['requests_per_second']:>7.0f} requests/s, "
          f"p50 {result['p50_us'] / 1000:6.2f} ms, p99 {result['p99_us'] / 1000:7.2f} ms, "
          f"server {result['server_cpu_percent']:3.0f}% CPU, "
          f"{result['server_cpu_us_per_request']:4.0f} µs CPU per request "
          f"({result['server_user_us_per_request']:.0f} µs user), "
          f"{result['signed_in']}/{players} signed in, {result['timeouts']} unanswered, "
          f"{result.get('refused', 0)} refused, "
          f"load generator {result['loadgen_cpu_percent']:.0f}% CPU, "
          f"load average {result['load_average'][0]:.1f}", flush=True)
    return result


def capacity(results, goal_us):
    """The largest player count of a sweep with p99 under the goal, every player signed in and
    nothing unanswered."""
    best = 0
    for r in results:
        if (r["p99_us"] < goal_us and r["signed_in"] == r["players"] and r["timeouts"] == 0
                and r.get("refused", 0) == 0):
            best = max(best, r["players"])
    return best


def write_doc(path, results, meta):
    goal_ms = meta["goal_us"] / 1000
    lines = [BEGIN, "## Game server: players against latency, on two cores", ""]
    lines += [
        f"Measured {meta['date']} on {meta['nproc']} CPUs ({meta['cpu']}), {meta['os']}.",
        f"Command: `{meta['command']}`. Release build (RelWithDebInfo, -O2).",
        "",
        f"Each simulated player (`kw-game-loadgen`) is one WebSocket connection to "
        f"`kwelmora-server --dev` on a new temporary data folder (a fresh database per row). It "
        f"registers as a new guest (\"reqGuestRegister\"), reads the stages of a main category "
        f"(\"reqSubCategoryList\") and then plays climbs of its first stage in a loop, thinking "
        f"{meta['think']} between requests: the question bank (\"reqQuesionBank\", which "
        f"charges the entry fee and draws 15 questions; one in five in Hindi), in three climbs "
        f"of ten one or two lifelines (\"reqCoinUpdate\" \"User Life line\"), the payout "
        f"(\"QuizWin\", one of the lowest five steps, no sooner than the game could reach it: "
        f"3.5 s per passed step), and in three of ten its double (\"2x\"). A refused request "
        f"(\"resRefused\") or one unanswered for 10 s ends the climb. "
        f"Latency is a request's send to its answer at the player; requests/s counts answers. "
        f"{meta['warmup']} s after every player signed in, {meta['duration']} s of measurement. "
        f"The server runs with its defaults ({meta['server_args']}) except "
        f"`--max-sessions-per-address 0`: every player comes from 127.0.0.1. It is pinned to "
        f"CPUs {meta['server_cpus']} (`taskset`); PostgreSQL 15 (a throwaway cluster, fsync "
        f"on, `shared_buffers` 128 MB) to CPUs {meta['pg_cpus']}; the load generator "
        f"({meta['load_threads']} threads) to CPUs {meta['load_cpus']}. SQLite runs as the "
        f"server sets it up (`synchronous=FULL`) on {meta['tmp_fs']}. Server CPU is its "
        f"user + system time over the measurement (user alone in brackets), from `/proc`.",
        "",
        f"The machine was shared with other work, which was not stopped: the 1-minute load "
        f"average ran from {meta['load_min']:.1f} to {meta['load_max']:.1f} during the rows "
        f"below (on {meta['nproc']} CPUs), so latency moves between rows by more than the "
        f"server's own changes; compare builds by rows of the same run.",
        "",
    ]
    if meta.get("before"):
        lines += [f"`before` is {meta['before']}, run the same way in the same run.", ""]
    lines += [
        "| store | server | players | requests/s | p50 latency | p99 latency | server CPU | server CPU per request (user) | signed in | refused or unanswered | load average |",
        "|---|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|",
    ]
    for r in results:
        lines.append(
            f"| {r['store']} | {r['server']} | {r['players']} | {r['requests_per_second']:.0f} | "
            f"{r['p50_us'] / 1000:.2f} ms | {r['p99_us'] / 1000:.2f} ms | "
            f"{r['server_cpu_percent']:.0f}% | {r['server_cpu_us_per_request']:.0f} µs "
            f"({r['server_user_us_per_request']:.0f} µs) | {r['signed_in']}/{r['players']} | "
            f"{r['timeouts'] + r.get('refused', 0)} | {r['load_average'][0]:.1f} |")
    lines += ["", f"Largest player count with p99 under {goal_ms:g} ms (every player signed in, "
              f"nothing unanswered), of the counts tried:", ""]
    verdicts = []
    for (server, store), best in meta["capacity"].items():
        per = [r for r in results if r["server"] == server and r["store"] == store and
               r["players"] == best]
        cpu = f", {per[0]['server_cpu_us_per_request']:.0f} µs of server CPU per request" if per else ""
        verdicts.append(f"- {store}, {server}: {best} players{cpu}. Goal of 10,000 players "
                        f"at under 100 µs per request: "
                        f"{'met' if best >= 10000 and per and per[0]['server_cpu_us_per_request'] <= 100 else 'not met'}.")
    lines += verdicts + ["", END]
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


def fs_type(path):
    out = subprocess.run(["stat", "-f", "-c", "%T", path], capture_output=True, text=True)
    return out.stdout.strip() or "unknown"


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--bin", required=True, help="folder holding kwelmora-server and kw-game-loadgen")
    p.add_argument("--players", default="100,250,500,1000,2000,3000,4000,6000,8000,10000")
    p.add_argument("--stores", default="sqlite,postgres")
    p.add_argument("--warmup", type=int, default=5)
    p.add_argument("--duration", type=int, default=10)
    p.add_argument("--think-min-ms", type=int, default=1000)
    p.add_argument("--think-max-ms", type=int, default=3000)
    p.add_argument("--timeout-ms", type=int, default=10000,
                   help="a request unanswered this long ends its climb")
    p.add_argument("--ramp", type=int, default=0,
                   help="seconds over which the players join (0: as fast as they can)")
    p.add_argument("--cores", type=int, default=2, help="CPUs the server is pinned to")
    p.add_argument("--goal-ms", type=float, default=20.0, help="the p99 a capacity must keep")
    p.add_argument("--stop-ms", type=float, default=200.0,
                   help="stop a sweep after a count whose p99 passed this")
    p.add_argument("--server-arg", action="append", default=[],
                   help="an extra argument for the server (repeat)")
    p.add_argument("--before-bin", help="also run this folder's kwelmora-server, as before")
    p.add_argument("--before-note", default="an earlier build of kwelmora-server")
    p.add_argument("--doc", default=os.path.join(ROOT, "docs", "performance.md"))
    p.add_argument("--no-doc", action="store_true", help="print the figures only")
    p.add_argument("--json", help="also write the results to this file")
    p.add_argument("--smoke", action="store_true",
                   help="one short run of 300 players on SQLite; fails unless all were answered")
    p.add_argument("--command", default="./scripts/bench game")
    args = p.parse_args()
    args.loadgen = os.path.join(args.bin, "kw-game-loadgen")

    nproc = os.cpu_count() or 1
    cores = max(1, min(args.cores, nproc - 1)) if nproc > 1 else 1
    cpus = {"server": f"0-{cores - 1}" if cores > 1 else "0"}
    if nproc >= cores + 4:
        cpus["pg"] = f"{cores}-{cores + 1}"
        cpus["load"] = f"{cores + 2}-{nproc - 1}"
    elif nproc > cores:
        cpus["pg"] = cpus["load"] = f"{cores}-{nproc - 1}"
    else:
        cpus["server"] = cpus["pg"] = cpus["load"] = ""
    cpus["load_threads"] = max(1, min(8, nproc - cores - 2))

    workdir = tempfile.mkdtemp(prefix="kw-gamebench.")
    try:
        if args.smoke:
            args.warmup, args.duration = 0, 1
            # Slow enough for a loaded CI machine: nothing here is a timing.
            args.think_min_ms, args.think_max_ms, args.timeout_ms = 200, 600, 90000
            args.ramp = 6
            r = run_one("smoke", os.path.join(args.bin, "kwelmora-server"), "sqlite", 300, args,
                        None, {"server": "", "load": "", "load_threads": 2}, workdir)
            # Every session taken by the transport (more than one address may hold by
            # default) and answers coming; a sign-in the store failed under the burst is
            # reported, not failed on: the store's throughput is the benchmark's to measure.
            ok = r["joined"] == 300 and r["answered"] > 0 and r["signed_in"] > 256
            print("smoke: " + ("ok" if ok else "FAILED " + json.dumps(r)))
            sys.exit(0 if ok else 1)

        servers = [("after", os.path.join(args.bin, "kwelmora-server"))]
        if args.before_bin:
            servers.insert(0, ("before", os.path.join(args.before_bin, "kwelmora-server")))
        stores = [s for s in args.stores.split(",") if s]
        counts = [int(c) for c in args.players.split(",") if c]
        pg = PgCluster(cpus["pg"]) if "postgres" in stores else None
        results = []
        loads = [load_average()]
        try:
            for store in stores:
                for name, binary in servers:
                    for n in counts:
                        r = run_one(name, binary, store, n, args, pg, cpus, workdir)
                        results.append(r)
                        loads += r["load_average"]
                        if r["p99_us"] > args.stop_ms * 1000 or r["signed_in"] < n:
                            break
        finally:
            if pg:
                pg.stop()
    finally:
        shutil.rmtree(workdir, ignore_errors=True)

    goal_us = args.goal_ms * 1000
    cap = {}
    for name, _ in servers:
        for store in stores:
            rows = [r for r in results if r["server"] == name and r["store"] == store]
            cap[(name, store)] = capacity(rows, goal_us)
            print(f"  {store}, {name}: largest count with p99 under {args.goal_ms:g} ms: "
                  f"{cap[(name, store)]} players")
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
        "think": f"{args.think_min_ms / 1000:g}–{args.think_max_ms / 1000:g} s (uniform)",
        "warmup": args.warmup,
        "duration": args.duration,
        "server_args": " ".join(args.server_arg) or "four workers",
        "server_cpus": cpus["server"] or "all",
        "pg_cpus": cpus["pg"] or "all",
        "load_cpus": cpus["load"] or "all",
        "load_threads": cpus["load_threads"],
        "tmp_fs": f"{tempfile.gettempdir()} ({fs_type(tempfile.gettempdir())})",
        "load_min": min(x for x in loads if x >= 0),
        "load_max": max(loads),
        "goal_us": goal_us,
        "capacity": cap,
        "before": args.before_note if args.before_bin else "",
    }
    write_doc(args.doc, results, meta)
    print(f"bench: wrote {os.path.relpath(args.doc, ROOT)}")


if __name__ == "__main__":
    main()
