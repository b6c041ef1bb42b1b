// The page side of the web host (console/web/web_page.cpp calls it): the canvas, the keys, a
// sleep that a key press ends early, Web Audio square waves, the score files in localStorage,
// and the words under the canvas.
//
// window.consoleTest is the test hook, present in every build (it only reads):
//   frames         frames put on the canvas so far
//   waitingForKey  true while the program waits for a key and any key script is used up (on the
//                  real clock: while it waits for a key)
//   tones          every tone scheduled, [start_s, frequency_hz, sounding_s, silent_s], start on
//                  the program's clock: what the headless --tones file holds
//   audioStates    the audio context's states as they came ('running', 'suspended' while it
//                  rests between tones); empty before the first key press or click
//   readStored(name)  Promise of the stored score file's bytes (one character a byte) or null
//   cursor         the text cursor shown: {x, y, width, height} in frame pixels, colour,
//                  halfPeriod_s, origin_ms (the host's clock's zero on performance.now()), or null
//   cursorTurns    the latest turns of the cursor's blink, [performance.now() ms, on]
//   canvas         the canvas element
var ConsolePage = (function () {
  'use strict';
  const storagePrefix = 'gorvane-pelloran/';
  const toneGain = 0.06;
  const ramp_s = 0.003;  // against clicks at a tone's edges
  const presses = [];
  const pressLimit = 64;
  let wake = null;
  let audio = null;
  let master = null;
  let muted = false;
  let sounding = [];  // [oscillator, end on the audio clock]
  let image = null;
  const messages = new MessageChannel();
  const shortestTimer_ms = 4;

  const canvas = () => document.getElementById('screen');
  const test = {
    frames: 0,
    waitingForKey: false,
    tones: [],
    cursor: null,
    cursorTurns: [],
    canvas: null,
    audioStates: [],
    readStored: (name) => {
      try {
        return Promise.resolve(window.localStorage.getItem(storagePrefix + name));
      } catch (e) {
        return Promise.resolve(null);
      }
    },
  };
  window.consoleTest = test;

  // Keys the page keeps from scrolling it, leaving it or opening the browser's own panels.
  const pageKeys = new Set([
    'Tab', 'Backspace', 'Space', 'Enter', 'NumpadEnter', 'Escape', 'ArrowUp', 'ArrowDown',
    'ArrowLeft', 'ArrowRight', 'Home', 'End', 'PageUp', 'PageDown', 'Insert', 'Delete', 'F1',
    'F2', 'F3', 'F4', 'F6', 'F7', 'F8', 'F9', 'F10', 'F11',
  ]);

  // A running audio context renders silence on threads of its own, about as costly as the
  // rest of an idle page: it rests (suspended) from a while after its last tone ends until the
  // next tone or key press. A tone scheduled while it wakes sounds that much later.
  const audioRest_s = 1;
  let audioRestTimer = null;
  let audioResting = false;  // suspended, or a suspension asked for and not yet done

  function wakeAudio() {
    if (audioResting || audio.state === 'suspended') {
      audioResting = false;
      audio.resume().catch(() => {});
    }
    if (audioRestTimer !== null) clearTimeout(audioRestTimer);
    const until_s = sounding.reduce((last, playing) => Math.max(last, playing[1]), audio.currentTime);
    audioRestTimer = setTimeout(restAudio, (until_s - audio.currentTime + audioRest_s) * 1000);
  }

  function restAudio() {
    audioRestTimer = null;
    sounding = sounding.filter((playing) => playing[1] > audio.currentTime);
    if (sounding.length > 0) {
      wakeAudio();
    } else if (audio.state === 'running') {
      audioResting = true;
      audio.suspend().catch(() => {});
    }
  }

  function startAudio() {
    if (audio === null) {
      const Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      audio = new Context();
      master = audio.createGain();
      master.gain.value = muted ? 0 : 1;
      master.connect(audio.destination);
      audio.addEventListener('statechange', () => test.audioStates.push(audio.state));
      test.audioStates.push(audio.state);
    }
    wakeAudio();
  }

  function toggleFullscreen() {
    const frame = document.getElementById('frame');
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else if (frame.requestFullscreen) {
      frame.requestFullscreen().catch(() => say('this browser refused fullscreen'));
    }
  }

  function wakeUp() {
    if (wake !== null) wake();
  }

  function onKeyDown(event) {
    startAudio();
    const ctrl = event.ctrlKey || event.metaKey;
    const enter = event.code === 'Enter' || event.code === 'NumpadEnter';
    if (event.code === 'F11' || (event.altKey && enter)) {
      event.preventDefault();
      if (!event.repeat) toggleFullscreen();
      return;
    }
    if (!ctrl && (pageKeys.has(event.code) || event.key.length === 1)) event.preventDefault();
    if (presses.length < pressLimit) {
      presses.push({code: event.code, key: event.key, shift: event.shiftKey, ctrl: ctrl,
                    alt: event.altKey, repeat: event.repeat});
    }
    wakeUp();
  }

  // The largest 4:3 picture of whole frame rows (two or more screen pixels each) that fits the
  // box, or the largest 4:3 one; in device pixels, so that high-DPI screens stay crisp.
  function fitCanvas() {
    const frame = document.getElementById('frame');
    const screen = canvas();
    if (!frame || !screen) return;
    const ratio = window.devicePixelRatio || 1;
    const width = frame.clientWidth * ratio;
    const height = frame.clientHeight * ratio;
    let rows = Math.floor(height / 350);
    while (rows >= 2 && Math.round(rows * 350 * 4 / 3) > width) --rows;
    let shownHeight = rows * 350;
    if (rows < 2) shownHeight = Math.min(height, Math.floor(width * 3 / 4));
    const shownWidth = Math.round(shownHeight * 4 / 3);
    screen.style.width = (shownWidth / ratio) + 'px';
    screen.style.height = (shownHeight / ratio) + 'px';
    placeCursor();
  }

  // The text cursor: a canvas of one pixel over the screen, scaled to the cursor's scan lines,
  // that a timer turns at the window's blink phase (the host's clock, the classic half period).
  // Its control goes to an OffscreenCanvas where the browser has one, so that a turn is one
  // small frame of its own: no style, layout or paint of the page, and no frame of the page's
  // compositor. A CSS animation would keep the compositor ticking at the display's rate.
  let cursor = {width: 0};
  let cursorPaint = null;  // the 2D context of the cursor's one pixel
  let cursorTimer = null;
  let cursorOn = null;     // the phase drawn; null: none drawn since the cursor last changed
  const cursorTurnsKept = 32;

  function cursorContext() {
    if (cursorPaint !== null) return cursorPaint;
    const mark = document.getElementById('cursor');
    if (!mark) return null;
    const surface = mark.transferControlToOffscreen ? mark.transferControlToOffscreen() : mark;
    cursorPaint = surface.getContext('2d');
    return cursorPaint;
  }

  // The phase on the host's clock, as the window's: on in the first half of each period.
  function cursorOnAt(now_ms) {
    const half_ms = cursor.halfPeriod_s * 1000;
    return Math.floor((now_ms - cursor.origin_ms) / half_ms) % 2 === 0;
  }

  function cursorTurn() {
    cursorTimer = null;
    const paint = cursorContext();
    if (cursor.width === 0 || paint === null) return;
    const now_ms = performance.now();
    const on = cursorOnAt(now_ms);
    if (on !== cursorOn) {
      cursorOn = on;
      // The colour is set once a cursor (blinkCursor); an opaque pixel covers the one before.
      if (on) {
        paint.fillRect(0, 0, 1, 1);
      } else {
        paint.clearRect(0, 0, 1, 1);
      }
      test.cursorTurns.push([now_ms, on]);
      if (test.cursorTurns.length > cursorTurnsKept) test.cursorTurns.shift();
    }
    // A timer may fire a little before its time: the turn then waits on, drawing nothing.
    const half_ms = cursor.halfPeriod_s * 1000;
    const into_ms = (now_ms - cursor.origin_ms) % half_ms;
    cursorTimer = setTimeout(cursorTurn, half_ms - into_ms);
  }

  function placeCursor() {
    const mark = document.getElementById('cursor');
    const screen = canvas();
    if (!mark || !screen) return;
    if (cursor.width === 0) {
      mark.style.display = 'none';
      return;
    }
    const scaleX = screen.clientWidth / screen.width;
    const scaleY = screen.clientHeight / screen.height;
    mark.style.left = (screen.offsetLeft + cursor.x * scaleX) + 'px';
    mark.style.top = (screen.offsetTop + cursor.y * scaleY) + 'px';
    mark.style.width = (cursor.width * scaleX) + 'px';
    mark.style.height = (cursor.height * scaleY) + 'px';
    mark.style.display = 'block';
  }

  function blinkCursor() {
    if (cursorTimer !== null) clearTimeout(cursorTimer);
    cursorTimer = null;
    cursorOn = null;
    if (cursor.width === 0) return;
    const paint = cursorContext();
    if (paint !== null) paint.fillStyle = cursor.colour;
    cursorTurn();
  }

  function say(text) {
    const note = document.getElementById('note');
    if (note) note.textContent = text;
  }

  function bytesOfStored(text) {
    const bytes = [];
    for (const character of text) {
      const code = character.codePointAt(0);
      if (code < 256) {
        bytes.push(code);
      } else {
        for (const byte of new TextEncoder().encode(character)) bytes.push(byte);
      }
    }
    return bytes;
  }

  function start() {
    test.canvas = canvas();
    window.addEventListener('keydown', onKeyDown, true);
    window.addEventListener('pointerdown', startAudio, true);
    window.addEventListener('resize', fitCanvas);
    document.addEventListener('fullscreenchange', fitCanvas);
    const mute = document.getElementById('mute');
    if (mute) mute.addEventListener('change', () => setMuted(mute.checked));
    const full = document.getElementById('fullscreen');
    if (full) full.addEventListener('click', toggleFullscreen);
    fitCanvas();
  }

  function setMuted(value) {
    muted = value;
    const mute = document.getElementById('mute');
    if (mute) mute.checked = value;
    if (master !== null) master.gain.value = value ? 0 : 1;
  }

  // The tone log's cut, as the headless host makes it: tones not yet started go, the one
  // sounding ends now.
  function cutLog(now_s) {
    const tones = test.tones;
    while (tones.length > 0 && tones[tones.length - 1][0] > now_s) tones.pop();
    if (tones.length === 0) return;
    const last = tones[tones.length - 1];
    if (last[0] + last[2] + last[3] > now_s) {
      last[2] = Math.min(last[2], now_s - last[0]);
      last[3] = now_s - last[0] - last[2];
    }
  }

  if (document.readyState === 'loading') {
    document.addEventListener('DOMContentLoaded', start);
  } else {
    start();
  }

  return {
    // Rows top to top + rows - 1 of the frame changed; `pixels` holds them.
    putFrame: (pixels, width, height, top, rows) => {
      const context = canvas().getContext('2d');
      if (image === null) image = context.createImageData(width, height);
      image.data.set(pixels, top * width * 4);
      context.putImageData(image, 0, 0, 0, top, width, rows);
      ++test.frames;
    },
    // The host's clock reads 0 at origin_ms on the page's clock.
    showCursor: (x, y, width, height, colour, halfPeriod_s, origin_ms) => {
      cursor = {x: x, y: y, width: width, height: height, colour: colour,
                halfPeriod_s: halfPeriod_s, origin_ms: origin_ms};
      test.cursor = width === 0 ? null : Object.assign({}, cursor);
      placeCursor();
      blinkCursor();
    },
    takePress: () => presses.shift(),
    pressWaiting: () => presses.length > 0,
    sleep: (ms) => new Promise((resolve) => {
      let timer = null;
      let finished = false;
      // Ended by its timer, its message or a key press, whichever comes first; the others,
      // coming later, find it finished.
      const done = () => {
        if (finished) return;
        finished = true;
        if (timer !== null) clearTimeout(timer);
        if (wake === done) wake = null;
        resolve();
      };
      wake = done;
      if (presses.length > 0) {
        done();
      } else if (ms < shortestTimer_ms) {
        // A timer set from a chain of timers waits at least 4 ms; a message does not.
        messages.port1.onmessage = done;
        messages.port2.postMessage(0);
      } else if (Number.isFinite(ms)) {
        timer = setTimeout(done, ms);
      }
    }),
    tone: (start_s, frequency_hz, sounding_s, silent_s, now_s, audible) => {
      test.tones.push([start_s, frequency_hz, sounding_s, silent_s]);
      if (!audible || audio === null || audio.state === 'closed') return;
      if (frequency_hz <= 0 || sounding_s <= 0) return;
      const begin = audio.currentTime + (start_s - now_s);
      const end = begin + sounding_s;
      if (end <= audio.currentTime) return;
      const from = Math.max(begin, audio.currentTime);
      const oscillator = audio.createOscillator();
      const gain = audio.createGain();
      oscillator.type = 'square';
      oscillator.frequency.value = frequency_hz;
      gain.gain.setValueAtTime(0, from);
      gain.gain.linearRampToValueAtTime(toneGain, Math.min(end, from + ramp_s));
      gain.gain.setValueAtTime(toneGain, Math.max(from, end - ramp_s));
      gain.gain.linearRampToValueAtTime(0, end);
      oscillator.connect(gain).connect(master);
      oscillator.start(from);
      oscillator.stop(end);
      sounding = sounding.filter((playing) => playing[1] > audio.currentTime);
      sounding.push([oscillator, end]);
      wakeAudio();
    },
    cutTones: (now_s) => {
      cutLog(now_s);
      if (audio === null) return;
      for (const playing of sounding) playing[0].stop();
      sounding = [];
    },
    setMuted: setMuted,
    toggleMute: () => setMuted(!muted),
    toggleFullscreen: toggleFullscreen,
    setWaitingForKey: (waiting) => { test.waitingForKey = waiting; },
    // undefined: storage refused; null: nothing stored; else the bytes.
    storedFile: (name) => {
      let text;
      try {
        text = window.localStorage.getItem(storagePrefix + name);
      } catch (e) {
        return undefined;
      }
      return text === null ? null : bytesOfStored(text);
    },
    // null when stored, else why not. One setItem holds the whole file.
    storeFile: (name, bytes) => {
      let text = '';
      for (let i = 0; i < bytes.length; i += 4096) {
        text += String.fromCharCode.apply(null, bytes.subarray(i, i + 4096));
      }
      try {
        window.localStorage.setItem(storagePrefix + name, text);
        return null;
      } catch (e) {
        return String(e && e.message ? e.message : e);
      }
    },
    say: say,
  };
})();
