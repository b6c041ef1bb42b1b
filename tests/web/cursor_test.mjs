// The text cursor of a page on the real clock (gorvane's sound question): it blinks in the phase
// the window's has, on the host's clock with the classic half period of 8/60 s, and each of its
// phases is what the page shows: the cursor's colour across its scan lines when on, the canvas's
// own pixel beneath it when off.
import {
  options, startServer, openPage, gameAddress, waitFor, hook, run, pageState, LIMIT_S,
} from './harness.mjs';
import { evaluate, pageSend } from './browser.mjs';
import { readPngBytes } from './png.mjs';

const HALF_PERIOD_MS = 8000 / 60;
const TURNS = 6;

// The phase the window shows at page time now_ms, its clock reading 0 at origin_ms.
const onAt = (now_ms, origin_ms) => Math.floor((now_ms - origin_ms) / HALF_PERIOD_MS) % 2 === 0;

function checkTurns(cursor, turns) {
  if (Math.abs(cursor.halfPeriod_s * 1000 - HALF_PERIOD_MS) > 1e-6) {
    throw new Error(`the cursor's half period is ${cursor.halfPeriod_s} s, not 8/60 s`);
  }
  for (let i = 0; i < turns.length; i++) {
    const [at_ms, on] = turns[i];
    if (on !== onAt(at_ms, cursor.origin_ms)) {
      throw new Error(`the cursor turned ${on ? 'on' : 'off'} at ${at_ms} ms, ` +
        `${at_ms - cursor.origin_ms} ms on the host's clock, out of the window's phase`);
    }
    if (i > 0 && on === turns[i - 1][1]) throw new Error(`two turns ${on} in a row: ${turns}`);
  }
}

// The cursor's centre on the page and the canvas's pixel beneath it.
const PLACE = `(() => {
  const t = window.consoleTest, c = t.cursor;
  const box = document.getElementById('cursor').getBoundingClientRect();
  const screen = t.canvas.getBoundingClientRect();
  const frameX = Math.floor(c.x + c.width / 2), frameY = Math.floor(c.y + c.height / 2);
  const pixel = t.canvas.getContext('2d').getImageData(frameX, frameY, 1, 1).data;
  return {
    box: [box.left, box.top, box.width, box.height],
    expected: [screen.left + c.x * screen.width / 640, screen.top + c.y * screen.height / 350,
               c.width * screen.width / 640, c.height * screen.height / 350],
    x: Math.floor(box.left + box.width / 2), y: Math.floor(box.top + box.height / 2),
    beneath: [pixel[0], pixel[1], pixel[2]], colour: c.colour,
  };
})()`;

const lastTurn = (page) => hook(page, 'JSON.stringify(t.cursorTurns[t.cursorTurns.length - 1])');

// A screenshot's pixel at the place in a phase that did not turn while it was taken.
async function shownInPhase(page, place) {
  for (const began = Date.now(); Date.now() - began < LIMIT_S * 1000;) {
    const before = await lastTurn(page);
    const { data } = await pageSend(page, 'Page.captureScreenshot', { format: 'png' });
    if (await lastTurn(page) !== before) continue;
    const { width, rgba } = readPngBytes(Buffer.from(data, 'base64'));
    const at = (place.y * width + place.x) * 4;
    return { on: JSON.parse(before)[1], rgb: [rgba[at], rgba[at + 1], rgba[at + 2]] };
  }
  throw new Error(`in ${LIMIT_S} s no screenshot was taken between two turns of the cursor`);
}

run('cursor', async () => {
  const opts = options();
  const server = await startServer(opts);
  const page = await openPage(gameAddress(server, 'gorvane', { mute: true }));
  await waitFor(page, 'window.consoleTest.waitingForKey && window.consoleTest.cursor',
    'the sound question with its cursor');
  await waitFor(page, `window.consoleTest.cursorTurns.length >= ${TURNS}`,
    `${TURNS} turns of the cursor`);
  const cursor = await hook(page, 't.cursor');
  checkTurns(cursor, await hook(page, 't.cursorTurns'));
  const place = await evaluate(page, PLACE);
  for (let i = 0; i < 4; i++) {
    if (Math.abs(place.box[i] - place.expected[i]) > 0.5) {
      throw new Error(`the cursor lies at ${place.box}, not over its cell at ${place.expected}`);
    }
  }
  const colour = cursor.colour.match(/\d+/g).map(Number);
  if (JSON.stringify(place.beneath) === JSON.stringify(colour)) {
    throw new Error(`the cell beneath the cursor has the cursor's colour ${colour}: ` +
      'its phases cannot be told apart');
  }
  const seen = new Set();
  while (seen.size < 2) {
    const shown = await shownInPhase(page, place);
    const want = shown.on ? colour : place.beneath;
    if (shown.rgb.some((value, i) => Math.abs(value - want[i]) > 2)) {
      throw new Error(`with the cursor ${shown.on ? 'on' : 'off'} the page shows ${shown.rgb} ` +
        `at its centre, not ${want}${pageState(page)}`);
    }
    seen.add(shown.on);
  }
});
