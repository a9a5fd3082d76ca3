'use strict';
// Shares the question candidates out: stage banks first (five stages per category, in
// rising difficulty), then the daily rounds, the match pool and the offline resources.
// No question is used twice.
const L = require('./layout');

const byScore = (a, b) => a.score - b.score || (a.id < b.id ? -1 : a.id > b.id ? 1 : 0);

// n items spread evenly over list (keeps its order).
function spread(list, n) {
  if (n >= list.length) return list.slice();
  const out = [];
  for (let i = 0; i < n; i++) out.push(list[Math.floor(((i + 0.5) * list.length) / n)]);
  return out;
}

function dedupe(cands) {
  const seen = new Set();
  const keys = new Set();
  const out = [];
  for (const c of cands) {
    const k = c.en.que + '\u0000' + c.en.ans;
    if (seen.has(c.id) || keys.has(k)) continue;
    seen.add(c.id);
    keys.add(k);
    out.push(c);
  }
  return out;
}

function allocate(byCat) {
  const used = new Set();
  const stages = {};
  for (const cat of L.CATEGORIES.filter((c) => c.kind === 'stages')) {
    const list = dedupe(byCat[cat.slug]).sort(byScore);
    const chunk = list.length / cat.stages.length;
    stages[cat.slug] = cat.stages.map((_, s) => {
      const part = list.slice(Math.round(s * chunk), Math.round((s + 1) * chunk));
      const bilingual = part.filter((c) => c.hi);
      const english = part.filter((c) => !c.hi);
      const enOnly = Math.min(english.length, Math.max(0, cat.perStage - Math.min(bilingual.length, 52)));
      const chosen = [...spread(bilingual, cat.perStage - enOnly), ...spread(english, enOnly)].sort(byScore);
      for (const c of chosen) used.add(c.id);
      return chosen;
    });
  }
  const left = {};
  for (const slug of Object.keys(byCat)) left[slug] = dedupe(byCat[slug]).filter((c) => !used.has(c.id)).sort(byScore);
  const take = (slug, n, filter) => {
    const picked = spread(left[slug].filter(filter), n);
    const ids = new Set(picked.map((c) => c.id));
    left[slug] = left[slug].filter((c) => !ids.has(c.id));
    return picked;
  };
  const bilingual = (c) => !!c.hi;
  // Daily rounds: one question from each of 20 difficulty bands per round.
  const dailyCount = L.DAILY_ROUNDS * L.ROUND_SIZE;
  const dailyAll = [
    ...take('world', dailyCount * 0.3, bilingual), ...take('money', dailyCount * 0.3, bilingual),
    ...take('maths', dailyCount * 0.2, bilingual), ...take('measures', dailyCount * 0.2, bilingual),
  ].sort(byScore);
  const bands = Array.from({ length: L.ROUND_SIZE }, (_, b) => dailyAll.slice(b * L.DAILY_ROUNDS, (b + 1) * L.DAILY_ROUNDS));
  const rounds = Array.from({ length: L.DAILY_ROUNDS }, (_, r) => bands.map((band, b) => band[(r + b * 7) % L.DAILY_ROUNDS]));
  // Match pool.
  const match = [
    ...take('world', L.MATCH_POOL / 4, bilingual), ...take('money', L.MATCH_POOL / 4, bilingual),
    ...take('maths', L.MATCH_POOL / 4, bilingual), ...take('measures', L.MATCH_POOL / 4, bilingual),
  ].sort(byScore);
  // Offline (English text only): the themed slots first, then the pool.
  const text = (c) => c.en.type === 'text';
  const slots = {};
  for (const o of L.OFFLINE.filter((x) => x.from !== 'mixed')) {
    const prefer = o.from === 'world' ? (c) => text(c) && c.id.startsWith('cap-') : o.from === 'measures' ? (c) => text(c) && /^(month|weekday|leap)-/.test(c.id) : text;
    slots[o.name] = take(o.from, L.OFFLINE_SLOTS, prefer);
  }
  const mixedSlots = [];
  for (const slug of ['world', 'money', 'maths']) mixedSlots.push(...take(slug, 5, text));
  slots[L.OFFLINE.find((x) => x.from === 'mixed').name] = mixedSlots.sort(byScore);
  const offlineShare = { world: 0.4, money: 0.3, maths: 0.2, measures: 0.1 };
  const offline = [];
  for (const [slug, share] of Object.entries(offlineShare)) offline.push(...take(slug, Math.round(L.OFFLINE_POOL * share), text));
  return { stages, rounds, match, slots, offline: offline.sort(byScore), leftover: left };
}

module.exports = { allocate, spread, byScore };
