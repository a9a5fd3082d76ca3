'use strict';
// One table of countries and territories joined from the data packages:
// world-countries (names, capitals, regions, borders, landlocked status, area, demonyms,
// internet domains), countries-list (continents, dialling codes) and Unicode CLDR (Hindi
// names of countries, capitals, currencies and languages; populations, official languages
// and the currencies in use).
const path = require('path');
const H = require('./hindi');
const { normalise } = require('./hindi_spelling');

const NM = path.join(__dirname, '..', 'node_modules');
const req = (p) => require(path.join(NM, p));
const world = req('world-countries/countries.json');
const clist = req('countries-list').countries;
const hiTerritories = req('cldr-localenames-full/main/hi/territories.json').main.hi.localeDisplayNames.territories;
const hiLanguages = req('cldr-localenames-full/main/hi/languages.json').main.hi.localeDisplayNames.languages;
const enLanguages = req('cldr-localenames-full/main/en/languages.json').main.en.localeDisplayNames.languages;
const hiCurrencies = req('cldr-numbers-full/main/hi/currencies.json').main.hi.numbers.currencies;
const enCurrencies = req('cldr-numbers-full/main/en/currencies.json').main.en.numbers.currencies;
const territoryInfo = req('cldr-core/supplemental/territoryInfo.json').supplemental.territoryInfo;
const currencyData = req('cldr-core/supplemental/currencyData.json').supplemental.currencyData.region;
const enZones = req('cldr-dates-full/main/en/timeZoneNames.json').main.en.dates.timeZoneNames.zone;
const hiZones = req('cldr-dates-full/main/hi/timeZoneNames.json').main.hi.dates.timeZoneNames.zone;

// How well players know a country: 1 (everyone) .. 4 (few); territories are 5.
const LEVEL1 = 'IN US GB FR DE JP CN RU BR AU CA IT ES PK BD NP LK EG ZA'.split(' ');
const LEVEL2 = 'MX AE SA KR AR NZ TR ID TH SG CH NL GR PT IR IQ AF KE NG IE SE NO BT MV MM MY AT BE DK FI PL UA PH VN IL QA KP CU JM CL PE CO'.split(' ');
const LEVEL3 = 'KW OM JO SY LB VE MA DZ TN LY ET GH MN KZ UZ HU CZ RO IS HR RS PS YE SD TZ UG ZW ZM NA BW MU FJ BO EC PY UY PA CR HT DO BG SK SI LU MC VA MT CY KH LA BH TW HK'.split(' ');

// Capitals whose Hindi name CLDR does not give as a time-zone city. Our own spelling.
const CAPITALS_HI = {
  'New Delhi': 'नई दिल्ली', 'Washington, D.C.': 'वॉशिंगटन डी.सी.', Ottawa: 'ओटावा', Canberra: 'कैनबरा', Beijing: 'बीजिंग',
  Islamabad: 'इस्लामाबाद', Ankara: 'अंकारा', 'Brasília': 'ब्रासीलिया', Wellington: 'वेलिंगटन', Abuja: 'अबूजा',
  Pretoria: 'प्रिटोरिया', Bern: 'बर्न', 'Rome': 'रोम', 'Kyiv': 'कीव', Moscow: 'मॉस्को', Tokyo: 'टोक्यो', London: 'लंदन',
  Paris: 'पेरिस', Berlin: 'बर्लिन', Madrid: 'मैड्रिड', Lisbon: 'लिस्बन', Athens: 'एथेंस', 'Amsterdam': 'एम्स्टर्डम',
  Brussels: 'ब्रसेल्स', Vienna: 'वियना', Stockholm: 'स्टॉकहोम', Oslo: 'ओस्लो', Helsinki: 'हेलसिंकी', Copenhagen: 'कोपेनहेगन',
  Warsaw: 'वारसॉ', Prague: 'प्राग', Budapest: 'बुडापेस्ट', Bucharest: 'बुखारेस्ट', Sofia: 'सोफ़िया', Dublin: 'डबलिन',
  Reykjavik: 'रेक्याविक', Cairo: 'काहिरा', Nairobi: 'नैरोबी', Riyadh: 'रियाद', Tehran: 'तेहरान', Baghdad: 'बगदाद',
  Kabul: 'काबुल', Kathmandu: 'काठमांडू', Dhaka: 'ढाका', Thimphu: 'थिंपू', 'Malé': 'माले', Colombo: 'कोलंबो',
  "Sri Jayawardenepura Kotte": 'श्री जयवर्धनपुरा कोट्टे', Naypyidaw: 'नेप्यीदा', Bangkok: 'बैंकॉक', 'Kuala Lumpur': 'कुआलालंपुर',
  Jakarta: 'जकार्ता', Manila: 'मनीला', Hanoi: 'हनोई', Seoul: 'सियोल', Pyongyang: 'प्योंगयांग', Singapore: 'सिंगापुर',
  'Buenos Aires': 'ब्यूनस आयर्स', Santiago: 'सैंटियागो', Lima: 'लीमा', 'Bogotá': 'बोगोटा', Caracas: 'कराकस', Quito: 'क्विटो',
  'Mexico City': 'मेक्सिको सिटी', Havana: 'हवाना', Kingston: 'किंग्स्टन', Doha: 'दोहा', 'Abu Dhabi': 'अबू धाबी',
  Muscat: 'मस्कट', 'Kuwait City': 'कुवैत सिटी', Amman: 'अम्मान', Damascus: 'दमिश्क', Beirut: 'बेरूत', Jerusalem: 'यरूशलम',
  Tashkent: 'ताशकंद', Astana: 'अस्ताना', 'Ulan Bator': 'उलानबातर', Baku: 'बाकू', Tbilisi: 'त्बिलिसी', Yerevan: 'येरेवान',
  Addis: 'अदीस अबाबा', 'Addis Ababa': 'अदीस अबाबा', Accra: 'अक्रा', Dakar: 'डकार', Rabat: 'रबात', Algiers: 'अल्जीयर्स', Tunis: 'ट्यूनिस',
  Tripoli: 'त्रिपोली', Khartoum: 'ख़ार्तूम', Kampala: 'कंपाला', Kigali: 'किगाली', Dodoma: 'डोडोमा', Lusaka: 'लुसाका',
  Harare: 'हरारे', Windhoek: 'विंडहोक', Gaborone: 'गैबोरोन', Maputo: 'मापुटो', Antananarivo: 'अंतानानारिवो',
  'Port Louis': 'पोर्ट लुई', Suva: 'सुवा', Ljubljana: 'ल्युब्लियाना', Zagreb: 'ज़ाग्रेब', Belgrade: 'बेलग्रेड',
  Bratislava: 'ब्रातिस्लावा', Tallinn: 'तालिन', Riga: 'रीगा', Vilnius: 'विल्नियस', Minsk: 'मिंस्क', Chișinău: 'किशिनेव',
  Valletta: 'वैलेटा', Nicosia: 'निकोसिया', Luxembourg: 'लक्ज़मबर्ग', Monaco: 'मोनाको', 'Vatican City': 'वेटिकन सिटी',
  Montevideo: 'मोंटेवीडियो', 'Asunción': 'असुनसियोन', 'Sucre': 'सुक्रे', 'Panama City': 'पनामा सिटी', 'San José': 'सैन होज़े',
  'Port-au-Prince': 'पोर्ट-ओ-प्रिंस', 'Santo Domingo': 'सैंटो डोमिंगो', Hargeisa: 'हरगेसा', Mogadishu: 'मोगादिशु',
  'Phnom Penh': 'नोम पेन्ह', Vientiane: 'विएंतियान', 'Bandar Seri Begawan': 'बंदर सेरी बेगवान', Dili: 'डिली',
  'Port Moresby': 'पोर्ट मोरेस्बी', Taipei: 'ताइपे', 'City of Victoria': 'विक्टोरिया', Bishkek: 'बिश्केक',
  Dushanbe: 'दुशांबे', Ashgabat: 'अश्गाबात', 'Sana\'a': 'सना', Manama: 'मनामा', Tirana: 'तिराना', Skopje: 'स्कोप्ये',
  Podgorica: 'पॉडगोरिका', Sarajevo: 'साराजेवो', Pristina: 'प्रिस्टिना', Andorra: 'अंडोरा ला वेला', 'Andorra la Vella': 'अंडोरा ला वेला',
  'San Marino': 'सैन मैरिनो', Vaduz: 'वादुज़', Yamoussoukro: 'यामुसुक्रो', Lomé: 'लोमे', 'Porto-Novo': 'पोर्टो-नोवो',
  Niamey: 'नियामे', Bamako: 'बामाको', Ouagadougou: 'उआगादुगू', Conakry: 'कोनाक्री', Freetown: 'फ़्रीटाउन', Monrovia: 'मोनरोविया',
  Banjul: 'बंजुल', Bissau: 'बिसाऊ', Nouakchott: 'नुआकशॉट', "N'Djamena": 'इन्जामेना', Yaoundé: 'याउंडे', Bangui: 'बांगुई',
  Libreville: 'लिब्रेविल', Brazzaville: 'ब्राज़ाविल', Kinshasa: 'किंशासा', Luanda: 'लुआंडा', Lilongwe: 'लिलोंग्वे',
  Maseru: 'मसेरु', Mbabane: 'म्बाबाने', Gitega: 'गितेगा', Juba: 'जुबा', Asmara: 'अस्मारा', Djibouti: 'जिबूती',
  Moroni: 'मोरोनी', Praia: 'प्राइया', 'São Tomé': 'साओ तोमे', Malabo: 'मालाबो', Tegucigalpa: 'तेगुसिगाल्पा',
  Managua: 'मानागुआ', 'San Salvador': 'सैन सल्वाडोर', 'Guatemala City': 'ग्वाटेमाला सिटी', Belmopan: 'बेलमोपान',
  Nassau: 'नासाउ', Bridgetown: 'ब्रिजटाउन', 'Port of Spain': 'पोर्ट ऑफ़ स्पेन', Georgetown: 'जॉर्जटाउन', Paramaribo: 'पारामारिबो',
  Castries: 'कैस्ट्रीज़', Roseau: 'रोज़ो', "St. George's": 'सेंट जॉर्जेस', Kingstown: 'किंग्सटाउन', Basseterre: 'बासेतेर',
  "Saint John's": 'सेंट जॉन्स', Apia: 'आपिया', "Nuku'alofa": 'नुकुअलोफ़ा', 'Port Vila': 'पोर्ट विला', Honiara: 'होनियारा',
  'South Tarawa': 'दक्षिण तारावा', Majuro: 'माजुरो', Palikir: 'पालिकिर', Ngerulmud: 'न्गेरुलमुद', Funafuti: 'फ़ुनाफ़ुती',
  Yaren: 'यारेन', 'Victoria': 'विक्टोरिया',
};

const SUBREGION_CONTINENT = {
  'Southern Asia': 'AS', 'Eastern Asia': 'AS', 'South-Eastern Asia': 'AS', 'Central Asia': 'AS', 'Western Asia': 'AS',
  'Northern Europe': 'EU', 'Western Europe': 'EU', 'Southern Europe': 'EU', 'Eastern Europe': 'EU', 'Central Europe': 'EU', 'Southeast Europe': 'EU',
  'Northern Africa': 'AF', 'Western Africa': 'AF', 'Eastern Africa': 'AF', 'Middle Africa': 'AF', 'Southern Africa': 'AF',
  Caribbean: 'NA', 'Central America': 'NA', 'North America': 'NA', 'South America': 'SA',
  'Australia and New Zealand': 'OC', Melanesia: 'OC', Micronesia: 'OC', Polynesia: 'OC',
};

// Countries spread over two continents: continent questions about them are unclear.
const TWO_CONTINENTS = new Set('RU TR KZ AZ GE EG ID TL PA AM CY UM'.split(' '));

function hindiName(code) {
  if (H.countryOverrides[code]) return H.countryOverrides[code];
  const v = hiTerritories[code];
  return v && !/[()A-Za-z–-]/.test(v) ? normalise(v) : null;
}

// English exemplar city → Hindi, from CLDR's time-zone cities.
function zoneCities() {
  const out = {};
  const walk = (en, hi, key) => {
    if (!en || !hi) return;
    if (hi._type === 'zone' || hi.exemplarCity) {
      const enName = (en.exemplarCity || key.replace(/_/g, ' '));
      if (hi.exemplarCity) out[enName] = normalise(hi.exemplarCity);
      return;
    }
    for (const k of Object.keys(hi)) walk(en[k] || { _type: 'zone' }, hi[k], k);
  };
  for (const k of Object.keys(hiZones)) walk(enZones[k] || {}, hiZones[k], k);
  return out;
}

// The currencies a territory uses today (CLDR: legal tender with no end date).
function currentCurrencies(code) {
  const list = currencyData[code] || [];
  const out = [];
  for (const entry of list)
    for (const [cur, v] of Object.entries(entry)) if (!v._to && v._tender !== 'false' && !out.includes(cur)) out.push(cur);
  return out;
}

function officialLanguages(code) {
  const info = territoryInfo[code];
  if (!info || !info.languagePopulation) return { official: [], any: [] };
  const official = [], any = [];
  for (const [lang, v] of Object.entries(info.languagePopulation)) {
    const base = lang.split('_')[0];
    if (v._officialStatus) any.push(base);
    if (v._officialStatus === 'official' || v._officialStatus === 'de_facto_official') official.push(base);
  }
  return { official: [...new Set(official)], any: [...new Set(any)] };
}

function load() {
  const cities = zoneCities();
  const byCca3 = {};
  for (const c of world) byCca3[c.cca3] = c.cca2;
  const rows = [];
  for (const c of world) {
    if (c.region === 'Antarctic' || c.cca2 === 'UM') continue;
    const cl = clist[c.cca2] || {};
    const info = territoryInfo[c.cca2] || {};
    const capital = (c.capital || [])[0] || null;
    const langs = officialLanguages(c.cca2);
    rows.push({
      code: c.cca2,
      name: c.name.common,
      nameHi: hindiName(c.cca2),
      demonym: ((c.demonyms || {}).eng || {}).m || null,
      capital,
      capitals: c.capital || [],
      capitalHi: capital ? (CAPITALS_HI[capital] ? normalise(CAPITALS_HI[capital]) : cities[capital] || null) : null,
      region: c.region,
      subregion: c.subregion,
      continent: cl.continent || null,
      subregionContinent: SUBREGION_CONTINENT[c.subregion] || null,
      currencies: currentCurrencies(c.cca2),
      languages: langs.official,
      anyStatusLanguages: langs.any,
      area: c.area,
      population: Number(info._population || 0),
      borders: (c.borders || []).map((b) => byCca3[b]).filter(Boolean),
      landlocked: !!c.landlocked,
      phone: cl.phone || [],
      tld: (c.tld || [])[0] || null,
      independent: !!c.independent,
    });
  }
  rows.sort((a, b) => (a.code < b.code ? -1 : 1));
  for (const c of rows) {
    c.level = LEVEL1.includes(c.code) ? 1 : LEVEL2.includes(c.code) ? 2 : LEVEL3.includes(c.code) ? 3 : c.independent ? 4 : 5;
    c.twoContinents = TWO_CONTINENTS.has(c.code);
  }
  return rows;
}

const currencyName = {
  en: (code) => (enCurrencies[code] || {}).displayName || null,
  hi: (code) => ((hiCurrencies[code] || {}).displayName ? normalise(hiCurrencies[code].displayName) : null),
};
const languageName = {
  en: (code) => enLanguages[code] || null,
  hi: (code) => (hiLanguages[code] ? normalise(hiLanguages[code]) : null),
};

module.exports = { load, currencyName, languageName, SUBREGION_CONTINENT };
