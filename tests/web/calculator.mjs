// The calculator page as the tests work it: started in a browser page, its windows' pictures
// read from their canvases, its controls clicked where a person would click them.
import path from 'node:path';
import {differences, enlarge, readPng, waitFor} from './support.mjs';

// Centres of the controls in the client area, from the layout in font units with the system
// font's average width 8 and height 16: x and width in quarters, y and height in eighths.
const centre = (x, y, width, height) =>
  [Math.floor(x * 8 / 4) + Math.floor(width * 8 / 8), Math.floor(y * 16 / 8) + Math.floor(height * 16 / 16)];
export const CALCULATE = centre(156, 34, 42, 16);
export const EXACT = centre(2, 48, 64, 12);
export const HELP = centre(112, 36, 42, 14);

export class Calculator {
  // A new page (in a context of its own) showing the calculator; `scale` is the display's
  // device pixels per CSS pixel.
  static async open(browser, server, golden, {scale = 1, steadyCaret = true} = {}) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    await page.setViewport({width: 800, height: 600, deviceScaleFactor: scale});
    await page.goto(server.url + 'quorvane.html' + (steadyCaret ? '?steady-caret=1' : ''));
    const calculator = new Calculator(context, page, golden, scale, errors);
    await waitFor(() => calculator.windows().then((w) => w.length === 1), 'the calculator window');
    return calculator;
  }

  constructor(context, page, golden, scale, errors) {
    Object.assign(this, {context, page, golden, scale, errors});
  }

  close() {
    return this.context.close();
  }

  // The windows on the page, bottom to top: surface number, place on the screen, whether it
  // has a caption bar.
  windows() {
    return this.page.evaluate(() => [...document.querySelectorAll('.window')]
      .filter((w) => w.style.display !== 'none')
      .sort((a, b) => Number(a.style.zIndex) - Number(b.style.zIndex))
      .map((w) => ({surface: Number(w.dataset.surface), x: Number(w.dataset.x), y: Number(w.dataset.y),
                    captioned: w.querySelector('.caption') !== null})));
  }

  // The pixels of a window's client canvas (or caption bar), 0xRRGGBB.
  picture(surface, part = 'client') {
    return this.page.evaluate((surface, part) => {
      const canvas = document.querySelector(`.window[data-surface="${surface}"] .${part}`);
      if (!canvas || canvas.width === 0) return null;
      const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      const pixels = new Array(canvas.width * canvas.height);
      for (let i = 0; i < pixels.length; ++i)
        pixels[i] = (data[4 * i] << 16) | (data[4 * i + 1] << 8) | data[4 * i + 2];
      return {width: canvas.width, height: canvas.height, pixels};
    }, surface, part);
  }

  goldenPicture(name) {
    return enlarge(readPng(path.join(this.golden, name)), this.scale);
  }

  // Waits until the window's client area shows `expected` (a picture in surface pixels, such
  // as a golden file's name), every pixel.
  async expectPicture(surface, expected, what) {
    const wanted = typeof expected === 'string' ? this.goldenPicture(expected) : enlarge(expected, this.scale);
    let last = '';
    await waitFor(async () => {
      const picture = await this.picture(surface);
      last = picture ? differences(picture, wanted) : 'no canvas';
      return last === '';
    }, what || `the window to show ${expected}`, {describe: () => last});
  }

  // The main window's surface number (the bottom captioned window).
  async main() {
    const windows = await this.windows();
    return windows.find((w) => w.captioned).surface;
  }

  // The system clipboard as the page sees it, allowed to read and write it.
  async clipboard(origin) {
    await this.context.overridePermissions(origin,
      ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
    return {
      write: (text) => this.page.evaluate((text) => navigator.clipboard.writeText(text), text),
      read: () => this.page.evaluate(() => navigator.clipboard.readText()),
    };
  }

  // The page point (CSS pixels) of a point of a window's client area (surface pixels).
  point(surface, [x, y], part = 'client') {
    return this.page.evaluate((surface, part, x, y, scale) => {
      const canvas = document.querySelector(`.window[data-surface="${surface}"] .${part}`);
      const box = canvas.getBoundingClientRect();
      const css = scale / devicePixelRatio; // CSS pixels of one surface pixel
      return [box.left + (x + 0.5) * css, box.top + (y + 0.5) * css];
    }, surface, part, x, y, this.scale);
  }

  // A click on a point of a window's client area, through the page.
  async click(surface, where, part = 'client') {
    const [x, y] = await this.point(surface, where, part);
    await this.page.mouse.click(x, y);
  }

  // The close box of a window's caption bar (its middle, 11 pixels from the right end).
  async clickClose(surface) {
    const width = await this.page.evaluate((surface) =>
      document.querySelector(`.window[data-surface="${surface}"] .caption`).width, surface);
    await this.click(surface, [width / this.scale - 11, 9], 'caption');
  }

  async type(text) {
    await this.page.keyboard.type(text);
  }

  // A key of a layout that types `key` at the place `code` (puppeteer's own typing knows only
  // a US keyboard's characters).
  async typeKey(key, code) {
    const session = await this.page.createCDPSession();
    for (const type of ['keyDown', 'keyUp'])
      await session.send('Input.dispatchKeyEvent', {type, key, code, text: type === 'keyDown' ? key : undefined});
    await session.detach();
  }

  // A key, or a combination such as "Control+V": the modifiers held around it.
  async press(keys) {
    const [key, ...held] = keys.split('+').reverse();
    for (const modifier of held.reverse()) await this.page.keyboard.down(modifier);
    await this.page.keyboard.press(key);
    for (const modifier of held.reverse()) await this.page.keyboard.up(modifier);
  }
}
