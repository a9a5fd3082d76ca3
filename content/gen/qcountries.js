'use strict';
// Questions about countries: capitals, continents, neighbours, size, currencies,
// languages, dialling codes, internet domains and flags.
const H = require('./hindi');
const { rng } = require('./util');
const { make, pick } = require('./question');

function capFirst(s) {
  return s.charAt(0).toUpperCase() + s.slice(1);
}

// Nearby countries first (same subregion, then region), then the rest.
// A country is compared with countries; a territory with countries and territories.
function neighbourhoods(all, c) {
  if (c.independent) all = all.filter((o) => o.independent);
  return [
    all.filter((o) => o.subregion === c.subregion && o.code !== c.code),
    all.filter((o) => o.region === c.region && o.subregion !== c.subregion),
    all.filter((o) => o.region !== c.region),
  ];
}

// A country's English name inside a sentence: "the Netherlands", "the Cayman Islands".
const WITH_THE = /^(United |Republic |Central African|Dominican Republic|Czech Republic|DR Congo|Isle of|Vatican|Caribbean Netherlands)|(Islands|Bahamas|Maldives|Netherlands|Philippines|Gambia|Comoros|Seychelles|Emirates)$/;
const PLURAL = /(Islands|Bahamas|Maldives|Philippines|Comoros|Seychelles)$/;
const isAre = (c) => (PLURAL.test(c.name) ? 'are' : 'is');
function inText(c) {
  return WITH_THE.test(c.name) ? `the ${c.name}` : c.name;
}

// Country-answer question: en/hi templates get the country names of answer and wrong ones.
// In the templates, {country}, {countries} and {देश} name the kind of place: "country"
// when all four options are countries, "country or territory" when one is a territory.
function countryChoice(id, cat, score, answer, wrong, enQue, hiQue, extra = {}) {
  const territory = [answer, ...wrong].some((c) => !c.independent);
  const noun = (t) => t && t
    .replace('{countries}', territory ? 'countries or territories' : 'countries')
    .replace('{country}', territory ? 'country or territory' : 'country')
    .replace('{देश}', territory ? 'देश या क्षेत्र' : 'देश');
  enQue = noun(enQue);
  hiQue = noun(hiQue);
  for (const f of [extra.en, extra.hi]) if (f && f.prompt) f.prompt = noun(f.prompt);
  return make(
    id, cat, score,
    { que: enQue, ans: answer.name, wrong: wrong.map((w) => w.name), ...(extra.en || {}) },
    hiQue || extra.hi ? { que: hiQue, ans: answer.nameHi, wrong: wrong.map((w) => w.nameHi), ...(extra.hi || {}) } : null,
  );
}

function world(all) {
  const out = [];
  const capitalSet = new Set(all.flatMap((c) => c.capitals));
  for (const c of all) {
    const r = rng('world-' + c.code);
    const near = neighbourhoods(all, c);
    const ob = c.obscurity;
    // Capital of a country (English only: the sources have no Hindi city names).
    if (c.capitals.length) {
      const cap = c.capitals[0];
      const lc = c.name.toLowerCase(), lcap = cap.toLowerCase();
      if (!lcap.includes(lc) && !lc.includes(lcap)) {
        const wrong = pick(r, near.map((l) => l.flatMap((o) => o.capitals.slice(0, 1))), 3, (x) => c.capitals.includes(x));
        if (wrong) out.push(make('cap-' + c.code, 'world', 0.25 + 0.6 * ob, { que: `What is the capital of ${inText(c)}?`, ans: cap, wrong }, null));
        const wc = pick(r, near, 3, (o) => o.capitals.includes(cap), (o) => o.code);
        if (wc) out.push(make('capof-' + c.code, 'world', 0.3 + 0.6 * ob, { que: `${cap} is the capital of which ${[c, ...wc].some((o) => !o.independent) ? 'country or territory' : 'country'}?`, ans: c.name, wrong: wc.map((o) => o.name) }, null));
      }
    }
    // Continent.
    if (!c.twoContinents && c.continent && c.continent !== 'AN') {
      const conts = Object.keys(H.continents).filter((k) => k !== c.continent);
      const wrong = r.shuffle(conts).slice(0, 3);
      out.push(make('cont-' + c.code, 'world', 0.02 + 0.5 * ob,
        { que: `On which continent ${isAre(c)} ${inText(c)}?`, ans: H.continents[c.continent][0], wrong: wrong.map((k) => H.continents[k][0]) },
        { que: `${c.nameHi} किस महाद्वीप में है?`, ans: H.continents[c.continent][1], wrong: wrong.map((k) => H.continents[k][1]) }));
    }
    // Part of the world.
    if (H.subregions[c.subregion]) {
      const subs = Object.keys(H.subregions).filter((s) => s !== c.subregion);
      const sameRegion = subs.filter((s) => all.some((o) => o.subregion === s && o.region === c.region));
      const wrong = pick(r, [sameRegion, subs], 3);
      if (wrong)
        out.push(make('sub-' + c.code, 'world', 0.4 + 0.5 * ob,
          { que: `In which part of the world ${isAre(c)} ${inText(c)}?`, ans: c.subregion, wrong },
          { que: `${c.nameHi} दुनिया के किस हिस्से में है?`, ans: H.subregions[c.subregion], wrong: wrong.map((s) => H.subregions[s]) }));
    }
    // A neighbour: the best-known country that borders it.
    if (c.borders.length) {
      const nb = all.filter((o) => c.borders.includes(o.code)).sort((a, b) => a.obscurity - b.obscurity)[0];
      if (nb) {
        const wrong = pick(r, near, 3, (o) => c.borders.includes(o.code), (o) => o.code);
        if (wrong)
          out.push(countryChoice('border-' + c.code, 'world', 0.35 + 0.4 * ob + 0.2 * nb.obscurity, nb, wrong,
            `Which of these {countries} shares a land border with ${inText(c)}?`,
            `इनमें से किस {देश} की सीमा ${c.nameHi} से लगती है?`));
      }
    }
    // Landlocked.
    if (c.landlocked) {
      const wrong = pick(r, near, 3, (o) => o.landlocked, (o) => o.code);
      if (wrong)
        out.push(countryChoice('landlocked-' + c.code, 'world', 0.4 + 0.5 * ob, c, wrong,
          'Which of these {countries} has no coastline?',
          'इनमें से किस {देश} की कोई तटरेखा नहीं है?'));
    }
    // Largest of four by area.
    if (c.area > 2000) {
      const smaller = (o) => !(o.area < c.area * 0.7);
      const wrong = pick(r, near.map((l) => l.filter((o) => o.area > c.area * 0.1)), 3, smaller, (o) => o.code);
      if (wrong)
        out.push(countryChoice('area-' + c.code, 'world', 0.45 + 0.35 * ob + 0.2 * Math.max(...wrong.map((w) => w.area / c.area)), c, wrong,
          'Which of these {countries} is the largest by area?',
          'क्षेत्रफल में इनमें से सबसे बड़ा {देश} कौन सा है?'));
    }
  }
  void capitalSet;
  return out.filter(Boolean);
}

function unitOf(currencyName) {
  return currencyName.split(' ').pop().toLowerCase();
}

function money(all) {
  const out = [];
  const currencyNames = [...new Set(all.flatMap((c) => c.currencies.map((x) => capFirst(x.name))))].sort();
  const units = Object.keys(H.currencyUnits).sort();
  const codeUsers = {};
  for (const c of all) for (const x of c.currencies) (codeUsers[x.code] = codeUsers[x.code] || []).push(c);
  const phoneUsers = {};
  for (const c of all) for (const p of c.phone) (phoneUsers[p] = phoneUsers[p] || []).push(c);
  const langCount = {};
  for (const c of all) for (const l of c.languages) langCount[l] = (langCount[l] || 0) + 1;
  for (const c of all) {
    const r = rng('money-' + c.code);
    const near = neighbourhoods(all, c);
    const ob = c.obscurity;
    // Currency by name.
    if (c.currencies.length) {
      const cur = c.currencies[0];
      const own = new Set(c.currencies.map((x) => capFirst(x.name)));
      const nearNames = near.map((l) => l.flatMap((o) => o.currencies.map((x) => capFirst(x.name))));
      const wrong = pick(r, [...nearNames, currencyNames], 3, (x) => own.has(x));
      const ownUnits = new Set(c.currencies.map((x) => unitOf(x.name)));
      const unit = unitOf(cur.name);
      const wrongUnits = H.currencyUnits[unit] ? pick(r, [units], 3, (u) => ownUnits.has(u) || H.currencyUnits[u] === H.currencyUnits[unit]) : null;
      if (wrong)
        out.push(make('cur-' + c.code, 'money', 0.2 + 0.6 * ob,
          { que: `What is the currency of ${inText(c)}?`, ans: capFirst(cur.name), wrong },
          wrongUnits ? { que: `${c.nameHi} की मुद्रा का नाम क्या है?`, ans: H.currencyUnits[unit], wrong: wrongUnits.map((u) => H.currencyUnits[u]) } : null));
      // Currency code of a currency that one country alone uses.
      if (codeUsers[cur.code].length === 1) {
        const wc = pick(r, near, 3, () => false, (o) => o.code);
        if (wc)
          out.push(countryChoice('curcode-' + cur.code, 'money', 0.5 + 0.4 * ob, c, wc,
            `Which {country} uses the currency with the code ${cur.code}?`,
            `मुद्रा कोड ${cur.code} वाली मुद्रा किस {देश} में चलती है?`));
      }
    }
    // An official language: the rarest one we can name in both languages.
    const langs = c.languages.filter((l) => H.languages[l]).sort((a, b) => langCount[a] - langCount[b] || (a < b ? -1 : 1));
    if (langs.length) {
      const lang = langs[0];
      const nearLangs = near.map((l) => l.flatMap((o) => o.languages).filter((x) => H.languages[x]));
      const wrong = pick(r, [...nearLangs, Object.keys(H.languages)], 3, (x) => c.languages.includes(x));
      if (wrong)
        out.push(make('lang-' + c.code, 'money', 0.2 + 0.5 * ob + 0.1 * Math.min(1, langCount[lang] / 20),
          { que: `Which of these is an official language of ${inText(c)}?`, ans: lang, wrong },
          { que: `इनमें से कौन सी भाषा ${c.nameHi} की एक आधिकारिक भाषा है?`, ans: H.languages[lang], wrong: wrong.map((x) => H.languages[x]) }));
    }
    // Dialling code used by this country alone.
    if (c.phone.length === 1 && phoneUsers[c.phone[0]].length === 1) {
      const wc = pick(r, near, 3, () => false, (o) => o.code);
      if (wc)
        out.push(countryChoice('dial-' + c.code, 'money', 0.55 + 0.4 * ob, c, wc,
          `Which {country} has the international dialling code +${c.phone[0]}?`,
          `अंतरराष्ट्रीय डायलिंग कोड +${c.phone[0]} किस {देश} का है?`));
    }
    // Internet domain.
    if (c.tld) {
      const wc = pick(r, near, 3, () => false, (o) => o.code);
      if (wc)
        out.push(countryChoice('tld-' + c.code, 'money', 0.45 + 0.45 * ob, c, wc,
          `Which {country} has the internet domain ${c.tld}?`,
          `इंटरनेट डोमेन ${c.tld} किस {देश} का है?`));
    }
  }
  return out.filter(Boolean);
}

// Flag pictures: the flag is the question, the country its answer.
// alike[code]: flags that look like it (never offered together); same[code]: flags that
// are the same picture (only the best-known place of such a group gets a question).
function flags(all, flagCodes, alike, same) {
  const out = [];
  const byCode = Object.fromEntries(all.map((c) => [c.code.toLowerCase(), c]));
  for (const c of all) {
    const f = c.code.toLowerCase();
    if (!flagCodes.has(f)) continue;
    const twins = [...same[f]].map((x) => byCode[x]);
    if (twins.some((t) => t.obscurity < c.obscurity || (t.obscurity === c.obscurity && t.code < c.code))) continue;
    const r = rng('flag-' + c.code);
    const wrong = pick(r, neighbourhoods(all, c), 3, (o) => !flagCodes.has(o.code.toLowerCase()) || alike[f].has(o.code.toLowerCase()), (o) => o.code);
    if (!wrong) continue;
    const pic = `/pictures/flags/${f}.png`;
    out.push(countryChoice('flag-' + c.code, 'flags', 0.05 + 0.9 * c.obscurity, c, wrong, pic, pic, {
      en: { type: 'picture', prompt: 'This is the flag of which {country}?' },
      hi: { type: 'picture', prompt: 'यह किस {देश} का झंडा है?' },
    }));
  }
  return out.filter(Boolean);
}

module.exports = { world, money, flags };
