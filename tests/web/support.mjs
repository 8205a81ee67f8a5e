// What the browser tests share: a static server for the built pages on 127.0.0.1, Debian's
// chromium started through puppeteer-core, PNG pictures read without other packages, and
// bounded waits on conditions.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import {after, before} from 'node:test';
import puppeteer from 'puppeteer-core';

// The longest any one wait of a test may take.
export const BOUND = 20000;

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
};

// Serves the files of `folder` (and nothing above it) on a free port of 127.0.0.1.
export async function serve(folder) {
  const root = path.resolve(folder);
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const file = path.join(root, path.normalize(name === '/' ? '/quorvane.html' : name));
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {
      'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-store',
    });
    fs.createReadStream(file).pipe(response);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => new Promise((resolve) => { server.closeAllConnections(); server.close(resolve); }),
  };
}

// The pages of a test file: the web folder served and a browser, both started before its first
// test and closed after its last. Read `server` and `browser` from the object once started.
export function servedPages(web) {
  const site = {server: undefined, browser: undefined};
  before(async () => {
    site.server = await serve(web);
    site.browser = await launch();
  });
  after(async () => {
    await site.browser?.close();
    await site.server?.close();
  });
  return site;
}

// Debian's chromium, headless, with a profile of its own that is removed afterwards. Running as
// root (as CI does) needs --no-sandbox.
export async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'quorvane-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.QUORVANE_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    timeout: BOUND,
    protocolTimeout: 4 * BOUND,
    args: ['--no-sandbox', '--headless', '--disable-gpu', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', '--no-first-run',
           `--user-data-dir=${profile}`],
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    try { await close(); } finally { fs.rmSync(profile, {recursive: true, force: true}); }
  };
  return browser;
}

// {width, height, pixels}: 0xRRGGBB numbers row by row, from an 8-bit RGB or RGBA PNG that is
// not interlaced (what the headless backend writes).
export function readPng(file) {
  const data = fs.readFileSync(file);
  assert.equal(data.subarray(0, 8).toString('latin1'), '\x89PNG\r\n\x1a\n', file);
  let position = 8, header = null;
  const idat = [];
  while (position < data.length) {
    const length = data.readUInt32BE(position);
    const kind = data.subarray(position + 4, position + 8).toString('latin1');
    const body = data.subarray(position + 8, position + 8 + length);
    if (kind === 'IHDR') header = body;
    if (kind === 'IDAT') idat.push(body);
    position += 12 + length;
  }
  const width = header.readUInt32BE(0), height = header.readUInt32BE(4);
  const depth = header[8], colour = header[9], interlace = header[12];
  assert.ok(depth === 8 && (colour === 2 || colour === 6) && interlace === 0, file);
  const channels = colour === 2 ? 3 : 4, stride = width * channels;
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const pixels = new Array(width * height);
  let previous = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; ++i) {
      const left = i >= channels ? line[i - channels] : 0;
      const up = previous[i], corner = i >= channels ? previous[i - channels] : 0;
      let predicted = 0;
      if (filter === 1) predicted = left;
      else if (filter === 2) predicted = up;
      else if (filter === 3) predicted = (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - corner;
        const pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - corner);
        predicted = pa <= pb && pa <= pc ? left : pb <= pc ? up : corner;
      }
      line[i] = (line[i] + predicted) & 0xFF;
    }
    for (let x = 0; x < width; ++x) {
      const at = x * channels;
      pixels[y * width + x] = (line[at] << 16) | (line[at + 1] << 8) | line[at + 2];
    }
    previous = line;
  }
  return {width, height, pixels};
}

// A picture with each pixel as a scale x scale square.
export function enlarge(picture, scale) {
  const width = picture.width * scale, height = picture.height * scale;
  const pixels = new Array(width * height);
  for (let y = 0; y < height; ++y)
    for (let x = 0; x < width; ++x)
      pixels[y * width + x] = picture.pixels[Math.floor(y / scale) * picture.width + Math.floor(x / scale)];
  return {width, height, pixels};
}

// The part of a picture from (left, top), width x height.
export function crop(picture, left, top, width, height) {
  const pixels = new Array(width * height);
  for (let y = 0; y < height; ++y)
    for (let x = 0; x < width; ++x)
      pixels[y * width + x] = picture.pixels[(top + y) * picture.width + left + x];
  return {width, height, pixels};
}

// '' when the pictures are equal; otherwise what differs, briefly.
export function differences(actual, expected) {
  if (actual.width !== expected.width || actual.height !== expected.height)
    return `size ${actual.width}x${actual.height}, expected ${expected.width}x${expected.height}`;
  let count = 0, first = null;
  for (let i = 0; i < actual.pixels.length; ++i) {
    if (actual.pixels[i] === expected.pixels[i]) continue;
    if (count++ === 0) first = i;
  }
  if (count === 0) return '';
  const x = first % actual.width, y = Math.floor(first / actual.width);
  const hex = (n) => n.toString(16).padStart(6, '0');
  return `${count} pixels differ, the first at (${x}, ${y}): ${hex(actual.pixels[first])}, expected ${hex(expected.pixels[first])}`;
}

// Waits until check() gives something truthy (and returns it), at most `bound` ms; the
// failure names what was waited for and the last `describe()`.
export async function waitFor(check, what, {bound = BOUND, interval = 25, describe = null} = {}) {
  const end = Date.now() + bound;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > end) {
      const last = describe ? `; last: ${await describe()}` : '';
      throw new Error(`waited ${bound} ms for ${what}${last}`);
    }
    await new Promise((resolve) => setTimeout(resolve, interval));
  }
}
