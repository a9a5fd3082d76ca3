'use strict';
// Runs every content gate over a tree. Usage: node run_gates.js [ROOT]
const path = require('path');
const { checkAll } = require('./gates');

const root = path.resolve(process.argv[2] || path.join(__dirname, '..', '..'));
const results = checkAll(root);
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
