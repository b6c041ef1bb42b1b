// The page on the virtual clock draws what the headless program draws: gorvane's sound question,
// pelloran's balls question and its board after the set-up, each page run with the same start
// time and key script as a headless run of the debug build, its canvas scaled back to 640 x 350
// and compared pixel for pixel with that run's --png.
import { join } from 'node:path';
import {
  options, startServer, headless, gameAddress, openPage, waitFor, waitForPicture, run,
} from './harness.mjs';

const START = '2026-12-25 21:17:40';
const cases = [
  { name: 'gorvane_sound_question', game: 'gorvane', keys: [] },
  { name: 'pelloran_balls_question', game: 'pelloran', keys: [] },
  { name: 'pelloran_board', game: 'pelloran', keys: ['2', 'n', '"Zed"', 'Enter', 'Enter', 'y', 'y'] },
  // Another day and time: another row of openings, and the same board in both.
  {
    name: 'pelloran_board_other_start', game: 'pelloran', start: '2031-03-07 06:05:04',
    keys: ['1', 'y', '"Ann"', 'Enter', '"Bo"', 'Enter', 'Enter', 'n', 'y'],
  },
];

run('pictures', async () => {
  const opts = options();
  const server = await startServer(opts);
  for (const c of cases) {
    const start = c.start || START;
    const reference = join(opts.out, `${c.name}.headless.png`);
    headless(opts[c.game], { start, keys: c.keys, png: reference });
    const page = await openPage(gameAddress(server, c.game, { start, keys: c.keys, mute: true }));
    await waitFor(page, 'window.consoleTest.waitingForKey', `${c.name}: the wait for a key ` +
      'after the script');
    await waitForPicture(page, opts, c.name, reference);
  }
});
