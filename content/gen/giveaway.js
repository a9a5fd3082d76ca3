'use strict';
// Give-aways: an option that contains the answer's key word. The key word is the answer's
// longest word that is not generic (qualifiers and kinds of place that options share without
// telling anything: "South", "Pradesh", "largest"), not a number and not in the question.
// Only names and short answers (up to three words, no digits) have a key word.
const WORD = /[\p{L}\p{N}\p{M}]+/gu;
const GENERIC = new Set([
  'the', 'of', 'and', 'a', 'an', 'in', 'on', 'at', 'st', 'saint', 'south', 'north', 'east', 'west', 'new', 'republic', 'islands', 'island',
  'city', 'united', 'central', 'great', 'de', 'da', 'la', 'el', 'van', 'von', 'america', 'africa', 'asia', 'europe', 'pradesh', 'port', 'bay',
  'gulf', 'sea', 'ocean', 'mount', 'lake', 'river', 'cup', 'trophy', 'empire', 'dynasty', 'kingdom', 'temple', 'athletics', 'instrument',
  'people', 'ancient', 'first', 'second', 'third', 'fourth', 'fifth', 'sixth', 'seventh', 'eighth', 'year', 'years', 'largest', 'smallest',
  'fastest', 'longest', 'tallest', 'slowest', 'only', 'most', 'best', 'known', 'living', 'animal', 'bird', 'fish', 'with', 'from', 'for',
  'अमेरिका', 'अफ़्रीका', 'एशिया', 'यूरोप', 'प्रदेश', 'पोर्ट', 'खाड़ी', 'सागर', 'महासागर', 'पर्वत', 'झील', 'नदी', 'कप', 'ट्रॉफ़ी', 'साम्राज्य',
  'राजवंश', 'वंश', 'मंदिर', 'एथलेटिक्स', 'वाद्य', 'लोग', 'प्राचीन', 'वर्ष', 'साल', 'सबसे', 'बड़ा', 'बड़ी', 'छोटा', 'छोटी', 'एकमात्र', 'जीव',
  'पक्षी', 'मछली', 'वाला', 'वाली', 'वाले',
  'दक्षिण', 'उत्तर', 'उत्तरी', 'पूर्व', 'पूर्वी', 'पश्चिम', 'पश्चिमी', 'दक्षिणी', 'मध्य', 'द्वीप', 'गणराज्य', 'सिटी', 'सेंट', 'न्यू', 'और', 'का',
  'की', 'के', 'द', 'में', 'से', 'पर',
]);

const words = (s) => String(s).toLocaleLowerCase('en').match(WORD) || [];

function keyWord(form) {
  // Numbers and explanations (more than three words) share words without giving anything away.
  if (/\d/.test(form.ans) || words(form.ans).length > 3) return null;
  const inQ = new Set(words(form.type === 'text' ? form.que : form.prompt || ''));
  const cands = words(form.ans).filter((w) => !GENERIC.has(w) && !/^\d+$/.test(w) && !inQ.has(w) && [...w].length >= 3);
  return cands.sort((a, b) => [...b].length - [...a].length || (a < b ? -1 : 1))[0] || null;
}

// True when text contains the key word of form's answer.
function sharesKeyWord(form, text) {
  const k = keyWord(form);
  return !!k && words(text).includes(k);
}

module.exports = { keyWord, sharesKeyWord, words, GENERIC };
