// Key presses through the browser's own input (Input.dispatchKeyEvent), named as in the headless
// key scripts: Enter Esc Space Tab Shift+Tab Backspace Up Down Left Right Home End PgUp PgDn
// F1..F12, a single character, or a "double-quoted text" typed character by character.
import { pageSend } from './browser.mjs';

const SHIFT = 8;

const named = {
  Enter: { key: 'Enter', code: 'Enter', keyCode: 13, text: '\r' },
  Esc: { key: 'Escape', code: 'Escape', keyCode: 27 },
  Space: { key: ' ', code: 'Space', keyCode: 32, text: ' ' },
  Tab: { key: 'Tab', code: 'Tab', keyCode: 9 },
  'Shift+Tab': { key: 'Tab', code: 'Tab', keyCode: 9, modifiers: SHIFT },
  Backspace: { key: 'Backspace', code: 'Backspace', keyCode: 8 },
  Up: { key: 'ArrowUp', code: 'ArrowUp', keyCode: 38 },
  Down: { key: 'ArrowDown', code: 'ArrowDown', keyCode: 40 },
  Left: { key: 'ArrowLeft', code: 'ArrowLeft', keyCode: 37 },
  Right: { key: 'ArrowRight', code: 'ArrowRight', keyCode: 39 },
  Home: { key: 'Home', code: 'Home', keyCode: 36 },
  End: { key: 'End', code: 'End', keyCode: 35 },
  PgUp: { key: 'PageUp', code: 'PageUp', keyCode: 33 },
  PgDn: { key: 'PageDown', code: 'PageDown', keyCode: 34 },
};
for (let n = 1; n <= 12; n++) named[`F${n}`] = { key: `F${n}`, code: `F${n}`, keyCode: 111 + n };

const punctuation = {
  ' ': 'Space', '-': 'Minus', '=': 'Equal', ',': 'Comma', '.': 'Period', '/': 'Slash',
  ';': 'Semicolon', "'": 'Quote', '[': 'BracketLeft', ']': 'BracketRight', '\\': 'Backslash',
};
const punctuationKeyCodes = {
  Space: 32, Minus: 189, Equal: 187, Comma: 188, Period: 190, Slash: 191, Semicolon: 186,
  Quote: 222, BracketLeft: 219, BracketRight: 221, Backslash: 220,
};

// The key event of one typed character, as a US keyboard makes it.
function characterKey(ch) {
  if (/^[a-z]$/.test(ch)) {
    return { key: ch, code: `Key${ch.toUpperCase()}`, keyCode: ch.toUpperCase().charCodeAt(0), text: ch };
  }
  if (/^[A-Z]$/.test(ch)) {
    return { key: ch, code: `Key${ch}`, keyCode: ch.charCodeAt(0), text: ch, modifiers: SHIFT };
  }
  if (/^[0-9]$/.test(ch)) return { key: ch, code: `Digit${ch}`, keyCode: ch.charCodeAt(0), text: ch };
  const code = punctuation[ch];
  if (code) return { key: ch, code, keyCode: punctuationKeyCodes[code], text: ch };
  throw new Error(`no key for the character ${JSON.stringify(ch)}`);
}

// keyEvents: the key presses of one script token.
export function keyEvents(token) {
  if (named[token]) return [named[token]];
  if (token.length > 1 && token.startsWith('"') && token.endsWith('"')) {
    return [...token.slice(1, -1)].map(characterKey);
  }
  if ([...token].length === 1) return [characterKey(token)];
  throw new Error(`unknown key name ${JSON.stringify(token)}`);
}

async function pressOne(page, k) {
  const base = {
    key: k.key, code: k.code, windowsVirtualKeyCode: k.keyCode, nativeVirtualKeyCode: k.keyCode,
    modifiers: k.modifiers || 0,
  };
  if (k.modifiers & SHIFT) {
    await pageSend(page, 'Input.dispatchKeyEvent', {
      type: 'rawKeyDown', key: 'Shift', code: 'ShiftLeft', windowsVirtualKeyCode: 16, modifiers: SHIFT,
    });
  }
  if (k.text) {
    await pageSend(page, 'Input.dispatchKeyEvent', {
      ...base, type: 'keyDown', text: k.text, unmodifiedText: k.text.toLowerCase(),
    });
  } else {
    await pageSend(page, 'Input.dispatchKeyEvent', { ...base, type: 'rawKeyDown' });
  }
  await pageSend(page, 'Input.dispatchKeyEvent', { ...base, type: 'keyUp' });
  if (k.modifiers & SHIFT) {
    await pageSend(page, 'Input.dispatchKeyEvent', {
      type: 'keyUp', key: 'Shift', code: 'ShiftLeft', windowsVirtualKeyCode: 16,
    });
  }
}

// press: types each token's keys into the page's focused element.
export async function press(page, ...tokens) {
  for (const token of tokens) {
    for (const k of keyEvents(token)) await pressOne(page, k);
  }
}
