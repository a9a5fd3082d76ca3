'use strict';
// Every clip of the game, synthesised: short soft tones for events, gentle loops for music.
// WAV, 16-bit mono PCM at 22050 Hz. A music loop is a whole number of bars whose notes
// all fade out before the end, so it repeats without a click or a gap.
const path = require('path');
const { writeFile } = require('./util');

const RATE = 22050;

function wav(samples) {
  const data = Buffer.alloc(samples.length * 2);
  for (let i = 0; i < samples.length; i++) data.writeInt16LE(Math.max(-32767, Math.min(32767, Math.round(samples[i] * 32767))), i * 2);
  const h = Buffer.alloc(44);
  h.write('RIFF', 0, 'ascii');
  h.writeUInt32LE(36 + data.length, 4);
  h.write('WAVE', 8, 'ascii');
  h.write('fmt ', 12, 'ascii');
  h.writeUInt32LE(16, 16);
  h.writeUInt16LE(1, 20);
  h.writeUInt16LE(1, 22);
  h.writeUInt32LE(RATE, 24);
  h.writeUInt32LE(RATE * 2, 28);
  h.writeUInt16LE(2, 32);
  h.writeUInt16LE(16, 34);
  h.write('data', 36, 'ascii');
  h.writeUInt32LE(data.length, 40);
  return Buffer.concat([h, data]);
}

const midi = (n) => 440 * 2 ** ((n - 69) / 12);

// Adds one note: a sine with a touch of its octave, attack and exponential decay,
// and a short linear fade so it ends exactly at zero.
function note(buf, start, dur, freq, vol, { decay = 4, bright = 0.25, slide = 0 } = {}) {
  const s0 = Math.round(start * RATE), n = Math.round(dur * RATE);
  const attack = Math.min(n, Math.round(0.008 * RATE));
  const release = Math.min(n, Math.round(0.02 * RATE));
  let phase = 0;
  for (let i = 0; i < n && s0 + i < buf.length; i++) {
    const t = i / RATE;
    const f = freq * (1 + (slide * i) / n);
    phase += (2 * Math.PI * f) / RATE;
    let env = Math.exp((-decay * t) / dur);
    if (i < attack) env *= i / attack;
    if (i > n - release) env *= (n - i) / release;
    buf[s0 + i] += vol * env * (Math.sin(phase) + bright * Math.sin(2 * phase));
  }
}

function noise(buf, start, dur, vol, seed) {
  let x = seed >>> 0;
  const s0 = Math.round(start * RATE), n = Math.round(dur * RATE);
  let lp = 0;
  for (let i = 0; i < n && s0 + i < buf.length; i++) {
    x = (Math.imul(x, 1664525) + 1013904223) >>> 0;
    lp += ((x / 4294967296) * 2 - 1 - lp) * 0.25;
    buf[s0 + i] += vol * lp * Math.sin((Math.PI * i) / n);
  }
}

function clip(seconds, fill) {
  const buf = new Float64Array(Math.round(seconds * RATE));
  fill(buf);
  return buf;
}

// A loop of chords and a melody over `bars` bars of 4 beats.
function loop(bpm, bars, chords, melody, vol) {
  const beat = 60 / bpm;
  return clip(bars * 4 * beat, (buf) => {
    chords.forEach((ch, b) => {
      for (const n of ch) note(buf, b * 4 * beat, 4 * beat * 0.98, midi(n), vol * 0.35, { decay: 2.5, bright: 0.1 });
      note(buf, b * 4 * beat, 2 * beat, midi(ch[0] - 12), vol * 0.45, { decay: 3 });
      note(buf, b * 4 * beat + 2 * beat, 2 * beat * 0.98, midi(ch[0] - 12), vol * 0.35, { decay: 3 });
    });
    melody.forEach((m, i) => {
      if (m !== null) note(buf, i * (beat / 2), beat / 2 * 0.95, midi(m), vol * 0.5, { decay: 3.5, bright: 0.3 });
    });
  });
}

const CLIPS = {
  Intro_bg: () => loop(84, 4, [[57, 60, 64], [53, 57, 60], [55, 59, 62], [52, 55, 59]],
    [69, null, 72, 76, 74, null, 72, null, 65, null, 69, 72, 71, null, 69, null, 67, null, 71, 74, 72, null, 71, null, 64, null, 67, 71, 69, null, null, null], 0.22),
  mainmanu_bg: () => loop(96, 4, [[60, 64, 67], [57, 60, 64], [53, 57, 60], [55, 59, 62]],
    [72, 76, 79, 76, 74, 72, null, null, 69, 72, 76, 72, 71, 69, null, null, 65, 69, 72, 69, 67, 65, null, null, 67, 71, 74, 71, 72, null, null, null], 0.2),
  qui_bg: () => loop(110, 2, [[57, 60, 64], [55, 59, 62]],
    [69, null, 69, 72, null, 69, 71, null, 67, null, 67, 71, null, 67, 69, null], 0.16),
  audincepoll: () => loop(120, 2, [[60, 63, 67], [58, 62, 65]],
    [72, 75, 79, 75, 72, 75, 79, 75, 70, 74, 77, 74, 70, 74, 77, 74], 0.15),
  audincefinish: () => clip(0.9, (b) => { [72, 76, 79, 84].forEach((n, i) => note(b, i * 0.09, 0.5, midi(n), 0.18)); }),
  // A tick and a tock per two seconds, made to repeat while a question clock runs.
  countdowun: () => clip(2.0, (b) => { note(b, 0, 0.07, midi(84), 0.14, { decay: 6, bright: 0 }); note(b, 1.0, 0.07, midi(79), 0.12, { decay: 6, bright: 0 }); }),
  opabtionselect: () => clip(0.15, (b) => note(b, 0, 0.12, midi(79), 0.2, { decay: 5 })),
  rightans: () => clip(0.6, (b) => { note(b, 0, 0.3, midi(76), 0.22); note(b, 0.12, 0.45, midi(83), 0.22); }),
  wrongans: () => clip(0.6, (b) => { note(b, 0, 0.25, midi(55), 0.22, { bright: 0.5 }); note(b, 0.2, 0.4, midi(50), 0.22, { bright: 0.5, slide: -0.05 }); }),
  swipe: () => clip(0.3, (b) => noise(b, 0, 0.28, 0.25, 7)),
  coinsganaret: () => clip(0.7, (b) => { for (let k = 0; k < 6; k++) note(b, k * 0.08, 0.2, midi(88 + (k % 3) * 2), 0.12, { decay: 6, bright: 0.1 }); }),
  coinsmove: () => clip(0.5, (b) => { note(b, 0, 0.45, midi(81), 0.14, { slide: 0.5, decay: 3 }); }),
  Win: () => clip(1.6, (b) => { [[0, 72], [0.15, 76], [0.3, 79], [0.5, 84]].forEach(([t, n]) => note(b, t, 1.0, midi(n), 0.17)); note(b, 0.5, 1.0, midi(76), 0.12); }),
  Loss: () => clip(1.4, (b) => { [[0, 67], [0.3, 63], [0.6, 60]].forEach(([t, n]) => note(b, t, 0.7, midi(n), 0.17, { bright: 0.4 })); }),
};

// Clips meant to repeat: the music, and the ticking of a question clock.
const MUSIC = new Set(['Intro_bg', 'mainmanu_bg', 'qui_bg', 'audincepoll', 'countdowun']);

function writeSounds(root) {
  const out = [];
  for (const name of Object.keys(CLIPS).sort()) {
    const samples = CLIPS[name]();
    writeFile(path.join(root, 'assets', 'sounds', `${name}.wav`), wav(samples));
    out.push({ name, seconds: samples.length / RATE, loop: MUSIC.has(name) });
  }
  return out;
}

module.exports = { writeSounds, CLIPS, MUSIC, RATE };
