'use strict';
// Shows that the gates catch the faults they are there for, on small faulty records.
const assert = require('assert');
const { checkQuestions, checkLadder } = require('./gates');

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
for (const [name, fn] of more) {
  if (fn()) passed++;
  else {
    failed++;
    console.log(`FAIL ${name}`);
  }
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
