#!/usr/bin/env node
// An official socket.io server for the sio client's interop tests.
//
//   node server-peer.js [--port N] [--tls-cert FILE --tls-key FILE]
//                       [--max-http-buffer-size BYTES] [--ping-interval MS] [--ping-timeout MS]
//                       [--transports polling,websocket] [--keep-alive-timeout MS]
//
// Listens on 127.0.0.1 (port 0 picks a free one) and prints "PORT <n>" once listening.
// Commands on standard input, one per line: "restart" closes every connection and listens
// again on the same port (printing "PORT <n>" again); "quit" exits. The server also exits
// when standard input closes, so it never outlives its test.
//
// On the main namespace and "/game": a CONNECT whose auth has token "refuse" is refused;
// every socket gets "welcome" {id, nsp, auth, query, transport}; "upgraded" <transport> when
// the connection upgrades; "echo" is sent back with the same arguments and, when the client
// asked, acknowledged with them too; "ask" <x> makes the server emit "question" <x> with an
// ack request and then "answered" with the client's answer; "kick" disconnects the socket;
// "pongs" <n> is sent after every third pong the client answered.
"use strict";
const fs = require("fs");
const http = require("http");
const https = require("https");
const { Server } = require("socket.io");

const opts = { port: 0 };
const argv = process.argv.slice(2);
for (let i = 0; i < argv.length; i += 2) {
  const key = argv[i];
  const value = argv[i + 1];
  if (value === undefined) {
    console.error(`server-peer: ${key} needs a value`);
    process.exit(2);
  }
  if (key === "--port") opts.port = Number(value);
  else if (key === "--tls-cert") opts.cert = value;
  else if (key === "--tls-key") opts.key = value;
  else if (key === "--max-http-buffer-size") opts.maxHttpBufferSize = Number(value);
  else if (key === "--ping-interval") opts.pingInterval = Number(value);
  else if (key === "--ping-timeout") opts.pingTimeout = Number(value);
  else if (key === "--transports") opts.transports = value.split(",");
  else if (key === "--keep-alive-timeout") opts.keepAliveTimeout = Number(value);
  else {
    console.error(`server-peer: unknown option ${key}`);
    process.exit(2);
  }
}

function refuseMiddleware(socket, next) {
  const auth = socket.handshake.auth || {};
  if (auth.token === "refuse") return next(new Error("refused by the test server"));
  next();
}

function onConnection(socket) {
  socket.emit("welcome", {
    id: socket.id,
    nsp: socket.nsp.name,
    auth: socket.handshake.auth,
    query: socket.handshake.query,
    transport: socket.conn.transport.name,
  });
  socket.conn.on("upgrade", (transport) => socket.emit("upgraded", transport.name));
  let pongs = 0;
  socket.conn.on("packet", (packet) => {
    if (packet.type === "pong" && ++pongs % 3 === 0) socket.emit("pongs", pongs);
  });
  socket.on("echo", (...args) => {
    const ack = typeof args[args.length - 1] === "function" ? args.pop() : null;
    socket.emit("echo", ...args);
    if (ack) ack(...args);
  });
  socket.on("ask", (question) => {
    socket.emit("question", question, (...answer) => socket.emit("answered", ...answer));
  });
  socket.on("kick", () => socket.disconnect(true));
}

let current = null;

function start(port) {
  const httpServer = opts.cert
    ? https.createServer({ cert: fs.readFileSync(opts.cert), key: fs.readFileSync(opts.key) })
    : http.createServer();
  if (opts.keepAliveTimeout) httpServer.keepAliveTimeout = opts.keepAliveTimeout;
  const serverOptions = {};
  if (opts.maxHttpBufferSize) serverOptions.maxHttpBufferSize = opts.maxHttpBufferSize;
  if (opts.pingInterval) serverOptions.pingInterval = opts.pingInterval;
  if (opts.pingTimeout) serverOptions.pingTimeout = opts.pingTimeout;
  if (opts.transports) serverOptions.transports = opts.transports;
  const io = new Server(httpServer, serverOptions);
  for (const nsp of [io.of("/"), io.of("/game")]) {
    nsp.use(refuseMiddleware);
    nsp.on("connection", onConnection);
  }
  httpServer.listen(port, "127.0.0.1", () => {
    opts.port = httpServer.address().port;
    process.stdout.write(`PORT ${opts.port}\n`);
  });
  current = io;
}

const readline = require("readline");
const rl = readline.createInterface({ input: process.stdin });
rl.on("line", (line) => {
  const command = line.trim();
  if (command === "restart") {
    current.close(() => start(opts.port));
  } else if (command === "quit") {
    process.exit(0);
  }
});
rl.on("close", () => process.exit(0));

start(opts.port);
