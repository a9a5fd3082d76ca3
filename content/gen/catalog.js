'use strict';
// Writes the server catalogue (content/out/catalog) and the client's offline resources.
const path = require('path');
const L = require('./layout');
const { writeJson } = require('./util');
const { questionList, offlineList } = require('./records');

const LANGS = ['english', 'hindi'];

function stageId(cat, s) {
  return `sc-${cat.slug}-${s + 1}`;
}

function writeCatalog(outRoot, alloc, logoLevels, rings, avatars) {
  const cat = path.join(outRoot, 'content', 'out', 'catalog');
  const counts = { stages: [], daily: {}, match: {}, offline: {} };
  writeJson(path.join(cat, 'maincat.json'), {
    maincat: L.CATEGORIES.map((c) => ({ _id: c._id, name: c.name, name_hi: c.name_hi, pic: `/pictures/categories/${c._id}.png`, kind: c.kind })),
  });
  const subcat = [];
  for (const c of L.CATEGORIES.filter((x) => x.kind === 'stages')) {
    c.stages.forEach(([, name, nameHi], s) => {
      const id = stageId(c, s);
      const kinds = new Set(alloc.stages[c.slug][s].map((q) => (q.en.type === 'text' ? 'text' : 'picture')));
      const qtype = kinds.size === 2 ? 'mixed' : kinds.has('picture') ? 'picture' : 'text';
      const lad = L.prizeLadder(s);
      subcat.push({
        name, name_hi: nameHi, pic: `/pictures/stages/${id}.png`,
        coinswin: lad.coins[L.STEPS - 1], diamondswin: lad.diamonds.reduce((a, b) => a + b, 0),
        entryfees: L.ENTRY_FEES[s], unlockprice: L.UNLOCK_PRICES[s], maincatid: c._id,
        coinlist: lad.coins, diamondlist: lad.diamonds, explist: lad.exp,
        subcatid: id, qtype, bank: `questionbank/{language}/${id}.json`,
      });
      const row = { category: c.name, subject: c.subject, stage: name, subcatid: id, records: alloc.stages[c.slug][s] };
      for (const lang of LANGS) {
        const questions = questionList(alloc.stages[c.slug][s], lang, `${id}/${lang}`);
        writeJson(path.join(cat, 'questionbank', lang, `${id}.json`), { subcatid: id, language: lang, tiers: L.TIERS, questions });
        row[lang] = questions.length;
        row[lang + 'Pictures'] = questions.filter((q) => q.type !== 'text').length;
      }
      counts.stages.push(row);
    });
  }
  writeJson(path.join(cat, 'subcat.json'), { subcat });
  for (const lang of LANGS) {
    const rounds = alloc.rounds.map((qs, r) => {
      const id = `daily-${String(r + 1).padStart(3, '0')}`;
      return { id, questions: questionList(qs, lang, `${id}/${lang}`) };
    });
    writeJson(path.join(cat, 'daily', `${lang}.json`), { language: lang, roundSize: L.ROUND_SIZE, rounds });
    counts.daily[lang] = rounds.reduce((n, r) => n + r.questions.length, 0);
    const match = questionList(alloc.match, lang, `match/${lang}`);
    writeJson(path.join(cat, 'match', `${lang}.json`), { language: lang, matchSize: L.MATCH_SIZE, questions: match });
    counts.match[lang] = match.length;
  }
  writeJson(path.join(cat, 'logo.json'), { levels: logoLevels });
  writeJson(path.join(cat, 'rings.json'), { ring: rings.map((r) => ({ pic: r.path })) });
  writeJson(path.join(cat, 'avatars.json'), { guest: avatars.guest, bots: avatars.bots });

  // Client: offline sub-categories and pool, in English and (the same records) in Hindi.
  const assets = path.join(outRoot, 'assets', 'englishque');
  const offlineSubCats = (lang) => L.OFFLINE.map((o, i) => {
    const lad = L.prizeLadder(Math.min(i, 4));
    const scale = o.fee / L.ENTRY_FEES[Math.min(i, 4)];
    const coins = lad.coins.map((v) => Math.round(v * scale));
    return {
      name: lang === 'hindi' ? o.name_hi : o.name, coinswin: coins[L.STEPS - 1], diamondswin: 3, entryfees: o.fee, unlockprice: o.unlock,
      coinlist: coins, diamondlist: lad.diamonds, explist: lad.exp,
      Que_List: offlineList(alloc.slots[o.name], lang, `offline/${o.name}`),
    };
  });
  const subCats = offlineSubCats('english');
  writeJson(path.join(assets, 'SubCat.json'), { sub_cat: subCats });
  writeJson(path.join(assets, 'SubCat_hi.json'), { sub_cat: offlineSubCats('hindi') });
  const pool = offlineList(alloc.offline, 'english', 'offline/pool');
  writeJson(path.join(assets, 'englishque.json'), { Eng_Que: pool });
  writeJson(path.join(assets, 'englishque_hi.json'), { Eng_Que: offlineList(alloc.offline, 'hindi', 'offline/pool') });
  counts.offline = { subcats: subCats.length, slots: subCats.reduce((n, s) => n + s.Que_List.length, 0), pool: pool.length };
  // The record model: every record of the content with both languages and its metadata,
  // for the gates and for tools (the server ignores it).
  const where = {};
  for (const r of counts.stages) for (const q of r.records) where[q.id] = r.subcatid;
  alloc.rounds.forEach((qs, k) => qs.forEach((q) => { where[q.id] = `daily-${String(k + 1).padStart(3, '0')}`; }));
  for (const q of alloc.match) where[q.id] = 'match';
  const offlineIds = new Set([...alloc.offline, ...Object.values(alloc.slots).flat()].map((q) => q.id));
  const listed = [...Object.values(alloc.stages).flat(2), ...alloc.rounds.flat(), ...alloc.match, ...alloc.spare]
    .filter((q, i, a) => a.findIndex((x) => x.id === q.id) === i)
    .sort((a, b) => (a.id < b.id ? -1 : 1));
  writeJson(path.join(outRoot, 'content', 'out', 'records.json'), {
    records: listed.map((q) => ({ ...q, use: where[q.id] || (offlineIds.has(q.id) ? 'offline' : 'unused') })),
  });
  return counts;
}

module.exports = { writeCatalog, stageId, LANGS };
