#!/usr/bin/env node
// The official socket.io-client refused by a full server, then let in.
//
//   node refused-peer.js <port> <default|websocket>
//
// Prints "REFUSED <message>" at its first connect_error, keeps retrying with its backoff, and
// prints "OK" and exits 0 once connected. Exits 2 after 30 s.
"use strict";
const { io } = require("socket.io-client");

const [port, mode] = process.argv.slice(2);
const transportOptions = mode === "websocket" ? { transports: ["websocket"] } : {};

setTimeout(() => {
  console.error("refused-peer: timed out");
  process.exit(2);
}, 30000);

const socket = io(`http://127.0.0.1:${port}`, {
  ...transportOptions,
  forceNew: true,
  reconnectionDelay: 50,
  reconnectionDelayMax: 200,
});
let refused = false;
socket.on("connect_error", (error) => {
  if (refused) return;
  refused = true;
  console.log("REFUSED " + error.message);
});
socket.on("connect", () => {
  if (!refused) {
    console.error("refused-peer: connected without being refused");
    process.exit(1);
  }
  console.log("OK");
  process.exit(0);
});
