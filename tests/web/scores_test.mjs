// Score files kept in the browser's storage survive a reload: pelloran played to the end against
// the computer on the virtual clock stores PELLORAN.TOP as the headless run of the same start
// and keys writes it; the page loaded again for a second game (another day) reads that box and
// stores, and shows, what the second headless run in the same folder does. A third load finds
// the second file still there.
import { join } from 'node:path';
import { readFileSync } from 'node:fs';
import {
  options, startServer, startBrowser, headless, gameAddress, openPage, waitFor, waitForPicture,
  scratch, run,
} from './harness.mjs';
import { navigate } from './browser.mjs';
import { GAME, STARTS, storedFile, sameText } from './score_games.mjs';

run('scores', async () => {
  const opts = options();
  const server = await startServer(opts);
  const dir = scratch();
  const page = await openPage(`${server}pelloran.html`, await startBrowser());
  await waitFor(page, 'window.consoleTest.frames > 0', 'a first frame');
  if (await storedFile(page, 'PELLORAN.TOP') !== null) {
    throw new Error('a new browser profile already holds a PELLORAN.TOP');
  }
  for (const [i, start] of STARTS.entries()) {
    const name = `score_box_${i + 1}`;
    headless(opts.pelloran, { start, keys: GAME, dir, png: join(opts.out, `${name}.headless.png`) });
    const expected = readFileSync(join(dir, 'PELLORAN.TOP'), 'latin1');
    await navigate(page, gameAddress(server, 'pelloran', { start, keys: GAME, mute: true }));
    await waitFor(page, 'window.consoleTest.waitingForKey', `${name}: the play-again question`);
    await waitForPicture(page, opts, name, join(opts.out, `${name}.headless.png`));
    sameText(`after game ${i + 1}`, await storedFile(page, 'PELLORAN.TOP'), expected);
  }
  const expected = readFileSync(join(dir, 'PELLORAN.TOP'), 'latin1');
  await navigate(page, `${server}pelloran.html`);
  await waitFor(page, 'window.consoleTest.frames > 0', 'a first frame after the reload');
  sameText('after a reload', await storedFile(page, 'PELLORAN.TOP'), expected);
  if ((expected.match(/"Pelloran"/g) || []).length !== 2) {
    throw new Error(`the second box should hold both of the computer's wins:\n${expected}`);
  }
});
