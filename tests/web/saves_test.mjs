// A save cut short by closing the page leaves a whole score file: with the box of a first
// pelloran game stored, a second game runs on the virtual clock and its tab is closed at a frame
// near its end (where the box is saved), at another frame each time; another tab then finds
// either the first box or the second, byte for byte as the headless runs write them, never
// anything else. The last case closes the tab only after the game has ended.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import {
  options, startServer, startBrowser, headless, gameAddress, openPage, waitFor, hook, scratch, run,
  LIMIT_S,
} from './harness.mjs';
import { closePage, navigate, evaluate } from './browser.mjs';
import { GAME, STARTS, storedFile } from './score_games.mjs';

// Where each tab is closed, as a share of the frames the whole second game presents (counted by
// the first case, closed after the game's end).
const CLOSE_AT = [1, 0.3, 0.8, 0.9, 0.95, 0.98, 0.99];

// frameReached: the page's frame count once it reaches `frame`, watched from inside the page
// at every turn of its event loop, so that the close follows within a turn or two.
async function frameReached(page, frame) {
  const reached = await evaluate(page, `new Promise((resolve) => {
    const began = performance.now();
    const look = () => {
      const t = window.consoleTest;
      if (t && t.frames >= ${frame}) resolve(t.frames);
      else if (performance.now() - began > ${LIMIT_S * 1000}) resolve(null);
      else setTimeout(look, 0);
    };
    look();
  })`);
  if (reached === null) throw new Error(`in ${LIMIT_S} s the page never presented frame ${frame}`);
  return reached;
}

run('saves', async () => {
  const opts = options();
  const server = await startServer(opts);
  const dir = scratch();
  headless(opts.pelloran, { start: STARTS[0], keys: GAME, dir });
  const first = readFileSync(join(dir, 'PELLORAN.TOP'), 'latin1');
  headless(opts.pelloran, { start: STARTS[1], keys: GAME, dir });
  const second = readFileSync(join(dir, 'PELLORAN.TOP'), 'latin1');
  const firstGame = gameAddress(server, 'pelloran', { start: STARTS[0], keys: GAME, mute: true });
  const secondGame = gameAddress(server, 'pelloran', { start: STARTS[1], keys: GAME, mute: true });
  let allFrames = 0;
  const seen = { first: 0, second: 0 };
  for (const share of CLOSE_AT) {
    const browser = await startBrowser();
    const page = await openPage(firstGame, browser);
    await waitFor(page, 'window.consoleTest.waitingForKey', 'the end of the first game');
    if (await storedFile(page, 'PELLORAN.TOP') !== first) {
      throw new Error('the first game did not store the headless box (the scores test says more)');
    }
    await navigate(page, secondGame);
    let closedAt;
    if (share === 1) {
      await waitFor(page, 'window.consoleTest.waitingForKey', 'the end of the second game');
      closedAt = await hook(page, 't.frames');
      allFrames = closedAt;
    } else {
      closedAt = await frameReached(page, Math.round(allFrames * share));
    }
    await closePage(page);
    const after = await openPage(`${server}pelloran.html`, browser);
    const stored = await storedFile(after, 'PELLORAN.TOP');
    const which = stored === first ? 'first' : stored === second ? 'second' : null;
    if (!which) {
      throw new Error(`the tab closed at frame ${closedAt} of ${allFrames} left PELLORAN.TOP as ` +
        `${JSON.stringify(stored)}: neither the first box ${JSON.stringify(first)} nor the ` +
        `second ${JSON.stringify(second)}`);
    }
    if (share === 1 && which !== 'second') {
      throw new Error('a tab closed after the second game had ended left the first box stored');
    }
    seen[which]++;
    console.log(`closed at frame ${closedAt} of ${allFrames}: the ${which} box`);
    browser.kill();
  }
  console.log(`the first box ${seen.first} times, the second ${seen.second} times`);
});
