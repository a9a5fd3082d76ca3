'use strict';
// Literature and language: English synonyms and opposites from WordNet (Debian
// wordnet-base), English–Hindi words (Unicode CLDR emoji names, checked, and our own list),
// and our tables of English word forms, Hindi synonyms and opposites, and books.
const fs = require('fs');
const path = require('path');
const { rng } = require('./util');
const { make, pick, clampTier } = require('./question');
const { table } = require('./table');

const WN = process.env.KW_WORDNET_DIR || '/usr/share/wordnet';
const SRC_WN = 'WordNet 3.0, Princeton University (Debian wordnet-base)';

const TEMPLATES = {
  'lit-synonym': { stage: 'synonyms', rule: 'by the two words\' WordNet sense-tagged counts added: ≥ 60 → 1, ≥ 30 → 2, ≥ 15 → 3, ≥ 8 → 4, else 5 (common adjectives in their main sense only)' },
  'lit-antonym': { stage: 'synonyms', rule: 'as lit-synonym, on the word and its opposite' },
  'lit-en-hi': { stage: 'english-hindi', rule: 'tier given per word in our list (CLDR words: everyday 1–2, animals and tools 2–3)' },
  'lit-hi-en': { stage: 'words', rule: 'as lit-en-hi' },
};

// --- WordNet ---------------------------------------------------------------------------

function readWordNet() {
  if (!fs.existsSync(path.join(WN, 'data.adj'))) throw new Error(`WordNet not found in ${WN} (Debian package wordnet-base)`);
  // Sense-tagged counts: per word as an adjective (counts), in every part of speech (allCounts),
  // and per adjective sense number (senseCounts[w][n]).
  const counts = {}, allCounts = {}, senseCounts = {};
  for (const line of fs.readFileSync(path.join(WN, 'cntlist.rev'), 'utf8').split('\n')) {
    const m = /^([a-z]+)%([1-5]):\S+ (\d+) (\d+)$/.exec(line);
    if (!m) continue;
    const [, w, pos, sense, n] = m;
    allCounts[w] = (allCounts[w] || 0) + Number(n);
    if (pos === '3' || pos === '5') {
      counts[w] = (counts[w] || 0) + Number(n);
      (senseCounts[w] = senseCounts[w] || {})[sense] = (senseCounts[w][sense] || 0) + Number(n);
    }
  }
  const synsets = {};
  for (const line of fs.readFileSync(path.join(WN, 'data.adj'), 'utf8').split('\n')) {
    if (!line || line.startsWith(' ')) continue;
    const f = line.split(' ');
    const off = f[0];
    const wc = parseInt(f[3], 16);
    const words = [];
    for (let i = 0; i < wc; i++) words.push(f[4 + 2 * i].replace(/\(.*\)$/, '').toLowerCase());
    let k = 4 + 2 * wc;
    const pc = Number(f[k++]);
    const ptrs = [];
    for (let i = 0; i < pc; i++, k += 4) ptrs.push({ sym: f[k], off: f[k + 1], pos: f[k + 2], st: f[k + 3] });
    // lex: the lexicographer file; 01 holds the relational adjectives ("British", "chemical").
    synsets[off] = { off, words, ptrs, lex: f[1], gloss: line.split(' | ')[1] || '' };
  }
  const index = {};
  for (const line of fs.readFileSync(path.join(WN, 'index.adj'), 'utf8').split('\n')) {
    if (!line || line.startsWith(' ')) continue;
    const f = line.trim().split(' ');
    const lemma = f[0];
    const pc = Number(f[3]);
    const senseCnt = Number(f[2]);
    index[lemma] = f.slice(4 + pc + 2, 4 + pc + 2 + senseCnt);
  }
  // Verbs and their irregular forms, to tell participles ("entitled", "torn") among the adjectives.
  const verbs = new Set();
  for (const line of fs.readFileSync(path.join(WN, 'index.verb'), 'utf8').split('\n')) if (line && !line.startsWith(' ')) verbs.add(line.split(' ')[0]);
  for (const line of fs.readFileSync(path.join(WN, 'verb.exc'), 'utf8').split('\n')) if (line.trim()) verbs.add(line.split(' ')[0]);
  // Irregular comparatives and superlatives ("better", "worst", "bigger").
  const inflected = new Set();
  for (const line of fs.readFileSync(path.join(WN, 'adj.exc'), 'utf8').split('\n')) if (line.trim()) inflected.add(line.split(' ')[0]);
  return { counts, allCounts, senseCounts, synsets, index, inflected, verbs };
}

// Words left out: meanings that changed, slurs, oaths, words of religion and politics, and
// words whose first WordNet sense is not the one players know ("swollen" = vain, "out" = safe
// in baseball, "ripe" against "green", "home" against "away").
const BLOCKED = new Set(`gay queer dumb lame crazy done through black white yellow red colored coloured fat ugly stupid retarded negro
  native savage sexy drunk fair dark damn damned goddam goddamn goddamned darned blasted bloody blessed cursed infernal sexual erotic
  catholic protestant christian jewish muslim hindu communist socialist fascist liberal conservative democratic republican holy sacred
  swollen curious vain singular sole observed given granted absorbed intent marked mixed sundry soiled green ripe
  out home away back safe well ill east west north south anti pro religious spiritual other same circular square delicate gross
  actual fierce plain central consistent mistaken dense pursuant underway aerated unadjusted mere faint gentle political`.split(/\s+/).filter(Boolean));
// Words of quantity, order and place ("few", "former", "left", "certain") and words of plain
// praise or blame ("wonderful", "terrible"): fine as the word asked about ("few" → "many"),
// but as wrong answers they are either not of the kind of the describing adjectives around them
// or close to too many of them ("certain" next to "particular", "perfect" next to "brilliant").
const NOT_WRONG = new Set(('all any both each either enough every few fewer least less little many more most much neither no none only other own same several some such whole very former latter next last first second third following preceding left right opposite certain sure another ' +
  'good bad nice fine great wonderful perfect magnificent excellent remarkable marvelous fantastic incredible terrible awful').split(' '));

function wordnet() {
  const { counts, allCounts, senseCounts, synsets, index, inflected, verbs } = readWordNet();
  const out = [];
  const freq = (w) => counts[w] || 0;
  // The tier from how often the two words are used (their sense-tagged counts added).
  const tierOf = (a, b) => { const n = freq(a) + freq(b); return n >= 60 ? 1 : n >= 30 ? 2 : n >= 15 ? 3 : n >= 8 ? 4 : 5; };
  // Comparatives and superlatives ("older", "larger", "best"): "older" is not "elderly".
  const isInflected = (w) => inflected.has(w) || [/er$/, /est$/].some((re) => re.test(w) && [w.replace(re, ''), w.replace(re, 'e'), w.replace(re, '').replace(/(.)\1$/, '$1'), w.replace(re, 'y').replace(/iy$/, 'y')].some((b) => b !== w && b.length >= 2 && index[b]));
  // Words of a subject, a region or a register ("autonomic" in physiology, "pseudo" as
  // informal): WordNet marks their first sense with a domain.
  const hasDomain = (w) => synsets[index[w][0]].ptrs.some((p) => p.sym === ';c' || p.sym === ';r' || p.sym === ';u');
  // Participles of verbs ("loaded", "entitled", "increasing", "torn"): as wrong answers they read
  // as verbs, not as describing words.
  const isParticiple = (w) => (/(ed|ing|en)$/.test(w) && [w.replace(/e?d$/, ''), w.replace(/d$/, ''), w.replace(/ing$/, ''), w.replace(/ing$/, 'e'), w.replace(/(.)\1(ed|ing)$/, '$1'), w.replace(/en$/, ''), w.replace(/en$/, 'e')].some((b) => b !== w && verbs.has(b))) || (verbs.has(w) && /(ed|en|wn|rn|ung|ught)$/.test(w));
  // Words that begin alike ("useful", "useless"): one would name the other.
  const sameStem = (a, b) => a.slice(0, 3) === b.slice(0, 3);
  // Numbers ("ten", "sixth"): their synsets are similar to "cardinal" or "ordinal".
  const isNumber = (w) => (index[w] || []).some((off) => synsets[off].ptrs.some((p) => p.sym === '&' && synsets[p.off] && synsets[p.off].words.some((x) => x === 'cardinal' || x === 'ordinal')));
  // A word an answer may be: short, lower-case letters, a describing adjective (not a
  // relational one such as "British" or "chemical"), not a number, not a comparative ("older"
  // is not "elderly"), of no special subject or register, and not blocked.
  const plainAnswer = (w) => /^[a-z]{3,12}$/.test(w) && !BLOCKED.has(w) && !!index[w] && synsets[index[w][0]].lex !== '01' && !isNumber(w) && !isInflected(w) && !hasDomain(w);
  // A word asked about or offered as a wrong answer is also used as an adjective in at least
  // 60 % of its tagged uses in all parts of speech, so that the question is not about "out" or
  // "home" and every option is an adjective.
  const plain = (w) => plainAnswer(w) && freq(w) >= 0.6 * (allCounts[w] || 0);
  // The first sense, the one the question uses, is the word's commonest: no other sense is
  // tagged more often, and it holds a quarter of its uses or more (not "slight" = weak).
  const mainSense = (w) => {
    const c = senseCounts[w] || {};
    const first = c['1'] || 0;
    return first > 0 && first >= 0.25 * freq(w) && Object.values(c).every((n) => n <= first);
  };
  // Everything a word can mean: its synsets and the synsets similar to them.
  const related = (w) => {
    const set = new Set();
    for (const off of index[w] || []) {
      set.add(off);
      for (const p of synsets[off].ptrs) if (p.sym === '&' || p.sym === '^') set.add(p.off);
    }
    return set;
  };
  const relatedWords = (w) => {
    const s = new Set();
    for (const off of related(w)) for (const x of synsets[off].words) s.add(x);
    return s;
  };
  // Two words that share a meaning or a cluster of meanings: a wrong answer that is close to
  // the word or the answer would be partly right.
  const close = (a, b) => { const ra = related(a); for (const off of related(b)) if (ra.has(off)) return true; return false; };
  const antonymsOf = (w) => {
    const s = new Set();
    for (const off of index[w] || [])
      for (const p of synsets[off].ptrs) if (p.sym === '!') { const t = parseInt(p.st.slice(2), 16); const tw = synsets[p.off].words[t - 1]; if (tw) s.add(tw); }
    return s;
  };
  const common = Object.keys(index).filter((w) => plain(w) && freq(w) >= 4).sort();
  // Wrong answers: common describing adjectives in their main sense, not participles.
  const pool = common.filter((w) => freq(w) >= 12 && !NOT_WRONG.has(w) && !isParticiple(w) && mainSense(w));
  const made = new Set();
  for (const w of common) {
    const first = (index[w] || [])[0];
    if (!first) continue;
    const syn = synsets[first];
    const r = rng('wn-' + w);
    // Synonym: another word whose own first meaning is the same synset.
    const cands = syn.words.filter((x) => x !== w && plainAnswer(x) && freq(x) >= 4 && (index[x] || [])[0] === first && !x.startsWith(w.slice(0, 4)) && !w.startsWith(x.slice(0, 4)));
    if (cands.length && freq(w) >= 8 && mainSense(w)) {
      const ans = cands.sort((a, b) => freq(b) - freq(a) || (a < b ? -1 : 1))[0];
      const key = [w, ans].sort().join('~');
      if (!made.has(key) && mainSense(ans)) {
        const near = relatedWords(w), nearA = relatedWords(ans), anto = antonymsOf(w);
        const wrong = pick(r, [pool.filter((x) => Math.abs(Math.log(freq(x) + 1) - Math.log(freq(ans) + 1)) < 1)], 3,
          (x) => x === w || x === ans || near.has(x) || nearA.has(x) || relatedWords(x).has(w) || relatedWords(x).has(ans) || close(x, w) || close(x, ans) || anto.has(x) || x.slice(0, 4) === w.slice(0, 4) || x.slice(0, 4) === ans.slice(0, 4));
        if (wrong) {
          made.add(key);
          out.push(make({
            id: `syn-${w}`, subject: 'language', topic: 'synonyms', template: 'lit-synonym', tier: tierOf(w, ans), source: SRC_WN, latin: true,
            facts: [[`synonym:${key}`, 'yes']],
            en: { que: `Which word means the same as “${w}”?`, ans, wrong },
            hi: { que: `अंग्रेज़ी शब्द “${w}” का समानार्थी शब्द कौन सा है?`, ans, wrong },
          }));
        }
      }
    }
    // Opposite: the direct antonym of the word's first meaning, in the antonym's own first
    // meaning too (not "ripe" → "green", "out" → "safe"), and not the same word with another
    // ending ("careful" → "careless" names its answer).
    const ant = syn.ptrs.filter((p) => p.sym === '!').map((p) => ({ x: synsets[p.off].words[parseInt(p.st.slice(2), 16) - 1], off: p.off }))
      .filter(({ x, off }) => x && plainAnswer(x) && freq(x) >= 4 && (index[x] || [])[0] === off).map(({ x }) => x)[0];
    if (ant && freq(w) >= 6 && mainSense(w) && mainSense(ant) && !ant.includes(w) && !w.includes(ant) && !sameStem(w, ant) && antonymsOf(w).size === 1) {
      const key = [w, ant].sort().join('!');
      if (!made.has(key)) {
        const near = relatedWords(ant), anto = antonymsOf(w);
        const wrong = pick(r, [pool.filter((x) => Math.abs(Math.log(freq(x) + 1) - Math.log(freq(ant) + 1)) < 1)], 3,
          (x) => x === w || x === ant || anto.has(x) || near.has(x) || relatedWords(x).has(ant) || close(x, ant) || antonymsOf(x).has(w) || x.slice(0, 4) === ant.slice(0, 4) || x.slice(0, 4) === w.slice(0, 4));
        if (wrong) {
          made.add(key);
          out.push(make({
            id: `ant-${w}`, subject: 'language', topic: 'synonyms', template: 'lit-antonym', tier: tierOf(w, ant), source: SRC_WN, latin: true,
            facts: [[`antonym:${key}`, 'yes']],
            en: { que: `Which word means the opposite of “${w}”?`, ans: ant, wrong },
            hi: { que: `अंग्रेज़ी शब्द “${w}” का विलोम (उल्टा अर्थ वाला) शब्द कौन सा है?`, ans: ant, wrong },
          }));
        }
      }
    }
  }
  return out.filter(Boolean);
}

// --- English and Hindi words -------------------------------------------------------------

const NM = path.join(__dirname, '..', 'node_modules');
// CLDR emoji names whose Hindi name is a plain Hindi word for the same thing (checked by
// hand: names that are transliterations or name another thing are left out).
const CLDR_WORDS = {
  monkey: 1, dog: 1, cat: 1, leopard: 3, donkey: 1, horse: 1, deer: 2, ox: 2, cow: 1, pig: 2, goat: 1, camel: 1, elephant: 1, rhinoceros: 3,
  rat: 2, rabbit: 2, bat: 3, otter: 4, badger: 5, chicken: 2, rooster: 2, bird: 1, duck: 2, swan: 3, owl: 2, feather: 3, peacock: 1,
  parrot: 1, crocodile: 2, turtle: 3, lizard: 2, snake: 1, fish: 1, shrimp: 4, snail: 3, butterfly: 1, ant: 1, honeybee: 2, cockroach: 3,
  spider: 2, mosquito: 1, fly: 2, lotus: 2, rose: 1, sunflower: 2, seedling: 4, watermelon: 2, lemon: 1, mango: 1, peach: 4, tomato: 1,
  olive: 4, eggplant: 2, potato: 1, carrot: 1, cucumber: 2, peanuts: 3, egg: 1, wheel: 2, cloud: 2, fog: 3, rainbow: 2, umbrella: 2,
  glasses: 3, crown: 3, trumpet: 4, flute: 2, scissors: 2, hammer: 2, shovel: 4, telescope: 3, skull: 3, ear: 1, nose: 1, eye: 1, tongue: 2,
  mouth: 1, footprints: 4, orangutan: 5, sari: 1, dove: 3,
};
// Our own list: English | Hindi | tier.
const OWN_WORDS = `
water | पानी | 1
fire | आग | 1
sky | आकाश | 2
moon | चाँद | 1
star | तारा | 1
tree | पेड़ | 1
leaf | पत्ता | 2
flower | फूल | 1
river | नदी | 1
mountain | पहाड़ | 1
sea | समुद्र | 2
rain | बारिश | 1
wind | हवा | 2
house | घर | 1
door | दरवाज़ा | 1
window | खिड़की | 2
book | किताब | 1
friend | दोस्त | 1
mother | माँ | 1
father | पिता | 1
brother | भाई | 1
sister | बहन | 1
king | राजा | 1
queen | रानी | 1
village | गाँव | 2
city | शहर | 2
road | सड़क | 2
milk | दूध | 1
rice | चावल | 1
salt | नमक | 1
sugar | चीनी | 2
honey | शहद | 2
oil | तेल | 2
gold | सोना | 2
silver | चाँदी | 2
iron | लोहा | 3
stone | पत्थर | 2
sand | रेत | 3
red | लाल | 1
green | हरा | 1
yellow | पीला | 1
blue | नीला | 1
black | काला | 1
white | सफ़ेद | 1
head | सिर | 1
hand | हाथ | 1
foot | पैर | 1
hair | बाल | 2
tooth | दाँत | 2
blood | खून | 2
bone | हड्डी | 3
truth | सच | 2
courage | साहस | 3
happiness | खुशी | 2
anger | गुस्सा | 2
fear | डर | 2
hunger | भूख | 2
thirst | प्यास | 3
dream | सपना | 2
morning | सुबह | 1
evening | शाम | 1
night | रात | 1
bridge | पुल | 3
market | बाज़ार | 2
field | खेत | 2
farmer | किसान | 2
soldier | सैनिक | 3
medicine | दवा | 2
well | कुआँ | 3
needle | सुई | 3
thread | धागा | 3
rope | रस्सी | 3
bell | घंटी | 2
mirror | आईना | 3
comb | कंघी | 3
key | चाबी | 2
lock | ताला | 2
basket | टोकरी | 3
broom | झाड़ू | 3
anchor | लंगर | 4
eclipse | ग्रहण | 4
earthquake | भूकंप | 3
volcano | ज्वालामुखी | 4
island | द्वीप | 3
desert | रेगिस्तान | 3
peninsula | प्रायद्वीप | 5
cave | गुफा | 3
waterfall | झरना | 3
harvest | फ़सल | 4
orphan | अनाथ | 4
prisoner | कैदी | 4
ambassador | राजदूत | 4
treaty | संधि | 5
constitution | संविधान | 4
parliament | संसद | 4
election | चुनाव | 3
freedom | आज़ादी | 3
justice | न्याय | 4
mercy | दया | 4
envy | ईर्ष्या | 5
pride | गर्व | 4
sorrow | दुख | 4
wisdom | बुद्धि | 4
neighbour | पड़ोसी | 3
guest | मेहमान | 3
enemy | दुश्मन | 3
shadow | परछाईं | 4
thunder | गरज | 5
lightning | बिजली | 4
dew | ओस | 5
pearl | मोती | 3
diamond | हीरा | 3
coal | कोयला | 3
smoke | धुआँ | 3
ash | राख | 4
`;

function englishHindi() {
  const hi = require(path.join(NM, 'cldr-annotations-full/annotations/hi/annotations.json')).annotations.annotations;
  const en = require(path.join(NM, 'cldr-annotations-full/annotations/en/annotations.json')).annotations.annotations;
  const { normalise } = require('./hindi_spelling');
  const words = [];
  for (const [e, v] of Object.entries(en)) {
    if (!v.tts || !hi[e]) continue;
    const w = v.tts[0];
    if (CLDR_WORDS[w] && !words.some((x) => x.en === w)) words.push({ en: w, hi: normalise(hi[e].tts[0]), tier: CLDR_WORDS[w], src: 'Unicode CLDR 48.2 (emoji names, English and Hindi)' });
  }
  for (const line of OWN_WORDS.split('\n').map((l) => l.trim()).filter(Boolean)) {
    const [w, h, t] = line.split('|').map((x) => x.trim());
    if (!words.some((x) => x.en === w || x.hi === normalise(h))) words.push({ en: w, hi: normalise(h), tier: Number(t), src: 'Oxford Hindi–English Dictionary (R. S. McGregor)' });
  }
  words.sort((a, b) => (a.en < b.en ? -1 : 1));
  const out = [];
  for (const w of words) {
    const r = rng('enhi-' + w.en);
    const others = words.filter((o) => o !== w && o.hi !== w.hi);
    const wr = pick(r, [others.filter((o) => Math.abs(o.tier - w.tier) <= 1), others], 3, () => false, (o) => o.en);
    const facts = [[`hindi-word:${w.en}`, w.hi]];
    out.push(make({
      id: `enhi-${w.en}`, subject: 'language', topic: 'english-hindi', template: 'lit-en-hi', tier: clampTier(w.tier), source: w.src, facts, pair: `hindi-word:${w.en}`,
      en: { que: `What is the Hindi word for “${w.en}”?`, ans: w.hi, wrong: wr.map((o) => o.hi) },
      hi: { que: `अंग्रेज़ी शब्द “${w.en}” के लिए हिंदी शब्द कौन सा है?`, ans: w.hi, wrong: wr.map((o) => o.hi) },
    }));
    const wr2 = pick(r, [others.filter((o) => Math.abs(o.tier - w.tier) <= 1), others], 3, () => false, (o) => o.en);
    out.push(make({
      id: `hien-${w.en}`, subject: 'language', topic: 'words', template: 'lit-hi-en', tier: clampTier(w.tier), source: w.src, facts, pair: `hindi-word:${w.en}`, latin: true,
      en: { que: `What does the Hindi word “${w.hi}” mean in English?`, ans: w.en, wrong: wr2.map((o) => o.en) },
      hi: { que: `हिंदी शब्द “${w.hi}” को अंग्रेज़ी में क्या कहते हैं?`, ans: w.en, wrong: wr2.map((o) => o.en) },
    }));
  }
  return out.filter(Boolean);
}

// --- Tables of our own -------------------------------------------------------------------

function tables() {
  const T = [];
  T.push(table({
    template: 'lit-plural', subject: 'language', topic: 'words', source: 'Oxford English Dictionary (plural forms)', latin: true, factKey: 'plural',
    q: [(k) => `What is the plural of the English word “${k}”?`, (k) => `अंग्रेज़ी शब्द “${k}” का बहुवचन क्या है?`],
    rows: `
      child | child | children | children | 1
      mouse (the animal) | mouse (the animal) | mice | mice | 2
      tooth | tooth | teeth | teeth | 1
      foot | foot | feet | feet | 1
      goose | goose | geese | geese | 2
      woman | woman | women | women | 1
      ox | ox | oxen | oxen | 3
      cactus | cactus | cacti | cacti | 4
      criterion | criterion | criteria | criteria | 4
      phenomenon | phenomenon | phenomena | phenomena | 4
      knife | knife | knives | knives | 2
      wolf | wolf | wolves | wolves | 2
      leaf | leaf | leaves | leaves | 1
      crisis | crisis | crises | crises | 4
      radius | radius | radii | radii | 5
      thief | thief | thieves | thieves | 3
      louse | louse | lice | lice | 5
      analysis | analysis | analyses | analyses | 5
      `,
  }));
  T.push(table({
    template: 'lit-young', subject: 'language', topic: 'words', source: 'Oxford English Dictionary', latin: true, factKey: 'young-of',
    q: [(k) => `What is the young of a ${k} called in English?`, (k) => `अंग्रेज़ी में ${k} के बच्चे को क्या कहते हैं?`],
    rows: `
      cow | गाय | Calf | Calf | 1
      dog | कुत्ते | Puppy | Puppy | 1
      cat | बिल्ली | Kitten | Kitten | 1
      horse | घोड़े | Foal | Foal | 2
      sheep | भेड़ | Lamb | Lamb | 1
      goat | बकरी | Kid | Kid | 2
      lion | शेर | Cub | Cub | 1
      kangaroo | कंगारू | Joey | Joey | 3
      frog | मेंढक | Tadpole | Tadpole | 2
      swan | हंस | Cygnet | Cygnet | 4
      goose | कलहंस | Gosling | Gosling | 4
      deer | हिरण | Fawn | Fawn | 3
      hen | मुर्गी | Chick | Chick | 1
      owl | उल्लू | Owlet | Owlet | 4
      eagle | ईगल (गरुड़) | Eaglet | Eaglet | 4
      butterfly | तितली | Caterpillar | Caterpillar | 2
      duck | बत्तख | Duckling | Duckling | 1
      pig | सूअर | Piglet | Piglet | 1
      `,
  }));
  T.push(table({
    template: 'lit-hi-synonym', subject: 'language', topic: 'synonyms', source: 'NCERT Hindi Vyakaran; Manak Hindi Kosh', factKey: 'hi-synonym',
    q: [(k) => `Which Hindi word means the same as “${k}”?`, (k) => `“${k}” का पर्यायवाची शब्द कौन सा है?`],
    rows: `
      पानी | पानी | जल | जल | 1
      सूर्य | सूर्य | रवि | रवि | 2
      चंद्रमा | चंद्रमा | शशि | शशि | 3
      पृथ्वी | पृथ्वी | धरा | धरा | 2
      आकाश | आकाश | गगन | गगन | 2
      आग | आग | अग्नि | अग्नि | 1
      हवा | हवा | पवन | पवन | 1
      फूल | फूल | पुष्प | पुष्प | 2
      पेड़ | पेड़ | वृक्ष | वृक्ष | 1
      घर | घर | गृह | गृह | 2
      राजा | राजा | नृप | नृप | 3
      आँख | आँख | नेत्र | नेत्र | 2
      कमल | कमल | जलज | जलज | 3
      बादल | बादल | मेघ | मेघ | 2
      रात | रात | रात्रि | रात्रि | 1
      दिन | दिन | दिवस | दिवस | 2
      समुद्र | समुद्र | सागर | सागर | 1
      पहाड़ | पहाड़ | पर्वत | पर्वत | 1
      नदी | नदी | सरिता | सरिता | 3
      शरीर | शरीर | देह | देह | 2
      मित्र | मित्र | सखा | सखा | 3
      सोना | सोना | स्वर्ण | स्वर्ण | 2
      हाथी | हाथी | गज | गज | 3
      घोड़ा | घोड़ा | अश्व | अश्व | 3
      बिजली | बिजली | तड़ित | तड़ित | 4
      हाथ | हाथ | हस्त | हस्त | 2
      सिर | सिर | मस्तक | मस्तक | 2
      भगवान | भगवान | ईश्वर | ईश्वर | 1
      `,
  }));
  T.push(table({
    template: 'lit-hi-opposite', subject: 'language', topic: 'synonyms', source: 'NCERT Hindi Vyakaran; Manak Hindi Kosh', factKey: 'hi-opposite',
    q: [(k) => `Which Hindi word means the opposite of “${k}”?`, (k) => `“${k}” का विलोम शब्द कौन सा है?`],
    rows: `
      दिन | दिन | रात | रात | 1
      सुख | सुख | दुख | दुख | 1
      अमीर | अमीर | गरीब | गरीब | 1
      आदि | आदि | अंत | अंत | 2
      उदय | उदय | अस्त | अस्त | 2
      स्वर्ग | स्वर्ग | नरक | नरक | 2
      जीवन | जीवन | मृत्यु | मृत्यु | 2
      प्रश्न | प्रश्न | उत्तर | उत्तर | 1
      लाभ | लाभ | हानि | हानि | 2
      जय | जय | पराजय | पराजय | 2
      मित्र | मित्र | शत्रु | शत्रु | 1
      गुण | गुण | दोष | दोष | 3
      आयात | आयात | निर्यात | निर्यात | 2
      उन्नति | उन्नति | अवनति | अवनति | 3
      प्राचीन | प्राचीन | नवीन | नवीन | 3
      सरल | सरल | कठिन | कठिन | 2
      मधुर | मधुर | कटु | कटु | 3
      शीत | शीत | उष्ण | उष्ण | 3
      कोमल | कोमल | कठोर | कठोर | 2
      पाप | पाप | पुण्य | पुण्य | 2
      सजीव | सजीव | निर्जीव | निर्जीव | 3
      दुर्लभ | दुर्लभ | सुलभ | सुलभ | 4
      आकर्षण | आकर्षण | विकर्षण | विकर्षण | 4
      मौखिक | मौखिक | लिखित | लिखित | 3
      विस्तार | विस्तार | संक्षेप | संक्षेप | 4
      आदान | आदान | प्रदान | प्रदान | 3
      `,
  }));
  // The books, characters and languages of works that a hand-written record of
  // content/written/language.json asks about are not rows here: one fact, one question, and the
  // hand-written one has wrong answers chosen for it.
  T.push(table({
    template: 'lit-book', subject: 'language', topic: 'books', source: 'Encyclopaedia Britannica; Sahitya Akademi, Encyclopaedia of Indian Literature', factKey: 'author-of',
    q: [(k) => `Who wrote “${k}”?`, (k) => `“${k}” किसकी रचना है?`],
    rev: { template: 'lit-book-by', topic: 'hindi', q: [(v) => `Which of these did ${v} write?`, (v) => `इनमें से कौन सी रचना ${v} की है?`] },
    rows: `
      Gitanjali | गीतांजलि | Rabindranath Tagore | रवींद्रनाथ टैगोर | 1 | 1 | in
      Midnight's Children | मिडनाइट्स चिल्ड्रन | Salman Rushdie | सलमान रुश्दी | 3 | 3 | in
      The Discovery of India | द डिस्कवरी ऑफ़ इंडिया | Jawaharlal Nehru | जवाहरलाल नेहरू | 2 | 2 | in
      Abhijnanashakuntalam | अभिज्ञानशाकुंतलम् | Kalidasa | कालिदास | 2 | 2 | in
      Arthashastra | अर्थशास्त्र | Kautilya (Chanakya) | कौटिल्य (चाणक्य) | 2 | 2 | in
      The Old Man and the Sea | द ओल्ड मैन एंड द सी | Ernest Hemingway | अर्नेस्ट हेमिंग्वे | 3 | - | en
      Oliver Twist | ऑलिवर ट्विस्ट | Charles Dickens | चार्ल्स डिकेंस | 2 | - | en
      The Hound of the Baskervilles | द हाउंड ऑफ़ द बास्करविल्स | Arthur Conan Doyle | आर्थर कॉनन डॉयल | 3 | - | en
      A Suitable Boy | ए सूटेबल बॉय | Vikram Seth | विक्रम सेठ | 4 | 4 | in
      The White Tiger | द व्हाइट टाइगर | Aravind Adiga | अरविंद अडिगा | 4 | 4 | in
      Train to Pakistan | ट्रेन टू पाकिस्तान | Khushwant Singh | खुशवंत सिंह | 4 | 4 | in
      Gunahon Ka Devta | गुनाहों का देवता | Dharamvir Bharati | धर्मवीर भारती | 4 | 4 | in
      Maila Anchal | मैला आँचल | Phanishwar Nath Renu | फणीश्वरनाथ रेणु | 4 | 4 | in
      Nineteen Eighty-Four | नाइन्टीन एटी-फ़ोर | George Orwell | जॉर्ज ऑरवेल | 3 | - | en
      Frankenstein | फ़्रैंकनस्टाइन | Mary Shelley | मैरी शेली | 4 | - | en
      Gulliver's Travels | गुलिवर्स ट्रैवल्स | Jonathan Swift | जोनाथन स्विफ़्ट | 3 | - | en
      Robinson Crusoe | रॉबिन्सन क्रूसो | Daniel Defoe | डैनियल डेफ़ो | 3 | - | en
      The Hobbit | द हॉबिट | J. R. R. Tolkien | जे. आर. आर. टॉल्किन | 3 | - | en
      Charlie and the Chocolate Factory | चार्ली एंड द चॉकलेट फ़ैक्टरी | Roald Dahl | रोआल्ड डाल | 3 | - | en
      Anandamath | आनंदमठ | Bankim Chandra Chattopadhyay | बंकिमचंद्र चट्टोपाध्याय | 3 | 3 | in
      Akbarnama | अकबरनामा | Abul Fazl | अबुल फ़ज़ल | 4 | 4 | in
      Chitralekha | चित्रलेखा | Bhagwati Charan Verma | भगवतीचरण वर्मा | 5 | 5 | in
      Kadambari | कादंबरी | Banabhatta | बाणभट्ट | 5 | 5 | in
      `,
  }));
  T.push(table({
    template: 'lit-hi-gender', subject: 'language', topic: 'hindi', source: 'NCERT Hindi Vyakaran (लिंग); Manak Hindi Kosh', factKey: 'hi-feminine',
    q: [(k) => `What is the feminine form of the Hindi word “${k}”?`, (k) => `“${k}” का स्त्रीलिंग शब्द क्या है?`],
    rows: `
      राजा | राजा | रानी | रानी | 1
      शेर | शेर | शेरनी | शेरनी | 1
      मोर | मोर | मोरनी | मोरनी | 1
      घोड़ा | घोड़ा | घोड़ी | घोड़ी | 1
      लेखक | लेखक | लेखिका | लेखिका | 2
      अभिनेता | अभिनेता | अभिनेत्री | अभिनेत्री | 2
      हाथी | हाथी | हथिनी | हथिनी | 2
      बाघ | बाघ | बाघिन | बाघिन | 2
      ऊँट | ऊँट | ऊँटनी | ऊँटनी | 3
      सेठ | सेठ | सेठानी | सेठानी | 3
      धोबी | धोबी | धोबिन | धोबिन | 3
      नायक | नायक | नायिका | नायिका | 2
      युवक | युवक | युवती | युवती | 2
      कवि | कवि | कवयित्री | कवयित्री | 4
      सम्राट | सम्राट | सम्राज्ञी | सम्राज्ञी | 4
      विद्वान | विद्वान | विदुषी | विदुषी | 5
      साधु | साधु | साध्वी | साध्वी | 4
      देव | देव | देवी | देवी | 1
      `,
  }));
  T.push(table({
    template: 'lit-hi-idiom', subject: 'language', topic: 'hindi', source: 'NCERT Hindi Vyakaran (मुहावरे); Manak Hindi Kosh', factKey: 'hi-idiom',
    q: [(k, row) => `What does the Hindi idiom “${row.k[1]}” mean?`, (k) => `मुहावरे “${k}” का अर्थ क्या है?`],
    rows: `
      naudo gyarah hona | नौ दो ग्यारह होना | To run away | भाग जाना | 2
      dānton tale ungli dabana | दाँतों तले उँगली दबाना | To be amazed | हैरान होना | 3
      Id ka chand hona | ईद का चाँद होना | To be seen very rarely | बहुत दिनों बाद दिखाई देना | 3
      aag babula hona | आग बबूला होना | To be furious | बहुत गुस्सा होना | 2
      haath peele karna | हाथ पीले करना | To get a daughter married | बेटी का विवाह करना | 3
      naak mein dam karna | नाक में दम करना | To pester someone | बहुत परेशान करना | 2
      angootha dikhana | अंगूठा दिखाना | To refuse flatly | साफ़ मना कर देना | 3
      aasman sir par uthana | आसमान सिर पर उठाना | To make a great uproar | बहुत शोर मचाना | 3
      kaan bharna | कान भरना | To poison someone's mind against another | चुगली करना | 4
      paani-paani hona | पानी-पानी होना | To be deeply ashamed | बहुत लज्जित होना | 3
      oont ke munh mein zeera | ऊँट के मुँह में जीरा | Far too little for the need | ज़रूरत से बहुत कम | 3
      gagar mein sagar bharna | गागर में सागर भरना | To say a great deal in few words | थोड़े शब्दों में बहुत कुछ कह देना | 4
      daal mein kuchh kaala hona | दाल में कुछ काला होना | Something suspicious going on | कुछ गड़बड़ होना | 2
      aankhon ka taara | आँखों का तारा | A very dear one | बहुत प्यारा | 2
      ghee ke diye jalana | घी के दिए जलाना | To celebrate with great joy | खुशियाँ मनाना | 4
      ulti ganga bahana | उल्टी गंगा बहाना | To go against the usual way | नियम के विरुद्ध काम करना | 4
      `,
  }));
  T.push(table({
    template: 'lit-relation', subject: 'language', topic: 'english-hindi', source: 'Oxford Hindi–English Dictionary (R. S. McGregor)', factKey: 'hi-relation',
    q: [(k) => `In Hindi, what do you call your ${k}?`, (k) => `${k} को क्या कहते हैं?`],
    rows: `
      father's younger brother | पिता के छोटे भाई | Chacha | चाचा | 1
      father's elder brother | पिता के बड़े भाई | Tau | ताऊ | 2
      mother's brother | माँ के भाई | Mama | मामा | 1
      mother's sister | माँ की बहन | Mausi | मौसी | 1
      father's sister | पिता की बहन | Bua | बुआ | 1
      father's father | पिता के पिता | Dada | दादा | 1
      mother's father | माँ के पिता | Nana | नाना | 1
      mother's mother | माँ की माँ | Nani | नानी | 1
      brother's wife | भाई की पत्नी | Bhabhi | भाभी | 1
      sister's husband | बहन के पति | Jija | जीजा | 2
      husband's sister | पति की बहन | Nanad | ननद | 3
      husband's younger brother | पति के छोटे भाई | Devar | देवर | 2
      husband's or wife's mother | पति या पत्नी की माँ | Saas | सास | 2
      son's wife | बेटे की पत्नी | Bahu | बहू | 2
      daughter's husband | बेटी के पति | Damad | दामाद | 2
      husband's elder brother | पति के बड़े भाई | Jeth | जेठ | 4
      `,
  }));
  T.push(table({
    template: 'lit-hi-number', subject: 'language', topic: 'english-hindi', source: 'NCERT Hindi (संख्याएँ); Manak Hindi Kosh', factKey: 'hi-number',
    q: [(k) => `Which number is “${k}” in Hindi?`, (k) => `“${k}” को अंकों में कैसे लिखते हैं?`], near: 2,
    rows: `
      ग्यारह | ग्यारह | 11 | 11 | 2
      उन्नीस | उन्नीस | 19 | 19 | 3
      उनतीस | उनतीस | 29 | 29 | 3
      उनचास | उनचास | 49 | 49 | 4
      नवासी | नवासी | 89 | 89 | 4
      इक्यानवे | इक्यानवे | 91 | 91 | 4
      सैंतालीस | सैंतालीस | 47 | 47 | 3
      पचहत्तर | पचहत्तर | 75 | 75 | 3
      छप्पन | छप्पन | 56 | 56 | 3
      अड़सठ | अड़सठ | 68 | 68 | 4
      तिरासी | तिरासी | 83 | 83 | 4
      बयालीस | बयालीस | 42 | 42 | 3
      तैंतीस | तैंतीस | 33 | 33 | 3
      सत्तावन | सत्तावन | 57 | 57 | 4
      चौंसठ | चौंसठ | 64 | 64 | 3
      निन्यानवे | निन्यानवे | 99 | 99 | 3
      अट्ठानवे | अट्ठानवे | 98 | 98 | 4
      बानवे | बानवे | 92 | 92 | 4
      इकहत्तर | इकहत्तर | 71 | 71 | 4
      पैंसठ | पैंसठ | 65 | 65 | 3
      पचास | पचास | 50 | 50 | 1
      सौ | सौ | 100 | 100 | 1
      पच्चीस | पच्चीस | 25 | 25 | 2
      अठारह | अठारह | 18 | 18 | 2
      `,
  }));
  T.push(table({
    template: 'lit-character', subject: 'language', topic: 'books', source: 'Encyclopaedia Britannica; Sahitya Akademi, Encyclopaedia of Indian Literature', factKey: 'character-author',
    q: [(k) => `Which writer created the character ${k}?`, (k) => `पात्र ${k} किस लेखक की रचना है?`],
    rows: `
      Hercule Poirot | हरक्यूल पॉयरो | Agatha Christie | अगाथा क्रिस्टी | 2
      Feluda | फेलूदा | Satyajit Ray | सत्यजित राय | 3
      Byomkesh Bakshi | ब्योमकेश बक्शी | Sharadindu Bandyopadhyay | शरदिंदु बंद्योपाध्याय | 4
      Tarzan | टार्ज़न | Edgar Rice Burroughs | एडगर राइस बरोज़ | 4
      Frodo Baggins | फ़्रोडो बैगिंस | J. R. R. Tolkien | जे. आर. आर. टॉल्किन | 3
      Willy Wonka | विली वोंका | Roald Dahl | रोआल्ड डाल | 3
      Elizabeth Bennet | एलिज़ाबेथ बेनेट | Jane Austen | जेन ऑस्टेन | 4
      Ebenezer Scrooge | एबेनेज़र स्क्रूज | Charles Dickens | चार्ल्स डिकेंस | 3
      Huckleberry Finn | हकलबेरी फ़िन | Mark Twain | मार्क ट्वेन | 3
      Chacha Chaudhary | चाचा चौधरी | Pran Kumar Sharma | प्राण कुमार शर्मा | 3
      `,
  }));
  T.push(table({
    template: 'lit-language-of', subject: 'language', topic: 'books', source: 'Sahitya Akademi, Encyclopaedia of Indian Literature; Encyclopaedia Britannica', factKey: 'written-in',
    q: [(k) => `In which language was “${k}” first written?`, (k) => `“${k}” मूल रूप से किस भाषा में लिखी गई?`],
    rows: `
      Gitanjali | गीतांजलि | Bengali | बांग्ला | 2
      Thirukkural | तिरुक्कुरल | Tamil | तमिल | 3
      Shahnameh | शाहनामा | Persian | फ़ारसी | 4
      Don Quixote | डॉन क्विक्ज़ोट | Spanish | स्पेनिश | 3
      War and Peace | वॉर एंड पीस | Russian | रूसी | 3
      The Divine Comedy | द डिवाइन कॉमेडी | Italian | इतालवी | 4
      The Odyssey | ओडिसी | Ancient Greek | प्राचीन यूनानी | 3
      Meghaduta | मेघदूत | Sanskrit | संस्कृत | 2
      Baburnama | बाबरनामा | Chagatai Turkic | चगताई तुर्की | 5
      One Hundred Years of Solitude | वन हंड्रेड ईयर्स ऑफ़ सॉलिट्यूड | Spanish | स्पेनिश | 4
      Devdas | देवदास | Bengali | बांग्ला | 3
      Gitarahasya | गीता रहस्य | Marathi | मराठी | 5
      Shivaji Sawant's Mrityunjay | शिवाजी सावंत का मृत्युंजय | Marathi | मराठी | 5
      Faust | फ़ाउस्ट | German | जर्मन | 4
      `,
  }));
  return T.flat();
}

function all() {
  return [...wordnet(), ...englishHindi(), ...tables()];
}

module.exports = { all, TEMPLATES };
