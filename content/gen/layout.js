'use strict';
// The fixed shape of the catalogue: main categories, their stages, prizes and prices.

// Main categories in display order; each stage holds the questions of one topic of the
// subject (content/written/README.md lists the same topics for the writers).
const CATEGORIES = [
  { _id: 'mc-daily', name: 'Daily Quiz', name_hi: 'दैनिक क्विज़', kind: 'daily' },
  {
    _id: 'mc-world', slug: 'world', subject: 'geography', name: 'World Geography', name_hi: 'विश्व भूगोल', kind: 'stages', qtype: 'mixed',
    stages: [['capitals', 'Capitals and Continents', 'राजधानियाँ और महाद्वीप'], ['flags', 'Flags of the World', 'दुनिया के झंडे'],
      ['regions', 'Neighbours, Capitals and People', 'पड़ोसी, राजधानियाँ और जनसंख्या'], ['physical', 'Sizes, Mountains and Rivers', 'आकार, पर्वत और नदियाँ'],
      ['money', 'Money, Languages and Codes', 'मुद्रा, भाषा और कोड']],
  },
  {
    _id: 'mc-india', slug: 'india', subject: 'india', name: 'India', name_hi: 'भारत', kind: 'stages', qtype: 'text',
    stages: [['states', 'States and Capitals', 'राज्य और राजधानियाँ'], ['rivers', 'Rivers, Cities and Places', 'नदियाँ, शहर और स्थान'],
      ['history', 'History of India', 'भारत का इतिहास'], ['culture', 'Culture and Festivals', 'संस्कृति और त्योहार'], ['sport', 'Indian Sport', 'भारतीय खेल']],
  },
  {
    _id: 'mc-history', slug: 'history', subject: 'history', name: 'History', name_hi: 'इतिहास', kind: 'stages', qtype: 'text',
    stages: [['ancient', 'Ancient World', 'प्राचीन विश्व'], ['medieval', 'Empires and Kingdoms', 'साम्राज्य और राजवंश'],
      ['modern', 'Modern History', 'आधुनिक इतिहास'], ['wars', 'Wars, Battles and Leaders', 'युद्ध, लड़ाइयाँ और नेता'],
      ['inventions', 'Inventions and Discoveries', 'आविष्कार और खोजें']],
  },
  {
    _id: 'mc-science', slug: 'science', subject: 'science', name: 'Science', name_hi: 'विज्ञान', kind: 'stages', qtype: 'text',
    stages: [['physics', 'Physics', 'भौतिकी'], ['chemistry', 'Chemistry', 'रसायन विज्ञान'], ['elements', 'The Periodic Table', 'आवर्त सारणी'],
      ['biology', 'Biology', 'जीव विज्ञान'], ['body', 'The Human Body', 'मानव शरीर']],
  },
  {
    _id: 'mc-space', slug: 'space', subject: 'space', name: 'Space', name_hi: 'अंतरिक्ष', kind: 'stages', qtype: 'text',
    stages: [['planets', 'The Planets', 'ग्रह'], ['moons', 'Moons and Small Worlds', 'चंद्रमा और छोटे पिंड'], ['stars', 'Stars and Galaxies', 'तारे और आकाशगंगाएँ'],
      ['missions', 'Space Missions', 'अंतरिक्ष अभियान'], ['astronauts', 'Astronauts and Astronomers', 'अंतरिक्ष यात्री और खगोलविद']],
  },
  {
    _id: 'mc-nature', slug: 'nature', subject: 'nature', name: 'Nature and Animals', name_hi: 'प्रकृति और जीव-जंतु', kind: 'stages', qtype: 'text',
    stages: [['animals', 'Animals', 'जानवर'], ['birds', 'Birds', 'पक्षी'], ['sea', 'Sea Life', 'समुद्री जीव'],
      ['insects', 'Insects and Small Creatures', 'कीट और छोटे जीव'], ['plants', 'Plants and Trees', 'पेड़-पौधे']],
  },
  {
    _id: 'mc-sport', slug: 'sport', subject: 'sport', name: 'Sport', name_hi: 'खेल', kind: 'stages', qtype: 'text',
    stages: [['cricket', 'Cricket', 'क्रिकेट'], ['football', 'Football', 'फ़ुटबॉल'], ['olympics', 'The Olympics', 'ओलंपिक'],
      ['games', 'Games and Their Rules', 'खेल और उनके नियम'], ['players', 'Sporting Greats', 'महान खिलाड़ी']],
  },
  {
    _id: 'mc-words', slug: 'words', subject: 'language', name: 'Literature and Language', name_hi: 'साहित्य और भाषा', kind: 'stages', qtype: 'text',
    stages: [['words', 'English Words', 'अंग्रेज़ी शब्द'], ['synonyms', 'Synonyms and Opposites', 'समानार्थी और विलोम'],
      ['english-hindi', 'English and Hindi Words', 'अंग्रेज़ी और हिंदी शब्द'], ['hindi', 'Hindi Language and Literature', 'हिंदी भाषा और साहित्य'],
      ['books', 'Books and Writers', 'किताबें और लेखक']],
  },
  {
    _id: 'mc-arts', slug: 'arts', subject: 'arts', name: 'Arts and Entertainment', name_hi: 'कला और मनोरंजन', kind: 'stages', qtype: 'text',
    stages: [['music', 'Music', 'संगीत'], ['instruments', 'Musical Instruments', 'वाद्य यंत्र'], ['film', 'Films and Television', 'फ़िल्में और टेलीविज़न'],
      ['painting', 'Painting and Sculpture', 'चित्रकला और मूर्तिकला'], ['dance', 'Dance and Theatre', 'नृत्य और रंगमंच']],
  },
  {
    _id: 'mc-maths', slug: 'maths', subject: 'maths', name: 'Everyday Maths and Logic', name_hi: 'रोज़ का गणित और तर्क', kind: 'stages', qtype: 'mixed',
    stages: [['arithmetic', 'Mental Arithmetic', 'मौखिक गणित'], ['measures', 'Measures and Money', 'माप और पैसे'], ['time', 'Time and the Calendar', 'समय और कैलेंडर'],
      ['shapes', 'Shapes and Numbers', 'आकृतियाँ और संख्याएँ'], ['logic', 'Puzzles and Logic', 'पहेलियाँ और तर्क']],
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

// The offline sub-categories shipped with the client: name, the subjects (or templates) their
// shipped slots come from, prices. (The client refills the slots from the pool on each visit.)
const OFFLINE = [
  { name: 'Capitals', name_hi: 'राजधानियाँ', templates: ['geo-capital', 'geo-capital-of', 'ind-capital', 'ind-capital-of'], fee: 50, unlock: 0 },
  { name: 'Science and Space', name_hi: 'विज्ञान और अंतरिक्ष', from: ['science', 'space'], fee: 100, unlock: 500 },
  { name: 'Words and Numbers', name_hi: 'शब्द और संख्याएँ', from: ['language', 'maths'], fee: 200, unlock: 1500 },
  { name: 'History and Sport', name_hi: 'इतिहास और खेल', from: ['history', 'sport'], fee: 400, unlock: 3000 },
  { name: 'Mixed Bag', name_hi: 'सब कुछ', from: null, fee: 800, unlock: 6000 },
];

const DAILY_ROUNDS = 40;
const ROUND_SIZE = 20;
const MATCH_POOL = 600;
const MATCH_SIZE = 10;
const OFFLINE_POOL = 500;
const OFFLINE_SLOTS = 15;
const TIERS = 5;

module.exports = {
  CATEGORIES, ENTRY_FEES, UNLOCK_PRICES, TOP_PRIZES, STEPS, prizeLadder, OFFLINE,
  DAILY_ROUNDS, ROUND_SIZE, MATCH_POOL, MATCH_SIZE, OFFLINE_POOL, OFFLINE_SLOTS, TIERS,
};
