'use strict';
// The record model. Every question is one record with one id and both languages:
//   { id, subject, topic, template, tier (1..5), source,
//     en: { type, que, prompt?, ans, wrong[3] }, hi: { same },
//     facts: [[key, value]...]   what the record states ("capital:FR" = "Paris"), so that two
//                                records about the same fact can be compared,
//     pair: key                  a question and its reverse share it ("capital:FR"),
//     avoid: [words]             words no option may contain (the question's country and
//                                its adjective),
//     latin: true                the Hindi options are English words on purpose,
//     echo: true                 the question names the answer on purpose ("A is taller
//                                than B ... who is the shortest?") }
// `make` returns null when either language is unusable, so a record never exists in one
// language only.
const { answerInQuestion } = require('./util');
const { normalise } = require('./hindi_spelling');
const { sharesKeyWord } = require('./giveaway');

const DEVANAGARI = /[\u0900-\u097F]/;

function form(f, base, lang) {
  if (!f) return null;
  const out = { type: f.type || (base && base.type) || 'text' };
  out.que = out.type === 'picture' && base ? base.que : f.que;
  if (f.prompt) out.prompt = f.prompt;
  out.ans = String(f.ans);
  out.wrong = (f.wrong || []).map(String);
  // Options in Latin letters start with a capital ("The laws of motion", "Carbon dioxide").
  const cap = (x) => (/^[a-z]/.test(x) ? x.charAt(0).toUpperCase() + x.slice(1) : x);
  out.ans = cap(out.ans);
  out.wrong = out.wrong.map(cap);
  if (lang === 'hi') {
    if (out.type === 'text') out.que = normalise(out.que);
    if (out.prompt) out.prompt = normalise(out.prompt);
    out.ans = normalise(out.ans);
    out.wrong = out.wrong.map(normalise);
  }
  return out;
}

function validForm(f, lang, latin, echo) {
  if (!f || !f.que || !f.ans || !Array.isArray(f.wrong) || f.wrong.length !== 3) return false;
  const all = [f.ans, ...f.wrong].map((s) => String(s).trim());
  if (all.some((s) => !s || s === 'null' || s === 'undefined')) return false;
  if (new Set(all.map((s) => s.toLocaleLowerCase('en'))).size !== 4) return false;
  if (f.type === 'text' && !echo && answerInQuestion(f.que, f.ans)) return false;
  if (f.wrong.some((w) => sharesKeyWord(f, w))) return false;
  if (lang === 'hi') {
    if (!DEVANAGARI.test(f.type === 'text' ? f.que : f.prompt)) return false;
    if (!latin && all.some((s) => /[A-Za-z]/.test(s))) return false;
  }
  return true;
}

function make(spec) {
  const en = form(spec.en, null, 'en');
  const hi = form(spec.hi, en, 'hi');
  if (!validForm(en, 'en', false, spec.echo) || !validForm(hi, 'hi', spec.latin, spec.echo)) return null;
  if (!(spec.tier >= 1 && spec.tier <= 5)) throw new Error(`${spec.id}: tier ${spec.tier}`);
  if (!spec.source) throw new Error(`${spec.id}: no source`);
  const rec = {
    id: spec.id, subject: spec.subject, topic: spec.topic, template: spec.template, tier: Math.round(spec.tier),
    source: spec.source, en, hi,
  };
  if (spec.facts && spec.facts.length) rec.facts = spec.facts.map(([k, v]) => [k, String(v)]);
  if (spec.pair) rec.pair = spec.pair;
  if (spec.avoid && spec.avoid.length) rec.avoid = [...new Set(spec.avoid.filter(Boolean))];
  if (spec.latin) rec.latin = true;
  if (spec.echo) rec.echo = true;
  return rec;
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

const clampTier = (t) => Math.max(1, Math.min(5, Math.round(t)));

module.exports = { make, pick, validForm, clampTier, DEVANAGARI };
