'use strict';
// World geography from the country table: capitals, continents, regions, neighbours,
// sizes, flags, currencies, languages, dialling codes and internet domains.
const H = require('./hindi');
const C = require('./countries');
const { rng } = require('./util');
const { make, pick, clampTier } = require('./question');

const SRC = {
  wc: 'world-countries 5.1.0 (ODbL-1.0)',
  wcHi: 'world-countries 5.1.0 (ODbL-1.0); Hindi names: Unicode CLDR 48.2',
  cl: 'countries-list 3.4.1; Hindi names: Unicode CLDR 48.2',
  cldr: 'Unicode CLDR 48.2 (territory information)',
  flag: 'flag-icons 7.6.0; names: world-countries 5.1.0, Unicode CLDR 48.2',
};

// The tier rule of each template, by how well players know the country (level 1..5).
const TEMPLATES = {
  'geo-capital': { stage: 'capitals', rule: 'country level 1..5 → tier 1..5; +1 where the capital is not the best-known city' },
  'geo-capital-of': { stage: 'regions', rule: 'as geo-capital: country level → tier, +1 for a capital that is not the best-known city' },
  'geo-continent': { stage: 'capitals', rule: 'level 1,2 → 1; 3 → 2; 4 → 3; 5 → 4' },
  'geo-subregion': { stage: 'capitals', rule: 'level 1 → 2, 2 → 2, 3 → 3, 4 → 4, 5 → 5' },
  'geo-border': { stage: 'regions', rule: 'the less known of the country and its neighbour: level 1..5 → tier 1..5' },
  'geo-landlocked': { stage: 'physical', rule: 'level of the landlocked country: 1,2 → 2; 3 → 3; 4 → 4; 5 → 5' },
  'geo-area': { stage: 'physical', rule: 'least known option: level → tier 1..4; +1 when the runner-up is at least 60% of the largest' },
  'geo-population': { stage: 'regions', rule: 'as geo-area, with population (CLDR)' },
  'geo-flag': { stage: 'flags', rule: 'country level 1..5 → tier 1..5' },
  'geo-flag-continent': { stage: 'flags', rule: 'level 1,2 → 1; 3 → 2; 4 → 3; 5 → 4' },
  'geo-flag-capital': { stage: 'flags', rule: 'level 1 → 2, 2 → 3, 3 → 4, 4 and 5 → 5' },
  'geo-currency': { stage: 'money', rule: 'country level 1..5 → tier 1..5; euro countries one tier easier' },
  'geo-language': { stage: 'money', rule: 'country level 1..5 → tier 1..5' },
  'geo-dialling': { stage: 'money', rule: 'India 2; level 1 → 3, 2 → 4, others 5' },
  'geo-domain': { stage: 'money', rule: 'level 1,2 → 4; others 5 (only domains that are not letters of the name in order)' },
};

// Capitals that are not the country's best-known city: one tier harder.
const TRICKY_CAPITALS = new Set(['Canberra', 'Ottawa', 'Brasília', 'Ankara', 'Islamabad', 'Wellington', 'Abuja', 'Bern', 'Washington D.C.',
  'Naypyidaw', 'Astana', 'Dodoma', 'Yamoussoukro', 'Sri Jayawardenepura Kotte', 'Porto-Novo', 'Rabat', 'Canberra', 'Pretoria', 'Quito',
  'Sucre', 'Thimphu', 'Hanoi', 'Gitega', 'Lobamba']);
// Capitals whose question is unclear: several capitals, or a disputed one.
const SKIP_CAPITAL = new Set(['ZA', 'BO', 'SZ', 'IL', 'PS', 'EH', 'IO', 'MY', 'NL', 'LK', 'BQ']);

function capFirst(s) {
  return s.charAt(0).toUpperCase() + s.slice(1);
}

// A country's English name inside a sentence: "the Netherlands", "the Cayman Islands".
const WITH_THE = /^(United |Republic |Central African|Dominican Republic|Czech Republic|DR Congo|Isle of|Vatican|Caribbean Netherlands)|(Islands|Bahamas|Maldives|Netherlands|Philippines|Gambia|Comoros|Seychelles|Emirates)$/;
const PLURAL = /(Islands|Bahamas|Maldives|Philippines|Comoros|Seychelles)$/;
const isAre = (c) => (PLURAL.test(c.name) ? 'are' : 'is');
const inText = (c) => (WITH_THE.test(c.name) ? `the ${c.name}` : c.name);

// Nearby countries first (same subregion, then region), then the rest. A country is
// compared with countries; a territory with countries and territories.
function neighbourhoods(all, c) {
  if (c.independent) all = all.filter((o) => o.independent);
  return [
    all.filter((o) => o.subregion === c.subregion && o.code !== c.code),
    all.filter((o) => o.region === c.region && o.subregion !== c.subregion),
    all.filter((o) => o.region !== c.region),
  ];
}

// Words no option of a question about c may contain: its name and adjective.
function avoidFor(c) {
  const out = [c.name];
  if (c.demonym) out.push(c.demonym);
  if (c.nameHi) out.push(c.nameHi);
  return out;
}

// Two names that share their first word, or one inside the other ("Guinea" and
// "Guinea-Bissau", "Niger" and "Nigeria" are fine; "Congo" and "DR Congo" are not offered together).
function clash(a, b) {
  const wa = a.toLowerCase().split(/[\s-]+/), wb = b.toLowerCase().split(/[\s-]+/);
  const generic = new Set(['south', 'north', 'east', 'west', 'new', 'saint', 'st.', 'the', 'and', 'of', 'island', 'islands', 'republic', 'central', 'united', 'city', 'port', 'san', 'sri', 'el']);
  return wa.some((w) => !generic.has(w) && wb.includes(w));
}

function countryChoice(spec, answer, wrong, enQue, hiQue, extra = {}) {
  const territory = [answer, ...wrong].some((c) => !c.independent);
  const noun = (t) => t && t
    .replace('{countries}', territory ? 'countries or territories' : 'countries')
    .replace('{country}', territory ? 'country or territory' : 'country')
    .replace('{देश}', territory ? 'देश या क्षेत्र' : 'देश');
  const en = { que: noun(enQue), ans: answer.name, wrong: wrong.map((w) => w.name), ...(extra.en || {}) };
  const hi = { que: noun(hiQue), ans: answer.nameHi, wrong: wrong.map((w) => w.nameHi), ...(extra.hi || {}) };
  if (en.prompt) en.prompt = noun(en.prompt);
  if (hi.prompt) hi.prompt = noun(hi.prompt);
  return make({ ...spec, en, hi });
}

function base(template, id, tier, source, facts, extra = {}) {
  return { id, subject: 'geography', topic: TEMPLATES[template].stage, template, tier: clampTier(tier), source, facts, ...extra };
}

const usable = (c) => !!c.nameHi;

function world(all) {
  all = all.filter(usable);
  const out = [];
  const byCode = Object.fromEntries(all.map((c) => [c.code, c]));
  const capitalsOf = all.filter((c) => c.capital && c.capitalHi && !SKIP_CAPITAL.has(c.code));
  const bordersAsked = new Set();
  for (const c of all) {
    const r = rng('world-' + c.code);
    const near = neighbourhoods(all, c);
    const L = c.level;
    const avoid = avoidFor(c);
    // Capital and its reverse (in another stage).
    if (c.capital && c.capitalHi && !SKIP_CAPITAL.has(c.code) && !clash(c.name, c.capital)) {
      const tier = L + (TRICKY_CAPITALS.has(c.capital) ? 1 : 0);
      const facts = [[`capital:${c.code}`, c.capital]];
      const wrong = pick(r, near.map((l) => l.filter((o) => capitalsOf.includes(o))), 3, (o) => c.capitals.includes(o.capital) || clash(o.capital, c.capital), (o) => o.code);
      if (wrong)
        out.push(make({
          ...base('geo-capital', 'cap-' + c.code, tier, SRC.wcHi, facts, { pair: `capital:${c.code}`, avoid }),
          en: { que: `What is the capital of ${inText(c)}?`, ans: c.capital, wrong: wrong.map((o) => o.capital) },
          hi: { que: `${c.nameHi} की राजधानी कौन सी है?`, ans: c.capitalHi, wrong: wrong.map((o) => o.capitalHi) },
        }));
      const wc = pick(r, near, 3, (o) => o.capitals.includes(c.capital) || clash(o.name, c.name), (o) => o.code);
      if (wc)
        out.push(countryChoice(base('geo-capital-of', 'capof-' + c.code, tier, SRC.wcHi, facts, { pair: `capital:${c.code}` }), c, wc,
          `${c.capital} is the capital of which {country}?`, `${c.capitalHi} किस {देश} की राजधानी है?`));
    }
    // Continent, only where both sources agree.
    if (!c.twoContinents && c.continent && c.continent !== 'AN' && c.continent === c.subregionContinent) {
      const conts = Object.keys(H.continents).filter((k) => k !== c.continent && k !== 'AN');
      const wrong = r.shuffle(conts).slice(0, 3);
      out.push(make({
        ...base('geo-continent', 'cont-' + c.code, [1, 1, 2, 3, 4][L - 1], SRC.cl, [[`continent:${c.code}`, c.continent]]),
        en: { que: `On which continent ${isAre(c)} ${inText(c)}?`, ans: H.continents[c.continent][0], wrong: wrong.map((k) => H.continents[k][0]) },
        hi: { que: `${c.nameHi} किस महाद्वीप में है?`, ans: H.continents[c.continent][1], wrong: wrong.map((k) => H.continents[k][1]) },
      }));
    }
    // Part of the world; it also states the continent.
    if (H.subregions[c.subregion] && !c.twoContinents) {
      const subs = Object.keys(H.subregions).filter((s) => s !== c.subregion);
      const sameRegion = subs.filter((s) => all.some((o) => o.subregion === s && o.region === c.region));
      const wrong = pick(r, [sameRegion, subs], 3);
      const facts = [[`subregion:${c.code}`, c.subregion]];
      if (c.subregionContinent) facts.push([`continent:${c.code}`, c.subregionContinent]);
      if (wrong)
        out.push(make({
          ...base('geo-subregion', 'sub-' + c.code, [2, 2, 3, 4, 5][L - 1], SRC.wcHi, facts),
          en: { que: `In which part of the world ${isAre(c)} ${inText(c)}?`, ans: c.subregion, wrong },
          hi: { que: `${c.nameHi} दुनिया के किस हिस्से में है?`, ans: H.subregions[c.subregion], wrong: wrong.map((s) => H.subregions[s]) },
        }));
    }
    // A neighbour: the best-known country that borders it.
    // (each border is asked once: the second country of a pair asks about another neighbour)
    if (c.borders.length) {
      const nb = all.filter((o) => c.borders.includes(o.code) && !bordersAsked.has([c.code, o.code].sort().join('-'))).sort((a, b) => a.level - b.level || (a.code < b.code ? -1 : 1))[0];
      if (nb) bordersAsked.add([c.code, nb.code].sort().join('-'));
      if (nb) {
        const wrong = pick(r, near, 3, (o) => c.borders.includes(o.code) || clash(o.name, nb.name), (o) => o.code);
        if (wrong)
          out.push(countryChoice(base('geo-border', 'border-' + c.code, Math.max(L, nb.level), SRC.wcHi, [[`border:${[c.code, nb.code].sort().join('-')}`, 'yes']], { avoid }), nb, wrong,
            `Which of these {countries} shares a land border with ${inText(c)}?`,
            `इनमें से किस {देश} की सीमा ${c.nameHi} से लगती है?`));
      }
    }
    // Landlocked: no access to the open sea (countries on the Caspian Sea are landlocked).
    if (c.landlocked && c.independent) {
      const wrong = pick(r, near, 3, (o) => o.landlocked || !o.independent, (o) => o.code);
      if (wrong)
        out.push(countryChoice(base('geo-landlocked', 'landlocked-' + c.code, [2, 2, 3, 4, 5][L - 1], SRC.wcHi, [[`landlocked:${c.code}`, 'yes'], ...wrong.map((w) => [`landlocked:${w.code}`, 'no'])]), c, wrong,
          'Which of these {countries} is landlocked (has no coast on the open sea)?',
          'इनमें से कौन सा {देश} चारों ओर से ज़मीन से घिरा है (खुले समुद्र से कोई तट नहीं)?'));
    }
    // Largest of four by area, and by population.
    for (const [tpl, key, min] of [['geo-area', 'area', 2000], ['geo-population', 'population', 300000]]) {
      if (!(c[key] > min) || !c.independent) continue;
      const wrong = pick(r, near.map((l) => l.filter((o) => o.independent && o[key] > c[key] * 0.15 && o[key] < c[key] * 0.8)), 3, (o) => clash(o.name, c.name), (o) => o.code);
      if (!wrong) continue;
      const runnerUp = Math.max(...wrong.map((w) => w[key])) / c[key];
      const tier = Math.min(4, Math.max(L, ...wrong.map((w) => w.level))) + (runnerUp >= 0.6 ? 1 : 0);
      const en = key === 'area' ? 'Which of these {countries} is the largest by area?' : 'Which of these {countries} has the most people?';
      const hi = key === 'area' ? 'क्षेत्रफल में इनमें से सबसे बड़ा {देश} कौन सा है?' : 'इनमें से किस {देश} की जनसंख्या सबसे अधिक है?';
      out.push(countryChoice(base(tpl, `${key}-${c.code}`, tier, key === 'area' ? SRC.wcHi : SRC.cldr, [[`${key}-largest:${[c.code, ...wrong.map((w) => w.code)].sort().join('-')}`, c.code]]), c, wrong, en, hi));
    }
  }
  return out.filter(Boolean);
}

// The unit of a currency's English name ("Japanese yen" → "yen").
function unitOf(name) {
  return name.split(' ').pop().toLowerCase();
}

function money(all) {
  all = all.filter(usable);
  const out = [];
  const units = Object.keys(H.currencyUnits).sort();
  const phoneUsers = {};
  for (const c of all) for (const p of c.phone) (phoneUsers[p] = phoneUsers[p] || []).push(c);
  for (const c of all) {
    const r = rng('money-' + c.code);
    const near = neighbourhoods(all, c);
    const L = c.level;
    const avoid = avoidFor(c);
    // Currency by its unit, so that no option names the country ("yen", not "Japanese yen").
    const curUnits = [...new Set(c.currencies.map((x) => C.currencyName.en(x)).filter(Boolean).map(unitOf))];
    if (curUnits.length === 1 && H.currencyUnits[curUnits[0]]) {
      const unit = curUnits[0];
      const nearUnits = near.map((l) => [...new Set(l.flatMap((o) => o.currencies.map((x) => C.currencyName.en(x)).filter(Boolean).map(unitOf)))].filter((u) => H.currencyUnits[u]));
      const wrong = pick(r, [...nearUnits, units], 3, (u) => u === unit || H.currencyUnits[u] === H.currencyUnits[unit]);
      const euro = unit === 'euro';
      if (wrong)
        out.push(make({
          ...base('geo-currency', 'cur-' + c.code, L - (euro ? 1 : 0), 'Unicode CLDR 48.2 (currencies in use); Hindi units: our own', [[`currency:${c.code}`, unit]], { avoid }),
          en: { que: `What is the currency of ${inText(c)} called?`, ans: capFirst(unit), wrong: wrong.map(capFirst) },
          hi: { que: `${c.nameHi} की मुद्रा का नाम क्या है?`, ans: H.currencyUnits[unit], wrong: wrong.map((u) => H.currencyUnits[u]) },
        }));
    }
    // An official language whose name is not the country's adjective.
    const named = (l) => C.languageName.en(l) && C.languageName.hi(l);
    const stem = (a, b) => a.slice(0, 4).toLowerCase() === b.slice(0, 4).toLowerCase();
    const langs = c.languages.filter(named).filter((l) => !stem(C.languageName.en(l), c.name) && !(c.demonym && stem(C.languageName.en(l), c.demonym)) && !stem(C.languageName.hi(l), c.nameHi));
    if (langs.length) {
      const lang = langs.sort()[0];
      const nearLangs = near.map((l) => [...new Set(l.flatMap((o) => o.languages))].filter(named));
      const wrong = pick(r, nearLangs, 3, (x) => c.anyStatusLanguages.includes(x) || x === lang || clash(C.languageName.en(x), C.languageName.en(lang)));
      if (wrong)
        out.push(make({
          ...base('geo-language', 'lang-' + c.code, L, 'Unicode CLDR 48.2 (official languages, names)', [[`official-language:${c.code}:${lang}`, 'yes'], ...wrong.map((w) => [`official-language:${c.code}:${w}`, 'no'])], { avoid }),
          en: { que: `Which of these is an official language of ${inText(c)}?`, ans: C.languageName.en(lang), wrong: wrong.map(C.languageName.en) },
          hi: { que: `इनमें से कौन सी भाषा ${c.nameHi} की एक आधिकारिक भाषा है?`, ans: C.languageName.hi(lang), wrong: wrong.map(C.languageName.hi) },
        }));
    }
    // Dialling code used by this country alone.
    if (c.phone.length === 1 && phoneUsers[c.phone[0]].length === 1 && c.independent) {
      const wc = pick(r, near, 3, (o) => !o.independent || clash(o.name, c.name), (o) => o.code);
      const tier = c.code === 'IN' ? 2 : L === 1 ? 3 : L === 2 ? 4 : 5;
      if (wc)
        out.push(countryChoice(base('geo-dialling', 'dial-' + c.code, tier, 'countries-list 3.4.1; Hindi names: Unicode CLDR 48.2', [[`dialling:${c.code}`, c.phone[0]]]), c, wc,
          `Which {country} has the international dialling code +${c.phone[0]}?`,
          `अंतरराष्ट्रीय डायलिंग कोड +${c.phone[0]} किस {देश} का है?`));
    }
    // Internet domain, only when its letters do not spell out the name in order.
    if (c.tld && c.independent) {
      const letters = c.tld.replace('.', '');
      const name = c.name.toLowerCase();
      let k = 0;
      for (const ch of name) if (ch === letters[k]) k++;
      if (k < letters.length) {
        const wc = pick(r, near, 3, (o) => !o.independent, (o) => o.code);
        if (wc)
          out.push(countryChoice(base('geo-domain', 'tld-' + c.code, L <= 2 ? 4 : 5, SRC.wcHi, [[`domain:${c.code}`, c.tld]]), c, wc,
            `Which {country} has the internet domain ${c.tld}?`,
            `इंटरनेट डोमेन ${c.tld} किस {देश} का है?`));
      }
    }
  }
  return out.filter(Boolean);
}

// Flag pictures. alike[code]: flags that look like it (never offered together);
// same[code]: the same picture (only the best-known place of such a group is asked).
function flags(all, flagCodes, alike, same) {
  all = all.filter(usable);
  const out = [];
  const byCode = Object.fromEntries(all.map((c) => [c.code.toLowerCase(), c]));
  const capitalsOf = all.filter((c) => c.capital && c.capitalHi && !SKIP_CAPITAL.has(c.code));
  for (const c of all) {
    const f = c.code.toLowerCase();
    if (!flagCodes.has(f)) continue;
    const twins = [...same[f]].map((x) => byCode[x]).filter(Boolean);
    if (twins.some((t) => t.level < c.level || (t.level === c.level && t.code < c.code))) continue;
    const r = rng('flag-' + c.code);
    const near = neighbourhoods(all, c);
    const pic = `/pictures/flags/${f}.png`;
    const L = c.level;
    const wrong = pick(r, near, 3, (o) => !flagCodes.has(o.code.toLowerCase()) || alike[f].has(o.code.toLowerCase()) || clash(o.name, c.name), (o) => o.code);
    if (wrong)
      out.push(countryChoice(base('geo-flag', 'flag-' + c.code, L, SRC.flag, [[`flag:${c.code}`, f]]), c, wrong, pic, pic, {
        en: { type: 'picture', que: pic, prompt: 'This is the flag of which {country}?' },
        hi: { type: 'picture', prompt: 'यह किस {देश} का झंडा है?' },
      }));
    if (!c.twoContinents && c.continent && c.continent !== 'AN' && c.continent === c.subregionContinent && c.independent) {
      const conts = r.shuffle(Object.keys(H.continents).filter((k) => k !== c.continent && k !== 'AN')).slice(0, 3);
      out.push(make({
        ...base('geo-flag-continent', 'flagcont-' + c.code, [1, 1, 2, 3, 4][L - 1], SRC.flag, [[`continent:${c.code}`, c.continent]]),
        en: { type: 'picture', que: pic, prompt: 'This flag belongs to a country on which continent?', ans: H.continents[c.continent][0], wrong: conts.map((k) => H.continents[k][0]) },
        hi: { type: 'picture', prompt: 'यह झंडा किस महाद्वीप के देश का है?', ans: H.continents[c.continent][1], wrong: conts.map((k) => H.continents[k][1]) },
      }));
    }
    if (capitalsOf.includes(c) && c.independent) {
      const wc = pick(r, near.map((l) => l.filter((o) => capitalsOf.includes(o))), 3, (o) => c.capitals.includes(o.capital) || clash(o.capital, c.capital), (o) => o.code);
      if (wc)
        out.push(make({
          ...base('geo-flag-capital', 'flagcap-' + c.code, [2, 3, 4, 5, 5][L - 1], SRC.flag, [[`capital:${c.code}`, c.capital]]),
          en: { type: 'picture', que: pic, prompt: 'What is the capital of the country with this flag?', ans: c.capital, wrong: wc.map((o) => o.capital) },
          hi: { type: 'picture', prompt: 'इस झंडे वाले देश की राजधानी कौन सी है?', ans: c.capitalHi, wrong: wc.map((o) => o.capitalHi) },
        }));
    }
  }
  return out.filter(Boolean);
}

module.exports = { world, money, flags, TEMPLATES, clash };
