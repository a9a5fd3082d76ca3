'use strict';
// The one spelling table of our Hindi. Every Hindi text the generator writes goes through
// normalise(), and the gates refuse a hand-written record whose Hindi it would change.
//
// The rules, as a Hindi editor of a general-audience publication writes today:
// - Nukta only on ज़ and फ़ (they tell "z" and "f" apart in loan words: ज़िम्बाब्वे,
//   फ़्रांस); क़ ख़ ग़ are written without it (कदम, खजाना, गरीब). ड़ and ढ़ are letters of
//   their own and stay. Nukta letters are stored as the letter followed by U+093C.
// - Anusvara, not a half nasal, before a consonant of the nasal's own group (हिंदी,
//   संबंध, ठंडा); a nasal doubled or before य र ल व ह stays (अन्य, सम्राट, ब्राह्मण).
// - Words listed in WORDS take the listed form (chandrabindu where the word takes it,
//   ए/ई endings rather than ये/यी, and common variants).

const VIRAMA = '\u094D';
const NUKTA = '\u093C';

// Precomposed nukta letters (U+0958..U+095F) to letter + nukta.
const DECOMPOSE = {
  '\u0958': 'क' + NUKTA, '\u0959': 'ख' + NUKTA, '\u095A': 'ग' + NUKTA, '\u095B': 'ज' + NUKTA,
  '\u095C': 'ड' + NUKTA, '\u095D': 'ढ' + NUKTA, '\u095E': 'फ' + NUKTA, '\u095F': 'य' + NUKTA,
};
// Nukta dropped on these letters.
const DROP_NUKTA = new Set(['क', 'ख', 'ग']);

// Each nasal and the consonants of its group.
const GROUPS = [
  ['ङ', 'कखगघ'], ['ञ', 'चछजझ'], ['ण', 'टठडढ'], ['न', 'तथदध'], ['म', 'पफबभ'],
];

// Whole words (between spaces or punctuation) written one way only: variant → form.
const WORDS = {
  'पांच': 'पाँच', 'पांचवां': 'पाँचवाँ', 'पांचवीं': 'पाँचवीं', 'चांद': 'चाँद', 'चांदी': 'चाँदी', 'आंख': 'आँख', 'आंखें': 'आँखें',
  'दांत': 'दाँत', 'ऊंट': 'ऊँट', 'सांप': 'साँप', 'गांव': 'गाँव', 'हां': 'हाँ', 'कहां': 'कहाँ', 'यहां': 'यहाँ', 'वहां': 'वहाँ',
  'जहां': 'जहाँ', 'मां': 'माँ', 'बांस': 'बाँस', 'पांव': 'पाँव', 'धुआं': 'धुआँ', 'कुआं': 'कुआँ', 'ऊंचा': 'ऊँचा', 'ऊंची': 'ऊँची',
  'ऊंचाई': 'ऊँचाई', 'सांस': 'साँस', 'तांबा': 'ताँबा', 'भुजाएं': 'भुजाएँ', 'संख्याएं': 'संख्याएँ', 'आकृतियां': 'आकृतियाँ',
  'नौवां': 'नौवाँ', 'सातवां': 'सातवाँ', 'आठवां': 'आठवाँ', 'दसवां': 'दसवाँ', 'छठां': 'छठा', 'चौथां': 'चौथा',
  'गयी': 'गई', 'गये': 'गए', 'लिये': 'लिए', 'किये': 'किए', 'दिये': 'दिए', 'चाहिये': 'चाहिए', 'हुये': 'हुए', 'नयी': 'नई', 'नये': 'नए',
  'अंग्रेजी': 'अंग्रेज़ी', 'अँग्रेज़ी': 'अंग्रेज़ी', 'अंगरेजी': 'अंग्रेज़ी', 'जमीन': 'ज़मीन', 'ज्यादा': 'ज़्यादा', 'जरूरी': 'ज़रूरी',
  'मेजबान': 'मेज़बान', 'मेजबानी': 'मेज़बानी', 'फिल्म': 'फ़िल्म', 'फिल्में': 'फ़िल्में', 'फुटबॉल': 'फ़ुटबॉल', 'फुटबाल': 'फ़ुटबॉल',
  'फ्रांस': 'फ़्रांस', 'फ्रेंच': 'फ़्रेंच', 'अफ्रीका': 'अफ़्रीका',
  'ओलिंपिक': 'ओलंपिक', 'ओलम्पिक': 'ओलंपिक', 'ऑक्सिजन': 'ऑक्सीजन', 'आक्सीजन': 'ऑक्सीजन',
  'बृहस्पती': 'बृहस्पति', 'पृथवी': 'पृथ्वी',
};

function isMark(ch) {
  const c = ch.codePointAt(0);
  return (c >= 0x0900 && c <= 0x0903) || (c >= 0x093a && c <= 0x094f) || (c >= 0x0951 && c <= 0x0957) || c === 0x0962 || c === 0x0963;
}

function fixLetters(text) {
  let s = '';
  for (const ch of text) s += DECOMPOSE[ch] || ch;
  // Nukta dropped on क ख ग.
  s = s.replace(/([कखग])\u093C/g, (m, c) => (DROP_NUKTA.has(c) ? c : m));
  // Half nasal before a consonant of its own group → anusvara on the letter before.
  for (const [nasal, group] of GROUPS) {
    const re = new RegExp(`${nasal}${VIRAMA}([${group}])`, 'g');
    s = s.replace(re, (m, next, offset) => {
      const before = s.slice(0, offset);
      // Only after a consonant or vowel sign of the same word (not at a word start).
      if (!before || !/[\u0900-\u097F]$/.test(before)) return m;
      // A doubled nasal (न्न, म्म) does not match the group tables, so it stays.
      return 'ं' + next;
    });
  }
  return s;
}

// The normal form of a Hindi text.
function normalise(text) {
  let s = fixLetters(String(text).normalize('NFC'));
  // NFC composes nothing in Devanagari except that it keeps U+0958..U+095F decomposed;
  // fixLetters already decomposed them. Then the word table.
  s = s.replace(/[\u0900-\u097F\u200C\u200D]+/g, (w) => WORDS[w] || w);
  // A vowel sign never follows a space.
  return s.replace(/ +([\u093E-\u094C])/g, '$1');
}

// The differences between a text and its normal form, for messages ("पांच → पाँच").
function explain(text) {
  const n = normalise(text);
  if (n === text) return null;
  const a = String(text).split(/(\s+)/), b = n.split(/(\s+)/);
  const diffs = [];
  for (let i = 0; i < Math.max(a.length, b.length); i++) if (a[i] !== b[i]) diffs.push(`${a[i] || ''} → ${b[i] || ''}`);
  return diffs.join(', ') || `${text} → ${n}`;
}

module.exports = { normalise, explain, WORDS, isMark };
