'use strict';
// A question and its reverse: two records that ask the same fact both ways (same pair key,
// other template), or whose answers are each named in the other's question ("What is the
// capital of Iraq?" and "Baghdad is the capital of which country?"). Numeric answers are not
// compared (sums and their differences are not reverses for a player).
const WORD = /[\p{L}\p{N}\p{M}]+/gu;
const words = (s) => ' ' + (String(s).toLocaleLowerCase('en').match(WORD) || []).join(' ') + ' ';
const numeric = (s) => /^[\d\s.,:%₹+−-]+$/.test(s);

function keyOf(r) {
  if (!r._rev) {
    const text = r.en.type === 'text' && !numeric(r.en.ans);
    r._rev = { q: text ? words(r.en.que) : null, a: text ? words(r.en.ans) : null };
  }
  return r._rev;
}

function reverses(a, b) {
  if (a.pair && a.pair === b.pair && a.template !== b.template) return true;
  const x = keyOf(a), y = keyOf(b);
  if (!x.q || !y.q || x.a.trim() === '' || y.a.trim() === '') return false;
  return y.q.includes(x.a) && x.q.includes(y.a);
}

module.exports = { reverses };
