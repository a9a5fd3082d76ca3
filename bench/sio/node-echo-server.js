#!/usr/bin/env node
// The benchmark's reference: the official npm socket.io server doing what sio-bench-server
// does ("echo" sent back with the same arguments, default settings), on 127.0.0.1.
// Prints "listening on <port>"; exits on SIGINT/SIGTERM.
"use strict";
const path = require("path");
const http = require("http");
const { Server } = require(path.join(__dirname, "../../tests/interop/node_modules/socket.io"));

const port = Number(process.argv[2] || 0);
const httpServer = http.createServer();
const io = new Server(httpServer);
io.on("connection", (socket) => {
  socket.on("echo", (...args) => socket.emit("echo", ...args));
});
httpServer.listen(port, "127.0.0.1", 4096, () => {
  process.stdout.write(`listening on ${httpServer.address().port}\n`);
});
for (const sig of ["SIGINT", "SIGTERM"]) process.on(sig, () => process.exit(0));
