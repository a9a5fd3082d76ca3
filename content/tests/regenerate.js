'use strict';
// Regenerates the content into a temporary tree and checks that it equals the committed
// content: same files; JSON, text and sounds byte for byte; our own pictures pixel for
// pixel; flag and logo pictures (drawn by rsvg-convert, whose anti-aliasing may change
// between versions) by name, size and a clean decode.
// Usage: node regenerate.js REPO_ROOT TEMP_DIR
const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');
const png = require('../gen/png');

const repo = path.resolve(process.argv[2]);
const tmp = path.resolve(process.argv[3]);
const TREES = ['content/out', 'assets/englishque', 'assets/rings', 'assets/pictures', 'assets/sounds'];
const FILES = ['assets/credits.json', 'assets/NOTICES.txt', 'docs/content.md'];
const RSVG = ['content/out/pictures/flags/', 'content/out/pictures/logos/'];

function list(root) {
  const out = [];
  const walk = (rel) => {
    const abs = path.join(root, rel);
    if (!fs.existsSync(abs)) return;
    if (fs.statSync(abs).isDirectory()) for (const e of fs.readdirSync(abs).sort()) walk(path.join(rel, e));
    else out.push(rel);
  };
  TREES.forEach(walk);
  FILES.forEach(walk);
  return out.sort();
}

fs.rmSync(tmp, { recursive: true, force: true });
fs.mkdirSync(tmp, { recursive: true });
fs.mkdirSync(path.join(tmp, 'content'), { recursive: true });
execFileSync(path.join(repo, 'content', 'generate'), ['--root', tmp], { stdio: 'inherit' });

const want = list(repo);
const got = list(tmp);
const problems = [];
for (const f of want.filter((f) => !got.includes(f))) problems.push(`${f}: committed but no longer generated`);
for (const f of got.filter((f) => !want.includes(f))) problems.push(`${f}: generated but not committed`);
for (const f of want.filter((f) => got.includes(f))) {
  const a = fs.readFileSync(path.join(repo, f));
  const b = fs.readFileSync(path.join(tmp, f));
  if (f.endsWith('.png')) {
    try {
      const da = png.decode(a), db = png.decode(b);
      if (da.width !== db.width || da.height !== db.height) problems.push(`${f}: size changed`);
      else if (!RSVG.some((d) => f.startsWith(d)) && (da.channels !== db.channels || !da.pixels.equals(db.pixels))) problems.push(`${f}: pixels changed`);
    } catch (e) {
      problems.push(`${f}: ${e.message}`);
    }
  } else if (!a.equals(b)) problems.push(`${f}: content changed`);
}
fs.rmSync(tmp, { recursive: true, force: true });
for (const p of problems.slice(0, 30)) console.log(p);
if (problems.length) {
  console.log(`${problems.length} differences: run content/generate and commit the result`);
  console.log(`0 passed, 1 failed`);
  process.exit(1);
}
console.log(`${want.length} files match`);
console.log('1 passed, 0 failed');
