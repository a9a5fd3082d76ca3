'use strict';
// Flag pictures: the flag-icons SVGs (4:3) rendered to 320x240 PNG with Debian's rsvg-convert.
const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');
const png = require('./png');

const SVG_DIR = path.join(__dirname, '..', 'node_modules', 'flag-icons', 'flags', '4x3');

function available() {
  return new Set(fs.readdirSync(SVG_DIR).filter((f) => f.endsWith('.svg')).map((f) => f.slice(0, -4)));
}

function render(ps, codes) {
  const dir = path.join(ps.root, 'content', 'out', 'pictures', 'flags');
  fs.mkdirSync(dir, { recursive: true });
  for (const code of [...codes].sort()) {
    const out = path.join(dir, `${code}.png`);
    execFileSync('rsvg-convert', ['--width', '320', '--height', '240', '--format', 'png', '--output', out, path.join(SVG_DIR, `${code}.svg`)]);
    const info = png.inspect(fs.readFileSync(out));
    ps.served.push({ path: `/pictures/flags/${code}.png`, width: info.width, height: info.height });
  }
}

module.exports = { available, render };

// A coarse colour signature of each rendered flag: the mean colour of 8x6 cells.
function signatures(ps, codes) {
  const out = {};
  for (const code of codes) {
    const d = png.decode(fs.readFileSync(path.join(ps.root, 'content', 'out', 'pictures', 'flags', `${code}.png`)));
    const sig = [];
    for (let cy = 0; cy < 6; cy++)
      for (let cx = 0; cx < 8; cx++) {
        const sum = [0, 0, 0];
        let n = 0;
        for (let y = Math.floor((cy * d.height) / 6); y < Math.floor(((cy + 1) * d.height) / 6); y += 2)
          for (let x = Math.floor((cx * d.width) / 8); x < Math.floor(((cx + 1) * d.width) / 8); x += 2) {
            const i = (y * d.width + x) * d.channels;
            for (let k = 0; k < 3; k++) sum[k] += d.pixels[i + k];
            n++;
          }
        sig.push(...sum.map((v) => v / n));
      }
    out[code] = sig;
  }
  return out;
}

// For each flag, the flags whose signatures differ by less than `limit` on average
// (0..255 per channel): about 24 finds look-alikes such as tricolours that differ only in
// shade, about 4 finds the same flag used by two places.
function lookAlikes(sigs, limit) {
  const codes = Object.keys(sigs).sort();
  const alike = {};
  for (const a of codes) alike[a] = new Set();
  for (let i = 0; i < codes.length; i++)
    for (let j = i + 1; j < codes.length; j++) {
      const A = sigs[codes[i]], B = sigs[codes[j]];
      let d = 0;
      for (let k = 0; k < A.length; k++) d += Math.abs(A[k] - B[k]);
      if (d / A.length < limit) {
        alike[codes[i]].add(codes[j]);
        alike[codes[j]].add(codes[i]);
      }
    }
  return alike;
}

// Removes the rendered flags that no question uses.
function prune(ps, used) {
  ps.served = ps.served.filter((p) => {
    if (!p.path.startsWith('/pictures/flags/') || used.has(p.path)) return true;
    fs.rmSync(path.join(ps.root, 'content', 'out', p.path.replace(/^\//, '')));
    return false;
  });
}

module.exports.signatures = signatures;
module.exports.prune = prune;
module.exports.lookAlikes = lookAlikes;
