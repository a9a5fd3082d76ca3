'use strict';
// Logo quiz pictures: Noto Emoji icons (Apache-2.0, from the npm package @iconify-json/noto)
// laid on one card style and rendered to 256x256 PNG with Debian's rsvg-convert. Logos sit
// on a light card so that dark icons (an ant, a crow) read on the game's dark panels; the
// level icons sit on a gold card.
const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');
const png = require('./png');
const { textReason } = require('./glyphtext');
const { LOGO_LEVELS } = require('./logolevels');

const SET = '@iconify-json/noto';
const SET_DIR = path.join(__dirname, '..', 'node_modules', ...SET.split('/'));
const SIZE = 256;
const ANSWER = /^[A-Z]{1,16}$/;

const CARDS = {
  logo: { top: '#DED7FB', bottom: '#B6AAEA', border: '#6C5BD4' },
  level: { top: '#FFE08A', bottom: '#D9A92A', border: '#FFFFFF' },
};

// The icon set: bodies by name, and each name's emoji code points (from chars.json).
function loadSet() {
  const icons = JSON.parse(fs.readFileSync(path.join(SET_DIR, 'icons.json'), 'utf8'));
  const chars = JSON.parse(fs.readFileSync(path.join(SET_DIR, 'chars.json'), 'utf8'));
  const emojiOf = {};
  for (const cp of Object.keys(chars).sort()) if (!emojiOf[chars[cp]]) emojiOf[chars[cp]] = cp;
  const icon = (name) => {
    let entry = icons.icons[name];
    if (!entry && icons.aliases && icons.aliases[name]) entry = icons.icons[icons.aliases[name].parent];
    if (!entry) throw new Error(`logos: no icon "${name}" in ${SET}`);
    const width = entry.width || icons.width || 16, height = entry.height || icons.height || 16;
    if (!emojiOf[name]) throw new Error(`logos: icon "${name}" has no emoji code points`);
    return { name, body: entry.body, width, height, emoji: emojiOf[name] };
  };
  return { icon };
}

function cardSvg(ic, style) {
  const c = CARDS[style];
  const inset = 40;
  return `<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="${SIZE}" height="${SIZE}" viewBox="0 0 ${SIZE} ${SIZE}">` +
    `<defs><linearGradient id="kwCard" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="${c.top}"/><stop offset="1" stop-color="${c.bottom}"/></linearGradient></defs>` +
    `<rect x="6" y="6" width="${SIZE - 12}" height="${SIZE - 12}" rx="44" fill="url(#kwCard)" stroke="${c.border}" stroke-width="6"/>` +
    `<svg x="${inset}" y="${inset}" width="${SIZE - 2 * inset}" height="${SIZE - 2 * inset}" viewBox="0 0 ${ic.width} ${ic.height}">${ic.body}</svg></svg>`;
}

function render(ps, ic, style, rel) {
  const out = path.join(ps.root, 'content', 'out', 'pictures', rel);
  fs.mkdirSync(path.dirname(out), { recursive: true });
  execFileSync('rsvg-convert', ['--width', String(SIZE), '--height', String(SIZE), '--format', 'png', '--output', out], { input: cardSvg(ic, style) });
  const info = png.inspect(fs.readFileSync(out));
  ps.served.push({ path: '/pictures/' + rel, width: info.width, height: info.height });
  return '/pictures/' + rel;
}

// Checks the level list before anything is drawn: every answer fits the puzzle, no answer
// or icon is used twice in the whole quiz, and no picture is text.
function validate(levels, set) {
  const answers = new Map(), icons = new Map();
  const errors = [];
  levels.forEach((lvl, li) => {
    if (lvl.logos.length !== 10) errors.push(`level ${li} "${lvl.name}": ${lvl.logos.length} logos`);
    for (const name of [lvl.icon, ...lvl.logos.map((l) => l[1])]) {
      if (icons.has(name)) errors.push(`icon "${name}" used in level ${icons.get(name)} and level ${li}`);
      icons.set(name, li);
      const why = textReason(set.icon(name));
      if (why) errors.push(`icon "${name}" is text: ${why}`);
    }
    for (const [ans] of lvl.logos) {
      if (!ANSWER.test(ans)) errors.push(`answer "${ans}" is not 1-16 letters A-Z`);
      if (answers.has(ans)) errors.push(`answer ${ans} in level ${answers.get(ans)} and level ${li}`);
      answers.set(ans, li);
    }
  });
  if (errors.length) throw new Error('logos:\n  ' + errors.join('\n  '));
}

// Draws every logo and level icon and returns the levels of catalog/logo.json.
function logos(ps, levels = LOGO_LEVELS) {
  const set = loadSet();
  validate(levels, set);
  return levels.map((lvl, li) => {
    const list = lvl.logos.map(([ans, name, category], k) => {
      const ic = set.icon(name);
      const que = render(ps, ic, 'logo', `logos/${li}/${String(k).padStart(2, '0')}.png`);
      return { que, ans, category: category || lvl.name, source: { set: 'noto', name, emoji: ic.emoji } };
    });
    const src = render(ps, set.icon(lvl.icon), 'level', `logos/level-${li}.png`);
    return { level: li, name: lvl.name, name_hi: lvl.name_hi, src, logos: list };
  });
}

module.exports = { logos, cardSvg, loadSet, SIZE };
