// PNG pictures for the comparisons: reading the headless dumps (8-bit grey, RGB or RGBA, not
// interlaced) and writing captures for a person to look at. Pixels are RGBA, 4 bytes each.
import { inflateSync, deflateSync } from 'node:zlib';
import { readFileSync, writeFileSync } from 'node:fs';

const SIGNATURE = Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]);

function paeth(a, b, c) {
  const p = a + b - c;
  const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

// unfilter: the scanlines' filters undone in place; returns the raw rows.
function unfilter(data, width, height, bpp) {
  const stride = width * bpp;
  const out = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const type = data[y * (stride + 1)];
    const line = data.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const row = out.subarray(y * stride, (y + 1) * stride);
    const up = y > 0 ? out.subarray((y - 1) * stride, y * stride) : Buffer.alloc(stride);
    for (let i = 0; i < stride; i++) {
      const a = i >= bpp ? row[i - bpp] : 0, b = up[i], c = i >= bpp ? up[i - bpp] : 0;
      const predictor = [0, a, b, (a + b) >> 1, paeth(a, b, c)][type];
      if (predictor === undefined) throw new Error(`PNG filter type ${type} is unknown`);
      row[i] = (line[i] + predictor) & 255;
    }
  }
  return out;
}

// readPng: { width, height, rgba } of a PNG file.
export function readPng(path) {
  return readPngBytes(readFileSync(path), path);
}

// readPngBytes: the same of a PNG file's bytes (a screenshot's); `name` says them in errors.
export function readPngBytes(file, name = 'the picture') {
  if (!file.subarray(0, 8).equals(SIGNATURE)) throw new Error(`${name} is no PNG file`);
  let width = 0, height = 0, colourType = 0;
  const idat = [];
  for (let at = 8; at < file.length;) {
    const length = file.readUInt32BE(at);
    const type = file.toString('latin1', at + 4, at + 8);
    const body = file.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      colourType = body[9];
      if (body[8] !== 8 || body[12] !== 0) throw new Error(`${name}: only 8-bit, not interlaced`);
    } else if (type === 'IDAT') {
      idat.push(body);
    }
    at += 12 + length;
  }
  const bpp = { 0: 1, 2: 3, 4: 2, 6: 4 }[colourType];
  if (!bpp) throw new Error(`${name}: PNG colour type ${colourType} is not read here`);
  const raw = unfilter(inflateSync(Buffer.concat(idat)), width, height, bpp);
  const rgba = Buffer.alloc(width * height * 4);
  for (let i = 0; i < width * height; i++) {
    const p = raw.subarray(i * bpp, (i + 1) * bpp);
    if (bpp <= 2) rgba.set([p[0], p[0], p[0], bpp === 2 ? p[1] : 255], i * 4);
    else rgba.set([p[0], p[1], p[2], bpp === 4 ? p[3] : 255], i * 4);
  }
  return { width, height, rgba };
}

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});

function crc32(bytes) {
  let c = 0xffffffff;
  for (const byte of bytes) c = crcTable[(c ^ byte) & 255] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, body) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(body.length, 0);
  head.write(type, 4, 'latin1');
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), body])), 0);
  return Buffer.concat([head, body, crc]);
}

// writePng: an RGBA picture as a PNG file.
export function writePng(path, { width, height, rgba }) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header.set([8, 6, 0, 0, 0], 8);
  const lines = Buffer.alloc((width * 4 + 1) * height);
  for (let y = 0; y < height; y++) {
    rgba.copy(lines, y * (width * 4 + 1) + 1, y * width * 4, (y + 1) * width * 4);
  }
  writeFileSync(path, Buffer.concat([SIGNATURE, chunk('IHDR', header),
    chunk('IDAT', deflateSync(lines)), chunk('IEND', Buffer.alloc(0))]));
}

// difference: null when the pictures are equal (within the box, if given: {x0, y0, x1, y1},
// ends excluded), else a line saying how many pixels differ, where, and the first of them.
export function difference(actual, expected, box = null) {
  if (actual.width !== expected.width || actual.height !== expected.height) {
    return `the sizes differ: ${actual.width} x ${actual.height} against ` +
      `${expected.width} x ${expected.height}`;
  }
  const { x0, y0, x1, y1 } = box || { x0: 0, y0: 0, x1: expected.width, y1: expected.height };
  let count = 0, first = null;
  let minX = Infinity, minY = Infinity, maxX = -1, maxY = -1;
  for (let y = y0; y < y1; y++) {
    for (let x = x0; x < x1; x++) {
      const i = (y * expected.width + x) * 4;
      if (actual.rgba.readUInt32BE(i) === expected.rgba.readUInt32BE(i)) continue;
      count++;
      if (!first) first = { x, y, i };
      minX = Math.min(minX, x); maxX = Math.max(maxX, x);
      minY = Math.min(minY, y); maxY = Math.max(maxY, y);
    }
  }
  if (!count) return null;
  const colour = (rgba, i) => `#${rgba.subarray(i, i + 3).toString('hex')}`;
  return `${count} pixels differ in ${minX},${minY}-${maxX},${maxY}; the first at ` +
    `${first.x},${first.y}: ${colour(actual.rgba, first.i)} in the page, ` +
    `${colour(expected.rgba, first.i)} headless`;
}
