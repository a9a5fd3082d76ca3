'use strict';
// Shows that the gates catch the faults they are there for, on small faulty records.
const assert = require('assert');
const { checkQuestions, checkLadder, checkLogoLevels, checkGiveaways, checkReverse, checkContradictions, checkSpelling, checkShares, checkRecordModel } = require('./gates');
const written = require('../gen/written');
const { textReason } = require('../gen/glyphtext');
const png = require('../gen/png');

const good = { type: 'text', que: 'What is the capital of Peru?', options1: 'Lima', options2: 'Quito', options3: 'La Paz', options4: 'Bogotá', ans: 'Lima' };
const goodHi = { type: 'text', que: 'पेरू किस महाद्वीप में है?', options1: 'दक्षिण अमेरिका', options2: 'एशिया', options3: 'यूरोप', options4: 'अफ़्रीका', ans: 'दक्षिण अमेरिका' };
const pictures = new Set(['/pictures/flags/pe.png']);

const cases = [
  ['a good English record', 'english', good, null],
  ['a good Hindi record', 'hindi', goodHi, null],
  ['two equal options', 'english', { ...good, options3: 'Quito' }, /distinct/],
  ['an empty option', 'english', { ...good, options4: ' ' }, /missing or empty/],
  ['no option equals the answer', 'english', { ...good, ans: 'Cusco' }, /0 options equal/],
  ['the answer in the question', 'english', { ...good, que: 'Is Lima the capital of Peru?' }, /appears in the question/],
  ['a number inside a longer number is no giveaway', 'english', { ...good, que: 'What is 14 − 10?', options1: '4', options2: '5', options3: '6', options4: '3', ans: '4' }, null],
  ['a replacement character', 'english', { ...good, options2: 'Qu\uFFFDto' }, /replacement character/],
  ['a picture that is not served', 'english', { ...good, type: 'picture', que: '/pictures/flags/xx.png', prompt: 'Which flag?' }, /not served/],
  ['a picture question without a prompt', 'english', { ...good, type: 'picture', que: '/pictures/flags/pe.png' }, /without a prompt/],
  ['a Hindi question in Latin letters', 'hindi', { ...goodHi, que: 'Which continent is Peru in?' }, /without Devanagari/],
  ['a Hindi option in Latin letters', 'hindi', { ...goodHi, options2: 'Asia' }, /Latin letters/],
];

let passed = 0, failed = 0;
for (const [name, lang, rec, expect] of cases) {
  const errors = checkQuestions([rec], { lang, pictures, name });
  try {
    if (expect) assert.ok(errors.some((e) => expect.test(e)), `expected ${expect}, got ${JSON.stringify(errors)}`);
    else assert.deepStrictEqual(errors, []);
    passed++;
  } catch (e) {
    failed++;
    console.log(`FAIL ${name}: ${e.message}`);
  }
}

// Answer positions: four answers all on A are caught; one on each letter pass.
const onA = [0, 1, 2, 3].map((i) => ({ ...good, que: `What is the capital of Peru? (${i})` }));
const spread = onA.map((q, i) => {
  const opts = ['Quito', 'La Paz', 'Bogotá'];
  opts.splice(i, 0, 'Lima');
  return { ...q, options1: opts[0], options2: opts[1], options3: opts[2], options4: opts[3] };
});
const ladder = { coinlist: [20, 30, 40, 60, 90, 130, 190, 270, 390, 570, 820, 1200, 1700, 2500], diamondlist: [0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 1], explist: [5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 65, 70], coinswin: 2500, diamondswin: 3, entryfees: 100 };
const more = [
  ['answers all on A', () => checkQuestions(onA, { lang: 'english', pictures, name: 'a' }).some((e) => /spread evenly/.test(e))],
  ['answers on each letter', () => checkQuestions(spread, { lang: 'english', pictures, name: 's' }).length === 0],
  ['a good ladder', () => checkLadder(ladder, 'l').length === 0],
  ['a ladder that falls', () => checkLadder({ ...ladder, coinlist: ladder.coinlist.map((v, i) => (i === 5 ? 10 : v)) }, 'l').some((e) => /does not rise/.test(e))],
  ['a diamond on the wrong step', () => checkLadder({ ...ladder, diamondlist: [0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1] }, 'l').some((e) => /diamonds/.test(e))],
  ['a ladder of 13 steps', () => checkLadder({ ...ladder, explist: ladder.explist.slice(1) }, 'l').some((e) => /14 integers/.test(e))],
  ['a top prize that is not the last step', () => checkLadder({ ...ladder, coinswin: 3000 }, 'l').some((e) => /coinswin/.test(e))],
];
// Logo levels: one good level of ten pictures, then one fault at a time.
function picture(size, drawn) {
  const px = new Uint8Array(size * size * 4);
  for (let y = 0; y < size; y++)
    for (let x = 0; x < size; x++) {
      const i = (y * size + x) * 4;
      const mark = drawn && Math.abs(x - size / 2) < size / 5 && Math.abs(y - size / 2) < size / 5;
      px.set(mark ? [200, 40, 40, 255] : [230 - y / 4, 226 - y / 4, 255, 255], i);
    }
  return png.encode(size, size, px);
}
const pics = { '/pictures/logos/level-0.png': picture(32, true), '/pictures/logos/blank.png': picture(32, false), '/pictures/logos/big.png': picture(48, true), '/pictures/logos/bad.png': Buffer.from('not a png') };
const ANS = ['APPLE', 'BANANA', 'GRAPES', 'ORANGE', 'LEMON', 'MANGO', 'PEAR', 'CHERRIES', 'STRAWBERRY', 'AMERICANFOOTBALL'];
ANS.forEach((_, k) => (pics[`/pictures/logos/0/0${k}.png`] = picture(32, true)));
const goodLevel = () => ({
  level: 0, name: 'Fruit', name_hi: 'फल', src: '/pictures/logos/level-0.png',
  logos: ANS.map((ans, k) => ({ que: `/pictures/logos/0/0${k}.png`, ans, category: 'Fruit', source: { set: 'noto', name: 'red-apple', emoji: '1f34e' } })),
});
const logoServed = new Set(Object.keys(pics).filter((p) => !p.includes('unlisted')));
const logoCheck = (change) => {
  const l = goodLevel();
  change(l);
  return checkLogoLevels([l], { served: logoServed, picture: (p) => pics[p], minLevels: 1 });
};
const setLogo = (k, fields) => (l) => Object.assign(l.logos[k], fields);
const logoCases = [
  ['a good level with a 16-letter answer', () => {}, null],
  ['too few levels', null, /fewer than 30 logo levels/],
  ['an answer in small letters', setLogo(0, { ans: 'apple' }), /not letters A-Z/],
  ['an answer with a space', setLogo(0, { ans: 'RED APPLE' }), /not letters A-Z/],
  ['an answer longer than the tiles', setLogo(9, { ans: 'AMERICANFOOTBALLS' }), /more than the 16 tiles/],
  ['two pictures with one answer', setLogo(1, { ans: 'APPLE' }), /answer APPLE used twice/],
  ['nine logos', (l) => l.logos.pop(), /9 logos, not 10/],
  ['a Hindi name in Latin letters', (l) => (l.name_hi = 'Phal'), /Hindi name/],
  ['a picture not in the manifest', setLogo(2, { que: '/pictures/logos/0/unlisted.png' }), /is not served/],
  ['a picture that does not decode', setLogo(2, { que: '/pictures/logos/bad.png' }), /does not decode/],
  ['a picture of another size', setLogo(2, { que: '/pictures/logos/big.png' }), /not 32x32 like the others/],
  ['a picture with nothing drawn', setLogo(2, { que: '/pictures/logos/blank.png' }), /shows nothing/],
  ['one picture in two places', setLogo(3, { que: '/pictures/logos/0/02.png' }), /also used by/],
  ['a logo without its source icon', setLogo(4, { source: undefined }), /no source icon/],
  ['a keycap digit', setLogo(5, { source: { set: 'noto', name: 'keycap-1', emoji: '0031-fe0f-20e3' } }), /is text/],
  ['a letter emoji', setLogo(5, { source: { set: 'noto', name: 'letter-a', emoji: '1f1e6' } }), /is text/],
  ['a squared word', setLogo(5, { source: { set: 'noto', name: 'sos-button', emoji: '1f198' } }), /is text/],
  ['a lettered sign', setLogo(5, { source: { set: 'noto', name: 'hotel', emoji: '1f3e8' } }), /is text/],
];
for (const [name, change, expect] of logoCases) {
  const errors = change ? logoCheck(change) : checkLogoLevels([goodLevel()], { served: logoServed, picture: (p) => pics[p] });
  const ok = expect ? errors.some((e) => expect.test(e)) : errors.length === 0;
  if (ok) passed++;
  else {
    failed++;
    console.log(`FAIL logo: ${name}: ${JSON.stringify(errors)}`);
  }
}
// Text glyphs by code points and name; a flag (two regional indicators) and ordinary
// pictures are not text.
const glyphs = [
  ['1f34e', 'red-apple', false], ['1f3f9', 'bow-and-arrow', false], ['1f1ee-1f1f3', 'flag-india', false], ['1f9d1-200d-1f33e', 'farmer', false],
  ['0023-fe0f-20e3', 'keycap-pound', true], ['1f1ee', 'regional-i', true], ['1f520', 'input-latin-uppercase', true], ['1f4a4', 'zzz', true],
  ['1f549', 'om', true], ['1f4c5', 'calendar', true], ['2122', 'trade-mark', true], ['1f51d', 'top-arrow', true], ['1f4af', 'hundred-points', true],
  ['1f9ea', 'letter-tile', true], ['', 'nothing', true],
];
for (const [emoji, name, text] of glyphs) {
  if (!!textReason({ emoji, name }) === text) passed++;
  else {
    failed++;
    console.log(`FAIL glyph ${name} (${emoji}): expected ${text ? 'text' : 'a picture'}`);
  }
}

// Records of the record model, good and faulty, for the gates over records.
const rec = (id, en, hi, extra = {}) => ({
  id, subject: 'geography', topic: 'capitals', template: 'geo-capital', tier: 2, source: 'world-countries 5.1.0',
  en: { type: 'text', ...en }, hi: { type: 'text', ...hi }, ...extra,
});
const capIq = rec('cap-IQ', { que: 'What is the capital of Iraq?', ans: 'Baghdad', wrong: ['Amman', 'Damascus', 'Riyadh'] },
  { que: 'इराक की राजधानी कौन सी है?', ans: 'बगदाद', wrong: ['अम्मान', 'दमिश्क', 'रियाद'] }, { pair: 'capital:IQ', facts: [['capital:IQ', 'Baghdad']] });
const capOfIq = rec('capof-IQ', { que: 'Baghdad is the capital of which country?', ans: 'Iraq', wrong: ['Jordan', 'Syria', 'Iran'] },
  { que: 'बगदाद किस देश की राजधानी है?', ans: 'इराक', wrong: ['जॉर्डन', 'सीरिया', 'ईरान'] }, { template: 'geo-capital-of', pair: 'capital:IQ', facts: [['capital:IQ', 'Baghdad']] });
const writtenReverse = rec('geo-0001', { que: 'Which city is the capital of Kenya?', ans: 'Nairobi', wrong: ['Kampala', 'Dodoma', 'Kigali'] },
  { que: 'केन्या की राजधानी कौन सा शहर है?', ans: 'नैरोबी', wrong: ['कंपाला', 'डोडोमा', 'किगाली'] }, { template: 'written' });
const writtenForward = rec('geo-0002', { que: 'Nairobi is the capital of which country?', ans: 'Kenya', wrong: ['Uganda', 'Tanzania', 'Rwanda'] },
  { que: 'नैरोबी किस देश की राजधानी है?', ans: 'केन्या', wrong: ['युगांडा', 'तंज़ानिया', 'रवांडा'] }, { template: 'written' });
const currency = (ans, wrong, avoid) => rec('cur-JP', { que: 'What is the currency of Japan called?', ans, wrong }, { que: 'जापान की मुद्रा का नाम क्या है?', ans: 'येन', wrong: ['वॉन', 'युआन', 'बाट'] }, { avoid });
const guinea = rec('flag-GN', { type: 'picture', que: '/pictures/flags/gn.png', prompt: 'This is the flag of which country?', ans: 'Guinea', wrong: ['Equatorial Guinea', 'Mali', 'Senegal'] },
  { type: 'picture', que: '/pictures/flags/gn.png', prompt: 'यह किस देश का झंडा है?', ans: 'गिनी', wrong: ['इक्वेटोरियल गिनी', 'माली', 'सेनेगल'] });
const continentA = rec('cont-IO', { que: 'On which continent is the British Indian Ocean Territory?', ans: 'Asia', wrong: ['Africa', 'Europe', 'Oceania'] },
  { que: 'ब्रिटिश हिंद महासागरीय क्षेत्र किस महाद्वीप में है?', ans: 'एशिया', wrong: ['अफ़्रीका', 'यूरोप', 'ओशिआनिया'] }, { facts: [['continent:IO', 'AS']] });
const continentB = rec('sub-IO', { que: 'In which part of the world is the British Indian Ocean Territory?', ans: 'Eastern Africa', wrong: ['Southern Asia', 'Western Asia', 'Melanesia'] },
  { que: 'ब्रिटिश हिंद महासागरीय क्षेत्र दुनिया के किस हिस्से में है?', ans: 'पूर्वी अफ़्रीका', wrong: ['दक्षिण एशिया', 'पश्चिम एशिया', 'मेलानेशिया'] }, { template: 'geo-subregion', facts: [['subregion:IO', 'Eastern Africa'], ['continent:IO', 'AF']] });
const many = (tpl, n) => Array.from({ length: n }, (_, i) => ({ ...capIq, id: `${tpl}-${i}`, template: tpl }));
const validWritten = {
  id: 'spa-0001', subject: 'space', topic: 'planets', tier: 1, source: 'NASA, Planetary Fact Sheet', writer: 'a',
  en: { q: 'Which planet do we live on?', a: 'Earth', wrong: ['Mars', 'Venus', 'Jupiter'] },
  hi: { q: 'हम किस ग्रह पर रहते हैं?', a: 'पृथ्वी', wrong: ['मंगल', 'शुक्र', 'बृहस्पति'] },
};
const writtenFaults = (patch) => written.check('/x/space.json', [{ ...validWritten, ...patch }], new Set());
more.push(
  ['a good currency question', () => checkGiveaways([currency('Yen', ['Won', 'Yuan', 'Baht'], ['Japan', 'Japanese'])]).length === 0],
  ["an option with the country's adjective", () => checkGiveaways([currency('Japanese yen', ['South Korean won', 'Chinese yuan', 'Thai baht'], ['Japan', 'Japanese'])]).some((e) => /Japanese/.test(e))],
  ["a wrong option with the answer's key word", () => checkGiveaways([guinea]).some((e) => /key word "guinea"/.test(e))],
  ['a question and its reverse (pair key)', () => checkReverse('s', [capIq, capOfIq]).length === 1],
  ['a question and its reverse (written, by their texts)', () => checkReverse('s', [writtenReverse, writtenForward]).length === 1],
  ['a sum and its difference are no reverse', () => checkReverse('s', [
    rec('a', { que: 'What is 5 + 7?', ans: '12', wrong: ['11', '13', '14'] }, { que: '5 + 7 कितना होता है?', ans: '12', wrong: ['11', '13', '14'] }),
    rec('b', { que: 'What is 12 − 5?', ans: '7', wrong: ['6', '8', '9'] }, { que: '12 − 5 कितना होता है?', ans: '7', wrong: ['6', '8', '9'] }),
  ]).length === 0],
  ['two records that contradict', () => checkContradictions([continentA, continentB]).some((e) => /continent:IO/.test(e))],
  ['two records that agree', () => checkContradictions([capIq, capOfIq]).length === 0],
  ['Hindi with a nukta on क and a half nasal', () => checkSpelling('t', ['क़दम', 'हिन्दी']).length === 2],
  ['Hindi in the normal form', () => checkSpelling('t', ['कदम', 'हिंदी', 'फ़्रांस', 'पाँच']).length === 0],
  ['a template above a third of a stage', () => checkShares({ s: [...many('t-a', 5), ...many('t-b', 3), ...many('t-c', 3)] }, []).some((e) => /more than a third/.test(e))],
  ['a template above a tenth of the server', () => checkShares({}, [...many('t-a', 2), ...Array.from({ length: 9 }, (_, i) => many(`t-${i}`, 1)[0])]).some((e) => /more than a tenth/.test(e))],
  ['written records are no template', () => checkShares({ s: [...many('written', 9), ...many('t-a', 1)] }, []).length === 0],
  ['a record without Hindi', () => checkRecordModel([{ ...capIq, hi: undefined }]).some((e) => /no hi form/.test(e))],
  ['a record without a source', () => checkRecordModel([{ ...capIq, source: '' }]).some((e) => /no source/.test(e))],
  ['a good written record', () => writtenFaults({}).length === 0],
  ['a written record reviewed by its writer', () => writtenFaults({ review: { by: 'a', verdict: 'ok', note: '' } }).some((e) => /writer cannot review/.test(e))],
  ['a written record with a "fixed" review and no note', () => writtenFaults({ review: { by: 'b', verdict: 'fixed', note: '' } }).some((e) => /what was fixed/.test(e))],
  ['a written record with two equal options', () => writtenFaults({ en: { ...validWritten.en, wrong: ['Mars', 'Mars', 'Venus'] } }).some((e) => /four different/.test(e))],
  ['a written record with a Hindi spelling variant', () => writtenFaults({ hi: { ...validWritten.hi, wrong: ['मंगल', 'शुक्र', 'पांच'] } }).some((e) => /पाँच/.test(e))],
  ['a written record of an unknown topic', () => writtenFaults({ topic: 'comets' }).some((e) => /topic/.test(e))],
  ['a written record without a source', () => writtenFaults({ source: 'common knowledge' }).some((e) => /editor can check/.test(e))],
  ['a written record with an unknown field', () => writtenFaults({ answer: 'x' }).some((e) => /unknown field/.test(e))],
);
for (const [name, fn] of more) {
  if (fn()) passed++;
  else {
    failed++;
    console.log(`FAIL ${name}`);
  }
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
