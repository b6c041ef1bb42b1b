// pelloran on the page's real clock, set up with key presses through the browser's input: the
// balls question over the welcome box, then one ball, no sound, the name "Zed" (typed "Zedx"
// and Backspace), the computer playing and the names right, and the board as headless. Row A's
// openings come from a seed of the clock's whole seconds at start-up, so the board is compared
// with the headless boards started at each second from before the page's load to the balls
// question (and one more).
import { join } from 'node:path';
import {
  options, startServer, headless, gameAddress, openPage, waitForPicture, capture, saveCapture,
  readPng, difference, run, LIMIT_S, pageState,
} from './harness.mjs';
import { press } from './keys.mjs';

// The name typed with a slip mended by Backspace, which the page keeps from leaving it.
const SETUP = ['1', 'n', '"Zedx"', 'Backspace', 'Enter', 'Enter', 'y', 'y'];

// The local time of epoch second s as --start takes it.
function startAt(s) {
  const d = new Date(s * 1000);
  const two = (n) => String(n).padStart(2, '0');
  return `${d.getFullYear()}-${two(d.getMonth() + 1)}-${two(d.getDate())} ` +
    `${two(d.getHours())}:${two(d.getMinutes())}:${two(d.getSeconds())}`;
}

run('pelloran_keys', async () => {
  const opts = options();
  const server = await startServer(opts);
  headless(opts.pelloran, { keys: [], png: join(opts.out, 'balls_question.headless.png') });
  const launched = Math.floor(Date.now() / 1000) - 1;
  const page = await openPage(gameAddress(server, 'pelloran', { mute: true }));
  await waitForPicture(page, opts, 'balls_question', join(opts.out, 'balls_question.headless.png'));
  const asked = Math.floor(Date.now() / 1000) + 1;
  const boards = [];
  for (let s = launched; s <= asked; s++) {
    const png = join(opts.out, `board_${s - launched}.headless.png`);
    headless(opts.pelloran, { start: startAt(s), keys: SETUP, png });
    boards.push({ start: startAt(s), picture: readPng(png) });
  }
  await press(page, ...SETUP);
  const began = Date.now();
  for (;;) {
    const taken = await capture(page);
    const match = boards.find((b) => !difference(taken.picture, b.picture));
    if (match) {
      saveCapture(opts, 'board', taken);
      console.log(`the page's board is the headless board started at ${match.start}`);
      return;
    }
    if (Date.now() - began > LIMIT_S * 1000) {
      saveCapture(opts, 'board', taken);
      const nearest = boards.map((b) => `${b.start}: ${difference(taken.picture, b.picture)}`);
      throw new Error(`in ${LIMIT_S} s the page's board equalled none of the headless boards ` +
        `(in ${opts.out}):\n  ${nearest.join('\n  ')}${pageState(page)}`);
    }
    await new Promise((r) => setTimeout(r, 100));
  }
});
