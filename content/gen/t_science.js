'use strict';
// Science: the periodic table (npm chemical-elements: names, symbols, atomic numbers) with
// our Hindi element names, and fact tables for physics, chemistry, biology and the body.
const path = require('path');
const { rng } = require('./util');
const { make, pick, clampTier } = require('./question');
const { table } = require('./table');

const ELEMENTS = require(path.join(__dirname, '..', 'node_modules', 'chemical-elements')).elements;
const SRC_EL = 'chemical-elements 2.3.3 (MIT); Hindi names: NCERT Science (Hindi medium)';
const BRIT = (e) => `Encyclopaedia Britannica, ${e}`;

// Hindi names of the elements we ask about ([name, oblique form before का/की when it differs]).
const HI = {
  1: 'हाइड्रोजन', 2: 'हीलियम', 3: 'लीथियम', 4: 'बेरिलियम', 5: 'बोरॉन', 6: 'कार्बन', 7: 'नाइट्रोजन', 8: 'ऑक्सीजन', 9: 'फ़्लोरीन',
  10: 'नियॉन', 11: 'सोडियम', 12: 'मैग्नीशियम', 13: 'ऐलुमिनियम', 14: 'सिलिकॉन', 15: 'फ़ॉस्फ़ोरस', 16: 'सल्फ़र', 17: 'क्लोरीन',
  18: 'आर्गन', 19: 'पोटैशियम', 20: 'कैल्शियम', 21: 'स्कैंडियम', 22: 'टाइटेनियम', 23: 'वैनेडियम', 24: 'क्रोमियम', 25: 'मैंगनीज़',
  26: ['लोहा', 'लोहे'], 27: 'कोबाल्ट', 28: 'निकेल', 29: ['ताँबा', 'ताँबे'], 30: ['जस्ता', 'जस्ते'], 31: 'गैलियम', 32: 'जर्मेनियम',
  33: 'आर्सेनिक', 34: 'सेलेनियम', 35: 'ब्रोमीन', 36: 'क्रिप्टॉन', 37: 'रुबिडियम', 38: 'स्ट्रॉन्शियम', 39: 'इट्रियम', 40: 'ज़र्कोनियम',
  41: 'नायोबियम', 42: 'मॉलिब्डेनम', 43: 'टेक्नीशियम', 44: 'रूथेनियम', 45: 'रोडियम', 46: 'पैलेडियम', 47: 'चाँदी', 48: 'कैडमियम',
  49: 'इंडियम', 50: 'टिन', 51: 'ऐंटिमनी', 52: 'टेल्यूरियम', 53: 'आयोडीन', 54: 'ज़ेनॉन', 55: 'सीज़ियम', 56: 'बेरियम',
  74: 'टंगस्टन', 76: 'ऑस्मियम', 77: 'इरिडियम', 78: 'प्लैटिनम', 79: ['सोना', 'सोने'], 80: ['पारा', 'पारे'], 82: ['सीसा', 'सीसे'],
  83: 'बिस्मथ', 84: 'पोलोनियम', 86: 'रेडॉन', 88: 'रेडियम', 90: 'थोरियम', 92: 'यूरेनियम', 94: 'प्लूटोनियम',
};
const hiName = (z) => (Array.isArray(HI[z]) ? HI[z][0] : HI[z]);
const hiOf = (z) => (Array.isArray(HI[z]) ? HI[z][1] : HI[z]);
const FAMOUS = new Set([1, 6, 7, 8]);
const WELL_KNOWN = new Set([2, 11, 17, 20, 26, 29, 47, 79, 80, 82, 92, 13, 19, 12, 30, 50, 53, 78]);
// Symbols that do not come from the English name.
const LATIN_SYMBOL = new Set([11, 19, 26, 29, 47, 50, 51, 74, 79, 80, 82]);

const CLASSES = {
  'noble gas': { en: 'a noble gas', hi: 'उत्कृष्ट (नोबल) गैस', z: [2, 10, 18, 36, 54, 86], tier: 3 },
  'alkali metal': { en: 'an alkali metal', hi: 'क्षार धातु', z: [3, 11, 19, 37, 55], tier: 3 },
  halogen: { en: 'a halogen', hi: 'हैलोजन', z: [9, 17, 35, 53], tier: 3 },
  'alkaline earth metal': { en: 'an alkaline earth metal', hi: 'क्षारीय मृदा धातु', z: [4, 12, 20, 38, 56, 88], tier: 4 },
};
const GASES = [1, 2, 7, 8, 9, 10, 17, 18, 36, 54, 86];
const LIQUIDS = [35, 80];

const TEMPLATES = {
  'sci-symbol': { stage: 'elements', rule: 'H, C, N, O → 1; other well-known elements → 2; atomic number ≤ 20 → 3; others → 4; +1 for a symbol from the Latin name (Fe, Au, ...); atomic number above 56 and not well known → 5' },
  'sci-symbol-name': { stage: 'chemistry', rule: 'as sci-symbol' },
  'sci-number': { stage: 'elements', rule: 'hydrogen → 2; helium, carbon, oxygen, nitrogen → 3; atomic number ≤ 20 → 4; others → 5' },
  'sci-number-element': { stage: 'chemistry', rule: 'as sci-number' },
  'sci-group': { stage: 'elements', rule: 'noble gases, alkali metals, halogens → 3 (helium, neon, sodium, chlorine → 2); alkaline earth metals → 4' },
  'sci-state': { stage: 'chemistry', rule: 'gas at room temperature: oxygen, nitrogen, hydrogen → 1, others → 3; liquid (mercury, bromine) → 3' },
};

function elements() {
  const out = [];
  const els = ELEMENTS.filter((e) => HI[e.number]);
  const tierSym = (z) => {
    if (FAMOUS.has(z)) return 1;
    let t = WELL_KNOWN.has(z) ? 2 : z <= 20 ? 3 : z > 56 ? 5 : 4;
    if (LATIN_SYMBOL.has(z)) t += 1;
    return Math.min(5, t);
  };
  const tierNum = (z) => (z === 1 ? 2 : [2, 6, 7, 8].includes(z) ? 3 : z <= 20 ? 4 : 5);
  const base = (template, id, tier, facts, extra = {}) => ({ id, subject: 'science', topic: TEMPLATES[template].stage, template, tier: clampTier(tier), source: SRC_EL, facts, ...extra });
  for (const e of els) {
    const z = e.number;
    const r = rng('element-' + z);
    const near = (list, n) => list.slice().sort((a, b) => Math.abs(a.number - z) - Math.abs(b.number - z) || a.number - b.number).slice(0, n);
    const others = els.filter((o) => o.number !== z);
    // Symbols that share a first letter with the answer make the better wrong answers.
    const alike = others.filter((o) => o.symbol[0] === e.symbol[0] || o.name[0] === e.name[0]);
    const ws = pick(r, [alike, near(others, 12)], 3, () => false, (o) => o.number);
    const facts = [[`element-symbol:${z}`, e.symbol]];
    out.push(make({
      ...base('sci-symbol', `el-sym-${z}`, tierSym(z), facts, { pair: `element-symbol:${z}`, latin: true }),
      en: { que: `What is the chemical symbol of ${e.name.toLowerCase()}?`, ans: e.symbol, wrong: ws.map((o) => o.symbol) },
      hi: { que: `${hiOf(z)} का रासायनिक प्रतीक क्या है?`, ans: e.symbol, wrong: ws.map((o) => o.symbol) },
    }));
    const wn = pick(r, [alike, near(others, 10)], 3, () => false, (o) => o.number);
    out.push(make({
      ...base('sci-symbol-name', `el-name-${z}`, tierSym(z), facts, { pair: `element-symbol:${z}` }),
      en: { que: `Which element has the chemical symbol ${e.symbol}?`, ans: e.name, wrong: wn.map((o) => o.name) },
      hi: { que: `किस तत्व का रासायनिक प्रतीक ${e.symbol} है?`, ans: hiName(z), wrong: wn.map((o) => hiName(o.number)) },
    }));
    const nums = [z + 1, z - 1, z + 2, z - 2, z + 8, z * 2].filter((x) => x > 0 && x !== z);
    const wnum = r.shuffle([...new Set(nums)]).slice(0, 3).map(String);
    const nf = [[`atomic-number:${z}`, z]];
    out.push(make({
      ...base('sci-number', `el-num-${z}`, tierNum(z), nf, { pair: `atomic-number:${z}` }),
      en: { que: `What is the atomic number of ${e.name.toLowerCase()}?`, ans: String(z), wrong: wnum },
      hi: { que: `${hiOf(z)} का परमाणु क्रमांक क्या है?`, ans: String(z), wrong: wnum },
    }));
    const wel = pick(r, [near(others, 6)], 3, () => false, (o) => o.number);
    out.push(make({
      ...base('sci-number-element', `el-of-${z}`, tierNum(z), nf, { pair: `atomic-number:${z}` }),
      en: { que: `Which element has the atomic number ${z}?`, ans: e.name, wrong: wel.map((o) => o.name) },
      hi: { que: `किस तत्व का परमाणु क्रमांक ${z} है?`, ans: hiName(z), wrong: wel.map((o) => hiName(o.number)) },
    }));
  }
  const byZ = Object.fromEntries(els.map((e) => [e.number, e]));
  for (const [cls, c] of Object.entries(CLASSES)) {
    const outside = els.filter((e) => !Object.values(CLASSES).some((x) => x === c ? x.z.includes(e.number) : false) && !c.z.includes(e.number));
    for (const z of c.z) {
      const r = rng(`class-${cls}-${z}`);
      const wrong = pick(r, [outside.filter((o) => Math.abs(o.number - z) < 12), outside], 3, () => false, (o) => o.number);
      const tier = [2, 10, 11, 17].includes(z) ? 2 : c.tier;
      out.push(make({
        ...base('sci-group', `el-class-${z}`, tier, [[`element-class:${z}`, cls], ...wrong.map((w) => [`element-class-${cls}:${w.number}`, 'no'])]),
        en: { que: `Which of these elements is ${c.en}?`, ans: byZ[z].name, wrong: wrong.map((o) => o.name) },
        hi: { que: `इनमें से कौन सा तत्व ${c.hi} है?`, ans: hiName(z), wrong: wrong.map((o) => hiName(o.number)) },
      }));
    }
  }
  const solids = els.filter((e) => !GASES.includes(e.number) && !LIQUIDS.includes(e.number));
  for (const z of [...GASES, ...LIQUIDS]) {
    const r = rng(`state-${z}`);
    const wrong = pick(r, [solids.filter((o) => Math.abs(o.number - z) < 15), solids], 3, () => false, (o) => o.number);
    const gas = GASES.includes(z);
    out.push(make({
      ...base('sci-state', `el-state-${z}`, gas ? ([1, 7, 8].includes(z) ? 1 : 3) : 3, [[`room-state:${z}`, gas ? 'gas' : 'liquid'], ...wrong.map((w) => [`room-state:${w.number}`, 'solid'])]),
      en: { que: `Which of these elements is a ${gas ? 'gas' : 'liquid'} at room temperature?`, ans: byZ[z].name, wrong: wrong.map((o) => o.name) },
      hi: { que: `इनमें से कौन सा तत्व कमरे के तापमान पर ${gas ? 'गैस' : 'द्रव'} होता है?`, ans: hiName(z), wrong: wrong.map((o) => hiName(o.number)) },
    }));
  }
  return out.filter(Boolean);
}

// Fact tables. Sources are the reference works an editor can check.
function tables() {
  const T = [];
  T.push(table({
    template: 'sci-formula', subject: 'science', topic: 'chemistry', source: 'NCERT Science, Class 10, chapters 1–4', latin: true, factKey: 'formula',
    q: [(k) => `What is the chemical formula of ${k}?`, (k) => `${k} का रासायनिक सूत्र क्या है?`],
    rev: { template: 'sci-formula-name', topic: 'elements', q: [(v) => `Which substance has the chemical formula ${v}?`, (v) => `किस पदार्थ का रासायनिक सूत्र ${v} है?`] },
    rows: `
      water | पानी | H2O | H2O | 1 | 1
      common salt (sodium chloride) | साधारण नमक (सोडियम क्लोराइड) | NaCl | NaCl | 2 | 2
      carbon dioxide | कार्बन डाइऑक्साइड | CO2 | CO2 | 2 | 2
      methane | मीथेन | CH4 | CH4 | 3 | 3
      ammonia | अमोनिया | NH3 | NH3 | 3 | 3
      sulphuric acid | सल्फ़्यूरिक अम्ल | H2SO4 | H2SO4 | 3 | 4
      hydrochloric acid | हाइड्रोक्लोरिक अम्ल | HCl | HCl | 3 | 3
      glucose | ग्लूकोज़ | C6H12O6 | C6H12O6 | 4 | 4
      baking soda (sodium hydrogen carbonate) | खाने का सोडा (सोडियम हाइड्रोजन कार्बोनेट) | NaHCO3 | NaHCO3 | 4 | 4
      ozone | ओज़ोन | O3 | O3 | 3 | 3
      calcium carbonate (limestone) | कैल्शियम कार्बोनेट (चूना पत्थर) | CaCO3 | CaCO3 | 4 | 4
      ethanol | एथेनॉल | C2H5OH | C2H5OH | 4 | 5
      hydrogen peroxide | हाइड्रोजन पेरॉक्साइड | H2O2 | H2O2 | 4 | 4
      nitric acid | नाइट्रिक अम्ल | HNO3 | HNO3 | 4 | 4
      carbon monoxide | कार्बन मोनोऑक्साइड | CO | CO | 3 | 3
      sodium hydroxide (caustic soda) | सोडियम हाइड्रॉक्साइड (कास्टिक सोडा) | NaOH | NaOH | 4 | 4
      quicklime (calcium oxide) | बिना बुझा चूना (कैल्शियम ऑक्साइड) | CaO | CaO | 4 | 5
      oxygen gas | ऑक्सीजन गैस | O2 | O2 | 2 | 2
      `,
  }));
  T.push(table({
    template: 'sci-unit', subject: 'science', topic: 'physics', source: 'BIPM, The International System of Units (SI Brochure)', factKey: 'si-unit',
    q: [(k) => `What is the SI unit of ${k}?`, (k) => `${k} का SI मात्रक क्या है?`],
    rows: `
      force | बल | Newton | न्यूटन | 2
      energy | ऊर्जा | Joule | जूल | 3
      power | शक्ति | Watt | वाट | 2
      electric current | विद्युत धारा | Ampere | ऐम्पियर | 2
      electrical resistance | विद्युत प्रतिरोध | Ohm | ओम | 3
      voltage (potential difference) | विभवांतर (वोल्टेज) | Volt | वोल्ट | 2
      frequency | आवृत्ति | Hertz | हर्ट्ज़ | 3
      pressure | दाब | Pascal | पास्कल | 3
      temperature | ताप | Kelvin | केल्विन | 3
      mass | द्रव्यमान | Kilogram | किलोग्राम | 1
      length | लंबाई | Metre | मीटर | 1
      time | समय | Second | सेकंड | 1
      amount of substance | पदार्थ की मात्रा | Mole | मोल | 4
      luminous intensity | ज्योति तीव्रता | Candela | कैंडेला | 5
      electric charge | विद्युत आवेश | Coulomb | कूलॉम | 4
      capacitance | धारिता | Farad | फ़ैरड | 5
      magnetic flux density | चुंबकीय फ़्लक्स घनत्व | Tesla | टेस्ला | 5
      `,
  }));
  T.push(table({
    template: 'sci-scientist', subject: 'science', topic: 'physics', source: 'Encyclopaedia Britannica (entry for each scientist)', factKey: 'known-for',
    q: [(k) => `Which scientist is best known for ${k}?`, (k) => `${k}: यह किस वैज्ञानिक का सबसे प्रसिद्ध काम है?`],
    rows: `
      the laws of motion and universal gravitation | गति के नियम और सार्वत्रिक गुरुत्वाकर्षण | Isaac Newton | आइज़क न्यूटन | 1
      the theory of relativity | सापेक्षता का सिद्धांत | Albert Einstein | अल्बर्ट आइंस्टाइन | 1
      the principle of buoyancy (why things float) | उत्प्लावन का सिद्धांत (चीज़ें क्यों तैरती हैं) | Archimedes | आर्किमिडीज़ | 2
      electromagnetic induction | विद्युत चुंबकीय प्रेरण | Michael Faraday | माइकल फ़ैराडे | 3
      the discovery of polonium and radium | पोलोनियम और रेडियम की खोज | Marie Curie | मैरी क्यूरी | 2
      the scattering of light by molecules (1930 Nobel Prize) | अणुओं द्वारा प्रकाश का प्रकीर्णन (1930 का नोबेल पुरस्कार) | C. V. Raman | सी. वी. रमन | 2
      the three laws of planetary motion | ग्रहों की गति के तीन नियम | Johannes Kepler | योहानेस केप्लर | 3
      the theory of evolution by natural selection | प्राकृतिक वरण द्वारा विकास का सिद्धांत | Charles Darwin | चार्ल्स डार्विन | 1 | | bio
      the laws of inheritance, from experiments on pea plants | मटर के पौधों पर प्रयोगों से मिले वंशागति के नियम | Gregor Mendel | ग्रेगर मेंडल | 2 | | bio
      the periodic table of the elements (1869) | तत्वों की आवर्त सारणी (1869) | Dmitri Mendeleev | दिमित्री मेंडेलीव | 2
      the discovery of the atomic nucleus | परमाणु के नाभिक की खोज | Ernest Rutherford | अर्नेस्ट रदरफ़ोर्ड | 3
      the discovery of penicillin | पेनिसिलिन की खोज | Alexander Fleming | अलेक्ज़ेंडर फ़्लेमिंग | 2 | | bio
      the first smallpox vaccine | चेचक का पहला टीका | Edward Jenner | एडवर्ड जेनर | 3 | | bio
      the germ theory of disease and a rabies vaccine | रोगों का रोगाणु सिद्धांत और रेबीज़ का टीका | Louis Pasteur | लुई पाश्चर | 3 | | bio
      the discovery of X-rays | एक्स-किरणों की खोज | Wilhelm Röntgen | विल्हेल्म रॉन्टगन | 3
      showing that plants respond to stimuli, with his crescograph | क्रेस्कोग्राफ़ से यह दिखाना कि पौधे उद्दीपनों पर प्रतिक्रिया करते हैं | Jagadish Chandra Bose | जगदीश चंद्र बसु | 3 | | bio
      founding India's nuclear research programme | भारत के परमाणु अनुसंधान कार्यक्रम की नींव रखना | Homi J. Bhabha | होमी जहाँगीर भाभा | 3
      the electric battery (the voltaic pile) | विद्युत बैटरी (वोल्टीय पुंज) | Alessandro Volta | अलेस्सांद्रो वोल्टा | 3
      the atomic theory of matter (1808) | पदार्थ का परमाणु सिद्धांत (1808) | John Dalton | जॉन डाल्टन | 3
      first describing and naming the cell | पहली बार कोशिका का वर्णन करना और उसे नाम देना | Robert Hooke | रॉबर्ट हुक | 4 | | bio
      the model of the atom with electrons in fixed orbits | स्थिर कक्षाओं में इलेक्ट्रॉनों वाला परमाणु मॉडल | Niels Bohr | नील्स बोर | 4
      discovering the electron (1897) | इलेक्ट्रॉन की खोज (1897) | J. J. Thomson | जे. जे. टॉमसन | 4
      `,
    rev: { template: 'sci-scientist-work', topic: 'biology', q: [(v) => `What is ${v} best known for?`, (v) => `${v} का सबसे प्रसिद्ध काम कौन सा है?`] },
  }));
  T.push(table({
    template: 'sci-vitamin', subject: 'science', topic: 'body', source: 'NCERT Science, Class 6, chapter 2 (Components of Food)', factKey: 'deficiency', latin: true,
    q: [(k) => `A lack of ${k} in the diet causes which disease?`, (k) => `भोजन में ${k} की कमी से कौन सा रोग होता है?`],
    rev: { template: 'sci-vitamin-of', topic: 'biology', latin: true, q: [(v) => `${v} is caused by a lack of what in the diet?`, (v) => `${v} रोग भोजन में किसकी कमी से होता है?`] },
    rows: `
      vitamin C | विटामिन C | Scurvy | स्कर्वी | 2 | 2
      vitamin D | विटामिन D | Rickets | रिकेट्स (सूखा रोग) | 3 | 3
      vitamin A | विटामिन A | Night blindness | रतौंधी | 3 | 3
      vitamin B1 | विटामिन B1 | Beriberi | बेरी-बेरी | 4 | 4
      iodine | आयोडीन | Goitre | घेंघा | 3 | 3
      iron | लौह तत्व (आयरन) | Anaemia | रक्ताल्पता (एनीमिया) | 2 | 2
      protein | प्रोटीन | Kwashiorkor | क्वाशियोरकोर | 4 | 5
      `,
  }));
  T.push(table({
    template: 'sci-organ', subject: 'science', topic: 'body', source: 'NCERT Science, Class 7, chapters 2, 10 and 11', factKey: 'organ-job',
    q: [(k) => `Which organ of the body ${k}?`, (k) => `शरीर का कौन सा अंग ${k}?`],
    rows: `
      pumps blood around the body | पूरे शरीर में रक्त पंप करता है | Heart | हृदय | 1 | 1
      takes oxygen from the air we breathe | साँस की हवा से ऑक्सीजन लेता है | Lungs | फेफड़े | 1 | 1
      filters the blood and makes urine | रक्त को छानता है और मूत्र बनाता है | Kidneys | गुर्दे | 2 | 2
      makes bile | पित्त बनाता है | Liver | यकृत (जिगर) | 3 | 3
      stores bile made by the liver | यकृत का बनाया पित्त जमा करता है | Gall bladder | पित्ताशय | 4 | 4
      makes insulin | इंसुलिन बनाता है | Pancreas | अग्न्याशय | 3 | 4
      controls the whole body and holds our memories | पूरे शरीर को नियंत्रित करता है और हमारी यादें सँजोता है | Brain | मस्तिष्क | 1 | 1
      absorbs most of the digested food into the blood | पचे हुए भोजन का अधिकांश भाग रक्त में सोखता है | Small intestine | छोटी आँत | 3 | 3
      absorbs water from undigested food | बिना पचे भोजन से पानी सोखता है | Large intestine | बड़ी आँत | 4 | 4
      `,
  }));
  T.push(table({
    template: 'sci-bio-term', subject: 'science', topic: 'biology', source: 'NCERT Science, Classes 7–9', factKey: 'bio-term',
    q: [(k) => `What is ${k} called?`, (k) => `${k}: इसे क्या कहते हैं?`],
    rev: { template: 'sci-bio-term-of', topic: 'body', q: [(v) => `What is meant by ${v.toLowerCase()}?`, (v) => `${v} का क्या अर्थ है?`] },
    rows: `
      the basic unit of life | जीवन की मूल इकाई | Cell | कोशिका | 1 | 1 | part
      the process by which green plants make food using sunlight | वह प्रक्रिया जिससे हरे पौधे धूप की मदद से भोजन बनाते हैं | Photosynthesis | प्रकाश संश्लेषण | 1 | 1 | process
      the green pigment in leaves | पत्तियों में पाया जाने वाला हरा वर्णक | Chlorophyll | पर्णहरित (क्लोरोफ़िल) | 2 | 2 | part
      the part of the cell that releases energy from food | कोशिका का वह भाग जो भोजन से ऊर्जा मुक्त करता है | Mitochondria | माइटोकॉन्ड्रिया | 3 | 3 | part
      the control centre of a cell | कोशिका का नियंत्रण केंद्र | Nucleus | केंद्रक | 2 | 2 | part
      the red protein in blood that carries oxygen | रक्त का लाल प्रोटीन जो ऑक्सीजन ले जाता है | Haemoglobin | हीमोग्लोबिन | 3 | 3 | part
      loss of water vapour from the leaves of a plant | पौधे की पत्तियों से जलवाष्प का निकलना | Transpiration | वाष्पोत्सर्जन | 3 | 4 | process
      an animal that eats only plants | केवल पौधे खाने वाला जीव | Herbivore | शाकाहारी | 1 | 1 | diet
      an animal that eats only other animals | केवल दूसरे जीवों को खाने वाला जीव | Carnivore | मांसाहारी | 1 | 1 | diet
      an animal that eats both plants and animals | पौधे और जीव दोनों खाने वाला जीव | Omnivore | सर्वाहारी | 2 | 2 | diet
      the long sleep of some animals through the winter | कुछ जीवों की सर्दियों भर की लंबी नींद | Hibernation | शीतनिद्रा | 3 | 3 | process
      the molecule that carries genetic information | आनुवंशिक सूचना ले जाने वाला अणु | DNA | डीएनए | 2 | 2 | part
      the transfer of pollen from one flower to another | एक फूल से दूसरे फूल तक परागकणों का पहुँचना | Pollination | परागण | 3 | 3 | process
      the germination of a seed into a young plant | बीज से नए पौधे का निकलना | Germination | अंकुरण | 2 | 2 | process
      `,
  }));
  T.push(table({
    template: 'sci-body-number', subject: 'science', topic: 'body', source: "Gray's Anatomy; NCERT Biology, Class 11", near: 4, factKey: 'body-count',
    q: [(k) => `How many ${k}?`, (k) => `${k}?`],
    rows: `
      bones are there in the body of an adult human | एक वयस्क मनुष्य के शरीर में कितनी हड्डियाँ होती हैं | 206 | 206 | 2
      teeth does an adult human usually have, including wisdom teeth | अक्ल दाढ़ समेत एक वयस्क मनुष्य के आमतौर पर कितने दाँत होते हैं | 32 | 32 | 2
      milk teeth does a child have | एक बच्चे के कितने दूध के दाँत होते हैं | 20 | 20 | 3
      chambers does the human heart have | मनुष्य के हृदय में कितने कक्ष होते हैं | 4 | 4 | 2
      chromosomes are there in a human body cell | मनुष्य की शरीर-कोशिका में कितने गुणसूत्र होते हैं | 46 | 46 | 3
      pairs of ribs does a human have | मनुष्य में पसलियों के कितने जोड़े होते हैं | 12 | 12 | 4
      `,
  }));
  T.push(table({
    template: 'sci-instrument', subject: 'science', topic: 'physics', source: 'NCERT Science, Classes 7–10; Encyclopaedia Britannica', factKey: 'measures',
    q: [(k) => `What does ${/^[aeiou]/.test(k) ? 'an' : 'a'} ${k} measure?`, (k) => `${k} से क्या मापा जाता है?`],
    rows: `
      thermometer | थर्मामीटर (तापमापी) | Temperature | तापमान | 1
      barometer | बैरोमीटर (वायुदाबमापी) | Air pressure | वायु दाब | 2
      ammeter | ऐमीटर | Electric current | विद्युत धारा | 3
      voltmeter | वोल्टमीटर | Voltage | वोल्टेज (विभवांतर) | 3
      hygrometer | हाइग्रोमीटर (आर्द्रतामापी) | Humidity of the air | हवा की नमी (आर्द्रता) | 4
      seismograph | सिस्मोग्राफ़ (भूकंपलेखी) | Earthquakes | भूकंप | 3
      anemometer | एनीमोमीटर (पवनवेगमापी) | Wind speed | हवा की गति | 4
      speedometer | स्पीडोमीटर | Speed of a vehicle | वाहन की गति | 1
      odometer | ओडोमीटर | Distance travelled by a vehicle | वाहन की तय की गई दूरी | 3
      altimeter | ऑल्टीमीटर (तुंगतामापी) | Height above sea level | समुद्र तल से ऊँचाई | 4
      lactometer | लैक्टोमीटर (दुग्धमापी) | The purity of milk | दूध की शुद्धता | 4
      sphygmomanometer | स्फ़िग्मोमैनोमीटर | Blood pressure | रक्तचाप | 4
      rain gauge | वर्षामापी | Rainfall | वर्षा की मात्रा | 2
      `,
  }));
  return T.flat();
}

function all() {
  return [...elements(), ...tables()];
}

module.exports = { all, TEMPLATES };
