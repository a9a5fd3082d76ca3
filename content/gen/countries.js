'use strict';
// One table of countries and territories joined from the npm data packages:
// world-countries (names, capitals, regions, currencies, languages, area, borders, domains),
// countries-list (continent, dialling codes) and i18n-iso-countries (Hindi names).
const path = require('path');
const H = require('./hindi');

const NM = path.join(__dirname, '..', 'node_modules');
const world = require(path.join(NM, 'world-countries', 'countries.json'));
const clist = require(path.join(NM, 'countries-list')).countries;
const hiNames = require(path.join(NM, 'i18n-iso-countries', 'langs', 'hi.json')).countries;

// Countries most players know well; the rest are ordered by area.
const FAMOUS = new Set('IN US GB FR DE JP CN RU BR AU CA IT ES MX EG ZA PK BD NP LK AE SA KR AR NZ TR ID TH SG CH NL GR PT IR IQ AF KE NG IE SE NO'.split(' '));
const KNOWN = new Set('BE AT DK FI PL UA MY PH VN MM BT MV IL QA KW OM JO SY LB CU JM CL PE CO VE MA DZ TN LY ET GH KP MN KZ UZ HU CZ RO IS HR RS PS YE SD TZ UG ZW ZM NA BW MU FJ BO EC PY UY PA CR HT DO BG SK SI LU MC VA MT CY KH LA BH'.split(' '));
// Countries spread over two continents: continent questions about them are unclear.
const TWO_CONTINENTS = new Set('RU TR KZ AZ GE EG ID TL PA AM CY UM'.split(' '));

function hindiName(code) {
  if (H.countryOverrides[code]) return H.countryOverrides[code];
  let v = hiNames[code];
  if (Array.isArray(v)) v = v[0];
  if (v) v = v.replace(/_/g, ' ');
  return v && !/[()A-Za-z]/.test(v) ? v : null;
}

function load() {
  const byCca3 = {};
  for (const c of world) byCca3[c.cca3] = c.cca2;
  const rows = [];
  for (const c of world) {
    if (c.region === 'Antarctic' || c.cca2 === 'UM') continue;
    const cl = clist[c.cca2] || {};
    rows.push({
      code: c.cca2,
      name: c.name.common,
      nameHi: hindiName(c.cca2),
      capitals: c.capital || [],
      region: c.region,
      subregion: c.subregion,
      continent: cl.continent || null,
      currencies: Object.entries(c.currencies || {}).map(([code, v]) => ({ code, name: v.name })),
      languages: Object.values(c.languages || {}),
      area: c.area,
      borders: (c.borders || []).map((b) => byCca3[b]).filter(Boolean),
      landlocked: !!c.landlocked,
      phone: cl.phone || [],
      tld: (c.tld || [])[0] || null,
      independent: !!c.independent,
    });
  }
  rows.sort((a, b) => (a.code < b.code ? -1 : 1));
  // Obscurity 0 (everyone knows it) .. 1 (few do).
  const byArea = rows.slice().sort((a, b) => b.area - a.area || (a.code < b.code ? -1 : 1));
  byArea.forEach((c, i) => {
    const rank = i / byArea.length;
    if (FAMOUS.has(c.code)) c.obscurity = 0.1 * rank;
    else if (KNOWN.has(c.code)) c.obscurity = 0.3 + 0.1 * rank;
    else if (c.independent) c.obscurity = 0.5 + 0.3 * rank;
    else c.obscurity = 0.85 + 0.15 * rank;
  });
  for (const c of rows) c.twoContinents = TWO_CONTINENTS.has(c.code);
  return rows;
}

module.exports = { load };
