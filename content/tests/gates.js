'use strict';
// Quality gates of the generated content. Each gate returns a list of error texts.
const fs = require('fs');
const path = require('path');
const png = require('../gen/png');
const { answerInQuestion } = require('../gen/util');
const { textReason } = require('../gen/glyphtext');
const { normalise, explain } = require('../gen/hindi_spelling');
const written = require('../gen/written');
const { reverses } = require('../gen/reverse');

const DEVANAGARI = /[\u0900-\u097F]/;
const LATIN = /[A-Za-z]/;
const CLIPS = ['Intro_bg', 'mainmanu_bg', 'qui_bg', 'audincepoll', 'audincefinish', 'countdowun', 'opabtionselect', 'rightans', 'wrongans', 'swipe', 'coinsganaret', 'coinsmove', 'Win', 'Loss'];
const LOOPS = ['Intro_bg', 'mainmanu_bg', 'qui_bg', 'audincepoll', 'countdowun'];
const OPTS = ['options1', 'options2', 'options3', 'options4'];
// The smallest stage bank: one climb draws 15, and a bank below 40 repeats within three climbs.
const MIN_BANK = 40;

// Reads a JSON file strictly as UTF-8 (a bad byte is an error, not a replacement character).
function readJson(file) {
  const text = new TextDecoder('utf-8', { fatal: true }).decode(fs.readFileSync(file));
  return JSON.parse(text);
}

// One list of question records. opts: lang ("english"|"hindi"), picture (a Set of served
// picture paths, or null when the list is text only), name (for messages).
function checkQuestions(list, { lang, pictures, name, latinIds = null, echoIds = null }) {
  const errors = [];
  const err = (i, m) => errors.push(`${name}[${i}]: ${m}`);
  const positions = [0, 0, 0, 0];
  list.forEach((q, i) => {
    const opts = OPTS.map((k) => q[k]);
    const fields = ['que', 'ans', ...OPTS].concat(pictures ? ['type'] : []);
    for (const f of fields) if (typeof q[f] !== 'string' || !q[f].trim()) return err(i, `field ${f} missing or empty`);
    if (new Set(opts.map((o) => o.trim())).size !== 4) err(i, 'options are not four distinct texts');
    const right = opts.filter((o) => o === q.ans).length;
    if (right !== 1) err(i, `${right} options equal the answer`);
    else positions[opts.indexOf(q.ans)]++;
    const all = [q.que, q.ans, ...opts, q.prompt || ''];
    if (all.some((s) => s.includes('\uFFFD'))) err(i, 'replacement character in the text');
    const isPicture = pictures && q.type !== 'text';
    if (isPicture) {
      if (!pictures.has(q.que)) err(i, `picture ${q.que} is not served`);
      if (!q.prompt) err(i, 'picture question without a prompt');
    } else if (answerInQuestion(q.que, q.ans) && !(echoIds && echoIds.has(q.id))) err(i, 'the answer appears in the question');
    if (lang === 'hindi') {
      const shown = isPicture ? q.prompt || '' : q.que;
      if (!DEVANAGARI.test(shown)) err(i, 'Hindi question without Devanagari');
      if (opts.some((o) => LATIN.test(o)) && !(latinIds && latinIds.has(q.id)) && !(latinIds === null && /[A-Za-z]/.test(q.que))) err(i, 'Hindi option in Latin letters');
    }
  });
  if (list.length >= 4 && Math.max(...positions) - Math.min(...positions) > 1) errors.push(`${name}: right answers not spread evenly over A-D (${positions.join(', ')})`);
  return errors;
}

function checkLadder(s, name) {
  const errors = [];
  const ints = (a) => Array.isArray(a) && a.length === 14 && a.every(Number.isInteger);
  for (const k of ['coinlist', 'diamondlist', 'explist']) if (!ints(s[k])) errors.push(`${name}: ${k} is not 14 integers`);
  if (errors.length) return errors;
  if (!s.coinlist.every((v, i) => i === 0 || v > s.coinlist[i - 1]) || s.coinlist[0] <= 0) errors.push(`${name}: coinlist does not rise`);
  if (s.coinswin !== s.coinlist[13]) errors.push(`${name}: coinswin is not the top step`);
  if (s.diamondlist.join() !== [0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 1].join()) errors.push(`${name}: diamonds not on steps 4, 9 and 13`);
  if (s.diamondswin !== 3) errors.push(`${name}: diamondswin is not 3`);
  if (!s.explist.every((v, i) => i === 0 || v > s.explist[i - 1])) errors.push(`${name}: explist does not rise`);
  if (s.coinswin < 10 * s.entryfees) errors.push(`${name}: top prize below ten entry fees`);
  return errors;
}

function wavInfo(buf) {
  if (buf.toString('ascii', 0, 4) !== 'RIFF' || buf.toString('ascii', 8, 12) !== 'WAVE') throw new Error('not a WAV file');
  const fmt = { format: buf.readUInt16LE(20), channels: buf.readUInt16LE(22), rate: buf.readUInt32LE(24), bits: buf.readUInt16LE(34) };
  if (buf.toString('ascii', 36, 40) !== 'data') throw new Error('no data chunk');
  const n = buf.readUInt32LE(40) / 2;
  const s = (i) => buf.readInt16LE(44 + 2 * i) / 32768;
  let peak = 0;
  for (let i = 0; i < n; i++) peak = Math.max(peak, Math.abs(s(i)));
  return { ...fmt, seconds: n / fmt.rate, peak, first: s(0), last: s(n - 1) };
}

// The logo quiz: levels of exactly ten pictures, answers that the puzzle's letter tiles can
// hold, pictures that are served, decode and show something, no answer twice in a level,
// and no picture that is text (a letter, a keycap, a lettered sign), since its answer would
// be written on it. opts: served (Set of served paths), picture (path -> PNG bytes),
// minLevels (30 unless given).
const LOGO_TILES = 16;
function checkLogoLevels(levels, { served, picture, minLevels = 30 }) {
  const errors = [];
  if (!Array.isArray(levels) || levels.length < minLevels) return [`fewer than ${minLevels} logo levels`];
  const seen = new Map(); // picture path -> where it is used
  let size = null;
  const look = (p, where) => {
    if (typeof p !== 'string' || !served.has(p)) return errors.push(`${where}: picture ${p} is not served`);
    if (seen.has(p)) return errors.push(`${where}: picture ${p} also used by ${seen.get(p)}`);
    seen.set(p, where);
    let d;
    try {
      d = png.decode(picture(p));
    } catch (e) {
      return errors.push(`${where}: picture ${p} does not decode (${e.message})`);
    }
    if (!size) size = [d.width, d.height];
    if (d.width !== size[0] || d.height !== size[1]) errors.push(`${where}: picture ${p} is ${d.width}x${d.height}, not ${size.join('x')} like the others`);
    if (flatCentre(d)) errors.push(`${where}: picture ${p} shows nothing in its middle`);
  };
  levels.forEach((l, i) => {
    const at = `level ${i}`;
    if (l.level !== i) errors.push(`${at}: numbered ${l.level}`);
    if (typeof l.name !== 'string' || !l.name.trim()) errors.push(`${at}: no English name`);
    if (typeof l.name_hi !== 'string' || !DEVANAGARI.test(l.name_hi)) errors.push(`${at}: Hindi name not in Devanagari`);
    look(l.src, `${at} icon`);
    const logos = Array.isArray(l.logos) ? l.logos : [];
    if (logos.length !== 10) errors.push(`${at}: ${logos.length} logos, not 10`);
    const answers = new Set();
    logos.forEach((x, k) => {
      const where = `${at} logo ${k}`;
      const ans = x.ans;
      if (typeof ans !== 'string' || !/^[A-Z]+$/.test(ans)) errors.push(`${where}: answer "${ans}" is not letters A-Z`);
      else if (ans.length > LOGO_TILES) errors.push(`${where}: answer ${ans} has ${ans.length} letters, more than the ${LOGO_TILES} tiles`);
      if (answers.has(ans)) errors.push(`${at}: answer ${ans} used twice`);
      answers.add(ans);
      if (typeof x.category !== 'string') errors.push(`${where}: no category`);
      if (!x.source || typeof x.source.emoji !== 'string' || typeof x.source.name !== 'string') errors.push(`${where}: no source icon to check for text`);
      else {
        const why = textReason(x.source);
        if (why) errors.push(`${where}: picture ${x.que} is text, not a picture (${why})`);
      }
      look(x.que, where);
    });
  });
  return errors;
}

// True when the middle half of a picture holds nothing but its background: a flat colour or
// a top-to-bottom gradient (the card without its icon). Each row is compared with its own
// colour near the left edge; fewer than 2 % of the pixels differ.
function flatCentre(d) {
  const x0 = d.width >> 2, x1 = (3 * d.width) >> 2, y0 = d.height >> 2, y1 = (3 * d.height) >> 2;
  const edge = Math.floor(d.width / 10);
  let n = 0, differ = 0;
  for (let y = y0; y < y1; y++) {
    const r = (y * d.width + edge) * d.channels;
    for (let x = x0; x < x1; x++) {
      const i = (y * d.width + x) * d.channels;
      let dist = 0;
      for (let k = 0; k < d.channels; k++) dist += Math.abs(d.pixels[i + k] - d.pixels[r + k]);
      n++;
      if (dist > 24) differ++;
    }
  }
  return differ < n * 0.02;
}


const { keyWord, words } = require('../gen/giveaway');

// Give-aways: a wrong option containing the answer's key word, or any option containing a
// word the record must avoid (the question's country and its adjective).
function checkGiveaways(records) {
  const errors = [];
  for (const r of records) {
    for (const lang of ['en', 'hi']) {
      const f = r[lang];
      const k = keyWord(f);
      if (k) for (const w of f.wrong) if (words(w).includes(k)) errors.push(`${r.id}/${lang}: the wrong option "${w}" contains the answer's key word "${k}"`);
      for (const a of r.avoid || []) {
        const aw = words(a).join(' ');
        if (!aw) continue;
        for (const o of [f.ans, ...f.wrong]) if ((' ' + words(o).join(' ') + ' ').includes(' ' + aw + ' ')) errors.push(`${r.id}/${lang}: the option "${o}" names "${a}", which the question is about`);
      }
    }
  }
  return errors;
}

// A question and its reverse in one stage (content/gen/reverse.js says when two are).
function checkReverse(stageName, records) {
  const errors = [];
  for (let i = 0; i < records.length; i++)
    for (let j = i + 1; j < records.length; j++)
      if (reverses(records[i], records[j])) errors.push(`${stageName}: ${records[i].id} and ${records[j].id} are a question and its reverse`);
  return errors;
}

// Two records about the same fact must agree.
function checkContradictions(records) {
  const errors = [];
  const seen = {};
  for (const r of records)
    for (const [k, v] of r.facts || []) {
      if (seen[k] && seen[k].v !== v) errors.push(`${r.id} says ${k} = "${v}", ${seen[k].id} says "${seen[k].v}"`);
      else if (!seen[k]) seen[k] = { v, id: r.id };
    }
  return errors;
}

// Hindi spelling follows the one table (content/gen/hindi_spelling.js).
function checkSpelling(name, texts) {
  const errors = [];
  for (const t of texts) {
    if (typeof t !== 'string' || !DEVANAGARI.test(t)) continue;
    if (normalise(t) !== t) errors.push(`${name}: spelling (${explain(t)})`);
  }
  return errors;
}

// Template shares: at most a third of a stage bank, a tenth of the server's questions.
function checkShares(stages, serverRecords) {
  const errors = [];
  const share = (list) => {
    const c = {};
    for (const r of list) if (r.template !== 'written') c[r.template] = (c[r.template] || 0) + 1;
    return c;
  };
  for (const [name, list] of Object.entries(stages))
    for (const [t, n] of Object.entries(share(list))) if (n > list.length / 3) errors.push(`${name}: template ${t} is ${n} of ${list.length} questions, more than a third`);
  for (const [t, n] of Object.entries(share(serverRecords))) if (n > serverRecords.length / 10) errors.push(`template ${t} gives ${n} of ${serverRecords.length} server questions, more than a tenth`);
  return errors;
}

// The record model: both languages, a source, a tier, a subject and a template.
function checkRecordModel(records) {
  const errors = [];
  const ids = new Set();
  for (const r of records) {
    if (ids.has(r.id)) errors.push(`${r.id}: id twice`);
    ids.add(r.id);
    for (const k of ['id', 'subject', 'topic', 'template', 'source']) if (typeof r[k] !== 'string' || !r[k].trim()) errors.push(`${r.id}: no ${k}`);
    if (!Number.isInteger(r.tier) || r.tier < 1 || r.tier > 5) errors.push(`${r.id}: tier ${r.tier}`);
    for (const lang of ['en', 'hi']) {
      const f = r[lang];
      if (!f || typeof f.que !== 'string' || typeof f.ans !== 'string' || !Array.isArray(f.wrong) || f.wrong.length !== 3) errors.push(`${r.id}: no ${lang} form`);
    }
    if (r.hi && r.hi.type === 'text' && !DEVANAGARI.test(r.hi.que)) errors.push(`${r.id}: the Hindi question is not in Devanagari`);
  }
  return errors;
}

function checkAll(root, { requireReview = false } = {}) {
  const out = {};
  const gate = (name, fn) => {
    try {
      out[name] = fn();
    } catch (e) {
      out[name] = [`${name}: ${e.message}`];
    }
  };
  const cat = path.join(root, 'content', 'out', 'catalog');
  const manifest = readJson(path.join(root, 'content', 'out', 'manifest.json')).pictures;
  const served = new Set(manifest.map((p) => p.path));
  const banks = { english: [], hindi: [] }; // every server question list, per language
  const stageIds = {}; // stage → its question ids (English)
  const records = readJson(path.join(root, 'content', 'out', 'records.json')).records;
  const byId = new Map(records.map((r) => [r.id, r]));

  gate('pictures are served files that decode', () => {
    const errors = [];
    let bytes = 0;
    for (const p of manifest) {
      const file = path.join(root, 'content', 'out', p.path.replace(/^\//, ''));
      try {
        const buf = fs.readFileSync(file);
        bytes += buf.length;
        const d = png.inspect(buf);
        if (d.width !== p.width || d.height !== p.height) errors.push(`${p.path}: size differs from the manifest`);
        if (d.width > 1080 || d.height > 1920) errors.push(`${p.path}: larger than 1080x1920`);
        if (/^\/pictures\/(rings|avatars|bots)\//.test(p.path) && (d.width !== 256 || d.height !== 256)) errors.push(`${p.path}: not 256x256`);
      } catch (e) {
        errors.push(`${p.path}: ${e.message}`);
      }
    }
    if (bytes > 30 * 1024 * 1024) errors.push(`served pictures take ${bytes} bytes`);
    return errors;
  });

  gate('main categories and stages', () => {
    const errors = [];
    const main = readJson(path.join(cat, 'maincat.json')).maincat;
    if (main.length < 11) errors.push('fewer than 10 main categories of stages');
    if (main[0].kind !== 'daily') errors.push('the first main category is not the daily quiz');
    const ids = new Set(main.map((m) => m._id));
    if (ids.size !== main.length) errors.push('main category ids repeat');
    for (const m of main) {
      if (!served.has(m.pic)) errors.push(`${m._id}: picture not served`);
      if (!fs.existsSync(path.join(root, 'assets', 'pictures', 'categories', `${m._id}.png`))) errors.push(`${m._id}: picture not shipped`);
      if (!DEVANAGARI.test(m.name_hi)) errors.push(`${m._id}: Hindi name not in Devanagari`);
    }
    const subs = readJson(path.join(cat, 'subcat.json')).subcat;
    const seen = new Set();
    for (const m of main.slice(1)) {
      const st = subs.filter((s) => s.maincatid === m._id);
      if (st.length < 3) errors.push(`${m._id}: fewer than 3 stages`);
      if (st[0] && st[0].unlockprice !== 0) errors.push(`${m._id}: first stage is not free to open`);
      for (let i = 1; i < st.length; i++) {
        if (!(st[i].entryfees > st[i - 1].entryfees)) errors.push(`${st[i].subcatid}: entry fee does not rise`);
        if (!(st[i].unlockprice > st[i - 1].unlockprice)) errors.push(`${st[i].subcatid}: unlock price does not rise`);
        if (!(st[i].coinswin > st[i - 1].coinswin)) errors.push(`${st[i].subcatid}: top prize does not rise`);
      }
    }
    for (const s of subs) {
      const name = s.subcatid;
      for (const [k, t] of [['name', 'string'], ['pic', 'string'], ['maincatid', 'string'], ['subcatid', 'string'], ['qtype', 'string'], ['coinswin', 'number'], ['diamondswin', 'number'], ['entryfees', 'number'], ['unlockprice', 'number']])
        if (typeof s[k] !== t) errors.push(`${name}: ${k} is not a ${t}`);
      if (seen.has(name)) errors.push(`${name}: stage id repeats`);
      seen.add(name);
      if (!ids.has(s.maincatid)) errors.push(`${name}: unknown main category`);
      if (!served.has(s.pic)) errors.push(`${name}: background not served`);
      errors.push(...checkLadder(s, name));
      const langs = {};
      for (const lang of ['english', 'hindi']) {
        const bank = readJson(path.join(cat, s.bank.replace('{language}', lang)));
        const qs = bank.questions;
        langs[lang] = qs;
        banks[lang].push({ name: `${name}/${lang}`, list: qs });
        if (qs.length < MIN_BANK) errors.push(`${name}/${lang}: only ${qs.length} questions`);
        const tiers = [1, 2, 3, 4, 5].map((t) => qs.filter((q) => q.difficulty === t).length);
        if (tiers.filter((n) => n > 0).length < 3) errors.push(`${name}/${lang}: questions of fewer than three tiers (${tiers.join(', ')})`);
        for (const q of qs) {
          if (!q.source) errors.push(`${name}/${lang}: ${q.id} has no source`);
          const rec = byId.get(q.id);
          if (!rec) errors.push(`${name}/${lang}: ${q.id} is not in records.json`);
          else if (rec.tier !== q.difficulty) errors.push(`${name}/${lang}: ${q.id} difficulty ${q.difficulty}, record tier ${rec.tier}`);
        }
        if (!qs.every((q, i) => i === 0 || q.difficulty >= qs[i - 1].difficulty)) errors.push(`${name}/${lang}: not sorted by difficulty`);
        const types = new Set(qs.map((q) => (q.type === 'text' ? 'text' : 'picture')));
        const expected = { text: ['text'], picture: ['picture'], mixed: ['text', 'picture'] }[s.qtype];
        if (!expected || [...types].sort().join() !== expected.slice().sort().join()) errors.push(`${name}/${lang}: question kinds do not match qtype ${s.qtype}`);
      }
      if (langs.english.map((q) => q.id).join() !== langs.hindi.map((q) => q.id).join()) errors.push(`${name}: the English and Hindi banks do not hold the same questions`);
      stageIds[name] = langs.english.map((q) => q.id);
    }
    return errors;
  });

  gate('daily rounds and match pool', () => {
    const errors = [];
    for (const lang of ['english', 'hindi']) {
      const d = readJson(path.join(cat, 'daily', `${lang}.json`));
      if (d.roundSize !== 20 || d.rounds.length < 5) errors.push(`daily/${lang}: fewer than 5 rounds of 20`);
      for (const r of d.rounds) {
        if (r.questions.length !== 20) errors.push(`daily/${lang}/${r.id}: ${r.questions.length} questions`);
        if (new Set(r.questions.map((q) => q.difficulty)).size < 3) errors.push(`daily/${lang}/${r.id}: fewer than three tiers`);
        if (!r.questions.every((q, i) => i === 0 || q.difficulty >= r.questions[i - 1].difficulty)) errors.push(`daily/${lang}/${r.id}: difficulty does not rise`);
        banks[lang].push({ name: `daily/${lang}/${r.id}`, list: r.questions });
      }
      const m = readJson(path.join(cat, 'match', `${lang}.json`));
      if (m.matchSize < 10 || m.questions.length < 10 * m.matchSize) errors.push(`match/${lang}: pool too small for matches of ${m.matchSize}`);
      banks[lang].push({ name: `match/${lang}`, list: m.questions });
    }
    const ids = (lang) => banks[lang].filter((b) => /^(daily|match)/.test(b.name)).flatMap((b) => b.list.map((q) => q.id)).join();
    if (ids('english') !== ids('hindi')) errors.push('the English and Hindi daily rounds or match pools do not hold the same questions');
    return errors;
  });

  const latinIds = new Set(records.filter((r) => r.latin).map((r) => r.id));
  const echoIds = new Set(records.filter((r) => r.echo).map((r) => r.id));
  gate('question records', () => {
    const errors = [];
    for (const lang of ['english', 'hindi']) {
      const ids = new Map();
      const texts = new Set();
      for (const b of banks[lang]) {
        errors.push(...checkQuestions(b.list, { lang, pictures: served, name: b.name, latinIds, echoIds }));
        for (const q of b.list) {
          if (ids.has(q.id)) errors.push(`${b.name}: id ${q.id} also in ${ids.get(q.id)}`);
          ids.set(q.id, b.name);
          const key = q.que + '\u0000' + q.ans;
          if (texts.has(key)) errors.push(`${b.name}: duplicate question "${q.que}"`);
          texts.add(key);
        }
      }
    }
    const en = banks.english.reduce((n, b) => n + b.list.length, 0);
    const hi = banks.hindi.reduce((n, b) => n + b.list.length, 0);
    if (en < 6000) errors.push(`only ${en} English questions on the server`);
    if (hi < 6000) errors.push(`only ${hi} Hindi questions on the server`);
    return errors;
  });

  gate('offline resources', () => {
    const errors = [];
    const a = path.join(root, 'assets', 'englishque');
    const sub = readJson(path.join(a, 'SubCat.json')).sub_cat;
    const pool = readJson(path.join(a, 'englishque.json')).Eng_Que;
    const subHi = readJson(path.join(a, 'SubCat_hi.json')).sub_cat;
    const poolHi = readJson(path.join(a, 'englishque_hi.json')).Eng_Que;
    if (poolHi.length !== pool.length) errors.push(`the Hindi offline pool holds ${poolHi.length} questions, the English one ${pool.length}`);
    if (subHi.length !== sub.length || subHi.some((s, i) => s.Que_List.length !== sub[i].Que_List.length || s.entryfees !== sub[i].entryfees)) errors.push('the Hindi offline sub-categories are not the twins of the English ones');
    errors.push(...checkQuestions(poolHi, { lang: 'hindi', pictures: null, name: 'englishque_hi' }));
    subHi.forEach((s, i) => errors.push(...checkQuestions(s.Que_List, { lang: 'hindi', pictures: null, name: `SubCat_hi[${i}]` })));
    errors.push(...checkSpelling('offline Hindi', [...poolHi, ...subHi.flatMap((s) => s.Que_List)].flatMap((q) => [q.que, q.ans, q.options1, q.options2, q.options3, q.options4])));
    if (sub.length < 5) errors.push('fewer than 5 offline sub-categories');
    if (pool.length < 499) errors.push(`offline pool holds ${pool.length} questions`);
    const all = [...pool];
    sub.forEach((s, i) => {
      if (typeof s.name !== 'string' || !s.name) errors.push(`SubCat[${i}]: no name`);
      for (const k of ['coinswin', 'diamondswin', 'entryfees', 'unlockprice']) if (!Number.isInteger(s[k])) errors.push(`SubCat[${i}]: ${k} is not an integer`);
      errors.push(...checkLadder(s, `SubCat[${i}]`));
      if (!Array.isArray(s.Que_List) || s.Que_List.length < 15) errors.push(`SubCat[${i}]: fewer than 15 slots`);
      else errors.push(...checkQuestions(s.Que_List, { lang: 'english', pictures: null, name: `SubCat[${i}]` }));
      all.push(...(s.Que_List || []));
    });
    errors.push(...checkQuestions(pool, { lang: 'english', pictures: null, name: 'englishque' }));
    const keys = new Set();
    for (const q of all) {
      const k = q.que + '\u0000' + q.ans;
      if (keys.has(k)) errors.push(`offline: duplicate question "${q.que}"`);
      keys.add(k);
    }
    return errors;
  });

  gate('logo levels', () => {
    const levels = readJson(path.join(cat, 'logo.json')).levels;
    const picture = (p) => fs.readFileSync(path.join(root, 'content', 'out', p.replace(/^\//, '')));
    return checkLogoLevels(levels, { served, picture });
  });

  gate('rings, avatars and bots', () => {
    const errors = [];
    const rings = readJson(path.join(cat, 'rings.json')).ring;
    const table = readJson(path.join(root, 'assets', 'rings', 'rings.json')).rings;
    if (rings.length < 8) errors.push('fewer than 8 rings');
    if (rings.map((r) => r.pic).join() !== table.map((r) => r.path).join()) errors.push('the client ring table differs from the offered rings');
    for (const r of table) {
      const shipped = path.join(root, 'assets', 'rings', r.file);
      const servedFile = path.join(root, 'content', 'out', r.path.replace(/^\//, ''));
      if (!fs.existsSync(shipped) || !fs.existsSync(servedFile) || !fs.readFileSync(shipped).equals(fs.readFileSync(servedFile))) errors.push(`${r.file}: shipped image differs from the served one`);
    }
    const av = readJson(path.join(cat, 'avatars.json'));
    if (!served.has(av.guest)) errors.push('guest avatar not served');
    if (av.bots.length < 6) errors.push('fewer than 6 bot pictures');
    for (const b of av.bots) {
      if (!served.has(b)) errors.push(`${b}: not served`);
      if (!fs.existsSync(path.join(root, 'assets', 'pictures', 'bots', path.basename(b)))) errors.push(`${b}: not shipped`);
    }
    for (const f of ['guest.png', 'English.png']) {
      try {
        png.inspect(fs.readFileSync(path.join(root, 'assets', 'pictures', f)));
      } catch (e) {
        errors.push(`assets/pictures/${f}: ${e.message}`);
      }
    }
    return errors;
  });

  gate('sounds', () => {
    const errors = [];
    for (const name of CLIPS) {
      const file = path.join(root, 'assets', 'sounds', `${name}.wav`);
      if (!fs.existsSync(file)) { errors.push(`${name}: no sound`); continue; }
      const w = wavInfo(fs.readFileSync(file));
      if (w.format !== 1 || w.channels !== 1 || w.bits !== 16 || w.rate !== 22050) errors.push(`${name}: not 16-bit mono PCM at 22050 Hz`);
      if (w.peak > 0.6 || w.peak < 0.02) errors.push(`${name}: peak level ${w.peak.toFixed(2)} is not quiet and audible`);
      const loop = LOOPS.includes(name);
      if (!loop && w.seconds > 2) errors.push(`${name}: a sound longer than 2 s`);
      if (loop && (Math.abs(w.first) > 0.01 || Math.abs(w.last) > 0.01)) errors.push(`${name}: loop does not start and end at silence`);
    }
    return errors;
  });

  gate('record model: both languages, a source, a tier', () => checkRecordModel(records));

  gate('no give-aways', () => {
    const used = records.filter((r) => r.use !== 'unused');
    return checkGiveaways(used);
  });

  gate('no question and its reverse in one stage', () => Object.entries(stageIds).flatMap(([name, ids]) => checkReverse(name, ids.map((id) => byId.get(id)).filter(Boolean))));

  gate('no contradictions between records', () => checkContradictions(records));

  gate('Hindi spelling follows the table', () => checkSpelling('records', records.flatMap((r) => [r.hi.que, r.hi.prompt, r.hi.ans, ...r.hi.wrong])));

  gate('template shares', () => {
    const stages = Object.fromEntries(Object.entries(stageIds).map(([n, ids]) => [n, ids.map((id) => byId.get(id)).filter(Boolean)]));
    const serverIds = new Set(banks.english.flatMap((b) => b.list.map((q) => q.id)));
    return checkShares(stages, [...serverIds].map((id) => byId.get(id)).filter(Boolean));
  });

  gate('hand-written records', () => {
    const { list, errors } = written.readAll(path.join(root, 'content', 'written'));
    for (const w of list) {
      if (!byId.has(w.id)) errors.push(`${w.id}: not in records.json (run content/generate)`);
      if (requireReview && !w.review) errors.push(`${w.id}: awaiting review`);
    }
    return errors;
  });

  gate('credits', () => {
    const errors = [];
    const deps = readJson(path.join(root, 'content', 'package.json')).dependencies;
    const credits = readJson(path.join(root, 'assets', 'credits.json')).credits;
    const sources = fs.readFileSync(path.join(root, 'content', 'SOURCES.md'), 'utf8');
    for (const [name, version] of Object.entries(deps)) {
      const c = credits.find((x) => x.name === name);
      if (!c) errors.push(`${name}: not in credits.json`);
      else {
        if (c.version !== version) errors.push(`${name}: credits say ${c.version}, package.json pins ${version}`);
        if (!c.license || !c.attribution) errors.push(`${name}: licence or attribution missing`);
      }
      if (!sources.includes(name)) errors.push(`${name}: not in SOURCES.md`);
      if (c && !c.notice) errors.push(`${name}: no licence notice in credits.json`);
    }
    for (const f of ['assets/NOTICES.txt', 'content/out/NOTICES.txt']) {
      const text = fs.existsSync(path.join(root, f)) ? fs.readFileSync(path.join(root, f), 'utf8') : '';
      for (const c of credits.filter((x) => x.notice)) if (!text.includes(c.notice.split('\n')[0])) errors.push(`${f}: no notice of ${c.name}`);
    }
    return errors;
  });
  return out;
}

module.exports = { checkAll, checkQuestions, checkLadder, checkLogoLevels, wavInfo, readJson, checkGiveaways, checkReverse, checkContradictions, checkSpelling, checkShares, checkRecordModel, keyWord, MIN_BANK };
