'use strict';
// A question candidate: an id, a difficulty score and an English and (when we can say it
// well) a Hindi form. Each form has a question (text, or a picture path with a prompt),
// the right answer and three wrong answers.
const { answerInQuestion } = require('./util');

const DEVANAGARI = /[\u0900-\u097F]/;

function validForm(f, lang) {
  if (!f || !f.que || !f.ans || !Array.isArray(f.wrong) || f.wrong.length !== 3) return false;
  const all = [f.ans, ...f.wrong].map((s) => String(s).trim());
  if (all.some((s) => !s)) return false;
  if (new Set(all).size !== 4) return false;
  if (f.type === 'text' && answerInQuestion(f.que, f.ans)) return false;
  if (lang === 'hindi' && !DEVANAGARI.test(f.type === 'text' ? f.que : f.prompt)) return false;
  return true;
}

// Returns a candidate, or null when the English form is unusable. A Hindi form that
// fails the same checks is dropped and the question stays English only.
function make(id, cat, score, en, hi) {
  const e = { type: 'text', ...en, wrong: (en.wrong || []).map(String), ans: String(en.ans) };
  if (!validForm(e, 'english')) return null;
  let h = null;
  if (hi) {
    h = { type: e.type, ...hi, wrong: (hi.wrong || []).map(String), ans: String(hi.ans) };
    if (h.type === 'picture') h.que = e.que;
    if (!validForm(h, 'hindi')) h = null;
  }
  return { id, cat, score, en: e, hi: h };
}

// Picks n items from the preference lists in order (each list shuffled by r), skipping
// anything for which skip(item) is true and anything already picked (by key).
function pick(r, lists, n, skip = () => false, key = (x) => x) {
  const out = [];
  const seen = new Set();
  for (const list of lists) {
    for (const item of r.shuffle(list)) {
      if (out.length >= n) return out;
      const k = key(item);
      if (seen.has(k) || skip(item)) continue;
      seen.add(k);
      out.push(item);
    }
  }
  return out.length >= n ? out : null;
}

module.exports = { make, pick, validForm, DEVANAGARI };
