// gorvane on the page's real clock with its sound on: the audio context, made at the first key
// press, rests (suspended) once nothing sounds, and each later key press wakes it and lets it
// rest again; a running context renders silence on threads of its own all the while.
import { options, startServer, gameAddress, openPage, waitFor, hook, run } from './harness.mjs';
import { press } from './keys.mjs';

// Waits until the states logged from `from` on hold `running` and, after it, `suspended`.
async function wokeAndRested(page, from, what) {
  await waitFor(page, `(() => {
    const states = window.consoleTest.audioStates.slice(${from});
    const woke = states.indexOf('running');
    return woke >= 0 && states.indexOf('suspended', woke) > woke;
  })()`, what);
}

run('sound_rest', async () => {
  const opts = options();
  const server = await startServer(opts);
  const page = await openPage(gameAddress(server, 'gorvane'));
  await waitFor(page, 'window.consoleTest.waitingForKey', 'the sound question');
  await press(page, 'y');
  await wokeAndRested(page, 0, 'the audio at rest after the first key');
  for (const key of ['n', 'Up']) {
    const from = await hook(page, 't.audioStates.length');
    await press(page, key);
    await wokeAndRested(page, from, `the audio woken by "${key}" and at rest again`);
  }
});
