#!/usr/bin/env node
// Two kwelmora-server nodes on one PostgreSQL behind HAProxy with deploy/haproxy.cfg: TLS at
// the proxy with a certificate of a throwaway CA made here, players of the official
// socket.io-client over long-polling (held by their session id, or by the proxy's cookie)
// and WebSocket (opened directly, or upgraded from polling). Each player signs in as a guest
// and earns coins; then one node is killed (SIGKILL). The players it held reconnect through
// the proxy to the other node, sign in again, find their balances and logo progress as they
// left them, and go on earning; the other node's players stay connected throughout.
//
//   node two-nodes.js   (run by CTest: KW_SERVER_EXE, KW_HAPROXY_CFG, KW_PG_STATE, KW_INTEROP)
//
// Exit 0 when every check passed, 77 when a prerequisite is missing (haproxy, the npm peers,
// the PostgreSQL cluster; under CI=true that is a failure, 1), 1 on a failed check.
"use strict";
const assert = require("assert");
const childProcess = require("child_process");
const crypto = require("crypto");
const fs = require("fs");
const https = require("https");
const http = require("http");
const net = require("net");
const os = require("os");
const path = require("path");

const env = process.env;
const SKIP = 77;

function skip(why) {
  console.log(`two-nodes: skipped: ${why}`);
  process.exit(env.CI === "true" ? 1 : SKIP);
}

// Every wait is for a condition; this bounds the whole run if one never comes.
const deadline = setTimeout(() => fail(new Error("timed out")), 90000);

const children = [];
let tmp = "";
let schema = "";
let pg = null;

function cleanup() {
  for (const c of children) c.stopping = true;
  for (const c of children) if (c.exitCode === null && c.signalCode === null) c.kill("SIGKILL");
  if (schema && pg) psql(`DROP SCHEMA IF EXISTS ${schema} CASCADE`, true);
  if (tmp) fs.rmSync(tmp, { recursive: true, force: true });
}

function fail(err) {
  console.error(`two-nodes: FAILED: ${err && err.stack ? err.stack : err}`);
  for (const c of children) if (c.logText) console.error(`--- ${c.name} ---\n${c.logText.slice(-6000)}`);
  cleanup();
  process.exit(1);
}

function step(text) {
  console.log(`two-nodes: ${text}`);
}

function run(cmd, args, options = {}) {
  const r = childProcess.spawnSync(cmd, args, { encoding: "utf8", ...options });
  if (r.status !== 0) throw new Error(`${cmd} ${args.join(" ")}: ${r.stderr || r.error}`);
  return r.stdout;
}

function psql(sql, quiet) {
  try {
    run("psql", [pg.conninfo, "-v", "ON_ERROR_STOP=1", "-qc", sql], {
      env: { ...env, PGPASSWORD: pg.password },
    });
  } catch (e) {
    if (!quiet) throw e;
  }
}

function freePort() {
  return new Promise((resolve, reject) => {
    const s = net.createServer();
    s.once("error", reject);
    s.listen(0, "127.0.0.1", () => {
      const { port } = s.address();
      s.close(() => resolve(port));
    });
  });
}

// Starts a child whose output is kept; resolves when `ready` accepts its output so far (or,
// without `ready`, once it runs).
function start(name, cmd, args, options, ready) {
  return new Promise((resolve, reject) => {
    const child = childProcess.spawn(cmd, args, { ...options, stdio: ["ignore", "pipe", "pipe"] });
    child.name = name;
    child.logText = "";
    children.push(child);
    let done = false;
    const onData = (data) => {
      child.logText += data;
      if (!done && ready && ready(child.logText)) {
        done = true;
        resolve(child);
      }
    };
    if (!ready)
      child.on("spawn", () => {
        done = true;
        resolve(child);
      });
    child.stdout.on("data", onData);
    child.stderr.on("data", onData);
    child.on("exit", (code, signal) => {
      if (!done) reject(new Error(`${name} exited (${code ?? signal}) before it was ready`));
      else if (!child.stopping) fail(new Error(`${name} exited (${code ?? signal})`));
    });
  });
}

function get(url, options = {}) {
  return new Promise((resolve, reject) => {
    const lib = url.startsWith("https:") ? https : http;
    const req = lib.get(url, options, (res) => {
      let body = "";
      res.on("data", (d) => (body += d));
      res.on("end", () => resolve({ status: res.statusCode, body, headers: res.headers }));
    });
    req.on("error", reject);
  });
}

// Re-checks `probe` until it holds, with a short pause between tries; the run's deadline
// bounds it. `what` ("" for none) is logged.
async function until(what, probe) {
  if (what) step(`waiting: ${what}`);
  for (;;) {
    try {
      if (await probe()) return;
    } catch (e) {
      // not yet
    }
    await new Promise((r) => setTimeout(r, 50));
  }
}

function makeCertificates(dir) {
  const ec = ["-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes"];
  run("openssl", ["req", "-x509", ...ec, "-keyout", `${dir}/ca.key`, "-out", `${dir}/ca.pem`,
    "-days", "1", "-subj", "/CN=Kwelmora deploy test CA",
    "-addext", "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=critical,keyCertSign"]);
  run("openssl", ["req", ...ec, "-keyout", `${dir}/proxy.key`, "-out", `${dir}/proxy.csr`,
    "-subj", "/CN=127.0.0.1"]);
  fs.writeFileSync(`${dir}/ext.cnf`,
    "subjectAltName=IP:127.0.0.1,DNS:localhost\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n");
  run("openssl", ["x509", "-req", "-in", `${dir}/proxy.csr`, "-CA", `${dir}/ca.pem`, "-CAkey",
    `${dir}/ca.key`, "-CAcreateserial", "-out", `${dir}/proxy.crt`, "-days", "1",
    "-extfile", `${dir}/ext.cnf`]);
  fs.writeFileSync(`${dir}/proxy.pem`,
    fs.readFileSync(`${dir}/proxy.crt`, "utf8") + fs.readFileSync(`${dir}/proxy.key`, "utf8"));
  fs.chmodSync(`${dir}/proxy.pem`, 0o600);
  return fs.readFileSync(`${dir}/ca.pem`);
}

// One player: a socket.io-client connection through the proxy that signs in as a guest
// whenever it connects, and a queue of requests answered in order.
class Player {
  constructor(io, url, ca, mode, index) {
    this.mode = mode;
    this.device = `deploy-${mode}-${index}-${crypto.randomBytes(4).toString("hex")}`;
    this.registered = false;
    this.connects = 0;
    this.disconnects = 0;
    this.signedIn = null; // resolves with the sign-in answer of the current connection
    const transports = mode === "websocket" ? ["websocket"] : mode === "upgrade" ? ["polling", "websocket"] : ["polling"];
    this.socket = io(url, {
      transports,
      upgrade: mode === "upgrade",
      ca,
      rejectUnauthorized: true,
      withCredentials: mode === "polling-cookie",
      forceNew: true,
      reconnectionDelay: 100,
      reconnectionDelayMax: 400,
    });
    this.socket.on("disconnect", () => this.disconnects++);
    this.socket.on("connect_error", (e) => {
      if (!this.reportedError) step(`${this.device}: connect_error ${e.message} ${e.description || ""}`);
      this.reportedError = true;
    });
    this.socket.on("connect", () => {
      this.connects++;
      this.signedIn = this.signIn();
    });
  }

  answer(event) {
    return new Promise((resolve) => this.socket.once(event, resolve));
  }

  async request(event, payload) {
    const answer = this.answer("res" + event.slice(3));
    this.socket.emit(event, payload);
    return answer;
  }

  async signIn() {
    // A guest signs in by its device id; every later request names the server's account id.
    const r = this.registered
      ? await this.request("reqGuestLogin", { userid: this.device })
      : await this.request("reqGuestRegister", { userid: this.device, name: `Player ${this.device.slice(-8)}`, type: "guest" });
    this.registered = true;
    if (r && r.data) this.account = r.data.userid;
    return r;
  }

  // Waits for the sign-in of a connection made after `connectsBefore` connections.
  async connectedAfter(connectsBefore) {
    await until("", () => this.connects > connectsBefore && this.socket.connected);
    return this.signedIn;
  }

  solveLogo() {
    return this.request("reqLogoUpdate", { userid: this.account, ltype: "guest", answerlogo: 1, coin: 0 });
  }
}

async function main() {
  const exe = env.KW_SERVER_EXE;
  const cfg = env.KW_HAPROXY_CFG;
  if (!exe || !fs.existsSync(exe)) skip("KW_SERVER_EXE does not name the server");
  const haproxy = ["/usr/sbin/haproxy", "/usr/bin/haproxy"].find((p) => fs.existsSync(p));
  if (!haproxy) skip("haproxy is not installed (Debian package haproxy, scripts/setup)");
  let io;
  try {
    io = require(path.join(env.KW_INTEROP, "node_modules/socket.io-client")).io;
  } catch (e) {
    skip("tests/interop/node_modules is missing (run scripts/test.d/20-interop-npm)");
  }
  const state = env.KW_PG_STATE || "";
  const read = (f) => (fs.existsSync(f) ? fs.readFileSync(f, "utf8").split("\n")[0] : "");
  pg = { conninfo: read(`${state}/conninfo`), password: read(`${state}/password`) };
  if (!pg.conninfo) skip(`PostgreSQL test cluster not running ${read(`${state}/unavailable`)}`);

  step("certificates and schema");
  tmp = fs.mkdtempSync(path.join(os.tmpdir(), "kw-deploy-"));
  const ca = makeCertificates(tmp);
  schema = `deploy_${crypto.randomBytes(6).toString("hex")}`;
  psql(`CREATE SCHEMA ${schema}`);

  const [front, stats, port1, port2] = [await freePort(), await freePort(), await freePort(), await freePort()];
  const publicUrl = `https://127.0.0.1:${front}`;
  const node = (name, port) =>
    start(name, exe, ["--port", String(port), "--bind", "127.0.0.1", "--data", `${tmp}/${name}`,
      "--database", "postgres", "--postgres", `${pg.conninfo} options='-csearch_path=${schema}'`,
      "--public-url", publicUrl, "--rate-burst", "1000", "--max-sessions-per-address", "0"],
    { env: { ...env, HOME: tmp, KWELMORA_DB_PASSWORD_FILE: `${state}/password` } },
    (log) => log.includes('"msg":"listening"'));
  // Both nodes start at once on the empty schema: the migration is theirs to serialise.
  step("starting two nodes");
  const [node1, node2] = await Promise.all([node("node1", port1), node("node2", port2)]);
  step("starting haproxy");
  await start("haproxy", haproxy, ["-db", "-f", cfg], {
    env: { ...env, KW_FRONT_BIND: `127.0.0.1:${front}`, KW_STATS_BIND: `127.0.0.1:${stats}`,
      KW_CERT: `${tmp}/proxy.pem`, KW_NODE1: `127.0.0.1:${port1}`, KW_NODE2: `127.0.0.1:${port2}`,
      KW_CHECK_INTER: "200ms", KW_MAXCONN: "1000", KW_LOG_LEVEL: env.KW_LOG_LEVEL || "notice" },
  }, null);

  const nodeStatus = async () => {
    const csv = (await get(`http://127.0.0.1:${stats}/stats;csv`)).body;
    const status = {};
    for (const line of csv.split("\n")) {
      const f = line.split(",");
      if (f[0] === "nodes" && f[1].startsWith("node")) status[f[1]] = f[17];
    }
    return status;
  };
  await until("both nodes up", async () => {
    const s = await nodeStatus();
    return s.node1 === "UP" && s.node2 === "UP";
  });

  // TLS at the proxy: the throwaway CA is trusted, nothing else is.
  const health = await get(`${publicUrl}/healthz`, { ca });
  assert.strictEqual(health.status, 200, "healthz through the proxy");
  await assert.rejects(get(`${publicUrl}/healthz`), /self[- ]signed|unable to verify|certificate/i,
    "a client without the CA refuses the proxy");
  assert.strictEqual((await get(`${publicUrl}/metrics`, { ca })).status, 404, "metrics stay inside");

  const modes = ["polling", "polling-cookie", "websocket", "upgrade"];
  const players = [];
  for (const mode of modes) for (let i = 0; i < 3; i++) players.push(new Player(io, publicUrl, ca, mode, i));

  // Sign in, solve a logo, and make several round trips: long-polling players that were not
  // held on their node would lose their session here.
  const before = await Promise.all(players.map(async (p) => {
    const signedUp = await p.connectedAfter(0);
    assert.ok(signedUp.data && signedUp.data.userid, `${p.device}: registered`);
    const solved = await p.solveLogo();
    for (let i = 0; i < 5; i++) await p.request("reqLevelLogo", { userid: p.account, ltype: "guest" });
    return { account: signedUp.data.userid, coin: solved.coin, start: Number(signedUp.data.coin), completeAns: solved.completeAns };
  }));
  players.forEach((p, i) => {
    assert.strictEqual(p.disconnects, 0, `${p.device} kept its session before the kill`);
    assert.strictEqual(before[i].coin, before[i].start + solved(before[i]), `${p.device} was paid`);
  });
  function solved(b) {
    return b.coin - b.start;
  }
  for (const p of players.filter((q) => q.mode === "upgrade"))
    assert.strictEqual(p.socket.io.engine.transport.name, "websocket", `${p.device} upgraded`);

  // Kill the first node under the live players.
  const connectsAtKill = players.map((p) => p.connects);
  node1.stopping = true;
  node1.kill("SIGKILL");
  await until("node1 down", async () => (await nodeStatus()).node1 === "DOWN");

  const after = await Promise.all(players.map(async (p, i) => {
    // The players the dead node held come back on the other one; the rest never left.
    const signedIn = p.disconnects > 0 ? await p.connectedAfter(connectsAtKill[i]) : null;
    const solvedAgain = await p.solveLogo();
    return { signedIn, solvedAgain };
  }));
  const moved = players.filter((p) => p.disconnects > 0);
  const stayed = players.filter((p) => p.disconnects === 0);
  assert.ok(moved.length > 0, "some players were on the killed node");
  assert.ok(stayed.length > 0, "some players were on the other node");
  players.forEach((p, i) => {
    const { signedIn, solvedAgain } = after[i];
    if (signedIn) {
      assert.strictEqual(signedIn.data.userid, before[i].account, `${p.device} kept its account`);
      assert.strictEqual(Number(signedIn.data.coin), before[i].coin, `${p.device} kept its balance`);
    }
    assert.strictEqual(solvedAgain.coin, before[i].coin + solved(before[i]), `${p.device} earns on`);
    assert.strictEqual(solvedAgain.completeAns, before[i].completeAns + 1, `${p.device} kept its progress`);
  });
  for (const p of players) p.socket.close();

  for (const c of children) c.stopping = true;
  console.log(`two-nodes: OK (${moved.length} players moved to node2, ${stayed.length} stayed; modes ${modes.join(", ")})`);
  clearTimeout(deadline);
  cleanup();
  process.exit(0);
}

for (const sig of ["SIGINT", "SIGTERM"]) process.on(sig, () => fail(new Error(`stopped by ${sig}`)));
main().catch(fail);
