// The pelloran games whose ends save the score box, and how the tests read the stored file.
import { hook } from './harness.mjs';

// One ball, sound on, Ann against the computer, who wins while Ann turns row G every turn.
export const GAME = ['1', 'y', '"Ann"', 'Enter', 'Enter', 'y', 'y', ...Array(200).fill('G')];
export const STARTS = ['2026-12-25 21:17:40', '2026-12-27 09:03:11'];

export async function storedFile(page, name) {
  return hook(page, `t.readStored(${JSON.stringify(name)})`);
}

export function sameText(what, actual, expected) {
  if (actual === expected) return;
  throw new Error(`${what}: the page stored ${JSON.stringify(actual)}, ` +
    `the headless run wrote ${JSON.stringify(expected)}`);
}
