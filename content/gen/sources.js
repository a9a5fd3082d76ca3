'use strict';
// The data sources of the content with their licences: for SOURCES.md, the credits panel
// (assets/credits.json, each entry with the full licence notice) and the notices file that
// ships with the client (assets/NOTICES.txt) and with the server's content (content/out/NOTICES.txt).
const fs = require('fs');
const path = require('path');

const NM = path.join(__dirname, '..', 'node_modules');

const SOURCES = [
  {
    name: 'world-countries', license: 'ODbL-1.0', url: 'https://github.com/mledoze/countries', licenseFile: 'world-countries/LICENSE',
    attribution: 'Country data from world-countries by Mohammed Le Doze, made available under the Open Database License (ODbL) 1.0. Kwelmora uses facts extracted from it; the database itself is not redistributed.',
    usedFor: 'country names, capitals, regions, land borders, landlocked status, area, adjectives, internet domains',
  },
  {
    name: 'countries-list', license: 'MIT', url: 'https://github.com/annexare/Countries', licenseFile: 'countries-list/LICENSE',
    attribution: 'countries-list by Annexare Studio, MIT licence.',
    usedFor: 'continents and international dialling codes',
  },
  {
    name: 'cldr-core', license: 'Unicode-3.0', url: 'https://github.com/unicode-org/cldr-json', licenseFile: 'cldr-core/LICENSE',
    attribution: 'Unicode CLDR data, Copyright © Unicode, Inc., under the Unicode License V3.',
    usedFor: 'populations, official languages and the currencies each country uses today',
  },
  {
    name: 'cldr-localenames-full', license: 'Unicode-3.0', url: 'https://github.com/unicode-org/cldr-json', licenseFile: 'cldr-localenames-full/LICENSE',
    attribution: 'Unicode CLDR data, Copyright © Unicode, Inc., under the Unicode License V3.',
    usedFor: 'Hindi and English names of countries and languages',
  },
  {
    name: 'cldr-numbers-full', license: 'Unicode-3.0', url: 'https://github.com/unicode-org/cldr-json', licenseFile: 'cldr-numbers-full/LICENSE',
    attribution: 'Unicode CLDR data, Copyright © Unicode, Inc., under the Unicode License V3.',
    usedFor: 'English names of currencies (their units)',
  },
  {
    name: 'cldr-dates-full', license: 'Unicode-3.0', url: 'https://github.com/unicode-org/cldr-json', licenseFile: 'cldr-dates-full/LICENSE',
    attribution: 'Unicode CLDR data, Copyright © Unicode, Inc., under the Unicode License V3.',
    usedFor: 'Hindi names of capital cities (time-zone city names)',
  },
  {
    name: 'cldr-annotations-full', license: 'Unicode-3.0', url: 'https://github.com/unicode-org/cldr-json', licenseFile: 'cldr-annotations-full/LICENSE',
    attribution: 'Unicode CLDR data, Copyright © Unicode, Inc., under the Unicode License V3.',
    usedFor: 'English and Hindi everyday words (emoji names)',
  },
  {
    name: 'chemical-elements', license: 'MIT', url: 'https://github.com/cheminfo/chemical-elements', licenseFile: 'chemical-elements/LICENSE',
    attribution: 'chemical-elements by cheminfo, MIT licence.',
    usedFor: 'names, symbols and atomic numbers of the chemical elements',
  },
  {
    name: 'flag-icons', license: 'MIT', url: 'https://github.com/lipis/flag-icons', licenseFile: 'flag-icons/LICENSE',
    attribution: 'Flag pictures from flag-icons by Panayiotis Lipiridis and contributors, MIT licence.',
    usedFor: 'flag pictures of the flag questions',
  },
  {
    name: '@iconify-json/noto', license: 'Apache-2.0', url: 'https://github.com/googlefonts/noto-emoji', noticeFile: path.join(__dirname, '..', 'licenses', 'Apache-2.0.txt'),
    attribution: 'Logo quiz pictures from Noto Emoji by Google Inc. and contributors, Apache License 2.0 (https://www.apache.org/licenses/LICENSE-2.0), in the Iconify packaging @iconify-json/noto. Changed by Kwelmora: each icon is placed on a card and rendered to PNG.',
    usedFor: 'the pictures of the logo quiz and its level icons',
  },
];

// Debian packages whose data the content or the client ships (scripts/deps/content.apt); their
// notices are kept in the repository.
const DEBIAN = [
  {
    // The legacy Hindi face, made from Noto by content/font/build_font.py (not by this generator).
    name: 'Noto Sans Devanagari, Noto Sans', version: '2.001 (Debian fonts-noto-core 20201225-1)', license: 'OFL-1.1', url: 'https://notofonts.github.io',
    notice: path.join(__dirname, '..', '..', 'assets', 'fonts', 'OFL.txt'),
    attribution: 'Kwelmora Akshar, the legacy-encoded Hindi face of the game, is a modified version of Noto Sans Devanagari and Noto Sans, copyright Google Inc. and Google LLC, under the SIL Open Font License 1.1 (assets/fonts/OFL.txt).',
    usedFor: 'the Hindi labels drawn in the legacy face',
  },
  {
    name: 'WordNet 3.0 (Debian wordnet-base)', version: '3.0', license: 'WordNet-3.0', url: 'https://wordnet.princeton.edu/',
    notice: path.join(__dirname, 'notices', 'wordnet-3.0.txt'),
    attribution: 'WordNet 3.0 Copyright 2006 by Princeton University. All rights reserved.',
    usedFor: 'English synonyms and opposites',
  },
];

const OWN = {
  name: 'Kwelmora content', version: '2', license: 'Kwelmora', url: '',
  attribution: 'Questions on numbers, time and the calendar, the fact tables, the hand-written questions, the Hindi wording and word lists, and every other picture and sound were made by the Kwelmora team; the fact tables and hand-written questions name the reference work each fact comes from.',
  usedFor: 'maths and logic questions, fact tables and hand-written questions, Hindi wording, rings, avatars, backgrounds, logo cards, sounds',
};

function readNotice(file) {
  return fs.readFileSync(file, 'utf8').replace(/\r\n/g, '\n').trim();
}

function credits() {
  const list = SOURCES.map((s) => ({
    name: s.name,
    version: require(path.join(NM, s.name, 'package.json')).version,
    license: s.license,
    url: s.url,
    attribution: s.attribution,
    usedFor: s.usedFor,
    notice: readNotice(s.noticeFile || path.join(NM, s.licenseFile)),
  }));
  for (const d of DEBIAN) list.push({ name: d.name, version: d.version, license: d.license, url: d.url, attribution: d.attribution, usedFor: d.usedFor, notice: readNotice(d.notice) });
  list.push({ ...OWN, notice: '' });
  return { credits: list };
}

// The notices file: every source's attribution and licence text.
function notices() {
  const out = ['Kwelmora content: sources and licences', '', 'The questions of Kwelmora use facts from the sources below. Each entry gives its attribution and its licence.', ''];
  for (const c of credits().credits.filter((x) => x.notice)) {
    out.push('='.repeat(72), `${c.name} ${c.version} (${c.license})`, c.url, '', c.attribution, '', c.notice, '');
  }
  return out.join('\n') + '\n';
}

module.exports = { credits, notices, SOURCES, DEBIAN };
