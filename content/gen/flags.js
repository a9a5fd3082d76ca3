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
