// Headless Chromium driven over the DevTools protocol on its own pipe (--remote-debugging-pipe):
// no port to pick and no npm package to keep in step with Debian's browser. Messages are JSON,
// each ended by a NUL byte, fd 3 into the browser and fd 4 out of it.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, delimiter } from 'node:path';

// The browser: WEB_TEST_CHROMIUM names one, else chromium (or chromium-browser) on PATH.
export function findChromium() {
  const named = process.env.WEB_TEST_CHROMIUM;
  if (named) {
    if (!existsSync(named)) throw new Error(`WEB_TEST_CHROMIUM=${named} does not exist`);
    return named;
  }
  for (const dir of (process.env.PATH || '').split(delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const path = join(dir, name);
      if (dir && existsSync(path)) return path;
    }
  }
  throw new Error('no chromium on PATH (Debian package chromium: bash tools/setup.sh web), ' +
    'or name one with WEB_TEST_CHROMIUM');
}

const launched = new Set();

// Whatever way the test ends, no browser is left behind.
function closeAll() {
  for (const browser of launched) browser.kill();
}
process.on('exit', closeAll);
for (const signal of ['SIGINT', 'SIGTERM', 'SIGHUP']) {
  process.on(signal, () => {
    closeAll();
    process.exit(128 + { SIGINT: 2, SIGTERM: 15, SIGHUP: 1 }[signal]);
  });
}

export async function launchBrowser({ width = 1280, height = 1000 } = {}) {
  const profile = mkdtempSync(join(tmpdir(), 'web-test-profile-'));
  const args = [
    '--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--remote-debugging-pipe', `--user-data-dir=${profile}`, `--window-size=${width},${height}`,
    // A page's sound may start after a key, as for a player; without it Chromium also wants a
    // click.
    '--autoplay-policy=no-user-gesture-required',
    // Timers of a page the headless browser counts as hidden would otherwise be slowed.
    '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
    '--disable-backgrounding-occluded-windows',
  ];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  args.push('about:blank');
  const child = spawn(findChromium(), args, {
    stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'],
    detached: true,
  });
  let stderr = '';
  child.stderr.on('data', (chunk) => {
    stderr = (stderr + chunk).slice(-20000);
  });
  const browser = {
    child, profile, nextId: 1, pending: new Map(), listeners: new Set(), closed: false,
    stderr: () => stderr,
  };
  browser.kill = () => {
    if (!browser.closed) {
      browser.closed = true;
      try { process.kill(-child.pid, 'SIGKILL'); } catch { /* already gone */ }
    }
    launched.delete(browser);
    rmSync(profile, { recursive: true, force: true });
  };
  launched.add(browser);
  let buffered = Buffer.alloc(0);
  child.stdio[4].on('data', (chunk) => {
    buffered = Buffer.concat([buffered, chunk]);
    let end;
    while ((end = buffered.indexOf(0)) >= 0) {
      const message = JSON.parse(buffered.subarray(0, end).toString('utf8'));
      buffered = buffered.subarray(end + 1);
      dispatch(browser, message);
    }
  });
  child.on('exit', (code, signal) => {
    browser.closed = true;
    for (const { reject, method } of browser.pending.values()) {
      reject(new Error(`the browser ended (${signal || code}) before answering ${method}\n` +
        stderr.slice(-3000)));
    }
    browser.pending.clear();
  });
  await send(browser, 'Browser.getVersion');
  return browser;
}

function dispatch(browser, message) {
  if (message.id !== undefined) {
    const waiting = browser.pending.get(message.id);
    if (!waiting) return;
    browser.pending.delete(message.id);
    if (message.error) {
      waiting.reject(new Error(`${waiting.method}: ${message.error.message} ` +
        `${message.error.data || ''}`));
    } else {
      waiting.resolve(message.result);
    }
    return;
  }
  for (const listener of [...browser.listeners]) listener(message);
}

// send: one protocol command, to the browser or (with sessionId) to a page.
export function send(browser, method, params = {}, sessionId = undefined) {
  if (browser.closed) return Promise.reject(new Error(`the browser is closed (${method})`));
  const id = browser.nextId++;
  const message = { id, method, params };
  if (sessionId) message.sessionId = sessionId;
  return new Promise((resolve, reject) => {
    browser.pending.set(id, { resolve, reject, method });
    browser.child.stdio[3].write(JSON.stringify(message) + '\0');
  });
}

// on: calls listener(params) for each event of that name (of the page's session if given);
// returns the function that stops it.
export function on(browser, method, listener, sessionId = undefined) {
  const wrapped = (message) => {
    if (message.method === method && (!sessionId || message.sessionId === sessionId)) {
      listener(message.params);
    }
  };
  browser.listeners.add(wrapped);
  return () => browser.listeners.delete(wrapped);
}

// newPage: a fresh tab attached in flat mode; returns { browser, targetId, sessionId }.
export async function newPage(browser) {
  const { targetId } = await send(browser, 'Target.createTarget', { url: 'about:blank' });
  const { sessionId } = await send(browser, 'Target.attachToTarget', { targetId, flatten: true });
  const page = { browser, targetId, sessionId, errors: [], console: [] };
  on(browser, 'Runtime.exceptionThrown', (p) => {
    page.errors.push(p.exceptionDetails.exception?.description || p.exceptionDetails.text);
  }, sessionId);
  on(browser, 'Runtime.consoleAPICalled', (p) => {
    page.console.push(`${p.type}: ${p.args.map((a) => a.value ?? a.description).join(' ')}`);
    if (page.console.length > 200) page.console.shift();
  }, sessionId);
  await pageSend(page, 'Page.enable');
  await pageSend(page, 'Runtime.enable');
  return page;
}

export function pageSend(page, method, params = {}) {
  return send(page.browser, method, params, page.sessionId);
}

export async function closePage(page) {
  await send(page.browser, 'Target.closeTarget', { targetId: page.targetId });
}

// navigate: loads url and waits for its load event.
export async function navigate(page, url) {
  const loaded = new Promise((resolve) => {
    const stop = on(page.browser, 'Page.loadEventFired', () => {
      stop();
      resolve();
    }, page.sessionId);
  });
  const result = await pageSend(page, 'Page.navigate', { url });
  if (result.errorText) throw new Error(`loading ${url}: ${result.errorText}`);
  await loaded;
}

// evaluate: the value of a page expression (awaited when it is a promise).
export async function evaluate(page, expression) {
  const result = await pageSend(page, 'Runtime.evaluate', {
    expression, awaitPromise: true, returnByValue: true,
  });
  if (result.exceptionDetails) {
    const details = result.exceptionDetails;
    throw new Error(`in the page, ${expression.slice(0, 120)}: ` +
      `${details.exception?.description || details.text}`);
  }
  return result.result.value;
}
