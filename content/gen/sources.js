'use strict';
// The data sources of the content, with their licences, for SOURCES.md and the credits panel.
const path = require('path');

const NM = path.join(__dirname, '..', 'node_modules');

const SOURCES = [
  {
    name: 'world-countries', license: 'ODbL-1.0', url: 'https://github.com/mledoze/countries',
    attribution: 'Country data from world-countries by Mohammed Le Doze, made available under the Open Database License (ODbL) 1.0.',
    usedFor: 'country names, capitals, regions, currencies, official languages, area, land borders, internet domains',
  },
  {
    name: 'countries-list', license: 'MIT', url: 'https://github.com/annexare/Countries',
    attribution: 'countries-list by Annexare Studio, MIT licence.',
    usedFor: 'continents and international dialling codes',
  },
  {
    name: 'i18n-iso-countries', license: 'MIT', url: 'https://github.com/michaelwittig/node-i18n-iso-countries',
    attribution: 'i18n-iso-countries by Michael Wittig and contributors, MIT licence.',
    usedFor: 'Hindi country names',
  },
  {
    name: 'flag-icons', license: 'MIT', url: 'https://github.com/lipis/flag-icons',
    attribution: 'Flag pictures from flag-icons by Panayiotis Lipiridis and contributors, MIT licence.',
    usedFor: 'flag pictures of the flag questions',
  },
  {
    name: '@iconify-json/noto', license: 'Apache-2.0', url: 'https://github.com/googlefonts/noto-emoji',
    attribution: 'Logo quiz pictures from Noto Emoji by Google Inc. and contributors, Apache License 2.0 (https://www.apache.org/licenses/LICENSE-2.0), in the Iconify packaging @iconify-json/noto. Changed by Kwelmora: each icon is placed on a card and rendered to PNG.',
    usedFor: 'the pictures of the logo quiz and its level icons',
  },
];

function credits() {
  const list = SOURCES.map((s) => ({
    name: s.name,
    version: require(path.join(NM, s.name, 'package.json')).version,
    license: s.license,
    url: s.url,
    attribution: s.attribution,
    usedFor: s.usedFor,
  }));
  // The legacy Hindi face, made from Noto by content/font/build_font.py (not by this generator).
  list.push({
    name: 'Noto Sans Devanagari, Noto Sans', version: '2.001 (Debian fonts-noto-core 20201225-1)',
    license: 'OFL-1.1', url: 'https://notofonts.github.io',
    attribution: 'Kwelmora Akshar, the legacy-encoded Hindi face of the game, is a modified version of Noto Sans Devanagari and Noto Sans, copyright Google Inc. and Google LLC, under the SIL Open Font License 1.1 (assets/fonts/OFL.txt).',
    usedFor: 'the Hindi labels drawn in the legacy face',
  });
  list.push({
    name: 'Kwelmora content generator', version: '1', license: 'Kwelmora', url: '',
    attribution: 'Questions on numbers, measures, time and the calendar, the Hindi question wording, and every other picture and sound were made by the Kwelmora team.',
    usedFor: 'maths, measures and calendar questions, question templates, rings, avatars, backgrounds, sounds',
  });
  return { credits: list };
}

module.exports = { credits, SOURCES };
