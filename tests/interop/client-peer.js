#!/usr/bin/env node
// The official socket.io-client against the sio server of the interop test.
//
//   node client-peer.js <port> <default|websocket|polling> <maxPayload>
//
// The server runs "/" and "/custom": it emits "auth" with the handshake auth, answers
// "message" with "message-back", acknowledges "message-with-ack" with its arguments, and on
// "ask" <x> emits "question" <x> with an ack request, then "answered" with the reply.
// Prints "OK" and exits 0 when every check passed; prints the failure and exits 1 otherwise.
"use strict";
const assert = require("assert");
const { io } = require("socket.io-client");

const [port, mode, maxPayloadArg] = process.argv.slice(2);
const url = `http://127.0.0.1:${port}`;
const maxPayload = Number(maxPayloadArg);
const transportOptions =
  mode === "websocket" ? { transports: ["websocket"] } : mode === "polling" ? { transports: ["polling"] } : {};

const deadline = setTimeout(() => {
  console.error("client-peer: timed out");
  process.exit(2);
}, 30000);

function connect(path, auth) {
  return io(url + path, { ...transportOptions, auth, reconnection: false, forceNew: true });
}

function once(emitter, event) {
  return new Promise((resolve) => emitter.once(event, (...args) => resolve(args)));
}

function emitWithAck(socket, ...args) {
  return new Promise((resolve) => socket.emit(...args, (...reply) => resolve(reply)));
}

async function main() {
  const socket = connect("/", { token: "t1" });
  const [auth] = await once(socket, "auth");
  assert.deepStrictEqual(auth, { token: "t1" });
  assert.ok(socket.connected && typeof socket.id === "string");

  if (mode === "default") {
    // Long-polling first, then the upgrade to WebSocket.
    const engine = socket.io.engine;
    if (engine.transport.name !== "websocket") await once(engine, "upgrade");
    assert.strictEqual(engine.transport.name, "websocket");
  } else {
    assert.strictEqual(socket.io.engine.transport.name, mode);
  }

  // Events both ways.
  const back = once(socket, "message-back");
  socket.emit("message", 1, "2", { 3: [true] });
  assert.deepStrictEqual(await back, [1, "2", { 3: [true] }]);

  // Client-side ack.
  assert.deepStrictEqual(await emitWithAck(socket, "message-with-ack", "a", 2), ["a", 2]);

  // Binary event and binary ack.
  const binaryBack = once(socket, "message-back");
  socket.emit("message", Buffer.from([1, 2, 3]), { nested: Buffer.from([4]) });
  const [buf, obj] = await binaryBack;
  assert.deepStrictEqual(Buffer.from(buf), Buffer.from([1, 2, 3]));
  assert.deepStrictEqual(Buffer.from(obj.nested), Buffer.from([4]));
  const [ackBuf] = await emitWithAck(socket, "message-with-ack", Buffer.from([9, 8]));
  assert.deepStrictEqual(Buffer.from(ackBuf), Buffer.from([9, 8]));

  // Server-side ack: the server asks, this client answers.
  socket.on("question", (x, callback) => callback(x + "!"));
  const answered = once(socket, "answered");
  socket.emit("ask", "q");
  assert.deepStrictEqual(await answered, ["q!"]);

  // A second namespace on the same connection, and one that does not exist.
  const custom = socket.io.socket("/custom", { auth: { token: "c" } });
  custom.connect();
  assert.deepStrictEqual(await once(custom, "auth"), [{ token: "c" }]);
  const random = socket.io.socket("/random");
  random.connect();
  const [error] = await once(random, "connect_error");
  assert.strictEqual(error.message, "Invalid namespace");

  // A payload over maxPayload closes that connection; another one keeps working.
  const bystander = connect("/", {});
  await once(bystander, "auth");
  const closed = once(socket, "disconnect");
  socket.emit("message", "x".repeat(maxPayload + 100));
  const [reason] = await closed;
  assert.ok(["transport close", "transport error"].includes(reason), reason);
  const stillBack = once(bystander, "message-back");
  bystander.emit("message", "still here");
  assert.deepStrictEqual(await stillBack, ["still here"]);
  bystander.close();
}

main().then(
  () => {
    clearTimeout(deadline);
    console.log("OK");
    process.exit(0);
  },
  (err) => {
    console.error("client-peer:", err && err.stack ? err.stack : err);
    process.exit(1);
  },
);
