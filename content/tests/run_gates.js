'use strict';
// Runs every content gate over a tree.
const path = require('path');
const { checkAll } = require('./gates');

// Usage: node run_gates.js [ROOT] [--require-review]
const args = process.argv.slice(2);
const requireReview = args.includes('--require-review');
const root = path.resolve(args.find((a) => !a.startsWith('--')) || path.join(__dirname, '..', '..'));
const results = checkAll(root, { requireReview });
let failed = 0;
for (const [name, errors] of Object.entries(results)) {
  if (errors.length) {
    failed++;
    console.log(`FAIL ${name}`);
    for (const e of errors.slice(0, 20)) console.log(`  ${e}`);
    if (errors.length > 20) console.log(`  ... and ${errors.length - 20} more`);
  } else console.log(`ok   ${name}`);
}
console.log(`${Object.keys(results).length - failed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
