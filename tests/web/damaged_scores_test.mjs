// A damaged score file in the browser's storage is met as the game meets a damaged file on disk:
// after a first pelloran game has stored its box, the stored bytes are replaced by damaged ones
// (found as the storage entry that holds what readStored gives), and the second game, in a new
// load of the page, shows and stores what a headless run of the same start and keys shows and
// writes with those bytes in its folder.
import { join } from 'node:path';
import { readFileSync, writeFileSync } from 'node:fs';
import {
  options, startServer, startBrowser, headless, gameAddress, openPage, waitFor, waitForPicture,
  scratch, run,
} from './harness.mjs';
import { navigate, evaluate } from './browser.mjs';
import { GAME, STARTS, storedFile, sameText } from './score_games.mjs';

const damages = [
  {
    name: 'junk_line_and_cut_end',
    make: (box) => {
      const lines = box.split('\r\n');
      lines[1] = '"\x01\xff\x7f",x,,';
      return lines.join('\r\n').slice(0, -9);
    },
  },
  { name: 'binary_bytes', make: () => '\x00\xff\xfe\x1a\r\n\x9b\x00\x00"",0' },
  { name: 'empty', make: () => '' },
];

// storageKey: the localStorage entry that holds exactly the stored file's bytes.
async function storageKey(page, bytes) {
  const key = await evaluate(page, `Object.keys(localStorage)
    .find((k) => localStorage.getItem(k) === ${JSON.stringify(bytes)})`);
  if (!key) throw new Error('no localStorage entry holds the stored PELLORAN.TOP');
  return key;
}

run('damaged_scores', async () => {
  const opts = options();
  const server = await startServer(opts);
  const first = scratch();
  headless(opts.pelloran, { start: STARTS[0], keys: GAME, dir: first });
  const box = readFileSync(join(first, 'PELLORAN.TOP'), 'latin1');
  for (const damage of damages) {
    const damaged = damage.make(box);
    const dir = scratch();
    writeFileSync(join(dir, 'PELLORAN.TOP'), Buffer.from(damaged, 'latin1'));
    const reference = join(opts.out, `${damage.name}.headless.png`);
    headless(opts.pelloran, { start: STARTS[1], keys: GAME, dir, png: reference });
    const expected = readFileSync(join(dir, 'PELLORAN.TOP'), 'latin1');
    const page = await openPage(gameAddress(server, 'pelloran',
      { start: STARTS[0], keys: GAME, mute: true }), await startBrowser());
    await waitFor(page, 'window.consoleTest.waitingForKey', 'the end of the first game');
    sameText('the first game', await storedFile(page, 'PELLORAN.TOP'), box);
    const key = await storageKey(page, box);
    await evaluate(page, `localStorage.setItem(${JSON.stringify(key)}, ${JSON.stringify(damaged)})`);
    await navigate(page, gameAddress(server, 'pelloran', { start: STARTS[1], keys: GAME, mute: true }));
    await waitFor(page, 'window.consoleTest.waitingForKey', `${damage.name}: the end of the game`);
    await waitForPicture(page, opts, damage.name, reference);
    sameText(`${damage.name}: after the game`, await storedFile(page, 'PELLORAN.TOP'), expected);
  }
});
