// gorvane on the page's real clock, played with key presses through the browser's input: the
// title reaches the sound question, "n" the rules question, "n" the ready question, "y" a round
// (its borders and its inventory line as headless), and in the round "b" then Right leave a barb
// behind (the inventory line says 9). Each state is the headless picture of the same keys; the
// round's cells in between hang on the clock's seed and are not compared. Then the keys that
// would scroll the page or move its focus (Down, PgDn, End, Space, Tab, Shift+Tab) leave it as
// it was, and F9 switches the sound off and on (the page's own box says so).
import { join } from 'node:path';
import {
  options, startServer, headless, gameAddress, openPage, waitForPicture, waitFor, textRows, run,
} from './harness.mjs';
import { press } from './keys.mjs';
import { evaluate } from './browser.mjs';

const steps = [
  { name: 'sound_question', press: [], keys: [] },
  { name: 'rules_question', press: ['n'], keys: ['n'] },
  { name: 'ready_question', press: ['n'], keys: ['n', 'n'] },
  // The round after its set-up: the frame's top and bottom rows and the inventory line.
  {
    name: 'round', press: ['y'], keys: ['n', 'n', 'y'], maxSeconds: 26,
    boxes: [textRows(1, 1), textRows(23, 23), textRows(25, 25)],
  },
  {
    name: 'barb_dropped', press: ['b', 'Right'], keys: ['n', 'n', 'y', 'wait:14', 'b', 'Right'],
    maxSeconds: 26, boxes: [textRows(25, 25)],
  },
];

run('gorvane_keys', async () => {
  const opts = options();
  const server = await startServer(opts);
  for (const step of steps) {
    headless(opts.gorvane, {
      keys: step.keys, png: join(opts.out, `${step.name}.headless.png`), maxSeconds: step.maxSeconds,
    });
  }
  const page = await openPage(gameAddress(server, 'gorvane', { mute: true }));
  for (const step of steps) {
    await press(page, ...step.press);
    await waitForPicture(page, opts, step.name, join(opts.out, `${step.name}.headless.png`),
      step.boxes);
  }
  const where = 'JSON.stringify([window.scrollX, window.scrollY, document.activeElement.tagName])';
  const before = await evaluate(page, where);
  await press(page, 'Down', 'PgDn', 'End', 'Space', 'Tab', 'Shift+Tab');
  const after = await evaluate(page, where);
  if (after !== before) {
    throw new Error(`the game's keys moved the page: scroll and focus ${before} before, ${after} after`);
  }
  // Started with mute=1: F9 switches the sound on, F9 again off.
  for (const muted of [false, true]) {
    await press(page, 'F9');
    await waitFor(page, `document.getElementById('mute').checked === ${muted}`,
      `the sound ${muted ? 'off' : 'on'} after F9`);
  }
});
