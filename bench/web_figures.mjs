// The web figures of bench/README.md, measured in headless Chromium on the local server (the
// DevTools client of the web tests drives it). Prints one "name value" or "name min median max"
// line a figure:
//   web_gzip_kb_GAME        the files GAME.html fetches, each gzipped (level 6), added up
//   web_served_kb_GAME      the same as the local server sends them (it does not compress)
//   web_first_frame_ms_GAME the navigation's start to the first frame put on the canvas, with
//                           the browser's cache off, over 11 loads
//   web_idle_cpu_pct        gorvane's renderer process over 10 s at the sound question (real
//                           clock, 2 s after it is asked), % of one core, over RUNS runs (a new
//                           browser each); web_idle_cpu_all_pct: every process of the browser
//   web_play_cpu_pct        the same over 20 s of a round with ten opponents (no keys after
//                           its set-up); web_play_cpu_all_pct: every process
//   web_play_frames         frames put on the canvas in those 20 s
//   web_late_ms             how late each of those frames is put on the canvas after the clock
//                           tick (1/18.2 s since midnight) it belongs to: p50 p99 max over all
//                           runs; web_late_shown_ms: the same to the next animation frame, where
//                           the browser shows it
// --only idle measures web_idle_cpu_pct and web_idle_cpu_all_pct alone (about 20 s a run).
// Usage: node bench/web_figures.mjs --site DIR --serve SCRIPT --gorvane PROGRAM [--runs N]
//        [--only idle]
import { readFileSync, readdirSync, statSync, writeFileSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { join } from 'node:path';
import { tmpdir } from 'node:os';
import {
  launchBrowser, newPage, navigate, evaluate, pageSend, on, closePage,
} from '../tests/web/browser.mjs';
import { press } from '../tests/web/keys.mjs';
import {
  startServer, headless, gameAddress, waitFor, waitForPicture, textRows, scratch,
} from '../tests/web/harness.mjs';

const args = process.argv.slice(2);
const opt = (name, fallback) => {
  const at = args.indexOf(`--${name}`);
  return at >= 0 ? args[at + 1] : fallback;
};
const opts = { site: opt('site'), serve: opt('serve'), gorvane: opt('gorvane'), out: scratch() };
const runs = Number(opt('runs', '3'));
const idleOnly = opt('only', '') === 'idle';
if (opt('only', 'idle') !== 'idle') throw new Error('--only takes idle');
const LOADS = 11;
for (const name of ['site', 'serve', 'gorvane']) {
  if (!opts[name]) throw new Error(`--${name} is missing`);
}

const spread = (values) => {
  const v = [...values].sort((a, b) => a - b);
  return [v[0], v[Math.floor((v.length - 1) / 2)], v[v.length - 1]];
};
const quantile = (values, q) => {
  const v = [...values].sort((a, b) => a - b);
  return v[Math.min(v.length - 1, Math.ceil(q * v.length) - 1)];
};
const say = (name, ...values) => {
  console.log(`${name} ${values.map((x) => Number(x.toFixed(3))).join(' ')}`);
};

// Every canvas put and the animation frame after it, in ms since the epoch, kept by the page.
const PRESENT_LOG = `(() => {
  window.benchPresents = [];
  window.benchShown = [];
  const put = CanvasRenderingContext2D.prototype.putImageData;
  let asked = false;
  CanvasRenderingContext2D.prototype.putImageData = function (...a) {
    const result = put.apply(this, a);
    window.benchPresents.push(performance.timeOrigin + performance.now());
    if (!asked) {
      asked = true;
      requestAnimationFrame(() => {
        asked = false;
        window.benchShown.push(performance.timeOrigin + performance.now());
      });
    }
    return result;
  };
})();`;

async function pageWithLog(browser) {
  const page = await newPage(browser);
  await pageSend(page, 'Page.addScriptToEvaluateOnNewDocument', { source: PRESENT_LOG });
  return page;
}

async function sizes(browser, server, game) {
  const page = await newPage(browser);
  const fetched = new Set();
  await pageSend(page, 'Network.enable');
  on(browser, 'Network.responseReceived', (p) => {
    if (p.response.status === 200) fetched.add(new URL(p.response.url).pathname);
  }, page.sessionId);
  await navigate(page, gameAddress(server, game, { mute: true }));
  await waitFor(page, 'window.consoleTest.frames > 0', `${game}'s first frame`);
  let gzipped = 0, served = 0;
  for (const path of fetched) {
    const bytes = readFileSync(join(opts.site, decodeURIComponent(path)));
    served += bytes.length;
    gzipped += gzipSync(bytes, { level: 6 }).length;
  }
  await closePage(page);
  say(`web_gzip_kb_${game}`, gzipped / 1024);
  say(`web_served_kb_${game}`, served / 1024);
}

async function firstFrames(browser, server, game) {
  const times = [];
  for (let i = 0; i < LOADS; i++) {
    const page = await pageWithLog(browser);
    await pageSend(page, 'Network.enable');
    await pageSend(page, 'Network.setCacheDisabled', { cacheDisabled: true });
    await navigate(page, gameAddress(server, game, { mute: true }));
    await waitFor(page, 'window.benchPresents.length > 0', `${game}'s first frame`);
    times.push(await evaluate(page, 'window.benchPresents[0] - performance.timeOrigin'));
    await closePage(page);
  }
  say(`web_first_frame_ms_${game}`, ...spread(times));
}

// The browser's processes (its process group) as pid and kind (browser, renderer, gpu-process,
// utility...).
function processes(browser) {
  const found = [];
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      if (Number(fields[2]) !== browser.child.pid) continue;
      const cmdline = readFileSync(`/proc/${entry}/cmdline`, 'utf8');
      const type = cmdline.match(/--type=([\w-]+)/);
      found.push({ pid: entry, kind: type ? type[1] : 'browser' });
    } catch { /* gone meanwhile */ }
  }
  return found;
}

// CPU nanoseconds of every thread of the process.
function cpu_ns(pid) {
  let sum = 0;
  try {
    for (const task of readdirSync(`/proc/${pid}/task`)) {
      try {
        sum += Number(readFileSync(`/proc/${pid}/task/${task}/schedstat`, 'utf8').split(' ')[0]);
      } catch { /* the thread ended */ }
    }
  } catch { /* the process ended */ }
  return sum;
}

// cpuOver: the share of one core that the renderers and all the browser's processes take
// over `seconds` of real time.
async function cpuOver(browser, seconds) {
  const before = processes(browser).map((p) => ({ ...p, ns: cpu_ns(p.pid) }));
  const began = process.hrtime.bigint();
  await new Promise((r) => setTimeout(r, seconds * 1000));
  const wall_ns = Number(process.hrtime.bigint() - began);
  let renderer = 0, all = 0;
  for (const p of before) {
    const used = cpu_ns(p.pid) - p.ns;
    all += used;
    if (p.kind === 'renderer') renderer += used;
  }
  return { renderer: (100 * renderer) / wall_ns, all: (100 * all) / wall_ns };
}

// Lateness after the tick of the clock (local seconds since midnight in steps of 1/18.2 s).
function lateness_ms(epoch_ms) {
  const local_s = epoch_ms / 1000 - new Date(epoch_ms).getTimezoneOffset() * 60;
  const since_midnight = ((local_s % 86400) + 86400) % 86400;
  return (since_midnight - Math.floor(since_midnight * 18.2) / 18.2) * 1000;
}

async function gorvaneRuns(server) {
  const question = join(opts.out, 'sound_question.png');
  headless(opts.gorvane, { keys: [], png: question });
  const round = join(opts.out, 'round.png');
  if (!idleOnly) headless(opts.gorvane, { keys: ['n', 'n', 'y'], png: round, maxSeconds: 26 });
  const idle = [], idleAll = [], play = [], playAll = [], frames = [], late = [], shown = [];
  for (let i = 0; i < runs; i++) {
    const browser = await launchBrowser();
    const page = await pageWithLog(browser);
    await navigate(page, gameAddress(server, 'gorvane', { mute: true }));
    await waitForPicture(page, opts, 'sound_question', question);
    await new Promise((r) => setTimeout(r, 2000));
    const atPrompt = await cpuOver(browser, 10);
    idle.push(atPrompt.renderer);
    idleAll.push(atPrompt.all);
    if (idleOnly) {
      browser.kill();
      continue;
    }
    await press(page, 'n', 'n', 'y');
    await waitForPicture(page, opts, 'round', round, [textRows(1, 1), textRows(25, 25)]);
    await new Promise((r) => setTimeout(r, 3500));
    const from = await evaluate(page, 'window.benchPresents.length');
    const shownFrom = await evaluate(page, 'window.benchShown.length');
    const playing = await cpuOver(browser, 20);
    play.push(playing.renderer);
    playAll.push(playing.all);
    const puts = (await evaluate(page, 'window.benchPresents')).slice(from);
    frames.push(puts.length);
    late.push(...puts.map(lateness_ms));
    shown.push(...(await evaluate(page, 'window.benchShown')).slice(shownFrom).map(lateness_ms));
    browser.kill();
  }
  say('web_idle_cpu_pct', ...spread(idle));
  say('web_idle_cpu_all_pct', ...spread(idleAll));
  if (idleOnly) return;
  say('web_play_cpu_pct', ...spread(play));
  say('web_play_cpu_all_pct', ...spread(playAll));
  say('web_play_frames', ...spread(frames));
  say('web_late_ms', quantile(late, 0.5), quantile(late, 0.99), Math.max(...late));
  say('web_late_shown_ms', quantile(shown, 0.5), quantile(shown, 0.99), Math.max(...shown));
  if (process.env.WEB_FIGURES_LATE) writeFileSync(process.env.WEB_FIGURES_LATE, late.join('\n'));
}

const server = await startServer(opts);
if (!idleOnly) {
  const browser = await launchBrowser();
  for (const game of ['gorvane', 'pelloran']) await sizes(browser, server, game);
  for (const game of ['gorvane', 'pelloran']) await firstFrames(browser, server, game);
  browser.kill();
}
await gorvaneRuns(server);
process.exit(0);
