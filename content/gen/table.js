'use strict';
// Questions from a table of facts: each row links a key to a value ("Mona Lisa" → "Leonardo
// da Vinci"), in English and Hindi, with the tier of the question that asks for the value and
// (optionally) of the reverse question that asks for the key. Wrong answers are other rows'
// values (or keys), never one that the row shares with the right answer; rows of the same
// group are preferred as wrong answers. The reverse question goes to another stage.
//
// rows: text, one row a line: keyEn | keyHi | valueEn | valueHi | tier | reverse tier | group
// (reverse tier "-" = no reverse question for the row; group optional).
const { rng, hash32 } = require('./util');
const { make, pick, clampTier } = require('./question');
const { sharesKeyWord } = require('./giveaway');

function parseRows(text) {
  return text.split('\n').map((l) => l.trim()).filter((l) => l && !l.startsWith('#')).map((l) => {
    const f = l.split('|').map((x) => x.trim());
    if (f.length < 5) throw new Error(`table row with ${f.length} fields: ${l}`);
    return { k: [f[0], f[1]], v: [f[2], f[3]], tier: Number(f[4]), rtier: f[5] && f[5] !== '-' ? Number(f[5]) : null, group: f[6] || '', noRev: f[5] === '-' };
  });
}

function slug(s) {
  if (!/[A-Za-z0-9]/.test(s)) return 'h' + hash32(s).toString(16).padStart(8, '0');
  const full = s.toLowerCase().normalize('NFD').replace(/[\u0300-\u036f]/g, '').replace(/[^a-z0-9]+/g, '-').replace(/^-|-$/g, '');
  // Long keys: a readable start and a hash of the whole key.
  return full.length <= 40 ? full : `${full.slice(0, 31)}-${hash32(s).toString(16).padStart(8, '0')}`;
}

// Numbers near a year or count, as wrong answers.
function nearValues(r, v, spread) {
  const n = Number(v);
  const out = new Set();
  const steps = r.shuffle([1, 2, 3, 4, 5, 6, 8, 10].map((d) => Math.max(1, Math.round((d * spread) / 4))));
  for (const d of steps) for (const s of r.shuffle([-1, 1])) if (out.size < 3 && n + s * d > 0 && n + s * d !== n) out.add(n + s * d);
  return [...out].slice(0, 3).map(String);
}

// t: { template, subject, topic, source, q: [en(k), hi(k)], rows,
//      rev?: { template, topic, q: [en(v), hi(v)] }, near?: spread (values are numbers),
//      latin?: true (values are Latin text in Hindi too), factKey?: prefix of the fact key }
function table(t) {
  const rows = parseRows(t.rows);
  const out = [];
  const factKey = t.factKey || t.template;
  const seenKey = new Set();
  for (const row of rows) {
    const id = `${t.template}-${slug(row.k[0])}`;
    if (seenKey.has(id)) throw new Error(`${id}: key twice in the table`);
    seenKey.add(id);
    const r = rng(id);
    const others = rows.filter((o) => o.v[0] !== row.v[0] && o.v[1] !== row.v[1]);
    const same = (o) => o.group && o.group === row.group;
    let wrongV;
    if (t.near) wrongV = nearValues(r, row.v[0], t.near).map((x) => [x, x]);
    else {
      const fq = { type: 'text', que: t.q[0](row.k[0], row), ans: row.v[0] };
      const vals = pick(r, [others.filter(same), others], 3, (o) => sharesKeyWord(fq, o.v[0]), (o) => o.v[0]);
      wrongV = vals && vals.map((o) => o.v);
    }
    const facts = [[`${factKey}:${row.k[0]}`, row.v[0]]];
    const pair = t.rev ? `${factKey}:${row.k[0]}` : undefined;
    if (wrongV)
      out.push(make({
        id, subject: t.subject, topic: row.topic || t.topic, template: t.template, tier: clampTier(row.tier), source: t.source, facts, pair, latin: t.latin,
        en: { que: t.q[0](row.k[0], row), ans: row.v[0], wrong: wrongV.map((w) => w[0]) },
        hi: { que: t.q[1](row.k[1], row), ans: row.v[1], wrong: wrongV.map((w) => w[1]) },
      }));
    if (t.rev && !row.noRev) {
      // Keys whose value differs (so the reverse has one right answer).
      const keys = rows.filter((o) => o !== row && o.v[0] !== row.v[0] && o.v[1] !== row.v[1]);
      const fr = { type: 'text', que: t.rev.q[0](row.v[0], row), ans: row.k[0] };
      const ks = pick(r, [keys.filter(same), keys], 3, (o) => sharesKeyWord(fr, o.k[0]), (o) => o.k[0]);
      if (ks)
        out.push(make({
          id: `${t.rev.template}-${slug(row.k[0])}`, subject: t.subject, topic: t.rev.topic, template: t.rev.template,
          tier: clampTier(row.rtier || row.tier), source: t.source, facts, pair, latin: t.rev.latin,
          en: { que: t.rev.q[0](row.v[0], row), ans: row.k[0], wrong: ks.map((o) => o.k[0]) },
          hi: { que: t.rev.q[1](row.v[1], row), ans: row.k[1], wrong: ks.map((o) => o.k[1]) },
        }));
    }
  }
  return out.filter(Boolean);
}

module.exports = { table, parseRows, slug };
