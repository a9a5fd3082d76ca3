'use strict';
// Hindi words for our own question templates. Country, capital, currency and language names
// come from Unicode CLDR (content/gen/countries.js); these are the few words our templates need.

const continents = {
  AF: ['Africa', 'अफ़्रीका'],
  AN: ['Antarctica', 'अंटार्कटिका'],
  AS: ['Asia', 'एशिया'],
  EU: ['Europe', 'यूरोप'],
  NA: ['North America', 'उत्तरी अमेरिका'],
  OC: ['Oceania', 'ओशिआनिया'],
  SA: ['South America', 'दक्षिण अमेरिका'],
};

const subregions = {
  'Southern Asia': 'दक्षिण एशिया',
  'Eastern Asia': 'पूर्वी एशिया',
  'South-Eastern Asia': 'दक्षिण-पूर्व एशिया',
  'Central Asia': 'मध्य एशिया',
  'Western Asia': 'पश्चिम एशिया',
  'Northern Europe': 'उत्तरी यूरोप',
  'Western Europe': 'पश्चिमी यूरोप',
  'Southern Europe': 'दक्षिणी यूरोप',
  'Eastern Europe': 'पूर्वी यूरोप',
  'Central Europe': 'मध्य यूरोप',
  'Southeast Europe': 'दक्षिण-पूर्वी यूरोप',
  'Northern Africa': 'उत्तरी अफ़्रीका',
  'Western Africa': 'पश्चिमी अफ़्रीका',
  'Eastern Africa': 'पूर्वी अफ़्रीका',
  'Middle Africa': 'मध्य अफ़्रीका',
  'Southern Africa': 'दक्षिणी अफ़्रीका',
  'Caribbean': 'कैरिबियन',
  'Central America': 'मध्य अमेरिका',
  'North America': 'उत्तरी अमेरिका',
  'South America': 'दक्षिण अमेरिका',
  'Australia and New Zealand': 'ऑस्ट्रेलिया और न्यूज़ीलैंड',
  'Melanesia': 'मेलानेशिया',
  'Micronesia': 'माइक्रोनेशिया',
  'Polynesia': 'पोलिनेशिया',
};

// The last word of a currency's English name, to its Hindi name.
const currencyUnits = {
  dollar: 'डॉलर', euro: 'यूरो', franc: 'फ़्रैंक', pound: 'पाउंड', dinar: 'दीनार', peso: 'पेसो',
  rupee: 'रुपया', krone: 'क्रोन', rand: 'रैंड', shilling: 'शिलिंग', dirham: 'दिरहम', rial: 'रियाल',
  riyal: 'रियाल', manat: 'मनात', ruble: 'रूबल', pula: 'पुला', yuan: 'युआन', guilder: 'गिल्डर',
  ouguiya: 'ओगिया', 'króna': 'क्रोना', krona: 'क्रोना', shekel: 'शेकेल', yen: 'येन', won: 'वॉन',
  leu: 'ल्यू', kwacha: 'क्वाचा', florin: 'फ़्लोरिन', afghani: 'अफ़ग़ानी', kwanza: 'क्वांज़ा', lek: 'लेक',
  dram: 'ड्राम', taka: 'टका', lev: 'लेव', real: 'रियल', ngultrum: 'न्गुलत्रुम', escudo: 'एस्कुडो',
  'colón': 'कोलोन', koruna: 'कोरुना', nakfa: 'नाक्फ़ा', birr: 'बिर', lari: 'लारी', cedi: 'सेडी',
  dalasi: 'दलासी', quetzal: 'केत्ज़ाल', lempira: 'लेम्पिरा', gourde: 'गूर्द', forint: 'फ़ोरिंट',
  rupiah: 'रुपिया', tenge: 'टेंगे', som: 'सोम', riel: 'रियेल', kip: 'किप', loti: 'लोटी',
  pataca: 'पटाका', ariary: 'अरियारी', denar: 'देनार', kyat: 'क्यात', 'tögrög': 'तुगरिक',
  metical: 'मेटिकल', ringgit: 'रिंगित', naira: 'नाइरा', 'córdoba': 'कोर्डोबा', balboa: 'बाल्बोआ',
  sol: 'सोल', kina: 'कीना', 'złoty': 'ज़्लॉटी', 'guaraní': 'गुआरानी', leone: 'लियोन', dobra: 'डोब्रा',
  lilangeni: 'लिलांगेनी', baht: 'बाट', somoni: 'सोमोनी', lira: 'लीरा', hryvnia: 'ह्रिव्निया',
  'đồng': 'डोंग', vatu: 'वातु', boliviano: 'बोलिवियानो',
};

// Official languages (English names as the source writes them) to Hindi.
const languages = {
  English: 'अंग्रेज़ी', French: 'फ़्रेंच', Arabic: 'अरबी', Spanish: 'स्पेनिश', Portuguese: 'पुर्तगाली',
  Russian: 'रूसी', Dutch: 'डच', German: 'जर्मन', Chinese: 'चीनी', Italian: 'इतालवी', Swahili: 'स्वाहिली',
  Swedish: 'स्वीडिश', Malay: 'मलय', Tamil: 'तमिल', Serbian: 'सर्बियाई', Albanian: 'अल्बानियाई',
  Croatian: 'क्रोएशियाई', Norwegian: 'नॉर्वेजियाई', Greek: 'यूनानी', Turkish: 'तुर्की', Slovak: 'स्लोवाक',
  Danish: 'डेनिश', Korean: 'कोरियाई', Afrikaans: 'अफ़्रीकांस', Pashto: 'पश्तो', Catalan: 'कातालान',
  Armenian: 'आर्मेनियाई', Azerbaijani: 'अज़रबैजानी', Bengali: 'बांग्ला', Bulgarian: 'बुल्गारियाई',
  Bosnian: 'बोस्नियाई', Belarusian: 'बेलारूसी', Dzongkha: 'ज़ोंगखा', Czech: 'चेक', Estonian: 'एस्टोनियाई',
  Amharic: 'अम्हारिक', Finnish: 'फ़िनिश', Georgian: 'जॉर्जियाई', Hungarian: 'हंगेरियाई',
  Indonesian: 'इंडोनेशियाई', Hindi: 'हिंदी', Irish: 'आयरिश', 'Persian (Farsi)': 'फ़ारसी',
  Icelandic: 'आइसलैंडिक', Hebrew: 'हिब्रू', Japanese: 'जापानी', Kazakh: 'कज़ाख़', Kyrgyz: 'किर्गिज़',
  Khmer: 'ख्मेर', Lao: 'लाओ', Sinhala: 'सिंहली', Lithuanian: 'लिथुआनियाई', Latvian: 'लातवियाई',
  Malagasy: 'मालागासी', Macedonian: 'मैसेडोनियाई', Maltese: 'माल्टीज़', Burmese: 'बर्मी',
  Mongolian: 'मंगोलियाई', Nepali: 'नेपाली', Urdu: 'उर्दू', Filipino: 'फ़िलिपीनो', Polish: 'पोलिश',
  Romanian: 'रोमानियाई', Somali: 'सोमाली', Slovene: 'स्लोवेनियाई', Thai: 'थाई', Tajik: 'ताजिक',
  Ukrainian: 'यूक्रेनी', Uzbek: 'उज़्बेक', Vietnamese: 'वियतनामी', Turkmen: 'तुर्कमेन', Latin: 'लैटिन',
  Tigrinya: 'तिग्रिन्या', Kinyarwanda: 'किन्यारवांडा', Samoan: 'सामोअन', Tongan: 'टोंगन', Fijian: 'फ़िजियन',
  Luxembourgish: 'लक्ज़मबर्गिश', Quechua: 'क्वेचुआ', Zulu: 'ज़ुलु', Xhosa: 'खोसा', Shona: 'शोना',
};

const months = [
  ['January', 'जनवरी', 31], ['February', 'फ़रवरी', 28], ['March', 'मार्च', 31], ['April', 'अप्रैल', 30],
  ['May', 'मई', 31], ['June', 'जून', 30], ['July', 'जुलाई', 31], ['August', 'अगस्त', 31],
  ['September', 'सितंबर', 30], ['October', 'अक्टूबर', 31], ['November', 'नवंबर', 30], ['December', 'दिसंबर', 31],
];

const weekdays = [
  ['Monday', 'सोमवार'], ['Tuesday', 'मंगलवार'], ['Wednesday', 'बुधवार'], ['Thursday', 'गुरुवार'],
  ['Friday', 'शुक्रवार'], ['Saturday', 'शनिवार'], ['Sunday', 'रविवार'],
];

// [English singular, English plural, Hindi, Hindi form after a number above one (when it differs)]
const units = {
  km: ['kilometre', 'kilometres', 'किलोमीटर'], m: ['metre', 'metres', 'मीटर'],
  cm: ['centimetre', 'centimetres', 'सेंटीमीटर'], mm: ['millimetre', 'millimetres', 'मिलीमीटर'],
  kg: ['kilogram', 'kilograms', 'किलोग्राम'], g: ['gram', 'grams', 'ग्राम'], t: ['tonne', 'tonnes', 'टन'],
  l: ['litre', 'litres', 'लीटर'], ml: ['millilitre', 'millilitres', 'मिलीलीटर'],
  h: ['hour', 'hours', 'घंटे'], min: ['minute', 'minutes', 'मिनट'], s: ['second', 'seconds', 'सेकंड'],
  day: ['day', 'days', 'दिन'], week: ['week', 'weeks', 'सप्ताह'], year: ['year', 'years', 'वर्ष'],
  month: ['month', 'months', 'महीने'], decade: ['decade', 'decades', 'दशक'], century: ['century', 'centuries', 'शताब्दी', 'शताब्दियों'],
};

// Polygons by number of sides: [English, Hindi]
const polygons = {
  3: ['triangle', 'त्रिभुज'], 4: ['quadrilateral', 'चतुर्भुज'], 5: ['pentagon', 'पंचभुज'],
  6: ['hexagon', 'षट्भुज'], 7: ['heptagon', 'सप्तभुज'], 8: ['octagon', 'अष्टभुज'],
  9: ['nonagon', 'नवभुज'], 10: ['decagon', 'दशभुज'],
};

// Country names where CLDR's Hindi form carries extra text, an older name or a dash.
const countryOverrides = {
  CD: 'कांगो लोकतांत्रिक गणराज्य', CG: 'कांगो गणराज्य', PS: 'फ़िलिस्तीन', MM: 'म्यांमार', CZ: 'चेक गणराज्य',
  SZ: 'एस्वातिनी', CI: 'आइवरी कोस्ट', HK: 'हांगकांग', MO: 'मकाऊ', TL: 'पूर्वी तिमोर', GW: 'गिनी-बिसाऊ',
};

module.exports = { continents, subregions, currencyUnits, languages, months, weekdays, units, polygons, countryOverrides };
