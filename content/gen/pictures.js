'use strict';
// Every picture of the game, drawn by our own code in the palette of the look:
// indigo to violet backgrounds, gold accents, jewel-toned rings, friendly avatars.
const path = require('path');
const png = require('./png');
const { rng, writeFile } = require('./util');
const R = require('./raster');
const { G } = require('./glyphs');

const { Canvas, hex, mix, circle, ellipse, arcBand, regular, star, rect, roundRect, linear, radial } = R;
const P = Math.PI;
const INDIGO = hex('#1B1446'), VIOLET = hex('#4A1A6B'), GOLD = hex('#F5C542'), GOLD_DARK = hex('#D9A92A');
const PANEL = hex('#2A1E5C'), BORDER = hex('#6C5BD4'), WHITE = hex('#FFFFFF'), SOFT = hex('#C9C3F0');
const JEWELS = ['#E0115F', '#2FBF71', '#2D6CDF', '#9B59D0', '#FFB347', '#30C5C5', '#FF6FA5', '#00A86B', '#E5484D', '#6C5BD4'].map((h) => hex(h));

class PictureSet {
  constructor(root) {
    this.root = root;
    this.served = []; // {path, width, height} under /pictures/
  }

  save(canvas, files) {
    const data = png.encode(canvas.width, canvas.height, canvas.bytes());
    for (const f of files) writeFile(path.join(this.root, f), data);
    return data;
  }

  // Saves a served picture (content/out/pictures/<rel>) and optional client copies.
  serve(canvas, rel, clientCopies = []) {
    this.save(canvas, [path.join('content', 'out', 'pictures', rel), ...clientCopies]);
    this.served.push({ path: '/pictures/' + rel, width: canvas.width, height: canvas.height });
    return '/pictures/' + rel;
  }
}

function background(c, glowX, glowY, glowR, tint = null) {
  const top = tint ? mix(INDIGO, tint, 0.15) : INDIGO;
  c.fillAll(linear(0, 0, 0, c.height, top, VIOLET));
  c.fill([circle(glowX, glowY, glowR)], radial(glowX, glowY, glowR, hex('#8C6BFF', 0.35), hex('#8C6BFF', 0)));
}

function badge(c, s, col) {
  c.fill([roundRect(s * 0.04, s * 0.04, s * 0.92, s * 0.92, s * 0.2)], linear(0, 0, 0, s, mix(col, WHITE, 0.12), mix(col, INDIGO, 0.45)));
  c.fill([roundRect(s * 0.04, s * 0.04, s * 0.92, s * 0.92, s * 0.2), roundRect(s * 0.06, s * 0.06, s * 0.88, s * 0.88, s * 0.18)], hex('#FFFFFF', 0.35), { evenOdd: true });
}

// Rings: a gold band with jewels, transparent inside for the player's picture.
function rings(ps, count = 10) {
  const out = [];
  for (let i = 0; i < count; i++) {
    const c = new Canvas(256, 256);
    const jewel = JEWELS[i % JEWELS.length];
    const band = i % 3 === 2 ? mix(GOLD, jewel, 0.35) : GOLD;
    c.fill([circle(128, 128, 124), circle(128, 128, 100)], linear(0, 0, 256, 256, mix(band, WHITE, 0.35), mix(band, hex('#7A4A00'), 0.45)), { evenOdd: true });
    c.fill([circle(128, 128, 116), circle(128, 128, 108)], hex('#FFFFFF', 0.3), { evenOdd: true });
    const n = [4, 6, 8, 3, 5, 12, 6, 8, 4, 10][i];
    for (let k = 0; k < n; k++) {
      const t = -P / 2 + (k / n) * 2 * P;
      const jx = 128 + Math.cos(t) * 112, jy = 128 + Math.sin(t) * 112;
      const js = n > 8 ? 9 : 12;
      const shape = i % 2 ? regular(jx, jy, js, 4, t) : circle(jx, jy, js);
      c.fill([shape], k % 2 && n > 4 ? JEWELS[(i + 3) % JEWELS.length] : jewel);
      c.fill([circle(jx - js * 0.3, jy - js * 0.3, js * 0.3)], hex('#FFFFFF', 0.6));
    }
    const file = `ring-${String(i + 1).padStart(2, '0')}.png`;
    out.push({ file, path: ps.serve(c, `rings/${file}`, [path.join('assets', 'rings', file)]) });
  }
  return out;
}

function face(c, cx, cy, r, col, style) {
  const body = mix(col, WHITE, 0.1);
  if (style === 0) c.fill([circle(cx, cy, r)], body);
  else if (style === 1) c.fill([roundRect(cx - r, cy - r, 2 * r, 2 * r, r * 0.35)], body);
  else if (style === 2) c.fill([regular(cx, cy, r * 1.08, 6, 0)], body);
  else c.fill([ellipse(cx, cy, r * 1.05, r * 0.9)], body);
  for (const dx of [-0.38, 0.38]) {
    c.fill([ellipse(cx + dx * r, cy - r * 0.12, r * 0.13, r * 0.17)], WHITE);
    c.fill([circle(cx + dx * r + r * 0.03, cy - r * 0.09, r * 0.07)], INDIGO);
  }
  c.fill([arcBand(cx, cy + r * 0.12, r * 0.34, r * 0.44, 0.2, P - 0.2)], INDIGO);
  c.fill([circle(cx - r * 0.62, cy + r * 0.2, r * 0.1), circle(cx + r * 0.62, cy + r * 0.2, r * 0.1)], hex('#FF6FA5', 0.5));
}

function avatars(ps) {
  const g = new Canvas(256, 256);
  g.fill([circle(128, 128, 126)], linear(0, 0, 0, 256, BORDER, VIOLET));
  g.fill([ellipse(128, 236, 86, 64)], SOFT);
  face(g, 128, 112, 66, GOLD, 0);
  const guest = ps.serve(g, 'avatars/guest.png', [path.join('assets', 'pictures', 'guest.png')]);
  const bots = [];
  for (let i = 0; i < 8; i++) {
    const c = new Canvas(256, 256);
    const col = JEWELS[(i * 3) % JEWELS.length];
    c.fill([circle(128, 128, 126)], linear(0, 0, 0, 256, mix(col, INDIGO, 0.55), INDIGO));
    if (i % 2) {
      c.line(128, 56, 128, 30, 8, SOFT);
      c.fill([circle(128, 28, 11)], GOLD);
    }
    face(c, 128, 132, 74, col, i % 4);
    const file = `bot-${String(i + 1).padStart(2, '0')}.png`;
    bots.push(ps.serve(c, `bots/${file}`, [path.join('assets', 'pictures', 'bots', file)]));
  }
  return { guest, bots };
}

// Category emblems.
const EMBLEMS = {
  'mc-daily': (c, s) => {
    c.fill([roundRect(s * 0.24, s * 0.28, s * 0.52, s * 0.48, s * 0.06)], WHITE);
    c.fill([rect(s * 0.24, s * 0.28, s * 0.52, s * 0.12)], hex('#E5484D'));
    for (let k = 0; k < 9; k++) c.fill([rect(s * (0.3 + (k % 3) * 0.15), s * (0.46 + Math.floor(k / 3) * 0.09), s * 0.09, s * 0.05)], k === 4 ? GOLD : SOFT);
  },
  'mc-world': (c, s) => {
    const x = s / 2, y = s / 2, r = s * 0.3;
    c.fill([circle(x, y, r)], hex('#2D6CDF'));
    c.fill([ellipse(x - r * 0.3, y - r * 0.25, r * 0.35, r * 0.25, 0, 0.4), ellipse(x + r * 0.35, y + r * 0.2, r * 0.3, r * 0.38, 0, -0.3)], hex('#2FBF71'));
    c.fill([circle(x, y, r), circle(x, y, r * 0.92)], GOLD, { evenOdd: true });
    c.fill([ellipse(x, y, r * 0.45, r, 0), ellipse(x, y, r * 0.39, r * 0.95, 0)], hex('#FFFFFF', 0.5), { evenOdd: true });
    c.fill([rect(x - r, y - 1.5, 2 * r, 3)], hex('#FFFFFF', 0.5));
  },
  'mc-india': (c, s) => {
    const w = s * 0.56, h = s * 0.36, x = s * 0.22, y = s * 0.32;
    c.fill([rect(x, y, w, h / 3)], hex('#FF9933'));
    c.fill([rect(x, y + h / 3, w, h / 3)], WHITE);
    c.fill([rect(x, y + (2 * h) / 3, w, h / 3)], hex('#138808'));
    c.fill([circle(s / 2, y + h / 2, h * 0.14), circle(s / 2, y + h / 2, h * 0.1)], hex('#000080'), { evenOdd: true });
    c.fill([rect(x - s * 0.03, y - s * 0.02, s * 0.025, s * 0.5)], SOFT);
  },
  'mc-history': (c, s) => G.CROWN(c, s / 2, s / 2, s * 0.7, GOLD),
  'mc-science': (c, s) => G.MAGNET(c, s / 2, s / 2, s * 0.7, hex('#E5484D')),
  'mc-space': (c, s) => G.PLANET(c, s / 2, s / 2, s * 0.8, hex('#9B59D0')),
  'mc-nature': (c, s) => G.LEAF(c, s / 2, s / 2, s * 0.75, hex('#2FBF71'), WHITE),
  'mc-sport': (c, s) => G.TROPHY(c, s / 2, s / 2, s * 0.75, GOLD),
  'mc-words': (c, s) => {
    c.fill([roundRect(s * 0.2, s * 0.3, s * 0.28, s * 0.42, s * 0.03), roundRect(s * 0.52, s * 0.3, s * 0.28, s * 0.42, s * 0.03)], WHITE);
    c.fill([rect(s * 0.485, s * 0.28, s * 0.03, s * 0.46)], GOLD);
    for (let k = 0; k < 5; k++) for (const x0 of [0.24, 0.56]) c.fill([rect(s * x0, s * (0.36 + k * 0.065), s * 0.2, s * 0.025)], SOFT);
  },
  'mc-arts': (c, s) => {
    c.fill([ellipse(s * 0.5, s * 0.52, s * 0.3, s * 0.24)], hex('#E9C46A'));
    c.fill([circle(s * 0.6, s * 0.64, s * 0.06)], hex('#1B1446', 0.9));
    ['#E5484D', '#2D6CDF', '#2FBF71', '#9B59D0'].forEach((col, k) => c.fill([circle(s * (0.34 + k * 0.1), s * (0.44 - (k % 2) * 0.04), s * 0.045)], hex(col)));
  },
  'mc-maths': (c, s) => {
    G.PLUS(c, s * 0.35, s * 0.35, s * 0.36, GOLD);
    c.line(s * 0.56, s * 0.56, s * 0.74, s * 0.74, s * 0.07, WHITE);
    c.line(s * 0.74, s * 0.56, s * 0.56, s * 0.74, s * 0.07, WHITE);
    c.fill([rect(s * 0.56, s * 0.31, s * 0.2, s * 0.07)], WHITE);
    c.fill([rect(s * 0.22, s * 0.6, s * 0.2, s * 0.06), rect(s * 0.22, s * 0.7, s * 0.2, s * 0.06)], SOFT);
  },
};

function categories(ps, cats) {
  for (const [i, cat] of cats.entries()) {
    const c = new Canvas(256, 256);
    badge(c, 256, JEWELS[(i * 2 + 2) % JEWELS.length]);
    EMBLEMS[cat._id](c, 256);
    ps.serve(c, `categories/${cat._id}.png`, [path.join('assets', 'pictures', 'categories', `${cat._id}.png`)]);
  }
}

function clockFace(c, x, y, r, h, m) {
  c.fill([circle(x, y, r)], WHITE);
  c.fill([circle(x, y, r), circle(x, y, r * 0.9)], GOLD, { evenOdd: true });
  for (let k = 0; k < 12; k++) {
    const t = (k / 12) * 2 * P - P / 2;
    const major = k % 3 === 0;
    c.line(x + Math.cos(t) * r * (major ? 0.68 : 0.74), y + Math.sin(t) * r * (major ? 0.68 : 0.74), x + Math.cos(t) * r * 0.82, y + Math.sin(t) * r * 0.82, r * (major ? 0.07 : 0.035), INDIGO);
  }
  const ha = ((h % 12) + m / 60) * (P / 6) - P / 2;
  const ma = (m / 60) * 2 * P - P / 2;
  c.line(x, y, x + Math.cos(ha) * r * 0.45, y + Math.sin(ha) * r * 0.45, r * 0.1, INDIGO);
  c.line(x, y, x + Math.cos(ma) * r * 0.72, y + Math.sin(ma) * r * 0.72, r * 0.055, hex('#4A1A6B'));
  c.fill([circle(x, y, r * 0.07)], hex('#E5484D'));
}

function clocks(ps, list) {
  for (const k of list) {
    const c = new Canvas(256, 256);
    c.fillAll(linear(0, 0, 0, 256, PANEL, VIOLET));
    clockFace(c, 128, 128, 112, k.h, k.m);
    ps.serve(c, k.path.replace('/pictures/', ''));
  }
}

// Stage backgrounds: a gradient sky with a glow and a landmark silhouette per category.
const SKYLINES = {
  world(c, r, W, H, ink) {
    let x = -10;
    while (x < W) {
      const w = r.int(50, 110), h = r.int(140, 420);
      c.fill([rect(x, H - h, w + 2, h)], ink);
      if (r() < 0.35) c.fill([ellipse(x + w / 2, H - h, w * 0.45, w * 0.45)], ink);
      else if (r() < 0.4) c.fill([[[x + w * 0.3, H - h], [x + w / 2, H - h - r.int(60, 160)], [x + w * 0.7, H - h]]], ink);
      x += w;
    }
  },
  flags(c, r, W, H, ink) {
    c.fill([[...Array.from({ length: 41 }, (_, i) => [(i / 40) * W, H - 220 - Math.sin((i / 40) * P * 2 + r() * 0.2) * 60]), [W, H], [0, H]]], ink);
    for (let k = 0; k < 4; k++) {
      const px = 80 + k * (W - 160) / 3 + r.int(-20, 20), base = H - 240 - Math.sin((px / W) * P * 2) * 60;
      c.fill([rect(px, base - 260, 8, 270)], ink);
      c.fill([[[px + 8, base - 260], [px + 110, base - 240], [px + 8, base - 190]]], ink);
    }
  },
  money(c, r, W, H, ink) {
    for (let k = 0; k < 7; k++) {
      const cx = 40 + k * (W / 6) + r.int(-20, 20), n = r.int(4, 12);
      for (let j = 0; j < n; j++) c.fill([ellipse(cx, H - 30 - j * 34, 62, 22)], ink);
    }
  },
  maths(c, r, W, H, ink) {
    c.fill([[[W * 0.1, H], [W * 0.38, H - 420], [W * 0.66, H]], [[W * 0.45, H], [W * 0.7, H - 320], [W * 0.95, H]], [[-40, H], [W * 0.12, H - 200], [W * 0.3, H]]], ink);
    c.fill([circle(W * 0.82, H - 520, 60)], ink);
  },
  india(c, r, W, H, ink) {
    SKYLINES.history(c, r, W, H, ink);
  },
  history(c, r, W, H, ink) {
    c.fill([rect(0, H - 160, W, 160)], ink);
    for (let k = 0; k < 6; k++) {
      const cx = 60 + k * (W - 120) / 5, h = r.int(200, 420);
      c.fill([rect(cx - 40, H - 160 - h, 80, h), ellipse(cx, H - 160 - h, 40, 40)], ink);
    }
  },
  science(c, r, W, H, ink) {
    SKYLINES.maths(c, r, W, H, ink);
  },
  space(c, r, W, H, ink) {
    c.fill([ellipse(W / 2, H + 300, W, 520)], ink);
    c.fill([circle(W * 0.75, H * 0.3, 70)], hex('#F5C542', 0.6));
  },
  nature(c, r, W, H, ink) {
    c.fill([rect(0, H - 140, W, 140)], ink);
    for (let k = 0; k < 8; k++) {
      const x = 40 + k * (W - 80) / 7 + r.int(-20, 20), h = r.int(220, 460);
      c.fill([[[x - 70, H - 140], [x, H - 140 - h], [x + 70, H - 140]]], ink);
    }
  },
  sport(c, r, W, H, ink) {
    c.fill([ellipse(W / 2, H - 60, W * 0.7, 180)], ink);
    for (const x of [W * 0.1, W * 0.9]) c.fill([rect(x - 10, H - 600, 20, 560)], ink);
  },
  words(c, r, W, H, ink) {
    SKYLINES.world(c, r, W, H, ink);
  },
  arts(c, r, W, H, ink) {
    SKYLINES.money(c, r, W, H, ink);
  },
  measures(c, r, W, H, ink) {
    SKYLINES.world(c, r, W, H, ink);
    const tx = W * (0.3 + r() * 0.4);
    c.fill([rect(tx - 60, H - 700, 120, 700), [[tx - 75, H - 700], [tx, H - 860], [tx + 75, H - 700]]], ink);
    c.fill([circle(tx, H - 600, 44)], hex('#F5C542', 0.8));
  },
};

function stages(ps, cats) {
  const W = 720, H = 1280;
  for (const cat of cats.filter((x) => x.kind === 'stages')) {
    cat.stages.forEach((_, s) => {
      const id = `sc-${cat.slug}-${s + 1}`;
      const r = rng('stage-' + id);
      const c = new Canvas(W, H);
      const tint = JEWELS[(s * 3 + cat.slug.length) % JEWELS.length];
      background(c, W * (0.3 + 0.4 * r()), H * 0.35, W * 0.7, tint);
      for (let k = 0; k < 40; k++) c.fill([circle(r() * W, r() * H * 0.55, 1 + r() * 2.5)], hex('#FFFFFF', 0.3 + 0.5 * r()));
      c.fill([circle(W * (0.15 + 0.7 * r()), H * 0.18, 46)], hex('#F5C542', 0.85));
      SKYLINES[cat.slug](c, r, W, H, hex('#120C30', 0.92));
      ps.serve(c, `stages/${id}.png`);
    });
  }
}

// Strokes of the letters of the game's name on a 0..1 grid.
const LETTERS = {
  K: [[[0, 0], [0, 1]], [[0.85, 0], [0, 0.55]], [[0.3, 0.4], [0.9, 1]]],
  W: [[[0, 0], [0.22, 1], [0.5, 0.35], [0.78, 1], [1, 0]]],
  E: [[[0.85, 0], [0, 0], [0, 1], [0.85, 1]], [[0, 0.5], [0.7, 0.5]]],
  L: [[[0, 0], [0, 1], [0.8, 1]]],
  M: [[[0, 1], [0, 0], [0.5, 0.6], [1, 0], [1, 1]]],
  O: 'ring',
  R: [[[0, 1], [0, 0], [0.6, 0], [0.85, 0.15], [0.85, 0.35], [0.6, 0.5], [0, 0.5]], [[0.4, 0.5], [0.9, 1]]],
  A: [[[0, 1], [0.45, 0], [0.9, 1]], [[0.2, 0.62], [0.7, 0.62]]],
};

function word(c, text, x, y, h, stroke, paint) {
  let cx = x;
  for (const ch of text) {
    const w = ch === 'W' || ch === 'M' ? h * 0.95 : h * 0.7;
    const L = LETTERS[ch];
    if (L === 'ring') c.fill([ellipse(cx + w * 0.5, y + h / 2, w * 0.5, h / 2), ellipse(cx + w * 0.5, y + h / 2, w * 0.5 - stroke, h / 2 - stroke)], paint, { evenOdd: true });
    else for (const line of L) c.polyline(line.map(([px, py]) => [cx + px * w, y + py * h]), stroke, paint);
    cx += w + h * 0.22;
  }
  return cx - x - h * 0.22;
}

function sharePicture(ps) {
  const S = 1080;
  const c = new Canvas(S, S);
  background(c, S / 2, S * 0.42, S * 0.6);
  const r = rng('share');
  for (let k = 0; k < 60; k++) c.fill([star(r() * S, r() * S, 6 + r() * 8, 3 + r() * 3)], hex('#F5C542', 0.25 + 0.5 * r()));
  c.fill([circle(S / 2, S * 0.4, 250), circle(S / 2, S * 0.4, 220)], linear(0, S * 0.2, 0, S * 0.6, mix(GOLD, WHITE, 0.3), GOLD_DARK), { evenOdd: true });
  c.fill([circle(S / 2, S * 0.4, 218)], PANEL);
  // A question mark made of an arc, a stem and a dot.
  c.fill([arcBand(S / 2, S * 0.34, 56, 100, P * 0.95, P * 2.35)], GOLD);
  c.fill([rect(S / 2 - 22, S * 0.385, 44, 70)], GOLD);
  c.fill([circle(S / 2, S * 0.52, 26)], GOLD);
  const h = 110, stroke = 20;
  const probe = new Canvas(1, 1);
  const w = word(probe, 'KWELMORA', 0, 0, h, stroke, GOLD);
  word(c, 'KWELMORA', (S - w) / 2, S * 0.74, h, stroke, GOLD);
  c.fill([roundRect(S * 0.3, S * 0.9, S * 0.4, 14, 7)], SOFT);
  ps.save(c, [path.join('assets', 'pictures', 'English.png')]);
}

module.exports = { PictureSet, rings, avatars, categories, clocks, stages, sharePicture };
