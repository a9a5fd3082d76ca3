'use strict';
// Regenerates every piece of content from the pinned sources.
// Usage: node content/gen/main.js [--root DIR]   (DIR defaults to the repository root)
const fs = require('fs');
const path = require('path');
const countries = require('./countries');
const geo = require('./t_geo');
const maths = require('./t_maths');
const science = require('./t_science');
const words = require('./t_words');
const facts = require('./t_facts');
const written = require('./written');
const { allocate } = require('./allocate');
const { writeCatalog } = require('./catalog');
const L = require('./layout');
const pics = require('./pictures');
const flags = require('./flags');
const { logos } = require('./logos');
const { writeSounds } = require('./sounds');
const { credits, notices } = require('./sources');
const { writeJson, writeFile } = require('./util');
const { summary } = require('./summary');

function parseArgs(argv) {
  const args = { root: path.resolve(__dirname, '..', '..') };
  for (let i = 2; i < argv.length; i++) {
    if (argv[i] === '--root') args.root = path.resolve(argv[++i]);
    else throw new Error(`unknown argument ${argv[i]}`);
  }
  return args;
}

// Only these output folders are ours; they are cleared and written anew.
const OWNED = [
  'content/out',
  'assets/englishque', 'assets/rings', 'assets/pictures', 'assets/sounds',
];

function main() {
  const { root } = parseArgs(process.argv);
  for (const d of OWNED) fs.rmSync(path.join(root, d), { recursive: true, force: true });

  const all = countries.load();
  const ps = new pics.PictureSet(root);
  // Flags are drawn first: questions skip flags that repeat a better-known one and
  // never offer a look-alike of the answer.
  const svgs = flags.available();
  const flagCodes = all.map((c) => c.code.toLowerCase()).filter((c) => svgs.has(c));
  flags.render(ps, flagCodes);
  const sigs = flags.signatures(ps, flagCodes);
  const alike = flags.lookAlikes(sigs, 24);
  const same = flags.lookAlikes(sigs, 4);
  const m = maths.all();
  const records = [
    ...geo.world(all), ...geo.money(all), ...geo.flags(all, new Set(flagCodes), alike, same),
    ...m.questions, ...science.all(), ...words.all(), ...facts.all(),
    ...written.load(path.join(__dirname, '..', 'written')),
  ];
  const alloc = allocate(records);

  const rings = pics.rings(ps);
  const avatars = pics.avatars(ps);
  pics.categories(ps, L.CATEGORIES);
  pics.stages(ps, L.CATEGORIES);
  const logoLevels = logos(ps);
  pics.sharePicture(ps);
  // Only the pictures that questions use are drawn.
  const usedPictures = new Set();
  const collect = (list) => list.forEach((c) => c.en.type === 'picture' && usedPictures.add(c.en.que));
  Object.values(alloc.stages).forEach((st) => st.forEach(collect));
  alloc.rounds.forEach(collect);
  collect(alloc.match);
  pics.clocks(ps, m.clocks.filter((k) => usedPictures.has(k.path)));
  flags.prune(ps, usedPictures);

  const counts = writeCatalog(root, alloc, logoLevels, rings, avatars);
  writeJson(path.join(root, 'assets', 'rings', 'rings.json'), { rings: rings.map((r) => ({ file: r.file, path: r.path })) });
  const sounds = writeSounds(root);
  writeJson(path.join(root, 'assets', 'credits.json'), credits());
  writeFile(path.join(root, 'assets', 'NOTICES.txt'), notices());
  writeFile(path.join(root, 'content', 'out', 'NOTICES.txt'), notices());
  ps.served.sort((a, b) => (a.path < b.path ? -1 : 1));
  writeJson(path.join(root, 'content', 'out', 'manifest.json'), { pictures: ps.served });
  writeFile(path.join(root, 'docs', 'content.md'), summary(counts, alloc, records, logoLevels, rings, avatars, sounds, ps.served));
}

main();
