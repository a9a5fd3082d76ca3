#!/usr/bin/env node
// The benchmark's reference: the official npm socket.io server doing what sio-bench-server
// does ("echo" sent back with the same arguments, default settings), on 127.0.0.1.
//   node node-echo-server.js [--workers N]
// With --workers N (N > 1) it runs as a Node cluster: N worker processes share the listening
// port, the primary hands connections out round robin (clients connect over WebSocket
// directly, so no sticky sessions are needed). Prints "listening on <port>" once every worker
// listens; exits on SIGINT/SIGTERM.
"use strict";
const path = require("path");
const http = require("http");
const cluster = require("cluster");

const argv = process.argv.slice(2);
const workersAt = argv.indexOf("--workers");
const workers = workersAt >= 0 ? Number(argv[workersAt + 1]) : 1;

function serve(onListening) {
  const { Server } = require(path.join(__dirname, "../../tests/interop/node_modules/socket.io"));
  const httpServer = http.createServer();
  const io = new Server(httpServer);
  io.on("connection", (socket) => {
    socket.on("echo", (...args) => socket.emit("echo", ...args));
  });
  httpServer.listen(0, "127.0.0.1", 4096, () => onListening(httpServer.address().port));
}

if (workers > 1 && cluster.isPrimary) {
  cluster.schedulingPolicy = cluster.SCHED_RR;
  let listening = 0;
  for (let i = 0; i < workers; ++i) {
    cluster.fork().on("listening", (address) => {
      if (++listening === workers) process.stdout.write(`listening on ${address.port}\n`);
    });
  }
  const stop = () => {
    for (const id in cluster.workers) cluster.workers[id].process.kill("SIGTERM");
    process.exit(0);
  };
  for (const sig of ["SIGINT", "SIGTERM"]) process.on(sig, stop);
} else if (workers > 1) {
  serve(() => {});
  for (const sig of ["SIGINT", "SIGTERM"]) process.on(sig, () => process.exit(0));
} else {
  serve((port) => process.stdout.write(`listening on ${port}\n`));
  for (const sig of ["SIGINT", "SIGTERM"]) process.on(sig, () => process.exit(0));
}
