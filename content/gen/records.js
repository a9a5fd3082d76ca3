'use strict';
// Turns candidates into the JSON records of the catalogue and the offline resources.
// The right option's position goes round A, B, C, D through each list, so every list has
// its answers spread evenly over the four positions.
const { rng, hash32 } = require('./util');
const L = require('./layout');

function options(form, pos, seed) {
  const r = rng(seed);
  const wrong = r.shuffle(form.wrong);
  const opts = [];
  for (let k = 0, w = 0; k < 4; k++) opts.push(k === pos ? form.ans : wrong[w++]);
  return opts;
}

// tiers: difficulty 1..5 by rank in the list (which must be sorted by score).
function questionList(cands, lang, listName, { tiers = true, withId = true } = {}) {
  const forms = cands.filter((c) => (lang === 'hindi' ? c.hi : c.en));
  const offset = hash32(listName) % 4;
  return forms.map((c, i) => {
    const f = lang === 'hindi' ? c.hi : c.en;
    const o = options(f, (i + offset) % 4, `${listName}/${c.id}`);
    const rec = {};
    if (withId) rec.id = c.id;
    if (tiers) rec.difficulty = Math.floor((i * L.TIERS) / forms.length) + 1;
    rec.type = f.type;
    rec.que = f.que;
    if (f.prompt) rec.prompt = f.prompt;
    rec.options1 = o[0];
    rec.options2 = o[1];
    rec.options3 = o[2];
    rec.options4 = o[3];
    rec.ans = f.ans;
    return rec;
  });
}

// The offline records have only the six text fields.
function offlineList(cands, listName) {
  return questionList(cands, 'english', listName, { tiers: false, withId: false }).map((q) => ({
    que: q.que, options1: q.options1, options2: q.options2, options3: q.options3, options4: q.options4, ans: q.ans,
  }));
}

module.exports = { questionList, offlineList };
