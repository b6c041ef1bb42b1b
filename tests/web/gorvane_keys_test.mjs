// gorvane on the page's real clock, played with key presses through the browser's input: the
// title reaches the sound question, "n" the rules question, "n" the ready question, "y" a round
// (its borders and its inventory line as headless), and in the round "b" then Right leave a barb
// behind (the inventory line says 9). Each state is the headless picture of the same keys; the
// round's cells in between hang on the clock's seed and are not compared.
import { join } from 'node:path';
import {
  options, startServer, headless, gameAddress, openPage, waitForPicture, textRows, run,
} from './harness.mjs';
import { press } from './keys.mjs';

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
});
