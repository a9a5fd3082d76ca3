'use strict';
// Turns records into the JSON question records of the catalogue and the offline resources.
// The right option's position goes round A, B, C, D through each list, so every list has
// its answers spread evenly over the four positions; the same record gets the same order
// of options in both languages.
const { rng, hash32 } = require('./util');

function options(form, pos, seed) {
  const r = rng(seed);
  const order = r.shuffle([0, 1, 2]);
  const opts = [];
  for (let k = 0, w = 0; k < 4; k++) opts.push(k === pos ? form.ans : form.wrong[order[w++]]);
  return opts;
}

// One language's records of a list, in list order. The difficulty is the record's tier.
function questionList(records, lang, listName, { withId = true, withMeta = true } = {}) {
  const offset = hash32(listName) % 4;
  return records.map((c, i) => {
    const f = lang === 'hindi' ? c.hi : c.en;
    const o = options(f, (i + offset) % 4, `${listName.replace(/\/(english|hindi)$/, '')}/${c.id}`);
    const rec = {};
    if (withId) rec.id = c.id;
    if (withMeta) rec.difficulty = c.tier;
    rec.type = f.type;
    rec.que = f.que;
    if (f.prompt) rec.prompt = f.prompt;
    rec.options1 = o[0];
    rec.options2 = o[1];
    rec.options3 = o[2];
    rec.options4 = o[3];
    rec.ans = f.ans;
    if (withMeta) {
      rec.subject = c.subject;
      rec.template = c.template;
      rec.source = c.source;
    }
    return rec;
  });
}

// The offline records have only the six text fields.
function offlineList(records, lang, listName) {
  return questionList(records, lang, listName, { withId: false, withMeta: false }).map((q) => ({
    que: q.que, options1: q.options1, options2: q.options2, options3: q.options3, options4: q.options4, ans: q.ans,
  }));
}

module.exports = { questionList, offlineList };
