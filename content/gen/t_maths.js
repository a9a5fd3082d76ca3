'use strict';
// Everyday maths and logic, made by our own code: mental arithmetic, measures and money,
// time and the calendar, shapes and numbers, puzzles. Each template states its tier rule.
const H = require('./hindi');
const { rng } = require('./util');
const { make, clampTier } = require('./question');

const SOURCE = 'Kwelmora generator (arithmetic computed)';
const CAL = 'Gregorian calendar (computed)';
const fmt = (n) => String(n);

const TEMPLATES = {
  'mat-add': { stage: 'arithmetic', rule: 'sum ≤ 20 → 1; two-digit, no carry → 2; two-digit with carry → 3; three-digit → 4; four-digit → 5' },
  'mat-sub': { stage: 'arithmetic', rule: 'within 20 → 1; two-digit, no borrow → 2; two-digit with borrow → 3; three-digit → 4; four-digit → 5; the difference is at least 10, 100 or 1000 (by size), so that 850 − 849 is never hard' },
  'mat-mul': { stage: 'arithmetic', rule: 'both ≤ 5 → 1; both ≤ 10 → 2; one 11–19 → 3; both 11–19 → 4; two-digit × 21–99 → 5' },
  'mat-div': { stage: 'arithmetic', rule: 'divisor and quotient ≤ 5 → 1; ≤ 10 → 2; quotient 11–15, or divisor 2 or 3 → 3; quotient 16–25 → 4; larger → 5' },
  'mat-square': { stage: 'shapes', rule: 'n ≤ 5 → 1; ≤ 10 → 2; ≤ 15 → 3; ≤ 20 → 4; larger → 5 (square roots one tier harder, cubes two)' },
  'mat-prime': { stage: 'shapes', rule: 'prime < 20 → 2; < 50 → 3; < 100 → 4; larger → 5' },
  'mat-roman': { stage: 'shapes', rule: 'up to 12 → 2; up to 100 → 3; up to 1000 → 4; larger → 5' },
  'mat-factor': { stage: 'shapes', rule: 'highest common factor 3–4; lowest common multiple 4–5, by size' },
  'mat-polygon': { stage: 'shapes', rule: 'triangle, square 1; pentagon, hexagon 2; octagon 3; heptagon, nonagon, decagon 4; angle sums 3–5' },
  'mat-percent': { stage: 'measures', rule: '50% or 10% → 2; 25%, 20% → 3; 75%, 5%, 15%, 40% → 4; large bases one tier harder' },
  'mat-convert': { stage: 'measures', rule: 'by the unit pair (decade→years 1 .. tonnes→kilograms 3), +1 for numbers above 12' },
  'mat-change': { stage: 'measures', rule: 'round price → 2; price in tens → 3; any price → 4; two items → 5' },
  'mat-clock': { stage: 'time', rule: "o'clock and half past → 1; quarter past and to → 2; other five minutes → 3 (picture)" },
  'mat-time-add': { stage: 'time', rule: '+15 or +30 min → 2; +20, +40, +45, +50 → 3; +75, +90 → 4' },
  'mat-calendar': { stage: 'time', rule: 'next month or day → 1; month number, 31-day months, two steps → 2; 30-day months, three steps → 3; leap years 3, 2000 → 5' },
  'mat-sequence': { stage: 'logic', rule: 'step 2 → 1; 3, 5 → 2; 7 → 3; 11 → 4; doubling sequences 3, tripling 4, ×4 5' },
  'mat-weekday': { stage: 'logic', rule: 'days ahead 8–10 → 3; 11–20 → 4; 21–100 → 5' },
  'mat-age': { stage: 'logic', rule: 'one step → 2; two steps → 3; "in N years" → 4' },
  'mat-order': { stage: 'logic', rule: 'three people → 2; four people → 3; four people, asked for second → 4' },
};

const ORDINALS = [
  ['first', 'पहला'], ['second', 'दूसरा'], ['third', 'तीसरा'], ['fourth', 'चौथा'], ['fifth', 'पाँचवाँ'], ['sixth', 'छठा'],
  ['seventh', 'सातवाँ'], ['eighth', 'आठवाँ'], ['ninth', 'नौवाँ'], ['tenth', 'दसवाँ'], ['eleventh', 'ग्यारहवाँ'], ['twelfth', 'बारहवाँ'],
];

// Three distinct wrong numbers near the answer, positive, none equal to it.
function nearNumbers(r, ans, spread, extra = []) {
  const out = [];
  const seen = new Set([ans]);
  for (const x of extra) if (x > 0 && Number.isInteger(x) && !seen.has(x) && out.length < 3) { seen.add(x); out.push(x); }
  let guard = 0;
  while (out.length < 3 && guard++ < 200) {
    const d = r.int(1, Math.max(1, Math.round(spread))) * (r() < 0.5 ? -1 : 1);
    const x = ans + d;
    if (x > 0 && !seen.has(x)) { seen.add(x); out.push(x); }
  }
  return out.length === 3 ? out : null;
}

function rec(template, id, tier, en, hi, extra = {}) {
  return make({ id, subject: 'maths', topic: TEMPLATES[template].stage, template, tier: clampTier(tier), source: extra.source || SOURCE, en, hi, ...extra });
}

function numQ(template, id, tier, enQue, hiQue, ans, wrong, extra) {
  if (!wrong) return null;
  return rec(template, id, tier, { que: enQue, ans: fmt(ans), wrong: wrong.map(fmt) }, { que: hiQue, ans: fmt(ans), wrong: wrong.map(fmt) }, extra);
}

function isPrime(n) {
  if (n < 2) return false;
  for (let d = 2; d * d <= n; d++) if (n % d === 0) return false;
  return true;
}

function roman(n) {
  const t = [[1000, 'M'], [900, 'CM'], [500, 'D'], [400, 'CD'], [100, 'C'], [90, 'XC'], [50, 'L'], [40, 'XL'], [10, 'X'], [9, 'IX'], [5, 'V'], [4, 'IV'], [1, 'I']];
  let s = '';
  for (const [v, l] of t) while (n >= v) { s += l; n -= v; }
  return s;
}

const gcd = (a, b) => (b ? gcd(b, a % b) : a);
const carries = (a, b) => String(a).split('').reverse().some((d, i) => Number(d) + Number(String(b).split('').reverse()[i] || 0) > 9);
const borrows = (a, b) => String(a).split('').reverse().some((d, i) => Number(d) < Number(String(b).split('').reverse()[i] || 0));

function arithmetic(out) {
  const r = rng('maths-arith');
  const seen = new Set();
  // Addition and subtraction: 40 of each size band.
  const bands = [[1, 9], [10, 49], [10, 89], [100, 899], [1000, 8999]];
  for (const add of [true, false]) {
    bands.forEach(([lo, hi], band) => {
      let made = 0, guard = 0;
      while (made < 48 && guard++ < 5000) {
        let a = r.int(lo, hi), b = r.int(lo, hi);
        if (!add && a < b) [a, b] = [b, a];
        if (!add && a - b < 2) continue;
        // A difference far below the numbers' size is easy whatever the digits ("850 − 849").
        if (!add && band > 0 && a - b < [0, 10, 10, 100, 1000][band]) continue;
        if (band === 0 && add && a + b > 20) continue;
        if (band === 0 && !add) { a = r.int(11, 20); b = r.int(2, 9); }
        const hard = add ? carries(a, b) : borrows(a, b);
        if (band === 1 && hard) continue;
        if (band === 2 && !hard) continue;
        const id = `math-${add ? 'add' : 'sub'}-${a}-${b}`;
        if (seen.has(id)) continue;
        seen.add(id);
        const ans = add ? a + b : a - b;
        const step = band >= 3 ? 100 : 10;
        out.push(numQ(add ? 'mat-add' : 'mat-sub', id, band + 1,
          add ? `What is ${a} + ${b}?` : `What is ${a} − ${b}?`,
          add ? `${a} + ${b} कितना होता है?` : `${a} − ${b} कितना होता है?`,
          ans, nearNumbers(r, ans, Math.max(3, step / 5), [ans + step, ans - step, ans + 1])));
        made++;
      }
    });
  }
  // Multiplication.
  for (let a = 2; a <= 19; a++)
    for (let b = a; b <= 25; b++) {
      if (b > 19 && a < 11) continue;
      const tier = a <= 5 && b <= 5 ? 1 : a <= 10 && b <= 10 ? 2 : a <= 10 || b <= 10 ? 3 : b <= 19 ? 4 : 5;
      if (tier >= 3 && (a + b) % 3 !== 0) continue;
      const ans = a * b;
      out.push(numQ('mat-mul', `math-mul-${a}-${b}`, tier, `What is ${a} × ${b}?`, `${a} × ${b} कितना होता है?`, ans,
        nearNumbers(r, ans, Math.max(2, a), [ans + a, ans - b, ans + 10])));
    }
  // Division without remainder.
  for (let d = 2; d <= 12; d++)
    for (let q = 2; q <= 30; q++) {
      const tier = d <= 5 && q <= 5 ? 1 : d <= 10 && q <= 10 ? 2 : q <= 15 || d <= 3 ? 3 : q <= 25 ? 4 : 5;
      if (tier >= 3 && (d + q) % 2 !== 0) continue;
      const n = d * q;
      out.push(numQ('mat-div', `math-div-${n}-${d}`, tier, `What is ${n} ÷ ${d}?`, `${n} ÷ ${d} कितना होता है?`, q,
        nearNumbers(r, q, 3, [q + 1, q - 1, q + 10])));
    }
}

function numbers(out) {
  const r = rng('maths-numbers');
  for (let n = 2; n <= 25; n++) {
    const t = n <= 5 ? 1 : n <= 10 ? 2 : n <= 15 ? 3 : n <= 20 ? 4 : 5;
    out.push(numQ('mat-square', `math-sq-${n}`, t, `What is ${n} squared (${n} × ${n})?`, `${n} का वर्ग (${n} × ${n}) कितना होता है?`, n * n,
      nearNumbers(r, n * n, 2 * n, [n * (n + 1), (n - 1) * (n - 1)])));
    if (n >= 3)
      out.push(numQ('mat-square', `math-sqrt-${n * n}`, t + 1, `What is the square root of ${n * n}?`, `${n * n} का वर्गमूल कितना होता है?`, n,
        nearNumbers(r, n, 3, [n + 1, n - 1])));
    if (n <= 12)
      out.push(numQ('mat-square', `math-cube-${n}`, Math.min(5, (n <= 3 ? 1 : n <= 5 ? 2 : 3) + 2), `What is ${n} cubed (${n} × ${n} × ${n})?`, `${n} का घन (${n} × ${n} × ${n}) कितना होता है?`, n ** 3,
        nearNumbers(r, n ** 3, n * n, [n * n * (n + 1)])));
  }
  for (let p = 5; p < 200; p++) {
    if (!isPrime(p)) continue;
    const wrong = [];
    for (let d = 1; wrong.length < 3 && d < 30; d++) for (const x of [p + d, p - d]) if (x > 3 && !isPrime(x) && x % 2 === 1 && wrong.length < 3 && !wrong.includes(x)) wrong.push(x);
    if (wrong.length < 3) continue;
    out.push(numQ('mat-prime', `math-prime-${p}`, p < 20 ? 2 : p < 50 ? 3 : p < 100 ? 4 : 5, 'Which of these numbers is a prime number?', 'इनमें से कौन सी संख्या अभाज्य (प्राइम) है?', p, wrong));
  }
  for (const n of [2, 3, 4, 6, 7, 8, 9, 11, 12, 14, 15, 19, 24, 29, 36, 40, 44, 49, 55, 64, 90, 99, 110, 150, 400, 500, 900, 1000, 1500, 1947, 1999, 2024]) {
    out.push(numQ('mat-roman', `math-roman-${n}`, n <= 12 ? 2 : n <= 100 ? 3 : n <= 1000 ? 4 : 5, `What number does the Roman numeral ${roman(n)} stand for?`, `रोमन अंक ${roman(n)} का मान क्या है?`, n,
      nearNumbers(r, n, Math.max(2, Math.round(n / 10)), [n + 1, n - 1, n + 10])));
  }
  for (const [a, b] of [[12, 18], [16, 24], [15, 25], [14, 21], [27, 36], [20, 30], [24, 36], [18, 45], [28, 42], [30, 75], [32, 48], [40, 64], [8, 12], [9, 15], [10, 25], [21, 35]]) {
    const g = gcd(a, b), l = (a * b) / g;
    out.push(numQ('mat-factor', `math-hcf-${a}-${b}`, b <= 30 ? 3 : 4, `What is the highest common factor (HCF) of ${a} and ${b}?`, `${a} और ${b} का महत्तम समापवर्तक (HCF) क्या है?`, g, nearNumbers(r, g, 3, [g * 2, g / 2])));
    out.push(numQ('mat-factor', `math-lcm-${a}-${b}`, l <= 100 ? 4 : 5, `What is the lowest common multiple (LCM) of ${a} and ${b}?`, `${a} और ${b} का लघुत्तम समापवर्त्य (LCM) क्या है?`, l, nearNumbers(r, l, Math.max(4, l / 8), [a * b, l * 2].filter((x) => x !== l))));
  }
  const sidesTier = { 3: 1, 4: 1, 5: 2, 6: 2, 7: 4, 8: 3, 9: 4, 10: 4 };
  for (const [n, [en, hi]] of Object.entries(H.polygons)) {
    const k = Number(n);
    if (k === 4) continue; // "quadrilateral" has four sides in its name's meaning; squares are asked below
    const w = [k + 1, k - 1, k + 2].filter((x) => x > 2 && x !== k);
    while (w.length < 3) w.push(k + w.length + 2);
    out.push(rec('mat-polygon', `sides-${n}`, sidesTier[k], { que: `How many sides does a ${en} have?`, ans: n, wrong: w.map(fmt) }, { que: `${hi} की कितनी भुजाएँ होती हैं?`, ans: n, wrong: w.map(fmt) }));
    const others = Object.keys(H.polygons).filter((x) => x !== n && x !== '4').sort((a, b) => Math.abs(a - k) - Math.abs(b - k)).slice(0, 3);
    out.push(rec('mat-polygon', `polygon-${n}`, sidesTier[k] + 1, { que: `What is a flat shape with ${n} straight sides called?`, ans: capFirst(en), wrong: others.map((x) => capFirst(H.polygons[x][0])) },
      { que: `${n} सीधी भुजाओं वाली समतल आकृति को क्या कहते हैं?`, ans: hi, wrong: others.map((x) => H.polygons[x][1]) }));
    const sum = (k - 2) * 180;
    const ws = [sum + 180, sum - 90, sum + 90].filter((x) => x > 0).concat([sum + 360]).slice(0, 3).map(fmt);
    out.push(rec('mat-polygon', `angles-${n}`, k === 3 ? 3 : k <= 6 ? 4 : 5, { que: `What do the inside angles of a ${en} add up to, in degrees?`, ans: fmt(sum), wrong: ws },
      { que: `${hi} के भीतरी कोणों का योग कितने डिग्री होता है?`, ans: fmt(sum), wrong: ws }));
  }
}

function measures(out) {
  const r = rng('maths-measures');
  const U = H.units;
  // [from, to, factor, base tier]
  const conv = [['decade', 'year', 10, 1], ['week', 'day', 7, 1], ['year', 'month', 12, 1], ['km', 'm', 1000, 2], ['m', 'cm', 100, 2],
    ['kg', 'g', 1000, 2], ['h', 'min', 60, 2], ['min', 's', 60, 2], ['century', 'year', 100, 2], ['l', 'ml', 1000, 2], ['cm', 'mm', 10, 3],
    ['day', 'h', 24, 3], ['t', 'kg', 1000, 3]];
  for (const [from, to, f, t0] of conv)
    for (let n = 2; n <= 20; n++) {
      if (n > 12 && n % 5 !== 0) continue;
      const ans = n * f;
      const w = [...new Set([ans * 10, Math.round(ans / 10), ans + f, ans - f, (n + 1) * f].filter((x) => x > 0 && x !== ans))].slice(0, 3);
      const hiFrom = U[from][3] || U[from][2], hiTo = U[to][2];
      out.push(rec('mat-convert', `conv-${from}-${to}-${n}`, t0 + (n > 12 ? 1 : 0) + (f === 24 || f === 60 ? 0 : 0),
        { que: `How many ${U[to][1]} are there in ${n} ${U[from][1]}?`, ans: fmt(ans), wrong: w.map(fmt) },
        { que: `${n} ${hiFrom} में कितने ${hiTo} होते हैं?`, ans: fmt(ans), wrong: w.map(fmt) }));
    }
  for (const pc of [10, 20, 25, 50, 75, 5, 15, 40]) for (let b = 40; b <= 400; b += 40) {
    const ans = (pc * b) / 100;
    if (!Number.isInteger(ans)) continue;
    const t = (pc === 50 || pc === 10 ? 2 : pc === 25 || pc === 20 ? 3 : 4) + (b > 200 ? 1 : 0);
    out.push(numQ('mat-percent', `math-pct-${pc}-${b}`, t, `What is ${pc}% of ${b}?`, `${b} का ${pc}% कितना होता है?`, ans,
      nearNumbers(r, ans, Math.max(2, ans / 4), [ans * 2, ans + pc])));
  }
  // Change from a note.
  const items = [['a book', 'एक किताब'], ['a shirt', 'एक कमीज़'], ['a bag of rice', 'चावल का एक थैला'], ['a pair of shoes', 'एक जोड़ी जूते'], ['a toy', 'एक खिलौना'], ['a cricket bat', 'एक क्रिकेट बल्ला']];
  const seenChange = new Set();
  for (let i = 0; i < 48; i++) {
    const note = r.pick([100, 200, 500, 2000]);
    const kind = i % 4;
    let price = kind === 0 ? r.int(1, note / 50 - 1) * 50 : kind === 1 ? r.int(2, note / 10 - 1) * 10 : r.int(note * 0.2, note * 0.95);
    const [en, hi] = items[i % items.length];
    const ans = note - price;
    if (ans <= 0) continue;
    const enQ = kind === 3 ? `You buy two things for ₹${Math.floor(price / 2)} and ₹${price - Math.floor(price / 2)} and pay with a ₹${note} note. How much change do you get?` : `${capFirst(en)} costs ₹${price}. You pay with a ₹${note} note. How much change do you get?`;
    const hiQ = kind === 3 ? `आप ₹${Math.floor(price / 2)} और ₹${price - Math.floor(price / 2)} की दो चीज़ें खरीदते हैं और ₹${note} का नोट देते हैं। आपको कितने रुपये वापस मिलेंगे?` : `${hi} ₹${price} की है। आप ₹${note} का नोट देते हैं। आपको कितने रुपये वापस मिलेंगे?`;
    const w = nearNumbers(r, ans, 10, [ans + 10, ans - 10, ans + 100]);
    if (!w || seenChange.has(`${note}-${price}-${kind}`)) continue;
    seenChange.add(`${note}-${price}-${kind}`);
    out.push(rec('mat-change', `change-${note}-${price}-${kind}`, [2, 3, 4, 5][kind], { que: enQ, ans: `₹${ans}`, wrong: w.map((x) => `₹${x}`) }, { que: hiQ, ans: `₹${ans}`, wrong: w.map((x) => `₹${x}`) }));
  }
}

function clockText(h, m) {
  return `${h}:${String(m).padStart(2, '0')}`;
}

function time(out, clocks) {
  const r = rng('maths-time');
  for (let h = 1; h <= 12; h++)
    for (const m of [0, 15, 30, 45, 10, 20, 40, 50, 5, 25, 35, 55]) {
      if (((h * 7 + m) % 3) !== 0 && m % 15 !== 0) continue;
      const ans = clockText(h, m);
      const swapH = (m / 5) % 12 || 12;
      const cands = [clockText(swapH, (h % 12) * 5), clockText((h % 12) + 1, m), clockText(h, (m + 30) % 60), clockText(h === 1 ? 12 : h - 1, m), clockText(h, (60 - m) % 60)];
      const w = [...new Set(cands)].filter((x) => x !== ans).slice(0, 3);
      const pic = `/pictures/clocks/${String(h).padStart(2, '0')}${String(m).padStart(2, '0')}.png`;
      clocks.push({ h, m, path: pic });
      out.push(rec('mat-clock', `clock-${h}-${m}`, m === 0 || m === 30 ? 1 : m % 15 === 0 ? 2 : 3,
        { type: 'picture', que: pic, prompt: 'What time does this clock show?', ans, wrong: w },
        { type: 'picture', prompt: 'यह घड़ी कितना समय दिखा रही है?', ans, wrong: w }));
    }
  const seen = new Set();
  for (let i = 0; i < 120; i++) {
    const h = r.int(1, 11), m = r.pick([0, 15, 30, 45, 10, 20, 40, 50]), add = r.pick([15, 30, 20, 40, 45, 50, 75, 90]);
    if (seen.has(`${h}-${m}-${add}`)) continue;
    seen.add(`${h}-${m}-${add}`);
    const total = h * 60 + m + add;
    const ah = Math.floor(total / 60) % 12 || 12, am = total % 60;
    const ans = clockText(ah, am);
    const w = [...new Set([clockText(ah, (am + 10) % 60), clockText((ah % 12) + 1, am), clockText(ah === 1 ? 12 : ah - 1, am), clockText(ah, (am + 50) % 60)])].filter((x) => x !== ans).slice(0, 3);
    out.push(rec('mat-time-add', `time-${h}-${m}-${add}`, add === 15 || add === 30 ? 2 : add <= 50 ? 3 : 4,
      { que: `What time is it ${add} minutes after ${clockText(h, m)}?`, ans, wrong: w },
      { que: `${clockText(h, m)} के ${add} मिनट बाद कितने बजेंगे?`, ans, wrong: w }));
  }
  const M = H.months;
  const cal = (id, tier, en, hi, facts) => out.push(rec('mat-calendar', id, tier, en, hi, { source: CAL, facts }));
  M.forEach(([en, hi, days], i) => {
    if (i !== 1) {
      const w = [days === 31 ? 30 : 31, 28, 29].map(fmt);
      cal(`month-days-${i + 1}`, days === 31 ? 2 : 3, { que: `How many days are there in ${en}?`, ans: fmt(days), wrong: w }, { que: `${hi} में कितने दिन होते हैं?`, ans: fmt(days), wrong: w }, [[`days-in:${en}`, days]]);
    }
    for (const k of [1, 2, 3]) {
      const j = (i + k) % 12;
      const wr = [(j + 1) % 12, (j + 11) % 12, (j + 2) % 12].filter((x) => x !== j && x !== i).slice(0, 3);
      if (wr.length < 3) wr.push((j + 3) % 12);
      const enQ = k === 1 ? `Which month comes after ${en}?` : `Which month comes ${k} months after ${en}?`;
      const hiQ = k === 1 ? `${hi} के बाद कौन सा महीना आता है?` : `${hi} के ${k} महीने बाद कौन सा महीना आता है?`;
      cal(`month-after-${i + 1}-${k}`, k, { que: enQ, ans: M[j][0], wrong: wr.map((x) => M[x][0]) }, { que: hiQ, ans: M[j][1], wrong: wr.map((x) => M[x][1]) });
    }
    const wn = [(i + 1) % 12, (i + 11) % 12, (i + 6) % 12];
    cal(`month-number-${i + 1}`, i === 0 || i === 11 ? 1 : 2, { que: `Which is the ${ORDINALS[i][0]} month of the year?`, ans: en, wrong: wn.map((x) => M[x][0]) },
      { que: `वर्ष का ${ORDINALS[i][1]} महीना कौन सा है?`, ans: hi, wrong: wn.map((x) => M[x][1]) });
  });
  const W = H.weekdays;
  W.forEach(([en, hi], i) => {
    for (const k of [1, 2, 3]) {
      const j = (i + k) % 7;
      const wr = [j + 1, j + 6, j + 2, j + 5, j + 3].map((x) => x % 7).filter((x) => x !== i && x !== j).slice(0, 3);
      cal(`weekday-${i}-${k}`, k === 1 ? 1 : k,
        { que: k === 1 ? `Which day comes after ${en}?` : `Which day comes ${k} days after ${en}?`, ans: W[j][0], wrong: wr.map((x) => W[x][0]) },
        { que: k === 1 ? `${hi} के बाद कौन सा दिन आता है?` : `${hi} के ${k} दिन बाद कौन सा दिन आता है?`, ans: W[j][1], wrong: wr.map((x) => W[x][1]) });
    }
  });
  const leap = (y) => (y % 4 === 0 && y % 100 !== 0) || y % 400 === 0;
  for (let y = 1904; y <= 2096; y += 4) {
    if (!leap(y) || (y / 4) % 3 !== 0) continue;
    const wrong = [y + 1, y - 2, y + 3].map(fmt);
    cal(`leap-${y}`, 3, { que: 'Which of these years is a leap year?', ans: fmt(y), wrong }, { que: 'इनमें से कौन सा वर्ष लीप वर्ष है?', ans: fmt(y), wrong }, [[`leap:${y}`, 'yes'], ...wrong.map((x) => [`leap:${x}`, 'no'])]);
  }
  cal('leap-2000', 5, { que: 'Which of these years is a leap year?', ans: '2000', wrong: ['1900', '2100', '1800'] }, { que: 'इनमें से कौन सा वर्ष लीप वर्ष है?', ans: '2000', wrong: ['1900', '2100', '1800'] },
    [['leap:2000', 'yes'], ['leap:1900', 'no'], ['leap:2100', 'no'], ['leap:1800', 'no']]);
}

// [English, Hindi, Hindi adjective ending: लंबा or लंबी]
const NAMES = [['Ravi', 'रवि', 'लंबा'], ['Meena', 'मीना', 'लंबी'], ['Arjun', 'अर्जुन', 'लंबा'], ['Sara', 'सारा', 'लंबी'], ['Kabir', 'कबीर', 'लंबा'], ['Priya', 'प्रिया', 'लंबी'], ['Aman', 'अमन', 'लंबा'], ['Neha', 'नेहा', 'लंबी'], ['Vikram', 'विक्रम', 'लंबा'], ['Anita', 'अनीता', 'लंबी']];

function logic(out) {
  const r = rng('maths-logic');
  for (let s = 1; s <= 9; s++) for (const step of [2, 3, 5, 7, 11]) {
    const seq = [0, 1, 2, 3].map((k) => s + k * step);
    const ans = s + 4 * step;
    out.push(numQ('mat-sequence', `math-seq-${s}-${step}`, { 2: 1, 3: 2, 5: 2, 7: 3, 11: 4 }[step], `Which number comes next: ${seq.join(', ')}, …?`, `क्रम में अगली संख्या कौन सी है: ${seq.join(', ')}, …?`, ans,
      nearNumbers(r, ans, step, [ans + 1, ans - 1, ans + step])));
  }
  for (const [a, m] of [[1, 2], [2, 2], [3, 2], [5, 2], [1, 3], [2, 3], [3, 3], [1, 4], [2, 4]]) {
    const seq = [0, 1, 2, 3].map((k) => a * m ** k);
    const ans = a * m ** 4;
    out.push(numQ('mat-sequence', `math-geo-${a}-${m}`, { 2: 3, 3: 4, 4: 5 }[m], `Which number comes next: ${seq.join(', ')}, …?`, `क्रम में अगली संख्या कौन सी है: ${seq.join(', ')}, …?`, ans,
      nearNumbers(r, ans, a * m * 2, [ans - a * m ** 3, ans + a])));
  }
  const W = H.weekdays;
  for (let i = 0; i < 7; i++) for (const k of [8, 9, 10, 12, 15, 20, 25, 30, 50, 100]) {
    const j = (i + k) % 7;
    const wr = [j + 1, j + 6, j + 2].map((x) => x % 7);
    if ((i * 3 + k) % 2) continue;
    out.push(rec('mat-weekday', `weekday-far-${i}-${k}`, k <= 10 ? 3 : k <= 20 ? 4 : 5,
      { que: `If today is ${W[i][0]}, what day of the week will it be in ${k} days?`, ans: W[j][0], wrong: wr.map((x) => W[x][0]) },
      { que: `अगर आज ${W[i][1]} है, तो ${k} दिन बाद कौन सा दिन होगा?`, ans: W[j][1], wrong: wr.map((x) => W[x][1]) }, { source: CAL }));
  }
  for (let i = 0; i < 45; i++) {
    const [a, b] = r.shuffle(NAMES).slice(0, 2);
    const age = r.int(6, 40), d = r.int(2, 15), kind = i % 3, later = r.int(2, 10);
    let en, hi, ans;
    if (kind === 0) { ans = age + d; en = `${b[0]} is ${age} years old. ${a[0]} is ${d} years older. How old is ${a[0]}?`; hi = `${b[1]} की उम्र ${age} साल है। ${a[1]} की उम्र ${b[1]} से ${d} साल अधिक है। ${a[1]} की उम्र कितनी है?`; }
    if (kind === 1) { ans = age + d + 3; en = `${b[0]} is ${age}. ${a[0]} is ${d} years older than ${b[0]}, and their cousin is 3 years older than ${a[0]}. How old is the cousin?`; hi = `${b[1]} की उम्र ${age} साल है। ${a[1]} की उम्र ${b[1]} से ${d} साल अधिक है, और उनके चचेरे भाई की उम्र ${a[1]} से 3 साल अधिक है। चचेरे भाई की उम्र कितनी है?`; }
    if (kind === 2) { ans = age + d + later; en = `${b[0]} is ${age} and ${a[0]} is ${d} years older. How old will ${a[0]} be in ${later} years?`; hi = `${b[1]} की उम्र ${age} साल है और ${a[1]} की उम्र उससे ${d} साल अधिक है। ${later} साल बाद ${a[1]} की उम्र कितनी होगी?`; }
    const w = nearNumbers(r, ans, 4, [ans - d, ans + d, age]);
    if (!w) continue;
    out.push(rec('mat-age', `age-${i}`, kind + 2, { que: en, ans: fmt(ans), wrong: w.map(fmt) }, { que: hi, ans: fmt(ans), wrong: w.map(fmt) }));
  }
  for (let i = 0; i < 40; i++) {
    const n = i % 3 === 0 ? 3 : 4;
    const people = r.shuffle(NAMES).slice(0, n); // people[0] tallest .. last shortest
    const facts = [];
    for (let k = 0; k + 1 < n; k++) facts.push([people[k], people[k + 1]]);
    const shown = r.shuffle(facts);
    const askSecond = n === 4 && i % 3 === 2;
    const ansP = askSecond ? people[1] : people[n - 1];
    const wrongP = people.filter((p) => p !== ansP);
    while (wrongP.length < 3) wrongP.push(NAMES.find((x) => !people.includes(x) && !wrongP.includes(x)));
    const en = `${shown.map(([t, s]) => `${t[0]} is taller than ${s[0]}`).join('. ')}. ${askSecond ? 'Who is the second tallest?' : 'Who is the shortest?'}`;
    const hi = `${shown.map(([t, s]) => `${t[1]} ${s[1]} से ${t[2]} है`).join('। ')}। ${askSecond ? 'लंबाई में दूसरे नंबर पर कौन है?' : 'सबसे कम लंबाई किसकी है?'}`;
    out.push(rec('mat-order', `order-${i}`, n === 3 ? 2 : askSecond ? 4 : 3, { que: en, ans: ansP[0], wrong: wrongP.slice(0, 3).map((p) => p[0]) }, { que: hi, ans: ansP[1], wrong: wrongP.slice(0, 3).map((p) => p[1]) }, { echo: true }));
  }
}

function capFirst(s) {
  return s.charAt(0).toUpperCase() + s.slice(1);
}

function all() {
  const out = [];
  const clocks = [];
  arithmetic(out);
  numbers(out);
  measures(out);
  time(out, clocks);
  logic(out);
  return { questions: out.filter(Boolean), clocks };
}

module.exports = { all, TEMPLATES, roman };
