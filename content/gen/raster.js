'use strict';
// A small anti-aliased rasteriser: filled polygons (scanline, exact horizontal coverage,
// several sub-rows per pixel) blended source-over onto an RGBA canvas. Deterministic:
// only integer-safe float arithmetic, no platform text or font rendering.

const SUB = 5; // sub-rows per pixel row

function hex(c, alpha = 1) {
  const v = parseInt(c.replace('#', ''), 16);
  return [(v >> 16) & 255, (v >> 8) & 255, v & 255, alpha];
}

function mix(a, b, t) {
  return [a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t, a[3] + (b[3] - a[3]) * t];
}

class Canvas {
  constructor(width, height) {
    this.width = width;
    this.height = height;
    this.px = new Float32Array(width * height * 4); // premultiplied-free RGBA, 0..255 and alpha 0..1
  }

  // Paint every pixel with paint(x, y) -> [r, g, b, a].
  fillAll(paint) {
    for (let y = 0; y < this.height; y++)
      for (let x = 0; x < this.width; x++) this.blend(x, y, typeof paint === 'function' ? paint(x + 0.5, y + 0.5) : paint, 1);
  }

  blend(x, y, c, coverage) {
    const a = c[3] * coverage;
    if (a <= 0) return;
    const i = (y * this.width + x) * 4;
    const p = this.px;
    const da = p[i + 3];
    const oa = a + da * (1 - a);
    if (oa <= 0) return;
    for (let k = 0; k < 3; k++) p[i + k] = (c[k] * a + p[i + k] * da * (1 - a)) / oa;
    p[i + 3] = oa;
  }

  // paths: array of closed polygons, each an array of [x, y]. Non-zero winding by default.
  fill(paths, paint, opts = {}) {
    const evenOdd = !!opts.evenOdd;
    const edges = [];
    let minY = Infinity, maxY = -Infinity;
    for (const poly of paths) {
      for (let i = 0; i < poly.length; i++) {
        const [x0, y0] = poly[i];
        const [x1, y1] = poly[(i + 1) % poly.length];
        if (y0 === y1) continue;
        edges.push(y0 < y1 ? [x0, y0, x1, y1, 1] : [x1, y1, x0, y0, -1]);
        minY = Math.min(minY, y0, y1);
        maxY = Math.max(maxY, y0, y1);
      }
    }
    if (!edges.length) return;
    const yStart = Math.max(0, Math.floor(minY));
    const yEnd = Math.min(this.height - 1, Math.ceil(maxY));
    const acc = new Float32Array(this.width + 1);
    for (let y = yStart; y <= yEnd; y++) {
      acc.fill(0);
      let lo = this.width, hi = -1;
      for (let s = 0; s < SUB; s++) {
        const sy = y + (s + 0.5) / SUB;
        const xs = [];
        for (const e of edges) {
          if (sy < e[1] || sy >= e[3]) continue;
          xs.push([e[0] + ((sy - e[1]) * (e[2] - e[0])) / (e[3] - e[1]), e[4]]);
        }
        if (xs.length < 2) continue;
        xs.sort((a, b) => a[0] - b[0] || a[1] - b[1]);
        let wind = 0;
        for (let k = 0; k < xs.length - 1; k++) {
          wind = evenOdd ? wind ^ 1 : wind + xs[k][1];
          if (!wind) continue;
          const xa = Math.max(0, xs[k][0]);
          const xb = Math.min(this.width, xs[k + 1][0]);
          if (xb <= xa) continue;
          const ia = Math.floor(xa), ib = Math.floor(xb);
          if (ia === ib) acc[ia] += xb - xa;
          else {
            acc[ia] += ia + 1 - xa;
            for (let x = ia + 1; x < ib; x++) acc[x] += 1;
            if (ib < this.width) acc[ib] += xb - ib;
          }
          lo = Math.min(lo, ia);
          hi = Math.max(hi, Math.min(ib, this.width - 1));
        }
      }
      for (let x = lo; x <= hi; x++) {
        const cov = Math.min(1, acc[x] / SUB);
        if (cov > 0) this.blend(x, y, typeof paint === 'function' ? paint(x + 0.5, y + 0.5) : paint, cov);
      }
    }
  }

  // Straight segment of the given width with round ends.
  line(x0, y0, x1, y1, w, paint) {
    const dx = x1 - x0, dy = y1 - y0;
    const len = Math.hypot(dx, dy) || 1;
    const nx = (-dy / len) * (w / 2), ny = (dx / len) * (w / 2);
    this.fill([[[x0 + nx, y0 + ny], [x1 + nx, y1 + ny], [x1 - nx, y1 - ny], [x0 - nx, y0 - ny]]], paint);
    this.fill([circle(x0, y0, w / 2), circle(x1, y1, w / 2)], paint);
  }

  polyline(points, w, paint) {
    for (let i = 0; i + 1 < points.length; i++) this.line(points[i][0], points[i][1], points[i + 1][0], points[i + 1][1], w, paint);
  }

  // RGBA bytes for the PNG encoder, with a fixed rounding.
  bytes() {
    const out = new Uint8Array(this.width * this.height * 4);
    for (let i = 0; i < out.length; i += 4) {
      out[i] = Math.round(this.px[i]);
      out[i + 1] = Math.round(this.px[i + 1]);
      out[i + 2] = Math.round(this.px[i + 2]);
      out[i + 3] = Math.round(this.px[i + 3] * 255);
    }
    return out;
  }
}

function ellipse(cx, cy, rx, ry, n = 0, rot = 0) {
  const steps = n || Math.max(24, Math.min(256, Math.ceil(Math.max(rx, ry) * 1.2)));
  const pts = [];
  for (let i = 0; i < steps; i++) {
    const t = (i / steps) * Math.PI * 2;
    const x = Math.cos(t) * rx, y = Math.sin(t) * ry;
    pts.push([cx + x * Math.cos(rot) - y * Math.sin(rot), cy + x * Math.sin(rot) + y * Math.cos(rot)]);
  }
  return pts;
}

function circle(cx, cy, r, n = 0) {
  return ellipse(cx, cy, r, r, n);
}

// Arc band between radii r0 < r1 from angle a0 to a1 (radians, clockwise on screen).
function arcBand(cx, cy, r0, r1, a0, a1, n = 64) {
  const pts = [];
  for (let i = 0; i <= n; i++) {
    const t = a0 + ((a1 - a0) * i) / n;
    pts.push([cx + Math.cos(t) * r1, cy + Math.sin(t) * r1]);
  }
  for (let i = n; i >= 0; i--) {
    const t = a0 + ((a1 - a0) * i) / n;
    pts.push([cx + Math.cos(t) * r0, cy + Math.sin(t) * r0]);
  }
  return pts;
}

function regular(cx, cy, r, sides, rot = -Math.PI / 2) {
  const pts = [];
  for (let i = 0; i < sides; i++) {
    const t = rot + (i / sides) * Math.PI * 2;
    pts.push([cx + Math.cos(t) * r, cy + Math.sin(t) * r]);
  }
  return pts;
}

function star(cx, cy, ro, ri, points = 5, rot = -Math.PI / 2) {
  const pts = [];
  for (let i = 0; i < points * 2; i++) {
    const r = i % 2 ? ri : ro;
    const t = rot + (i / (points * 2)) * Math.PI * 2;
    pts.push([cx + Math.cos(t) * r, cy + Math.sin(t) * r]);
  }
  return pts;
}

function rect(x, y, w, h) {
  return [[x, y], [x + w, y], [x + w, y + h], [x, y + h]];
}

function roundRect(x, y, w, h, r) {
  const pts = [];
  const corners = [[x + w - r, y + r, -Math.PI / 2], [x + w - r, y + h - r, 0], [x + r, y + h - r, Math.PI / 2], [x + r, y + r, Math.PI]];
  for (const [cx, cy, a] of corners)
    for (let i = 0; i <= 8; i++) pts.push([cx + Math.cos(a + (i / 8) * (Math.PI / 2)) * r, cy + Math.sin(a + (i / 8) * (Math.PI / 2)) * r]);
  return pts;
}

function reversed(poly) {
  return poly.slice().reverse();
}

// Linear gradient paint between two points.
function linear(x0, y0, x1, y1, c0, c1) {
  const dx = x1 - x0, dy = y1 - y0, l2 = dx * dx + dy * dy || 1;
  return (x, y) => mix(c0, c1, Math.max(0, Math.min(1, ((x - x0) * dx + (y - y0) * dy) / l2)));
}

function radial(cx, cy, r, c0, c1) {
  return (x, y) => mix(c0, c1, Math.max(0, Math.min(1, Math.hypot(x - cx, y - cy) / r)));
}

module.exports = { Canvas, hex, mix, ellipse, circle, arcBand, regular, star, rect, roundRect, reversed, linear, radial };
