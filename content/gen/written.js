'use strict';
// Hand-written records: content/written/<subject>.json (format in content/written/README.md).
// check() lists every fault of a file's records; load() returns the records in the record
// model (template "written") and throws when any file has a fault.
const fs = require('fs');
const path = require('path');
const L = require('./layout');
const { explain } = require('./hindi_spelling');
const { answerInQuestion } = require('./util');

const PREFIX = { geography: 'geo', india: 'ind', history: 'his', science: 'sci', space: 'spa', nature: 'nat', sport: 'spo', language: 'lit', arts: 'art', maths: 'mat' };
const FIELDS = ['id', 'subject', 'topic', 'tier', 'en', 'hi', 'source', 'writer', 'review'];
const FORM = ['q', 'a', 'wrong'];
const REVIEW = ['by', 'verdict', 'note'];
const DEVANAGARI = /[\u0900-\u097F]/;

function topicsOf(subject) {
  const cat = L.CATEGORIES.find((c) => c.subject === subject);
  return cat ? cat.stages.map(([t]) => t) : [];
}

function checkForm(f, lang, err) {
  if (!f || typeof f !== 'object' || Array.isArray(f)) return err(`${lang} is not an object`);
  for (const k of Object.keys(f)) if (!FORM.includes(k)) err(`${lang}.${k}: unknown field`);
  for (const k of ['q', 'a']) if (typeof f[k] !== 'string' || !f[k].trim()) err(`${lang}.${k}: missing or empty`);
  if (!Array.isArray(f.wrong) || f.wrong.length !== 3 || f.wrong.some((w) => typeof w !== 'string' || !w.trim())) return err(`${lang}.wrong: not three texts`);
  if (typeof f.a !== 'string') return;
  const all = [f.a, ...f.wrong].map((s) => s.trim().toLowerCase());
  if (new Set(all).size !== 4) err(`${lang}: the answer and the wrong answers are not four different texts`);
  if (typeof f.q === 'string' && answerInQuestion(f.q, f.a)) err(`${lang}: the question contains the answer`);
  for (const s of [f.q, f.a, ...f.wrong]) if (typeof s === 'string' && (s !== s.trim() || /\s{2}/.test(s))) err(`${lang}: extra spaces in "${s}"`);
  if (lang === 'hi') {
    if (typeof f.q === 'string' && !DEVANAGARI.test(f.q)) err('hi.q: not in Devanagari');
    for (const s of [f.q, f.a, ...f.wrong]) {
      if (typeof s !== 'string') continue;
      const d = explain(s);
      if (d) err(`hi: spelling (${d})`);
    }
  }
}

// Faults of one file's array, as texts "file: id: fault".
function check(file, list, seenIds) {
  const errors = [];
  const name = path.basename(file);
  const subject = name.replace(/\.json$/, '');
  if (!PREFIX[subject]) return [`${name}: no such subject (${Object.keys(PREFIX).join(', ')})`];
  if (!Array.isArray(list)) return [`${name}: not a JSON array`];
  const topics = topicsOf(subject);
  list.forEach((r, i) => {
    const id = r && typeof r.id === 'string' ? r.id : `#${i}`;
    const err = (m) => errors.push(`${name}: ${id}: ${m}`);
    if (!r || typeof r !== 'object' || Array.isArray(r)) return err('not an object');
    for (const k of Object.keys(r)) if (!FIELDS.includes(k)) err(`${k}: unknown field`);
    for (const k of FIELDS.filter((x) => x !== 'review')) if (r[k] === undefined) err(`${k}: missing`);
    if (!new RegExp(`^${PREFIX[subject]}-\\d{4}$`).test(id)) err(`id must be ${PREFIX[subject]}- and four digits`);
    if (seenIds.has(id)) err('id used twice');
    seenIds.add(id);
    if (r.subject !== subject) err(`subject is "${r.subject}" in ${name}`);
    if (!topics.includes(r.topic)) err(`topic "${r.topic}" is not one of ${topics.join(', ')}`);
    if (!Number.isInteger(r.tier) || r.tier < 1 || r.tier > 5) err('tier must be 1 to 5');
    checkForm(r.en, 'en', err);
    checkForm(r.hi, 'hi', err);
    for (const k of ['source', 'writer']) if (typeof r[k] !== 'string' || !r[k].trim()) err(`${k}: missing or empty`);
    if (typeof r.source === 'string' && /^(common knowledge|internet|google|wikipedia)$/i.test(r.source.trim())) err('source must be a work an editor can check');
    if (r.review !== undefined) {
      const v = r.review;
      if (!v || typeof v !== 'object') err('review is not an object');
      else {
        for (const k of Object.keys(v)) if (!REVIEW.includes(k)) err(`review.${k}: unknown field`);
        if (typeof v.by !== 'string' || !v.by.trim()) err('review.by: missing');
        else if (v.by.trim() === String(r.writer).trim()) err('review.by: the writer cannot review their own record');
        if (!['ok', 'fixed'].includes(v.verdict)) err('review.verdict must be "ok" or "fixed"');
        if (v.note !== undefined && typeof v.note !== 'string') err('review.note must be a text');
        if (v.verdict === 'fixed' && !(v.note || '').trim()) err('review.note must say what was fixed');
      }
    }
  });
  return errors;
}

function files(dir) {
  if (!fs.existsSync(dir)) return [];
  return fs.readdirSync(dir).filter((f) => f.endsWith('.json')).sort().map((f) => path.join(dir, f));
}

function readAll(dir) {
  const seen = new Set();
  const errors = [];
  const out = [];
  for (const file of files(dir)) {
    let list;
    try {
      list = JSON.parse(new TextDecoder('utf-8', { fatal: true }).decode(fs.readFileSync(file)));
    } catch (e) {
      errors.push(`${path.basename(file)}: ${e.message}`);
      continue;
    }
    const errs = check(file, list, seen);
    errors.push(...errs);
    if (!errs.length) out.push(...list);
  }
  return { list: out, errors };
}

function toRecord(w) {
  return {
    id: w.id, subject: w.subject, topic: w.topic, template: 'written', tier: w.tier, source: w.source,
    writer: w.writer, reviewed: !!w.review,
    en: { type: 'text', que: w.en.q, ans: w.en.a, wrong: w.en.wrong.slice() },
    hi: { type: 'text', que: w.hi.q, ans: w.hi.a, wrong: w.hi.wrong.slice() },
  };
}

function load(dir) {
  const { list, errors } = readAll(dir);
  if (errors.length) throw new Error(`hand-written questions have faults:\n  ${errors.slice(0, 40).join('\n  ')}`);
  return list.map(toRecord);
}

module.exports = { load, check, readAll, toRecord, PREFIX, topicsOf };
