// What the web tests share: their arguments, the local server, the headless program's reference
// dumps, the pages of the games with their test hook (window.consoleTest), waits for states and
// canvas captures scaled back to the 640 x 350 screen. Every wait is for a state, polled up to a
// generous limit that only a broken page reaches, however busy the machine.
import { spawn, spawnSync } from 'node:child_process';
import { createServer } from 'node:net';
import { mkdtempSync, mkdirSync, rmSync, writeFileSync, readFileSync, existsSync, readdirSync }
  from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve, basename } from 'node:path';
import { launchBrowser, newPage, navigate, evaluate } from './browser.mjs';
import { readPng, writePng, difference } from './png.mjs';

export const LIMIT_S = 120;

// The arguments every test takes: --site DIR --serve SCRIPT --gorvane PROGRAM --pelloran PROGRAM
// --out DIR (the captures and references stay there for a person to look at).
export function options() {
  const args = process.argv.slice(2);
  const named = {};
  for (let i = 0; i < args.length; i += 2) {
    if (!args[i].startsWith('--') || i + 1 >= args.length) {
      throw new Error(`usage: ${basename(process.argv[1])} --site DIR --serve SCRIPT ` +
        '--gorvane PROGRAM --pelloran PROGRAM --out DIR');
    }
    named[args[i].slice(2)] = resolve(args[i + 1]);
  }
  for (const name of ['site', 'serve', 'gorvane', 'pelloran', 'out']) {
    if (!named[name]) throw new Error(`--${name} is missing`);
  }
  if (!existsSync(join(named.site, 'index.html'))) {
    throw new Error(`${named.site}/index.html is missing: build the web preset first ` +
      '(bash tools/build-web.sh)');
  }
  mkdirSync(named.out, { recursive: true });
  for (const file of readdirSync(named.out)) rmSync(join(named.out, file), { recursive: true });
  return named;
}

const cleanups = [];
process.on('exit', () => {
  for (const cleanup of cleanups.reverse()) {
    try { cleanup(); } catch { /* the rest still runs */ }
  }
});

// scratch: a temporary folder removed at the end.
export function scratch() {
  const dir = mkdtempSync(join(tmpdir(), 'web-test-'));
  cleanups.push(() => rmSync(dir, { recursive: true, force: true }));
  return dir;
}

function freePort() {
  return new Promise((resolvePort, reject) => {
    const probe = createServer();
    probe.once('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolvePort(port));
    });
  });
}

async function answers(url) {
  try {
    const response = await fetch(url);
    await response.arrayBuffer();
    return response.ok;
  } catch {
    return false;
  }
}

// startServer: the project's serve script on a free port of 127.0.0.1, stopped at the end;
// returns the address it printed (http://127.0.0.1:PORT/) once it answers.
export async function startServer(opts) {
  for (let attempt = 1; ; attempt++) {
    const port = await freePort();
    // The server ends with this test however it ends: at the end of its standard input, which
    // closes when the test's process is gone, even killed.
    const server = spawn('bash', ['-c', 'bash "$0" "$1" <&- & served=$!; read -r _ || true; ' +
      'kill "$served" 2>/dev/null; wait', opts.serve, String(port)], {
      stdio: ['pipe', 'pipe', 'pipe'], detached: true,
    });
    let said = '';
    server.stdout.on('data', (chunk) => { said += chunk; });
    server.stderr.on('data', (chunk) => { said += chunk; });
    let ended = false;
    server.on('exit', () => { ended = true; });
    const stop = () => {
      try { process.kill(-server.pid, 'SIGTERM'); } catch { /* gone */ }
    };
    cleanups.push(stop);
    let address = null;
    const began = Date.now();
    while (!ended && Date.now() - began < LIMIT_S * 1000) {
      const printed = said.match(/http:\/\/127\.0\.0\.1:(\d+)\/?/);
      if (printed && Number(printed[1]) !== port) {
        throw new Error(`serve-web.sh was given port ${port} and printed ${printed[0]}`);
      }
      if (printed && await answers(`${printed[0].replace(/\/?$/, '/')}index.html`)) {
        address = printed[0].replace(/\/?$/, '/');
        break;
      }
      await new Promise((r) => setTimeout(r, 50));
    }
    if (address) return address;
    stop();
    // Another program may have taken the port between the probe and the server's start.
    if (ended && attempt < 5) continue;
    throw new Error(`serve-web.sh ${port} ${ended ? 'ended' : 'did not answer'} ` +
      `without serving its address:\n${said}`);
  }
}

// headless: runs PROGRAM --headless from the start time with the key tokens, in the score folder
// dir (a fresh one unless given); dumps the files asked for ({ png, tones, screen, record }).
// Wants the run to end at a key wait (status 3) unless maxSeconds is given.
export function headless(program, { start, keys = [], dir, png, tones, screen, record, maxSeconds }) {
  const work = scratch();
  const keyFile = join(work, 'keys');
  writeFileSync(keyFile, keys.join('\n') + '\n');
  const args = ['--headless', '--keys', keyFile, '--dir', dir || work];
  if (start) args.push('--start', start);
  if (png) args.push('--png', png);
  if (tones) args.push('--tones', tones);
  if (screen) args.push('--screen', screen);
  if (record) args.push('--record', record);
  if (maxSeconds) args.push('--max-seconds', String(maxSeconds));
  const run = spawnSync(program, args, { encoding: 'utf8' });
  if (run.status !== 3) {
    throw new Error(`${basename(program)} ${args.join(' ')} ended with ${run.status}, not 3 ` +
      `(a key wait or the time limit):\n${run.stderr}`);
  }
  return run;
}

// gameAddress: a game's page, on the virtual clock when start and keys are given.
export function gameAddress(server, game, { start, keys, mute } = {}) {
  const query = [];
  if (start) query.push(`start=${encodeURIComponent(start)}`);
  if (keys) query.push(`keys=${encodeURIComponent(keys.join(' '))}`);
  if (mute) query.push('mute=1');
  return `${server}${game}.html${query.length ? `?${query.join('&')}` : ''}`;
}

// startBrowser: a headless Chromium of its own, ended with the test.
export async function startBrowser() {
  const browser = await launchBrowser();
  cleanups.push(() => browser.kill());
  return browser;
}

// openPage: a new tab at the address (in a browser of its own unless one is given).
export async function openPage(address, browser = null) {
  const page = await newPage(browser || await startBrowser());
  await navigate(page, address);
  return page;
}

export async function hook(page, expression) {
  return evaluate(page, `(() => { const t = window.consoleTest; return ${expression}; })()`);
}

// waitFor: polls the page expression until it is truthy; returns its value.
export async function waitFor(page, expression, what, limit_s = LIMIT_S) {
  const began = Date.now();
  let value;
  for (;;) {
    value = await evaluate(page, `(() => { try { return ${expression}; } ` +
      'catch { return undefined; } })()');
    if (value) return value;
    if (Date.now() - began > limit_s * 1000) {
      throw new Error(`in ${limit_s} s the page never came to ${what} ` +
        `(${expression} is ${JSON.stringify(value)})${pageState(page)}`);
    }
    await new Promise((r) => setTimeout(r, 100));
  }
}

export function pageState(page) {
  let text = '';
  if (page.errors.length) text += `\nerrors in the page:\n  ${page.errors.join('\n  ')}`;
  if (page.console.length) text += `\nthe page's console:\n  ${page.console.slice(-20).join('\n  ')}`;
  return text;
}

// The canvas as shown, read back and sampled at the centre of each of the 640 x 350 pixels it
// scales up (the scaling is by whole rows down and sharp across, so every centre lies inside its
// own pixel's colour).
const CAPTURE = `(() => {
  const c = window.consoleTest.canvas;
  const copy = document.createElement('canvas');
  copy.width = c.width; copy.height = c.height;
  const g = copy.getContext('2d');
  g.drawImage(c, 0, 0);
  const full = g.getImageData(0, 0, c.width, c.height).data;
  const out = new Uint8Array(640 * 350 * 4);
  for (let y = 0; y < 350; y++) {
    const sy = Math.floor((y + 0.5) * c.height / 350);
    for (let x = 0; x < 640; x++) {
      const sx = Math.floor((x + 0.5) * c.width / 640);
      const from = (sy * c.width + sx) * 4, to = (y * 640 + x) * 4;
      out[to] = full[from]; out[to + 1] = full[from + 1]; out[to + 2] = full[from + 2];
      out[to + 3] = 255;
    }
  }
  let text = '';
  for (let i = 0; i < out.length; i += 0x8000) {
    text += String.fromCharCode.apply(null, out.subarray(i, i + 0x8000));
  }
  return { width: c.width, height: c.height, pixels: btoa(text), shown: copy.toDataURL('image/png') };
})()`;

// capture: the canvas scaled back to 640 x 350 ({ width, height, rgba }), and as shown.
export async function capture(page) {
  const taken = await evaluate(page, CAPTURE);
  return {
    picture: { width: 640, height: 350, rgba: Buffer.from(taken.pixels, 'base64') },
    shown: Buffer.from(taken.shown.split(',')[1], 'base64'),
    canvasSize: `${taken.width} x ${taken.height}`,
  };
}

// saveCapture: the capture (scaled back, and as the canvas holds it) as NAME.page.png and
// NAME.canvas.png in the output folder.
export function saveCapture(opts, name, taken) {
  writePng(join(opts.out, `${name}.page.png`), taken.picture);
  writeFileSync(join(opts.out, `${name}.canvas.png`), taken.shown);
}

// The box of text rows first to last (counted from 1) of the 14-pixel rows.
export function textRows(first, last) {
  return { x0: 0, y0: (first - 1) * 14, x1: 640, y1: last * 14 };
}

// differences: null when the pictures agree in every box (the whole picture without boxes).
function differences(actual, expected, boxes) {
  for (const box of boxes.length ? boxes : [null]) {
    const differs = difference(actual, expected, box);
    if (differs) return differs;
  }
  return null;
}

// waitForPicture: captures until one equals the reference PNG (within the boxes, if given); a
// capture in the other phase of a blink simply differs and is followed by the next.
export async function waitForPicture(page, opts, name, reference, boxes = [], limit_s = LIMIT_S) {
  const expected = readPng(reference);
  const began = Date.now();
  for (;;) {
    const taken = await capture(page);
    const differs = differences(taken.picture, expected, boxes);
    if (!differs) {
      saveCapture(opts, name, taken);
      return;
    }
    if (Date.now() - began > limit_s * 1000) {
      saveCapture(opts, name, taken);
      throw new Error(`the page's canvas (${taken.canvasSize}) never showed ${name} in ` +
        `${limit_s} s: ${differs}\n(the capture is ${opts.out}/${name}.page.png, the headless ` +
        `picture ${reference})${pageState(page)}`);
    }
    await new Promise((r) => setTimeout(r, 100));
  }
}

// run: the test's body; prints its verdict and ends the process with 0 or 1.
export function run(name, body) {
  body().then(() => {
    console.log(`web test ${name} passed`);
    process.exit(0);
  }, (error) => {
    console.error(`FAIL: ${name}: ${error.message}`);
    if (process.env.WEB_TEST_STACK) console.error(error.stack);
    process.exit(1);
  });
}

export { readPng, writePng, difference, readFileSync };
