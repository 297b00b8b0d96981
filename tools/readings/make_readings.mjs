// Writes tools/readings.txt: the pinyin, with its tone mark, of every character of the idiom list
// that is not on its @polyphonic line (those read one way in every idiom of the list; the list
// declares the others idiom by idiom, and its readings win). Run once after the list gains
// characters: `npm ci && node make_readings.mjs` in this folder. The game and the content tools
// never run it; they read the file it writes.
//
// The source is pinyin-pro, a maintained pinyin library whose phrase dictionary reads a character
// in the context of its idiom. Each character takes the reading the library gives it in most of
// the idioms that hold it; where the idioms disagree it is named on standard error, a character
// to think of declaring polyphonic.
import { readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { pinyin } from 'pinyin-pro';

const here = dirname(fileURLToPath(import.meta.url));
const listPath = process.argv[2] ?? join(here, '..', 'idioms.txt');
const outPath = process.argv[3] ?? join(here, '..', 'readings.txt');

const polyphonic = new Set();
const idioms = [];
for (const raw of readFileSync(listPath, 'utf8').split('\n')) {
  const line = raw.replace(/\r$/, '');
  if (line === '' || line.startsWith('#')) continue;
  const tokens = line.split(/[ \t]+/).filter((t) => t !== '');
  if (tokens[0] === '@polyphonic') {
    for (const c of tokens.slice(1)) polyphonic.add(c);
    continue;
  }
  if (tokens[0].startsWith('@')) continue;
  idioms.push(tokens[0]);
}

// character -> reading -> idioms that read it so
const votes = new Map();
for (const idiom of idioms) {
  const chars = [...idiom];
  // Citation tones: 一 and 不 keep their own tone, as dictionaries of idioms print them.
  const readings = pinyin(idiom, { toneType: 'symbol', type: 'array', toneSandhi: false });
  if (readings.length !== chars.length) throw new Error(`${idiom}: ${readings.length} readings for ${chars.length} characters`);
  chars.forEach((c, i) => {
    if (polyphonic.has(c)) return;
    if (!votes.has(c)) votes.set(c, new Map());
    const byReading = votes.get(c);
    if (!byReading.has(readings[i])) byReading.set(readings[i], []);
    byReading.get(readings[i]).push(idiom);
  });
}

const lines = [];
let disputed = 0;
for (const c of [...votes.keys()].sort((a, b) => a.codePointAt(0) - b.codePointAt(0))) {
  const ranked = [...votes.get(c).entries()].sort((a, b) => b[1].length - a[1].length || (a[0] < b[0] ? -1 : 1));
  const reading = ranked[0][0];
  if (!/^[a-zü\u0101\u00e1\u01ce\u00e0\u0113\u00e9\u011b\u00e8\u012b\u00ed\u01d0\u00ec\u014d\u00f3\u01d2\u00f2\u016b\u00fa\u01d4\u00f9\u01d6\u01d8\u01da\u01dc]+$/u.test(reading)) {
    throw new Error(`${c}: the library gives no reading (${reading})`);
  }
  if (ranked.length > 1) {
    ++disputed;
    console.error(`${c}: ${ranked.map(([r, list]) => `${r} in ${list.length} (${list.slice(0, 3).join(' ')})`).join('; ')}`);
  }
  lines.push(`${c} ${reading}`);
}

const header = [
  '# The reading of every character of tools/idioms.txt that is not on its @polyphonic line, a',
  '# character and its pinyin with the tone mark a line. Written by tools/readings/make_readings.mjs',
  '# from the pinyin library it names; run it again, not an editor, when the list gains characters.',
  '# A character that reads two ways in the list belongs on the @polyphonic line instead.',
];
writeFileSync(outPath, [...header, ...lines, ''].join('\n'));
console.error(`${lines.length} characters of ${idioms.length} idioms written to ${outPath}; ${disputed} read two ways by the library`);
