'use strict';
// Flat icons of generic objects and shapes, drawn into a box of size s centred at (x, y).
// `ink` is the icon colour, `cut` the paint of the background (for holes and details).
const { ellipse, circle, arcBand, regular, star, rect, roundRect, hex } = require('./raster');

const P = Math.PI;
const GOLD = hex('#F5C542');

function heart(x, y, s) {
  const pts = [];
  for (let i = 0; i < 96; i++) {
    const t = (i / 96) * 2 * P;
    pts.push([x + (16 * Math.sin(t) ** 3 * s) / 36, y - ((13 * Math.cos(t) - 5 * Math.cos(2 * t) - 2 * Math.cos(3 * t) - Math.cos(4 * t)) * s) / 36 - s * 0.04]);
  }
  return pts;
}

function drop(x, y, r) {
  const pts = [];
  for (let i = 0; i <= 40; i++) {
    const t = -P / 6 + (i / 40) * (P + P / 3);
    pts.push([x + Math.cos(t) * r, y + Math.sin(t) * r]);
  }
  pts.push([x, y - r * 2.1]);
  return pts;
}

function halfDisc(x, y, r, up = true) {
  const pts = [];
  for (let i = 0; i <= 48; i++) {
    const t = P + (i / 48) * P;
    pts.push([x + Math.cos(t) * r, y + (up ? 1 : -1) * Math.sin(t) * r]);
  }
  return pts;
}

const G = {
  CIRCLE: (c, x, y, s, ink) => c.fill([circle(x, y, s * 0.36)], ink),
  SQUARE: (c, x, y, s, ink) => c.fill([rect(x - s * 0.32, y - s * 0.32, s * 0.64, s * 0.64)], ink),
  TRIANGLE: (c, x, y, s, ink) => c.fill([regular(x, y + s * 0.07, s * 0.4, 3)], ink),
  STAR: (c, x, y, s, ink) => c.fill([star(x, y + s * 0.03, s * 0.4, s * 0.17)], ink),
  HEART: (c, x, y, s, ink) => c.fill([heart(x, y, s * 0.8)], ink),
  HEXAGON: (c, x, y, s, ink) => c.fill([regular(x, y, s * 0.38, 6, 0)], ink),
  PENTAGON: (c, x, y, s, ink) => c.fill([regular(x, y + s * 0.03, s * 0.38, 5)], ink),
  OCTAGON: (c, x, y, s, ink) => c.fill([regular(x, y, s * 0.38, 8, P / 8)], ink),
  DIAMOND: (c, x, y, s, ink) => c.fill([[[x, y - s * 0.4], [x + s * 0.28, y], [x, y + s * 0.4], [x - s * 0.28, y]]], ink),
  PLUS: (c, x, y, s, ink) => c.fill([rect(x - s * 0.1, y - s * 0.36, s * 0.2, s * 0.72), rect(x - s * 0.36, y - s * 0.1, s * 0.72, s * 0.2)], ink),

  SUN: (c, x, y, s, ink) => {
    c.fill([circle(x, y, s * 0.2)], ink);
    for (let i = 0; i < 8; i++) {
      const t = (i / 8) * 2 * P;
      c.line(x + Math.cos(t) * s * 0.28, y + Math.sin(t) * s * 0.28, x + Math.cos(t) * s * 0.4, y + Math.sin(t) * s * 0.4, s * 0.07, ink);
    }
  },
  MOON: (c, x, y, s, ink, cut) => {
    c.fill([circle(x, y, s * 0.34)], ink);
    c.fill([circle(x + s * 0.16, y - s * 0.1, s * 0.3)], cut);
  },
  CLOUD: (c, x, y, s, ink) => {
    c.fill([circle(x - s * 0.17, y + s * 0.04, s * 0.15), circle(x + s * 0.02, y - s * 0.06, s * 0.2), circle(x + s * 0.2, y + s * 0.05, s * 0.14)], ink);
    c.fill([roundRect(x - s * 0.32, y + s * 0.02, s * 0.66, s * 0.17, s * 0.08)], ink);
  },
  RAINDROP: (c, x, y, s, ink) => c.fill([drop(x, y + s * 0.14, s * 0.22)], ink),
  LIGHTNING: (c, x, y, s, ink) => c.fill([[[x + s * 0.06, y - s * 0.42], [x - s * 0.22, y + s * 0.04], [x - s * 0.02, y + s * 0.04], [x - s * 0.1, y + s * 0.42], [x + s * 0.22, y - s * 0.08], [x + s * 0.02, y - s * 0.08]]], ink),
  RAINBOW: (c, x, y, s) => {
    const cols = ['#E5484D', '#FF9F1C', '#F5C542', '#2FBF71', '#2D6CDF'].map((h) => hex(h));
    cols.forEach((col, i) => c.fill([arcBand(x, y + s * 0.15, s * (0.36 - i * 0.055), s * (0.41 - i * 0.055), P, 2 * P)], col));
  },
  SNOWFLAKE: (c, x, y, s, ink) => {
    for (let i = 0; i < 3; i++) {
      const t = (i / 3) * P + P / 2;
      const dx = Math.cos(t), dy = Math.sin(t);
      c.line(x - dx * s * 0.38, y - dy * s * 0.38, x + dx * s * 0.38, y + dy * s * 0.38, s * 0.06, ink);
      for (const sign of [1, -1]) {
        const bx = x + sign * dx * s * 0.24, by = y + sign * dy * s * 0.24;
        for (const a of [P / 4, -P / 4]) {
          const tt = t + (sign > 0 ? 0 : P) + P + a;
          c.line(bx, by, bx + Math.cos(tt) * s * 0.12, by + Math.sin(tt) * s * 0.12, s * 0.045, ink);
        }
      }
    }
  },
  PLANET: (c, x, y, s, ink) => {
    c.fill([ellipse(x, y, s * 0.44, s * 0.13, 0, -0.35), ellipse(x, y, s * 0.36, s * 0.08, 0, -0.35)], GOLD, { evenOdd: true });
    c.fill([circle(x, y, s * 0.22)], ink);
  },
  ROCKET: (c, x, y, s, ink, cut) => {
    c.fill([[[x, y - s * 0.42], [x + s * 0.12, y - s * 0.22], [x + s * 0.12, y + s * 0.2], [x - s * 0.12, y + s * 0.2], [x - s * 0.12, y - s * 0.22]]], ink);
    c.fill([[[x - s * 0.12, y + s * 0.02], [x - s * 0.25, y + s * 0.28], [x - s * 0.12, y + s * 0.2]], [[x + s * 0.12, y + s * 0.02], [x + s * 0.25, y + s * 0.28], [x + s * 0.12, y + s * 0.2]]], ink);
    c.fill([circle(x, y - s * 0.1, s * 0.06)], cut);
    c.fill([drop(x, y + s * 0.3, s * 0.07).map(([px, py]) => [px, 2 * (y + s * 0.3) - py + s * 0.02])], hex('#FF9F1C'));
  },
  COMET: (c, x, y, s, ink) => {
    c.fill([[[x + s * 0.12, y - s * 0.2], [x - s * 0.42, y + s * 0.1], [x - s * 0.36, y + s * 0.2], [x + s * 0.2, y + s * 0.06]]], hex('#FFFFFF', 0.55));
    c.fill([circle(x + s * 0.16, y - s * 0.07, s * 0.15)], ink);
  },

  HOUSE: (c, x, y, s, ink, cut) => {
    c.fill([[[x, y - s * 0.38], [x + s * 0.38, y - s * 0.04], [x - s * 0.38, y - s * 0.04]]], ink);
    c.fill([rect(x - s * 0.27, y - s * 0.06, s * 0.54, s * 0.4)], ink);
    c.fill([rect(x - s * 0.07, y + s * 0.12, s * 0.14, s * 0.22)], cut);
  },
  KEY: (c, x, y, s, ink) => {
    c.fill([circle(x - s * 0.2, y, s * 0.16), circle(x - s * 0.2, y, s * 0.07)], ink, { evenOdd: true });
    c.fill([rect(x - s * 0.06, y - s * 0.04, s * 0.44, s * 0.08), rect(x + s * 0.22, y + s * 0.03, s * 0.06, s * 0.12), rect(x + s * 0.32, y + s * 0.03, s * 0.06, s * 0.09)], ink);
  },
  LOCK: (c, x, y, s, ink, cut) => {
    c.fill([arcBand(x, y - s * 0.06, s * 0.13, s * 0.21, P, 2 * P), rect(x - s * 0.21, y - s * 0.07, s * 0.08, s * 0.06), rect(x + s * 0.13, y - s * 0.07, s * 0.08, s * 0.06)], ink);
    c.fill([roundRect(x - s * 0.28, y - s * 0.04, s * 0.56, s * 0.4, s * 0.06)], ink);
    c.fill([circle(x, y + s * 0.1, s * 0.05), rect(x - s * 0.02, y + s * 0.12, s * 0.04, s * 0.1)], cut);
  },
  BELL: (c, x, y, s, ink) => {
    const pts = [];
    for (let i = 0; i <= 40; i++) {
      const t = i / 40;
      const yy = y - s * 0.3 + t * s * 0.56;
      pts.push([x + (s * 0.12 + s * 0.2 * t ** 1.6), yy]);
    }
    const left = pts.map(([px, py]) => [2 * x - px, py]).reverse();
    c.fill([[...halfDisc(x, y - s * 0.3, s * 0.12).slice(24), ...pts, ...left, ...halfDisc(x, y - s * 0.3, s * 0.12).slice(0, 25)]], ink);
    c.fill([roundRect(x - s * 0.36, y + s * 0.22, s * 0.72, s * 0.08, s * 0.04), circle(x, y + s * 0.35, s * 0.07), circle(x, y - s * 0.42, s * 0.05)], ink);
  },
  CUP: (c, x, y, s, ink) => {
    c.fill([[[x - s * 0.28, y - s * 0.22], [x + s * 0.2, y - s * 0.22], [x + s * 0.15, y + s * 0.22], [x - s * 0.23, y + s * 0.22]]], ink);
    c.fill([arcBand(x + s * 0.2, y, s * 0.08, s * 0.15, -P / 2, P / 2)], ink);
    c.fill([roundRect(x - s * 0.38, y + s * 0.26, s * 0.66, s * 0.07, s * 0.035)], ink);
  },
  CANDLE: (c, x, y, s, ink) => {
    c.fill([rect(x - s * 0.1, y - s * 0.12, s * 0.2, s * 0.48)], ink);
    c.fill([drop(x, y - s * 0.22, s * 0.07)], hex('#FF9F1C'));
  },
  UMBRELLA: (c, x, y, s, ink) => {
    c.fill([halfDisc(x, y - s * 0.02, s * 0.4)], ink);
    c.line(x, y - s * 0.02, x, y + s * 0.3, s * 0.06, ink);
    c.fill([arcBand(x - s * 0.08, y + s * 0.3, s * 0.05, s * 0.11, 0, P)], ink);
  },
  HOURGLASS: (c, x, y, s, ink) => {
    c.fill([[[x - s * 0.22, y - s * 0.32], [x + s * 0.22, y - s * 0.32], [x + s * 0.03, y], [x + s * 0.22, y + s * 0.32], [x - s * 0.22, y + s * 0.32], [x - s * 0.03, y]]], ink);
    c.fill([roundRect(x - s * 0.3, y - s * 0.4, s * 0.6, s * 0.08, s * 0.03), roundRect(x - s * 0.3, y + s * 0.32, s * 0.6, s * 0.08, s * 0.03)], GOLD);
  },
  GLASSES: (c, x, y, s, ink) => {
    for (const dx of [-0.2, 0.2]) c.fill([circle(x + dx * s, y, s * 0.16), circle(x + dx * s, y, s * 0.11)], ink, { evenOdd: true });
    c.fill([arcBand(x, y + s * 0.02, s * 0.03, s * 0.07, P, 2 * P)], ink);
    c.line(x - s * 0.36, y - s * 0.02, x - s * 0.44, y - s * 0.1, s * 0.05, ink);
    c.line(x + s * 0.36, y - s * 0.02, x + s * 0.44, y - s * 0.1, s * 0.05, ink);
  },
  LAMP: (c, x, y, s, ink) => {
    c.fill([[[x - s * 0.12, y - s * 0.36], [x + s * 0.12, y - s * 0.36], [x + s * 0.26, y - s * 0.06], [x - s * 0.26, y - s * 0.06]]], GOLD);
    c.fill([rect(x - s * 0.03, y - s * 0.06, s * 0.06, s * 0.34), roundRect(x - s * 0.2, y + s * 0.26, s * 0.4, s * 0.1, s * 0.04)], ink);
  },

  TREE: (c, x, y, s, ink) => {
    c.fill([rect(x - s * 0.05, y + s * 0.16, s * 0.1, s * 0.22)], hex('#8A5A2B'));
    c.fill([[[x, y - s * 0.42], [x + s * 0.22, y - s * 0.1], [x - s * 0.22, y - s * 0.1]], [[x, y - s * 0.24], [x + s * 0.32, y + s * 0.18], [x - s * 0.32, y + s * 0.18]]], ink);
  },
  LEAF: (c, x, y, s, ink, cut) => {
    const pts = [];
    for (let i = 0; i <= 30; i++) { const t = P * 0.2 + (i / 30) * P * 0.6; pts.push([Math.cos(t), Math.sin(t) - 0.55]); }
    for (let i = 0; i <= 30; i++) { const t = P * 1.2 + (i / 30) * P * 0.6; pts.push([Math.cos(t), Math.sin(t) + 0.55]); }
    const rot = -P / 4;
    const tr = pts.map(([px, py]) => [x + (px * Math.cos(rot) - py * Math.sin(rot)) * s * 0.42, y + (px * Math.sin(rot) + py * Math.cos(rot)) * s * 0.42]);
    c.fill([tr], ink);
    c.line(x - s * 0.26, y + s * 0.26, x + s * 0.18, y - s * 0.18, s * 0.035, cut);
  },
  FLOWER: (c, x, y, s, ink) => {
    c.line(x, y + s * 0.05, x, y + s * 0.42, s * 0.06, hex('#2FBF71'));
    for (let i = 0; i < 6; i++) { const t = (i / 6) * 2 * P; c.fill([circle(x + Math.cos(t) * s * 0.15, y - s * 0.08 + Math.sin(t) * s * 0.15, s * 0.1)], ink); }
    c.fill([circle(x, y - s * 0.08, s * 0.09)], GOLD);
  },
  MOUNTAIN: (c, x, y, s, ink) => {
    c.fill([[[x + s * 0.16, y - s * 0.12], [x + s * 0.44, y + s * 0.3], [x - s * 0.1, y + s * 0.3]]], hex('#C9C3F0'));
    c.fill([[[x - s * 0.1, y - s * 0.34], [x + s * 0.26, y + s * 0.3], [x - s * 0.44, y + s * 0.3]]], ink);
    c.fill([[[x - s * 0.1, y - s * 0.34], [x + s * 0.02, y - s * 0.13], [x - s * 0.04, y - s * 0.16], [x - s * 0.1, y - s * 0.1], [x - s * 0.16, y - s * 0.16], [x - s * 0.22, y - s * 0.13]]], hex('#FFFFFF'));
  },
  FISH: (c, x, y, s, ink, cut) => {
    c.fill([ellipse(x - s * 0.04, y, s * 0.28, s * 0.17)], ink);
    c.fill([[[x + s * 0.18, y], [x + s * 0.42, y - s * 0.18], [x + s * 0.42, y + s * 0.18]]], ink);
    c.fill([circle(x - s * 0.17, y - s * 0.04, s * 0.035)], cut);
  },
  TENT: (c, x, y, s, ink, cut) => {
    c.fill([[[x, y - s * 0.36], [x + s * 0.4, y + s * 0.3], [x - s * 0.4, y + s * 0.3]]], ink);
    c.fill([[[x, y - s * 0.02], [x + s * 0.12, y + s * 0.3], [x - s * 0.12, y + s * 0.3]]], cut);
  },
  WAVE: (c, x, y, s, ink) => {
    for (const dy of [-0.12, 0.12]) {
      const pts = [];
      for (let i = 0; i <= 40; i++) { const t = i / 40; pts.push([x - s * 0.4 + t * s * 0.8, y + dy * s + Math.sin(t * 4 * P) * s * 0.07]); }
      c.polyline(pts, s * 0.08, ink);
    }
  },
  MUSHROOM: (c, x, y, s, ink, cut) => {
    c.fill([roundRect(x - s * 0.09, y - s * 0.02, s * 0.18, s * 0.36, s * 0.05)], hex('#FFFFFF'));
    c.fill([halfDisc(x, y + s * 0.02, s * 0.36)], ink);
    c.fill([circle(x - s * 0.14, y - s * 0.12, s * 0.05), circle(x + s * 0.1, y - s * 0.2, s * 0.045), circle(x + s * 0.2, y - s * 0.05, s * 0.04)], cut);
  },
  CACTUS: (c, x, y, s, ink) => {
    c.fill([roundRect(x - s * 0.08, y - s * 0.38, s * 0.16, s * 0.72, s * 0.08)], ink);
    c.polyline([[x - s * 0.06, y + s * 0.06], [x - s * 0.24, y + s * 0.06], [x - s * 0.24, y - s * 0.16]], s * 0.11, ink);
    c.polyline([[x + s * 0.06, y - s * 0.04], [x + s * 0.22, y - s * 0.04], [x + s * 0.22, y - s * 0.24]], s * 0.11, ink);
    c.fill([roundRect(x - s * 0.24, y + s * 0.3, s * 0.48, s * 0.1, s * 0.03)], hex('#8A5A2B'));
  },
  APPLE: (c, x, y, s, ink) => {
    c.fill([circle(x - s * 0.11, y + s * 0.06, s * 0.22), circle(x + s * 0.11, y + s * 0.06, s * 0.22)], ink);
    c.line(x, y - s * 0.14, x + s * 0.04, y - s * 0.32, s * 0.05, hex('#8A5A2B'));
    c.fill([ellipse(x + s * 0.13, y - s * 0.26, s * 0.1, s * 0.045, 0, -0.5)], hex('#2FBF71'));
  },

  ARROW: (c, x, y, s, ink) => c.fill([[[x - s * 0.4, y - s * 0.08], [x + s * 0.08, y - s * 0.08], [x + s * 0.08, y - s * 0.24], [x + s * 0.4, y], [x + s * 0.08, y + s * 0.24], [x + s * 0.08, y + s * 0.08], [x - s * 0.4, y + s * 0.08]]], ink),
  FLAG: (c, x, y, s, ink) => {
    c.fill([rect(x - s * 0.3, y - s * 0.38, s * 0.05, s * 0.78)], hex('#C9C3F0'));
    const top = [], bottom = [];
    for (let i = 0; i <= 30; i++) { const t = i / 30; const wy = Math.sin(t * 2 * P) * s * 0.04; top.push([x - s * 0.25 + t * s * 0.6, y - s * 0.36 + wy]); bottom.push([x - s * 0.25 + t * s * 0.6, y - s * 0.02 + wy]); }
    c.fill([[...top, ...bottom.reverse()]], ink);
  },
  CROWN: (c, x, y, s, ink) => {
    c.fill([[[x - s * 0.36, y + s * 0.18], [x - s * 0.4, y - s * 0.22], [x - s * 0.18, y - s * 0.02], [x, y - s * 0.32], [x + s * 0.18, y - s * 0.02], [x + s * 0.4, y - s * 0.22], [x + s * 0.36, y + s * 0.18]]], ink);
    c.fill([rect(x - s * 0.36, y + s * 0.2, s * 0.72, s * 0.09)], ink);
    c.fill([circle(x, y + s * 0.06, s * 0.05)], hex('#E0115F'));
  },
  ANCHOR: (c, x, y, s, ink) => {
    c.fill([circle(x, y - s * 0.32, s * 0.08), circle(x, y - s * 0.32, s * 0.04)], ink, { evenOdd: true });
    c.fill([rect(x - s * 0.035, y - s * 0.25, s * 0.07, s * 0.6), rect(x - s * 0.18, y - s * 0.16, s * 0.36, s * 0.06)], ink);
    c.fill([arcBand(x, y + s * 0.06, s * 0.26, s * 0.33, 0.1, P - 0.1)], ink);
    c.fill([regular(x - s * 0.31, y + s * 0.06, s * 0.08, 3, -P / 2), regular(x + s * 0.31, y + s * 0.06, s * 0.08, 3, -P / 2)], ink);
  },
  TARGET: (c, x, y, s, ink, cut) => {
    [0.4, 0.3, 0.2, 0.1].forEach((r, i) => c.fill([circle(x, y, s * r)], i % 2 ? cut : ink));
  },
  TROPHY: (c, x, y, s, ink) => {
    for (const sx of [-1, 1]) c.fill([arcBand(x + sx * s * 0.2, y - s * 0.18, s * 0.06, s * 0.11, sx > 0 ? -P / 2 : P / 2, sx > 0 ? P / 2 : 1.5 * P)], ink);
    c.fill([[...halfDisc(x, y - s * 0.3, s * 0.22, false)]], ink);
    c.fill([rect(x - s * 0.04, y - s * 0.1, s * 0.08, s * 0.26), roundRect(x - s * 0.18, y + s * 0.16, s * 0.36, s * 0.1, s * 0.03), rect(x - s * 0.25, y + s * 0.27, s * 0.5, s * 0.08)], ink);
  },
  BALLOON: (c, x, y, s, ink) => {
    c.polyline([[x, y + s * 0.2], [x - s * 0.04, y + s * 0.28], [x + s * 0.04, y + s * 0.34], [x - s * 0.02, y + s * 0.42]], s * 0.025, hex('#FFFFFF'));
    c.fill([ellipse(x, y - s * 0.08, s * 0.24, s * 0.29)], ink);
    c.fill([[[x, y + s * 0.18], [x + s * 0.05, y + s * 0.25], [x - s * 0.05, y + s * 0.25]]], ink);
  },
  KITE: (c, x, y, s, ink, cut) => {
    c.polyline([[x + s * 0.02, y + s * 0.26], [x - s * 0.08, y + s * 0.32], [x + s * 0.04, y + s * 0.38], [x - s * 0.06, y + s * 0.44]], s * 0.025, hex('#FFFFFF'));
    c.fill([[[x, y - s * 0.42], [x + s * 0.24, y - s * 0.1], [x, y + s * 0.26], [x - s * 0.24, y - s * 0.1]]], ink);
    c.line(x, y - s * 0.4, x, y + s * 0.24, s * 0.025, cut);
    c.line(x - s * 0.22, y - s * 0.1, x + s * 0.22, y - s * 0.1, s * 0.025, cut);
  },
  BOAT: (c, x, y, s, ink) => {
    c.fill([[[x - s * 0.4, y + s * 0.12], [x + s * 0.4, y + s * 0.12], [x + s * 0.28, y + s * 0.3], [x - s * 0.28, y + s * 0.3]]], ink);
    c.fill([rect(x - s * 0.02, y - s * 0.38, s * 0.04, s * 0.5)], hex('#C9C3F0'));
    c.fill([[[x + s * 0.04, y - s * 0.36], [x + s * 0.3, y + s * 0.06], [x + s * 0.04, y + s * 0.06]], [[x - s * 0.04, y - s * 0.22], [x - s * 0.04, y + s * 0.06], [x - s * 0.24, y + s * 0.06]]], hex('#FFFFFF'));
  },
  MAGNET: (c, x, y, s, ink) => {
    c.fill([arcBand(x, y, s * 0.14, s * 0.32, 0, P)], ink);
    c.fill([rect(x - s * 0.32, y - s * 0.3, s * 0.18, s * 0.3), rect(x + s * 0.14, y - s * 0.3, s * 0.18, s * 0.3)], ink);
    c.fill([rect(x - s * 0.32, y - s * 0.36, s * 0.18, s * 0.1), rect(x + s * 0.14, y - s * 0.36, s * 0.18, s * 0.1)], hex('#FFFFFF'));
  },
};

module.exports = { G };
