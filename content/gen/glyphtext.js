'use strict';
// Tells whether an emoji is text rather than a picture: a letter, a digit, a keycap, a
// squared word, a punctuation or maths sign, or a picture whose common artwork is mostly
// lettering (the hotel's "H", the calendar's date, the money bag's "$"). The logo quiz
// never shows such a picture, because its answer would be written on it.
// `emoji` is the code point sequence as lower-case hex joined by "-" ("1f34e",
// "0031-20e3"); `name` is the icon's name in its set ("red-apple", "keycap-1").

// Single code points and ranges [first, last] that are text.
const TEXT_POINTS = [
  [0x23, 0x23], [0x2a, 0x2a], [0x30, 0x39], [0x41, 0x5a], [0x61, 0x7a], // keycap bases, letters
  [0xa9, 0xa9], [0xae, 0xae], [0x203c, 0x203c], [0x2049, 0x2049], [0x20e3, 0x20e3],
  [0x2122, 0x2122], [0x2139, 0x2139], [0x2460, 0x24ff], // ™ ℹ, circled letters and digits
  [0x2716, 0x2716], [0x2753, 0x2757], [0x2795, 0x2797], [0x3030, 0x3030], [0x303d, 0x303d],
  [0x3297, 0x3297], [0x3299, 0x3299],
  [0x1f100, 0x1f1e5], // enclosed alphanumerics: 🅰 🆎 🆗 🆘 ...
  [0x1f200, 0x1f2ff], // squared ideographs
  [0x1f4af, 0x1f4af], [0x1f4a4, 0x1f4a4], [0x1f4b1, 0x1f4b2], // 💯 💤 💱 💲
  [0x1f519, 0x1f524], // BACK END ON SOON TOP, 🔞, keycap ten, the input symbols
  [0x1f549, 0x1f549], [0x1f7f0, 0x1f7f0], // om, heavy equals sign
];

// Pictures whose usual artwork carries a word, letters or figures.
const LETTERED = new Set([
  0x1f3e3, 0x1f3e6, 0x1f3e7, 0x1f3e8, 0x1f3e9, 0x1f3ea, // post office, bank, ATM, hotels, store
  0x1f4b0, 0x1f4b4, 0x1f4b5, 0x1f4b6, 0x1f4b7, 0x1f4b9, // money bag, banknotes, yen chart
  0x1f4c5, 0x1f4c6, 0x1f5d3, 0x1f4db, 0x1f4e7, 0x1f6be, 0x1f6d1, // calendars, name badge, e-mail, WC, stop sign
]);

const REGIONAL = [0x1f1e6, 0x1f1ff];

// Words in an icon's name that mark a text glyph.
const TEXT_WORDS = new Set(['letter', 'letters', 'lowercase', 'uppercase', 'keycap', 'input', 'button', 'sign', 'mark',
  'japanese', 'calendar', 'zzz', 'hundred', 'copyright', 'registered', 'information', 'badge', 'banknote', 'atm', 'sos', 'wc']);

function points(emoji) {
  return String(emoji).split('-').filter((p) => p !== '').map((p) => parseInt(p, 16));
}

// The reason why the emoji is text, or null when it is a picture.
function textReason({ emoji, name }) {
  const cps = points(emoji).filter((c) => c !== 0xfe0f && c !== 0x200d);
  if (!cps.length || cps.some((c) => !Number.isInteger(c))) return `no code points in "${emoji}"`;
  const regional = cps.filter((c) => c >= REGIONAL[0] && c <= REGIONAL[1]);
  // Two regional indicators are a country flag, a picture; one alone is a letter.
  if (regional.length && !(regional.length === 2 && cps.length === 2)) return 'a regional indicator letter';
  for (const c of cps) {
    if (TEXT_POINTS.some(([a, b]) => c >= a && c <= b)) return `text code point U+${c.toString(16).toUpperCase()}`;
    if (LETTERED.has(c)) return `artwork lettered with text (U+${c.toString(16).toUpperCase()})`;
  }
  const words = String(name || '').toLowerCase().split(/[^a-z0-9]+/);
  const word = words.find((w) => TEXT_WORDS.has(w));
  if (word) return `name "${name}" marks a text glyph ("${word}")`;
  return null;
}

module.exports = { textReason };
