'use strict';
// Questions our own code makes: arithmetic, number facts, Roman numerals, sequences,
// unit conversions, clocks, the calendar and shapes.
const H = require('./hindi');
const { rng } = require('./util');
const { make } = require('./question');

const fmt = (n) => String(n);

const ORDINALS = [
  ['first', 'पहला'], ['second', 'दूसरा'], ['third', 'तीसरा'], ['fourth', 'चौथा'], ['fifth', 'पाँचवाँ'], ['sixth', 'छठा'],
  ['seventh', 'सातवाँ'], ['eighth', 'आठवाँ'], ['ninth', 'नौवाँ'], ['tenth', 'दसवाँ'], ['eleventh', 'ग्यारहवाँ'], ['twelfth', 'बारहवाँ'],
];

// Three distinct wrong numbers near the answer, positive, none equal to it.
function nearNumbers(r, ans, spread, extra = []) {
  const out = [];
  const seen = new Set([ans]);
  for (const x of extra) if (x > 0 && !seen.has(x) && out.length < 3) { seen.add(x); out.push(x); }
  let guard = 0;
  while (out.length < 3 && guard++ < 200) {
    const d = r.int(1, Math.max(1, spread)) * (r() < 0.5 ? -1 : 1);
    const x = ans + d;
    if (x > 0 && !seen.has(x)) { seen.add(x); out.push(x); }
  }
  return out.length === 3 ? out : null;
}

function numQ(id, score, enQue, hiQue, ans, wrong) {
  if (!wrong) return null;
  return make(id, 'maths', score, { que: enQue, ans: fmt(ans), wrong: wrong.map(fmt) }, { que: hiQue, ans: fmt(ans), wrong: wrong.map(fmt) });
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

function gcd(a, b) {
  return b ? gcd(b, a % b) : a;
}

function maths() {
  const out = [];
  const r = rng('maths');
  // Addition and subtraction in rising sizes.
  for (let i = 0; i < 300; i++) {
    const size = i < 100 ? 20 : i < 200 ? 100 : 1000;
    const a = r.int(size / 10 + 2, size), b = r.int(size / 10 + 2, size);
    const add = i % 2 === 0;
    const x = add ? a : Math.max(a, b), y = add ? b : Math.min(a, b);
    if (!add && x === y) continue;
    const ans = add ? x + y : x - y;
    const op = add ? '+' : '−';
    const hiOp = add ? 'जोड़' : 'घटाने';
    out.push(numQ(`math-${add ? 'add' : 'sub'}-${x}-${y}`, 0.05 + 0.55 * (Math.log10(size) - 1.3) / 1.7,
      `What is ${x} ${op} ${y}?`,
      add ? `${x} और ${y} का जोड़ कितना होता है?` : `${x} में से ${y} घटाने पर कितना बचता है?`,
      ans, nearNumbers(r, ans, add ? Math.max(3, size / 10) : Math.max(3, size / 10), [ans + 10, ans - 10])));
    void hiOp;
  }
  // Multiplication tables and beyond.
  for (let a = 2; a <= 19; a++)
    for (let b = a; b <= 19; b += 2) {
      const ans = a * b;
      out.push(numQ(`math-mul-${a}-${b}`, 0.1 + 0.6 * Math.min(1, ans / 300),
        `What is ${a} × ${b}?`, `${a} गुणा ${b} कितना होता है?`, ans, nearNumbers(r, ans, Math.max(2, a), [ans + a, ans - b])));
    }
  // Division without remainder.
  for (let d = 3; d <= 15; d++)
    for (let q = 4; q <= 24; q += 3) {
      const n = d * q;
      out.push(numQ(`math-div-${n}-${d}`, 0.2 + 0.5 * Math.min(1, n / 300),
        `What is ${n} ÷ ${d}?`, `${n} को ${d} से भाग देने पर कितना आता है?`, q, nearNumbers(r, q, 3, [q + 1, q - 1])));
    }
  // Squares, square roots and cubes.
  for (let n = 4; n <= 30; n++) {
    out.push(numQ(`math-sq-${n}`, 0.15 + 0.6 * (n / 30), `What is ${n} squared?`, `${n} का वर्ग कितना होता है?`, n * n,
      nearNumbers(r, n * n, 2 * n, [n * (n + 1), (n - 1) * (n - 1)])));
    out.push(numQ(`math-sqrt-${n * n}`, 0.25 + 0.6 * (n / 30), `What is the square root of ${n * n}?`, `${n * n} का वर्गमूल कितना होता है?`, n,
      nearNumbers(r, n, 3, [n + 1, n - 1])));
  }
  for (let n = 2; n <= 12; n++)
    out.push(numQ(`math-cube-${n}`, 0.4 + 0.5 * (n / 12), `What is ${n} cubed?`, `${n} का घन कितना होता है?`, n ** 3,
      nearNumbers(r, n ** 3, n * n, [n * n * (n + 1)])));
  // Primes: one question per prime answer.
  for (let p = 5; p < 200; p++) {
    if (!isPrime(p)) continue;
    const wrong = [];
    for (let d = 1; wrong.length < 3 && d < 30; d++) for (const x of [p + d, p - d]) if (x > 3 && !isPrime(x) && x % 2 === 1 && wrong.length < 3 && !wrong.includes(x)) wrong.push(x);
    if (wrong.length < 3) continue;
    out.push(numQ(`math-prime-${p}`, 0.3 + 0.6 * (p / 200), 'Which of these numbers is a prime number?', 'इनमें से कौन सी संख्या अभाज्य है?', p, wrong));
  }
  // Percentages.
  for (const pc of [10, 20, 25, 50, 75, 5, 15, 40]) for (let base = 40; base <= 400; base += 60) {
    const ans = (pc * base) / 100;
    if (!Number.isInteger(ans)) continue;
    out.push(numQ(`math-pct-${pc}-${base}`, 0.3 + 0.3 * (pc % 25 !== 0) + 0.3 * (base / 400), `What is ${pc}% of ${base}?`, `${base} का ${pc}% कितना होता है?`, ans,
      nearNumbers(r, ans, Math.max(2, ans / 4), [ans * 2, ans + pc])));
  }
  // Roman numerals.
  for (const n of [4, 6, 9, 11, 14, 19, 24, 29, 36, 40, 44, 49, 55, 64, 90, 99, 110, 150, 400, 500, 900, 1000, 1500, 2024]) {
    out.push(numQ(`math-roman-${n}`, 0.2 + 0.7 * Math.min(1, Math.log10(n) / 3.3), `What number does the Roman numeral ${roman(n)} stand for?`, `रोमन अंक ${roman(n)} का मान क्या है?`, n,
      nearNumbers(r, n, Math.max(2, Math.round(n / 10)), [n + 1, n - 1, n + 10])));
  }
  // Number sequences.
  for (let s = 1; s <= 9; s++) for (const step of [2, 3, 5, 7, 11]) {
    const seq = [0, 1, 2, 3].map((k) => s + k * step);
    const ans = s + 4 * step;
    out.push(numQ(`math-seq-${s}-${step}`, 0.1 + 0.4 * (step / 11), `Which number comes next: ${seq.join(', ')}, …?`, `क्रम में अगली संख्या कौन सी है: ${seq.join(', ')}, …?`, ans,
      nearNumbers(r, ans, step, [ans + 1, ans - 1, ans + step])));
  }
  for (const [a, m] of [[1, 2], [2, 2], [3, 2], [1, 3], [2, 3], [5, 2], [3, 3], [1, 4]]) {
    const seq = [0, 1, 2, 3].map((k) => a * m ** k);
    const ans = a * m ** 4;
    out.push(numQ(`math-geo-${a}-${m}`, 0.5 + 0.1 * m, `Which number comes next: ${seq.join(', ')}, …?`, `क्रम में अगली संख्या कौन सी है: ${seq.join(', ')}, …?`, ans,
      nearNumbers(r, ans, a * m * 2, [ans - a * m ** 3, ans + a])));
  }
  // Greatest common divisor and least common multiple.
  for (const [a, b] of [[12, 18], [16, 24], [15, 25], [14, 21], [27, 36], [20, 30], [24, 36], [18, 45], [28, 42], [30, 75], [32, 48], [40, 64]]) {
    const g = gcd(a, b), l = (a * b) / g;
    out.push(numQ(`math-hcf-${a}-${b}`, 0.6 + 0.3 * (b / 75), `What is the highest common factor of ${a} and ${b}?`, `${a} और ${b} का महत्तम समापवर्तक (HCF) क्या है?`, g, nearNumbers(r, g, 3, [g * 2, g / 2].filter(Number.isInteger))));
    out.push(numQ(`math-lcm-${a}-${b}`, 0.65 + 0.3 * (b / 75), `What is the lowest common multiple of ${a} and ${b}?`, `${a} और ${b} का लघुत्तम समापवर्त्य (LCM) क्या है?`, l, nearNumbers(r, l, Math.max(4, l / 8), [a * b, l * 2].filter((x) => x !== l))));
  }
  return out.filter(Boolean);
}

function clockText(h, m) {
  return `${h}:${String(m).padStart(2, '0')}`;
}

function measures() {
  const out = [];
  const r = rng('measures');
  const U = H.units;
  const conv = [
    ['km', 'm', 1000, 0.1], ['m', 'cm', 100, 0.05], ['cm', 'mm', 10, 0.05], ['kg', 'g', 1000, 0.1], ['t', 'kg', 1000, 0.35],
    ['l', 'ml', 1000, 0.15], ['h', 'min', 60, 0.15], ['min', 's', 60, 0.2], ['day', 'h', 24, 0.3], ['week', 'day', 7, 0.1],
    ['year', 'month', 12, 0.1], ['decade', 'year', 10, 0.25], ['century', 'year', 100, 0.3],
  ];
  for (const [from, to, f, base] of conv)
    for (let n = 2; n <= 25; n++) {
      const ans = n * f;
      const wrong = [ans * 10, Math.round(ans / 10), ans + f, ans - f, (n + 1) * f].filter((x) => x > 0 && x !== ans);
      const w = [...new Set(wrong)].slice(0, 3);
      const hiFrom = U[from][3] || U[from][2], hiTo = U[to][2];
      out.push(make(`conv-${from}-${to}-${n}`, 'measures', base + 0.3 * (n / 25) + 0.2 * (f % 10 !== 0),
        { que: `How many ${U[to][1]} are there in ${n} ${U[from][1]}?`, ans: fmt(ans), wrong: w.map(fmt) },
        { que: `${n} ${hiFrom} में कितने ${hiTo} होते हैं?`, ans: fmt(ans), wrong: w.map(fmt) }));
    }
  // Reading a clock face (picture questions).
  const clocks = [];
  for (let h = 1; h <= 12; h++)
    for (const m of [0, 15, 30, 45, 10, 20, 40, 50, 5, 25, 35, 55]) {
      if (((h * 7 + m) % 3) !== 0 && m % 15 !== 0) continue;
      const ans = clockText(h, m);
      const swapH = (m / 5) % 12 || 12;
      const cands = [clockText(swapH, (h % 12) * 5), clockText(h % 12 + 1, m), clockText(h, (m + 30) % 60), clockText(h === 1 ? 12 : h - 1, m), clockText(h, (60 - m) % 60)];
      const w = [...new Set(cands)].filter((x) => x !== ans).slice(0, 3);
      const pic = `/pictures/clocks/${String(h).padStart(2, '0')}${String(m).padStart(2, '0')}.png`;
      clocks.push({ h, m, path: pic });
      out.push(make(`clock-${h}-${m}`, 'measures', (m % 15 === 0 ? 0.05 : 0.45) + 0.45 * ((h - 1) / 11),
        { type: 'picture', que: pic, prompt: 'What time does this clock show?', ans, wrong: w },
        { type: 'picture', prompt: 'यह घड़ी कितना समय दिखा रही है?', ans, wrong: w }));
    }
  // Time arithmetic.
  for (let i = 0; i < 150; i++) {
    const h = r.int(1, 11), m = r.pick([0, 15, 30, 45, 10, 20, 40, 50]), add = r.pick([15, 20, 30, 40, 45, 50, 75, 90]);
    const total = h * 60 + m + add;
    const ah = Math.floor(total / 60) % 12 || 12, am = total % 60;
    const ans = clockText(ah, am);
    const w = [...new Set([clockText(ah, (am + 10) % 60), clockText(ah % 12 + 1, am), clockText(ah === 1 ? 12 : ah - 1, am), clockText(ah, (am + 50) % 60)])].filter((x) => x !== ans).slice(0, 3);
    out.push(make(`time-${h}-${m}-${add}`, 'measures', 0.45 + 0.4 * (add / 90),
      { que: `What time is it ${add} minutes after ${clockText(h, m)}?`, ans, wrong: w },
      { que: `${clockText(h, m)} के ${add} मिनट बाद कितने बजेंगे?`, ans, wrong: w }));
  }
  // Calendar.
  const M = H.months;
  M.forEach(([en, hi, days], i) => {
    if (i !== 1)
      out.push(make(`month-days-${i + 1}`, 'measures', 0.3 + 0.1 * (days === 30),
        { que: `How many days are there in ${en}?`, ans: fmt(days), wrong: [days === 31 ? 30 : 31, 28, 29].map(fmt) },
        { que: `${hi} में कितने दिन होते हैं?`, ans: fmt(days), wrong: [days === 31 ? 30 : 31, 28, 29].map(fmt) }));
    for (const k of [1, 2, 3]) {
      const j = (i + k) % 12;
      const wr = [(j + 1) % 12, (j + 11) % 12, (j + 2) % 12].filter((x) => x !== j && x !== i).slice(0, 3);
      if (wr.length < 3) wr.push((j + 3) % 12);
      const enQ = k === 1 ? `Which month comes after ${en}?` : `Which month comes ${k} months after ${en}?`;
      const hiQ = k === 1 ? `${hi} के बाद कौन सा महीना आता है?` : `${hi} के ${k} महीने बाद कौन सा महीना आता है?`;
      out.push(make(`month-after-${i + 1}-${k}`, 'measures', 0.05 + 0.25 * (k - 1),
        { que: enQ, ans: M[j][0], wrong: wr.map((x) => M[x][0]) },
        { que: hiQ, ans: M[j][1], wrong: wr.map((x) => M[x][1]) }));
    }
    out.push(make(`month-number-${i + 1}`, 'measures', 0.2 + 0.02 * i,
      { que: `Which is the ${ORDINALS[i][0]} month of the year?`, ans: en, wrong: [(i + 1) % 12, (i + 11) % 12, (i + 6) % 12].map((x) => M[x][0]) },
      { que: `वर्ष का ${ORDINALS[i][1]} महीना कौन सा है?`, ans: hi, wrong: [(i + 1) % 12, (i + 11) % 12, (i + 6) % 12].map((x) => M[x][1]) }));
  });
  const W = H.weekdays;
  W.forEach(([en, hi], i) => {
    for (const k of [1, 2, 3, 4]) {
      const j = (i + k) % 7;
      const wr = [j + 1, j + 6, j + 2, j + 5, j + 3].map((x) => x % 7).filter((x) => x !== i).slice(0, 3);
      out.push(make(`weekday-${i}-${k}`, 'measures', 0.05 + 0.2 * (k - 1),
        { que: k === 1 ? `Which day comes after ${en}?` : `Which day comes ${k} days after ${en}?`, ans: W[j][0], wrong: wr.map((x) => W[x][0]) },
        { que: k === 1 ? `${hi} के बाद कौन सा दिन आता है?` : `${hi} के ${k} दिन बाद कौन सा दिन आता है?`, ans: W[j][1], wrong: wr.map((x) => W[x][1]) }));
    }
  });
  const leap = (y) => (y % 4 === 0 && y % 100 !== 0) || y % 400 === 0;
  for (let y = 1904; y <= 2096; y += 4) {
    if (!leap(y)) continue;
    if ((y / 4) % 3 !== 0) continue;
    const wrong = [y + 1, y - 2, y + 3];
    out.push(make(`leap-${y}`, 'measures', 0.5 + 0.2 * ((y % 100) / 100),
      { que: 'Which of these years is a leap year?', ans: fmt(y), wrong: wrong.map(fmt) },
      { que: 'इनमें से कौन सा वर्ष लीप वर्ष है?', ans: fmt(y), wrong: wrong.map(fmt) }));
  }
  out.push(make('leap-2000', 'measures', 0.85, { que: 'Which of these years is a leap year?', ans: '2000', wrong: ['1900', '2100', '1800'] }, { que: 'इनमें से कौन सा वर्ष लीप वर्ष है?', ans: '2000', wrong: ['1900', '2100', '1800'] }));
  // Shapes and angles.
  for (const [n, [en, hi]] of Object.entries(H.polygons)) {
    const k = Number(n);
    const w = [k + 1, k - 1, k + 2].filter((x) => x > 2 && x !== k);
    while (w.length < 3) w.push(k + w.length + 2);
    out.push(make(`sides-${n}`, 'measures', 0.1 + 0.07 * (k - 3),
      { que: `How many sides does a ${en} have?`, ans: n, wrong: w.map(fmt) },
      { que: `${hi} की कितनी भुजाएँ होती हैं?`, ans: n, wrong: w.map(fmt) }));
    const others = Object.keys(H.polygons).filter((x) => x !== n).sort((a, b) => Math.abs(a - k) - Math.abs(b - k)).slice(0, 3);
    out.push(make(`polygon-${n}`, 'measures', 0.2 + 0.07 * (k - 3),
      { que: `What is a flat shape with ${n} straight sides called?`, ans: capFirstWord(en), wrong: others.map((x) => capFirstWord(H.polygons[x][0])) },
      { que: `${n} सीधी भुजाओं वाली समतल आकृति को क्या कहते हैं?`, ans: hi, wrong: others.map((x) => H.polygons[x][1]) }));
    const sum = (k - 2) * 180;
    out.push(make(`angles-${n}`, 'measures', 0.55 + 0.05 * (k - 3),
      { que: `What do the inside angles of a ${en} add up to, in degrees?`, ans: fmt(sum), wrong: [sum + 180, sum - 90, sum + 90].filter((x) => x > 0).concat([sum + 360]).slice(0, 3).map(fmt) },
      { que: `${hi} के भीतरी कोणों का योग कितने डिग्री होता है?`, ans: fmt(sum), wrong: [sum + 180, sum - 90, sum + 90].filter((x) => x > 0).concat([sum + 360]).slice(0, 3).map(fmt) }));
  }
  return { questions: out.filter(Boolean), clocks };
}

function capFirstWord(s) {
  return s.charAt(0).toUpperCase() + s.slice(1);
}

module.exports = { maths, measures, roman };
