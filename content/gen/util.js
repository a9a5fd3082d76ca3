'use strict';
// Small deterministic helpers shared by the generators.
const fs = require('fs');
const path = require('path');

// FNV-1a over UTF-8, used to seed generators from stable names.
function hash32(text) {
  let h = 0x811c9dc5;
  const bytes = Buffer.from(String(text), 'utf8');
  for (const b of bytes) {
    h ^= b;
    h = Math.imul(h, 0x01000193) >>> 0;
  }
  return h >>> 0;
}

// mulberry32: a small seeded generator; same seed, same sequence on every machine.
function rng(seed) {
  let a = (typeof seed === 'string' ? hash32(seed) : seed) >>> 0;
  const next = () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  next.int = (lo, hi) => lo + Math.floor(next() * (hi - lo + 1));
  next.pick = (list) => list[Math.floor(next() * list.length)];
  next.shuffle = (list) => {
    const a2 = list.slice();
    for (let i = a2.length - 1; i > 0; i--) {
      const j = Math.floor(next() * (i + 1));
      [a2[i], a2[j]] = [a2[j], a2[i]];
    }
    return a2;
  };
  return next;
}

// JSON with two-space indentation and a final newline; short number arrays stay on one line.
function stableJson(value) {
  const text = JSON.stringify(value, null, 2);
  return text.replace(/\[\s+(-?\d+(?:,\s+-?\d+)*)\s+\]/g, (m, inner) => '[' + inner.split(/,\s+/).join(', ') + ']') + '\n';
}

function writeFile(file, data) {
  fs.mkdirSync(path.dirname(file), { recursive: true });
  fs.writeFileSync(file, data);
}

function writeJson(file, value) {
  writeFile(file, stableJson(value));
}

// True when `ans` occurs in `que` as a whole token (not inside a longer word or number).
function answerInQuestion(que, ans) {
  const q = que.toLocaleLowerCase('en');
  const a = ans.toLocaleLowerCase('en');
  if (!a) return false;
  const word = /[\p{L}\p{N}\p{M}]/u;
  let from = 0;
  for (;;) {
    const i = q.indexOf(a, from);
    if (i < 0) return false;
    const before = i > 0 ? q[i - 1] : '';
    const after = q.slice(i + a.length, i + a.length + 1);
    if (!(before && word.test(before)) && !(after && word.test(after))) return true;
    from = i + 1;
  }
}

module.exports = { hash32, rng, stableJson, writeFile, writeJson, answerInQuestion };
