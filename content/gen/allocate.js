'use strict';
// Shares the records out: every stage bank takes the records of its subject and topic, as
// many as keep each template at a third of the bank or less (hand-written records count
// as no template); the daily rounds and the match pool take the rest, then what the banks can
// spare; the offline resources take text records. No record is used twice on the server, and
// no template supplies more than a tenth of the server's questions.
const L = require('./layout');
const { hash32 } = require('./util');
const { reverses } = require('./reverse');

const WRITTEN = 'written';
const STAGE_SHARE = 1 / 3;
const TOTAL_SHARE = 1 / 10;
const MIN_BANK = 40;
const MIN_TIER = 3;

// Deterministic order: by tier, then by a hash of the id (so a template's records mix).
const order = (a, b) => a.tier - b.tier || hash32(a.id) - hash32(b.id) || (a.id < b.id ? -1 : 1);
const byTierId = (a, b) => a.tier - b.tier || (a.id < b.id ? -1 : a.id > b.id ? 1 : 0);

function dedupe(records) {
  const ids = new Set(), en = new Set(), hi = new Set();
  const out = [];
  for (const r of records) {
    const ke = r.en.que + '\u0000' + r.en.ans, kh = r.hi.que + '\u0000' + r.hi.ans;
    if (ids.has(r.id)) throw new Error(`record id ${r.id} twice`);
    if (en.has(ke) || hi.has(kh)) continue;
    ids.add(r.id);
    en.add(ke);
    hi.add(kh);
    out.push(r);
  }
  return out;
}

// The largest bank from pool in which no template is above a third of the bank (records
// of a template are taken in turn from each tier, so a cut keeps every tier).
function fillBank(pool) {
  const written = pool.filter((r) => r.template === WRITTEN);
  const byTpl = {};
  for (const r of pool.filter((x) => x.template !== WRITTEN)) (byTpl[r.template] = byTpl[r.template] || []).push(r);
  // Each template's records in tier round-robin order, so that a cut keeps every tier.
  for (const t of Object.keys(byTpl)) {
    const tiers = [1, 2, 3, 4, 5].map((k) => byTpl[t].filter((r) => r.tier === k).sort(order));
    const rr = [];
    for (let i = 0; rr.length < byTpl[t].length; i++) for (const list of tiers) if (list[i]) rr.push(list[i]);
    byTpl[t] = rr;
  }
  // The largest size N with N = written + sum over templates of min(count, N / 3): start
  // from everything and shrink to the fixed point.
  const names = Object.keys(byTpl).sort();
  let n = written.length + names.reduce((a, t) => a + byTpl[t].length, 0);
  for (let guard = 0; guard < 1000; guard++) {
    const next = written.length + names.reduce((a, t) => a + Math.min(byTpl[t].length, Math.floor(STAGE_SHARE * n + 1e-9)), 0);
    if (next >= n) break;
    n = next;
  }
  const cap = Math.floor(STAGE_SHARE * n + 1e-9);
  // A record whose reverse is already in the bank stays out (it can go to a pool).
  const bank = [];
  const add = (r) => {
    if (bank.some((b) => reverses(b, r))) return false;
    bank.push(r);
    return true;
  };
  written.forEach(add);
  for (const t of names) {
    let k = 0;
    for (const r of byTpl[t]) if (k < cap && add(r)) k++;
  }
  // Dropping reverses may have left a template above its share: trim to the share.
  for (let again = true; again;) {
    again = false;
    const c = templateCounts(bank);
    for (const [t, m] of Object.entries(c)) {
      if (m > STAGE_SHARE * bank.length) {
        const i = bank.map((r) => r.template).lastIndexOf(t);
        bank.splice(i, 1);
        again = true;
      }
    }
  }
  const used = new Set(bank.map((r) => r.id));
  return { bank, rest: pool.filter((r) => !used.has(r.id)) };
}

function templateCounts(list) {
  const c = {};
  for (const r of list) if (r.template !== WRITTEN) c[r.template] = (c[r.template] || 0) + 1;
  return c;
}

function allocate(all) {
  const records = dedupe(all);
  const stageOf = {};
  for (const cat of L.CATEGORIES.filter((c) => c.kind === 'stages'))
    cat.stages.forEach(([topic], s) => { stageOf[`${cat.subject}/${topic}`] = { cat, s }; });
  const stray = records.filter((r) => !stageOf[`${r.subject}/${r.topic}`]);
  if (stray.length) throw new Error(`records with an unknown subject/topic: ${stray.slice(0, 5).map((r) => `${r.id} (${r.subject}/${r.topic})`).join(', ')}`);

  // 1. Stage banks.
  const stages = {};
  let spare = [];
  for (const [key, { cat, s }] of Object.entries(stageOf)) {
    const pool = records.filter((r) => `${r.subject}/${r.topic}` === key).sort(order);
    const { bank, rest } = fillBank(pool);
    (stages[cat.slug] = stages[cat.slug] || [])[s] = bank;
    spare.push(...rest);
  }
  // 2. Daily rounds and match pool: four questions of each tier per round, subjects mixed.
  const subjects = L.CATEGORIES.filter((c) => c.kind === 'stages').map((c) => c.subject);
  const dailyPer = L.DAILY_ROUNDS * (L.ROUND_SIZE / 5); // questions of each tier in the rounds
  const matchPer = L.MATCH_POOL / 5;
  const taken = new Set();
  // Spare records of a tier, subjects taking turns.
  const takeFrom = (list, tier, n) => {
    const cands = list.filter((r) => r.tier === tier && !taken.has(r.id)).sort(order);
    const bySubj = subjects.map((sj) => cands.filter((r) => r.subject === sj));
    const out = [];
    for (let i = 0; out.length < n; i++) {
      let any = false;
      for (const l of bySubj) if (l[i] && out.length < n) { out.push(l[i]); any = true; }
      if (!any) break;
    }
    for (const r of out) taken.add(r.id);
    return out;
  };
  // Records of a tier from the banks: each time the bank's largest template gives one, while
  // the bank keeps twice its minimum and three of the tier.
  const fromBanks = (tier, n) => {
    const out = [];
    for (let moved = true; moved && out.length < n;) {
      moved = false;
      for (const slug of Object.keys(stages).sort()) {
        for (const bank of stages[slug]) {
          if (out.length >= n) break;
          const inTier = bank.filter((r) => r.tier === tier);
          if (bank.length <= MIN_BANK * 2 || inTier.length <= MIN_TIER * 3) continue;
          const counts = templateCounts(bank);
          const top = inTier.filter((r) => r.template !== WRITTEN).sort((a, b) => (counts[b.template] || 0) - (counts[a.template] || 0) || order(a, b))[0];
          if (!top) continue;
          bank.splice(bank.indexOf(top), 1);
          out.push(top);
          taken.add(top.id);
          moved = true;
        }
      }
    }
    return out;
  };
  const dailyTier = {}, matchList = [];
  for (const t of [1, 2, 3, 4, 5]) {
    const d = takeFrom(spare, t, dailyPer);
    d.push(...fromBanks(t, dailyPer - d.length));
    dailyTier[t] = d;
  }
  for (const t of [1, 2, 3, 4, 5]) {
    const m = takeFrom(spare, t, matchPer);
    m.push(...fromBanks(t, matchPer - m.length));
    matchList.push(...m);
  }
  // Round r takes, per tier, records r, r + rounds, ... so that subjects mix.
  const rounds = [];
  const perRound = L.ROUND_SIZE / 5;
  for (let r = 0; r < L.DAILY_ROUNDS; r++) {
    const qs = [];
    for (const t of [1, 2, 3, 4, 5]) for (let k = 0; k < perRound; k++) { const q = dailyTier[t][r + k * L.DAILY_ROUNDS]; if (q) qs.push(q); }
    rounds.push(qs);
  }
  // The records left over after the banks and pools.
  spare = spare.filter((r) => !taken.has(r.id));

  // 3. No template above a tenth of the server's questions: the excess goes back to spare,
  // taken from the largest banks of that template first.
  const server = () => [...Object.values(stages).flat(2), ...rounds.flat(), ...matchList];
  for (let pass = 0; pass < 20; pass++) {
    const all2 = server();
    const counts = templateCounts(all2);
    const cap = Math.floor(TOTAL_SHARE * all2.length);
    const over = Object.entries(counts).filter(([, n]) => n > cap);
    if (!over.length) break;
    for (const [tpl, n] of over) {
      let excess = n - cap;
      // Match pool first, then banks (never below their minimum).
      for (let i = matchList.length - 1; i >= 0 && excess > 0; i--) if (matchList[i].template === tpl) { spare.push(matchList.splice(i, 1)[0]); excess--; }
      for (const bank of Object.values(stages).flat().sort((a, b) => b.length - a.length)) {
        for (let i = bank.length - 1; i >= 0 && excess > 0 && bank.length > MIN_BANK; i--) if (bank[i].template === tpl) { spare.push(bank.splice(i, 1)[0]); excess--; }
      }
    }
  }
  // The share cap may have left a bank with a template above a third: trim again.
  for (const slug of Object.keys(stages)) stages[slug] = stages[slug].map((bank) => {
    const { bank: b, rest } = fillBank(bank);
    spare.push(...rest);
    return b;
  });

  // 4. Offline: text records, spare first; the themed sub-categories take their subjects.
  const offlineTaken = new Set();
  const plainText = (r) => r.en.type === 'text' && !r.latin && !r.echo;
  const offlineSource = [...spare.filter(plainText).sort(order), ...server().filter(plainText).sort(order)];
  const offPick = (filter, n) => {
    const cands = offlineSource.filter((r) => !offlineTaken.has(r.id) && filter(r));
    const out = [];
    for (const t of [1, 2, 3, 4, 5]) {
      const inT = cands.filter((r) => r.tier === t);
      out.push(...inT.slice(0, Math.ceil(n / 5)));
    }
    const picked = out.slice(0, n);
    for (const r of picked) offlineTaken.add(r.id);
    return picked.sort(byTierId);
  };
  const slots = {};
  for (const o of L.OFFLINE) slots[o.name] = offPick((r) => (o.templates ? o.templates.includes(r.template) : !o.from || o.from.includes(r.subject)), L.OFFLINE_SLOTS);
  const offline = [];
  for (const sj of subjects) offline.push(...offPick((r) => r.subject === sj, Math.ceil(L.OFFLINE_POOL / subjects.length)));
  if (offline.length < L.OFFLINE_POOL) offline.push(...offPick(() => true, L.OFFLINE_POOL - offline.length));
  return {
    stages: Object.fromEntries(Object.entries(stages).map(([k, v]) => [k, v.map((b) => b.slice().sort(byTierId))])),
    rounds, match: matchList.sort(byTierId), slots, offline: offline.slice(0, L.OFFLINE_POOL).sort(byTierId), spare,
  };
}

module.exports = { allocate, fillBank, WRITTEN, STAGE_SHARE, TOTAL_SHARE, MIN_BANK, MIN_TIER };
