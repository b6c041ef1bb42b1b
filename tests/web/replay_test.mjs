// A recording made without the page (--headless --record, as any front-end writes one) replays
// in the page, chosen through its "Watch a recording" file input as a player chooses it: the
// replay's own check says it kept to the recorded screens to the end, and the page's last
// frame is the recorded run's final screen, pixel for pixel (the page blinks the text cursor
// over the canvas, never in it). A replay keeps the recorded pace, so the recordings are short:
// gorvane to its ready question, pelloran through its set-up to the board.
import { join } from 'node:path';
import {
  options, startServer, startBrowser, headless, gameAddress, openPage, capture, saveCapture,
  readPng, difference, run, pageState, LIMIT_S,
} from './harness.mjs';
import { pageSend } from './browser.mjs';

const cases = [
  { name: 'gorvane_ready_question', game: 'gorvane', keys: ['y', 'n'], start: '2026-12-25 21:17:40' },
  {
    name: 'pelloran_board', game: 'pelloran', start: '2026-12-26 07:30:02',
    keys: ['1', 'n', '"Zed"', 'Enter', 'Enter', 'y', 'y'],
  },
];

// chooseFile: the file put into the page's file input, as a player's choice, which fires its
// change event.
async function chooseFile(page, selector, file) {
  const { result } = await pageSend(page, 'Runtime.evaluate', {
    expression: `document.querySelector(${JSON.stringify(selector)})`,
  });
  if (!result.objectId) throw new Error(`the page has no ${selector}`);
  await pageSend(page, 'DOM.enable');
  await pageSend(page, 'DOM.setFileInputFiles', { files: [file], objectId: result.objectId });
}

// verdict: the replay's closing line in the page's console, once it has one.
async function verdict(page, name) {
  const began = Date.now();
  for (;;) {
    const line = page.console.find((l) => /replay of/.test(l));
    if (line) return line;
    if (Date.now() - began > LIMIT_S * 1000) {
      throw new Error(`${name}: in ${LIMIT_S} s the replay said no verdict${pageState(page)}`);
    }
    await new Promise((r) => setTimeout(r, 100));
  }
}

run('replay', async () => {
  const opts = options();
  const server = await startServer(opts);
  const browser = await startBrowser();
  for (const c of cases) {
    const recording = join(opts.out, `${c.name}.rec`);
    const reference = join(opts.out, `${c.name}.headless.png`);
    headless(opts[c.game], { start: c.start, keys: c.keys, png: reference, record: recording });
    const page = await openPage(gameAddress(server, c.game, { mute: true }), browser);
    await chooseFile(page, '#recording', recording);
    const said = await verdict(page, c.name);
    if (!/the same screens as the recording/.test(said)) throw new Error(`${c.name}: ${said}`);
    const taken = await capture(page);
    saveCapture(opts, c.name, taken);
    const expected = readPng(reference);
    const differs = difference(taken.picture, expected);
    if (differs) {
      throw new Error(`${c.name}: the page's last frame is not the recorded final screen: ` +
        `${differs} (in ${opts.out})`);
    }
    console.log(`${c.name}: ${said.replace(/^\w+: /, '')}`);
  }
});
