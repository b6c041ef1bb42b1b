// The tones the page schedules equal the headless tone log of the same start time and keys:
// gorvane's title (a tune drawn from the clock's seed, so two start times give two tunes) up to
// its sound question, and pelloran's welcome tune up to its balls question. Frequencies as
// whole hertz, onsets and lengths to the microsecond the log is written with.
import { join } from 'node:path';
import { readFileSync, writeFileSync } from 'node:fs';
import { options, startServer, startBrowser, headless, gameAddress, openPage, waitFor, hook, run }
  from './harness.mjs';

const cases = [
  { name: 'gorvane_title', game: 'gorvane', start: '2026-12-25 21:17:40' },
  { name: 'gorvane_title_other', game: 'gorvane', start: '2027-06-30 08:59:13' },
  { name: 'pelloran_welcome', game: 'pelloran', start: '2026-12-25 21:17:40' },
];
const EPSILON_S = 1.5e-6;

function readToneLog(path) {
  const lines = readFileSync(path, 'utf8').trim().split('\n');
  if (lines[0] !== 'start_s\tfrequency_hz\tsounding_s\tsilent_s') {
    throw new Error(`${path} has no tone log header: ${lines[0]}`);
  }
  return lines.slice(1).map((line) => line.split('\t').map(Number));
}

// mismatch: null when the page's tones are the log's, else what differs first.
function mismatch(page, log) {
  const format = (t) => (t ? `[${t.map((v) => Number(v).toFixed(6)).join(', ')}]` : 'nothing');
  for (let i = 0; i < Math.max(page.length, log.length); i++) {
    const p = page[i], l = log[i];
    const same = p && l && Math.round(p[1]) === l[1] &&
      [0, 2, 3].every((k) => Math.abs(p[k] - l[k]) <= EPSILON_S);
    if (!same) {
      return `tone ${i + 1} of ${log.length} in the log (${page.length} in the page): ` +
        `the page has ${format(p)}, the headless log ${format(l)}`;
    }
  }
  return null;
}

run('tones', async () => {
  const opts = options();
  const server = await startServer(opts);
  const browser = await startBrowser();
  for (const c of cases) {
    const logFile = join(opts.out, `${c.name}.headless.tones`);
    headless(opts[c.game], { start: c.start, keys: [], tones: logFile });
    const log = readToneLog(logFile);
    if (log.length < 10) throw new Error(`${c.name}: the headless log holds ${log.length} tones`);
    const page = await openPage(gameAddress(server, c.game, { start: c.start, keys: [] }), browser);
    await waitFor(page, 'window.consoleTest.waitingForKey', `${c.name}: the first question`);
    const tones = await hook(page, 't.tones');
    writeFileSync(join(opts.out, `${c.name}.page.json`), JSON.stringify(tones, null, 1));
    const differs = mismatch(tones, log);
    if (differs) throw new Error(`${c.name}: ${differs} (both in ${opts.out})`);
    console.log(`${c.name}: ${log.length} tones, the same in the page`);
  }
});
