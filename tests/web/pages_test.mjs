// The site as a player meets it on the local server: index.html offers both games and each link
// opens its game's page, which fetches nothing from anywhere but the server and shows its first
// screen on the real clock (gorvane's sound question, pelloran's balls question, as headless),
// with the keys said under the canvas. Without WebAssembly, or with the browser's storage
// refused, the page says so in plain words.
import { join } from 'node:path';
import {
  options, startServer, startBrowser, headless, waitFor, waitForPicture, run, pageState, LIMIT_S,
} from './harness.mjs';
import { newPage, navigate, evaluate, pageSend, on } from './browser.mjs';

const games = [
  { game: 'gorvane', first: 'sound_question' },
  { game: 'pelloran', first: 'balls_question' },
];

// What a page is missing, taken away before its own scripts run, and a word its text must say.
const refusals = [
  { name: 'no WebAssembly', script: 'delete window.WebAssembly;', word: /WebAssembly/i },
  {
    name: 'storage refused',
    script: `for (const name of ['localStorage', 'indexedDB']) {
      Object.defineProperty(window, name, { get() {
        throw new DOMException('The user denied storage', 'SecurityError'); } });
    }`,
    word: /storage/i,
  },
];

async function bodyText(page) {
  return evaluate(page, 'document.body ? document.body.innerText : ""');
}

// A game's page reached through its link on index.html.
async function followLink(page, server, game) {
  await navigate(page, `${server}index.html`);
  const link = await evaluate(page, `(() => {
    const a = [...document.querySelectorAll('a[href]')]
      .find((a) => new URL(a.href).pathname.endsWith('/${game}.html'));
    return a && a.href;
  })()`);
  if (!link) throw new Error(`index.html has no link to ${game}.html:\n${await bodyText(page)}`);
  await navigate(page, link);
}

function checkFetched(game, server, fetched) {
  const elsewhere = fetched.filter((url) => !url.startsWith(server) && !/^(data|blob):/.test(url));
  if (elsewhere.length) throw new Error(`${game}.html fetched from elsewhere: ${elsewhere}`);
  for (const kind of ['.html', '.js', '.wasm']) {
    if (!fetched.some((url) => new URL(url).pathname.endsWith(kind))) {
      throw new Error(`${game}.html fetched no ${kind} file: ${fetched.join(' ')}`);
    }
  }
}

// The lines a refused page says that the playing page does not.
async function refusalSays(browser, server, playing, { name, script, word }) {
  const page = await newPage(browser);
  await pageSend(page, 'Page.addScriptToEvaluateOnNewDocument', { source: script });
  await navigate(page, `${server}gorvane.html`);
  const says = async () => (await bodyText(page)).split('\n').filter((l) => !playing.has(l));
  const began = Date.now();
  while (!(await says()).some((line) => word.test(line))) {
    if (Date.now() - began > LIMIT_S * 1000) {
      throw new Error(`with ${name}, gorvane.html says nothing new that matches ${word}; ` +
        `it says:\n${await bodyText(page)}${pageState(page)}`);
    }
    await new Promise((r) => setTimeout(r, 100));
  }
  return (await says()).join(' ');
}

run('pages', async () => {
  const opts = options();
  const server = await startServer(opts);
  const browser = await startBrowser();
  let playing;
  for (const { game, first } of games) {
    const reference = join(opts.out, `${game}_${first}.headless.png`);
    headless(opts[game], { keys: [], png: reference });
    const page = await newPage(browser);
    const fetched = [];
    await pageSend(page, 'Network.enable');
    on(browser, 'Network.requestWillBeSent', (p) => fetched.push(p.request.url), page.sessionId);
    await followLink(page, server, game);
    await waitForPicture(page, opts, `${game}_${first}`, reference);
    checkFetched(game, server, fetched);
    const text = await bodyText(page);
    if (!/F9/.test(text) || !/Esc/i.test(text)) {
      throw new Error(`${game}.html does not say its keys (F9, Esc) under the canvas:\n${text}`);
    }
    if (game === 'gorvane') playing = new Set(text.split('\n'));
  }
  for (const refusal of refusals) {
    console.log(`${refusal.name}: the page says ` +
      `${JSON.stringify(await refusalSays(browser, server, playing, refusal))}`);
  }
});
