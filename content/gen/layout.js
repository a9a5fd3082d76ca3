'use strict';
// The fixed shape of the catalogue: main categories, their stages, prizes and prices.

const CATEGORIES = [
  { _id: 'mc-daily', name: 'Daily Quiz', name_hi: 'दैनिक क्विज़', kind: 'daily' },
  {
    _id: 'mc-world', slug: 'world', name: 'Countries', name_hi: 'देश-दुनिया', kind: 'stages', qtype: 'text', perStage: 64,
    stages: [['First Steps', 'पहला क़दम'], ['Neighbours', 'पड़ोसी'], ['Far Lands', 'दूर देश'], ['Globe Trotter', 'विश्व यात्री'], ['World Master', 'विश्व विजेता']],
  },
  {
    _id: 'mc-flags', slug: 'flags', name: 'Flags', name_hi: 'झंडे', kind: 'stages', qtype: 'picture', perStage: 48,
    stages: [['Bright Colours', 'चटक रंग'], ['Stripes', 'धारियाँ'], ['Stars and Crosses', 'तारे और क्रॉस'], ['Distant Shores', 'दूर के तट'], ['Flag Master', 'झंडों के उस्ताद']],
  },
  {
    _id: 'mc-money', slug: 'money', name: 'Money and Languages', name_hi: 'मुद्रा और भाषा', kind: 'stages', qtype: 'text', perStage: 64,
    stages: [['Small Change', 'छोटी रेज़गारी'], ['Market Day', 'बाज़ार का दिन'], ['Trade Winds', 'व्यापार की हवा'], ['Grand Bazaar', 'बड़ा बाज़ार'], ['Treasury', 'ख़ज़ाना']],
  },
  {
    _id: 'mc-maths', slug: 'maths', name: 'Numbers', name_hi: 'संख्याएँ', kind: 'stages', qtype: 'text', perStage: 64,
    stages: [['Counting', 'गिनती'], ['Times Tables', 'पहाड़े'], ['Number Hunt', 'संख्याओं की खोज'], ['Puzzle Peak', 'पहेली शिखर'], ['Maths Master', 'गणित के उस्ताद']],
  },
  {
    _id: 'mc-measures', slug: 'measures', name: 'Time and Measures', name_hi: 'समय और माप', kind: 'stages', qtype: 'mixed', perStage: 64,
    stages: [['Tick Tock', 'टिक टिक'], ['Steady Hands', 'सधे हाथ'], ['Clockwork', 'घड़ी की सुइयाँ'], ['Calendar Keeper', 'कैलेंडर रक्षक'], ['Time Master', 'समय के उस्ताद']],
  },
];

const ENTRY_FEES = [100, 250, 500, 1000, 2000];
const UNLOCK_PRICES = [0, 1500, 4000, 10000, 25000];
const TOP_PRIZES = [2500, 7500, 17500, 40000, 100000];
const DIAMOND_STEPS = [4, 9, 13];
const STEPS = 14;

// Rounds v to two significant figures, so ladders read as clean amounts.
function nice(v) {
  if (v < 100) return Math.max(5, Math.round(v / 5) * 5);
  const p = 10 ** (Math.floor(Math.log10(v)) - 1);
  return Math.round(v / p) * p;
}

// A geometric ladder from a fifth of the entry fee up to the top prize, strictly rising.
function prizeLadder(stage) {
  const first = ENTRY_FEES[stage] / 5;
  const top = TOP_PRIZES[stage];
  const ratio = (top / first) ** (1 / (STEPS - 1));
  const coins = [];
  for (let k = 0; k < STEPS; k++) {
    let v = k === STEPS - 1 ? top : nice(first * ratio ** k);
    if (k > 0 && v <= coins[k - 1]) v = coins[k - 1] + 5;
    coins.push(v);
  }
  const diamonds = Array.from({ length: STEPS }, (_, k) => (DIAMOND_STEPS.includes(k) ? 1 : 0));
  const exp = Array.from({ length: STEPS }, (_, k) => (k + 1) * 5 * (stage + 1));
  return { coins, diamonds, exp };
}

// The offline sub-categories shipped with the client: name, source category, prices.
const OFFLINE = [
  { name: 'Capitals', from: 'world', fee: 50, unlock: 0 },
  { name: 'Numbers', from: 'maths', fee: 100, unlock: 500 },
  { name: 'Money', from: 'money', fee: 200, unlock: 1500 },
  { name: 'Calendar', from: 'measures', fee: 400, unlock: 3000 },
  { name: 'Mixed Bag', from: 'mixed', fee: 800, unlock: 6000 },
];

const DAILY_ROUNDS = 15;
const ROUND_SIZE = 20;
const MATCH_POOL = 200;
const MATCH_SIZE = 10;
const OFFLINE_POOL = 500;
const OFFLINE_SLOTS = 15;
const TIERS = 5;

module.exports = {
  CATEGORIES, ENTRY_FEES, UNLOCK_PRICES, TOP_PRIZES, STEPS, prizeLadder, OFFLINE,
  DAILY_ROUNDS, ROUND_SIZE, MATCH_POOL, MATCH_SIZE, OFFLINE_POOL, OFFLINE_SLOTS, TIERS,
};
