// The calculator window on the page, worked with the keyboard and the mouse as a person would:
// each state's picture must equal the reviewed headless rendering of the same state (the page
// draws its own caption bar, so only client areas are compared), at the display's scale.
//
//     node window.test.mjs WEB-FOLDER GOLDEN-FOLDER
import assert from 'node:assert/strict';
import path from 'node:path';
import {test} from 'node:test';
import {CALCULATE, Calculator, EXACT, HELP} from './calculator.mjs';
import {crop, differences, readPng, servedPages, waitFor} from './support.mjs';

const [web, golden] = process.argv.slice(2);
const site = servedPages(web);

async function calculator(t, options) {
  const opened = await Calculator.open(site.browser, site.server, golden, options);
  t.after(async () => {
    assert.deepEqual(opened.errors, [], 'errors on the page');
    await opened.close();
  });
  return opened;
}

// Typing and Enter, then Exact Mass and Calculate, at one and at two device pixels per CSS
// pixel: the pictures double with the display's scale and the clicks still land.
for (const scale of [1, 2]) {
  test(`a session at scale ${scale}`, async (t) => {
    const c = await calculator(t, {scale});
    const main = await c.main();
    await c.expectPicture(main, 'start.png');
    const canvas = await c.picture(main);
    assert.equal(canvas.width, readPng(path.join(golden, 'start.png')).width * scale);

    await c.type('CuSO4(H2O)5');
    await c.press('Enter');
    await c.expectPicture(main, 'molecular.png'); // 249.68, the formula selected

    await c.click(main, EXACT);
    await c.click(main, CALCULATE);
    await c.expectPicture(main, 'exact.png'); // 248.934153130
  });
}

test('Help opens the dialog over its owner, placed as on the desktop; Enter closes it', async (t) => {
  const c = await calculator(t);
  const main = await c.main();
  await c.type('CuSO4(H2O)5');
  await c.press('Enter');
  await c.expectPicture(main, 'molecular.png');
  await c.click(main, HELP);
  const windows = await waitFor(async () => {
    const shown = await c.windows();
    return shown.length === 2 && shown;
  }, 'the help dialog');
  const [owner, dialog] = windows; // bottom to top
  assert.equal(owner.surface, main);
  assert.equal(dialog.captioned, false, 'the dialog is a popup with its frame in its pixels');
  // The page's windows put together as the headless backend's screen has them (each client
  // area at its place, in stacking order, over that screen's own captions) must be that screen.
  const screen = readPng(path.join(golden, 'help.png'));
  let last = '';
  await waitFor(async () => {
    const composite = {...screen, pixels: screen.pixels.slice()};
    for (const window of windows) {
      const picture = await c.picture(window.surface);
      for (let y = 0; y < picture.height; ++y)
        for (let x = 0; x < picture.width; ++x)
          composite.pixels[(window.y + y) * screen.width + window.x + x] = picture.pixels[y * picture.width + x];
    }
    last = differences(composite, screen);
    return last === '';
  }, 'the windows to show help.png', {describe: () => last});
  await c.press('Enter');
  await waitFor(async () => (await c.windows()).length === 1, 'the dialog to close');
  await c.expectPicture(main, 'molecular.png');
});

test('Ctrl+V pastes the clipboard, Ctrl+C copies the selection; typed text is Latin-1 or ?',
     async (t) => {
  const c = await calculator(t);
  const clipboard = await c.clipboard(new URL(site.server.url).origin);
  const main = await c.main();
  await clipboard.write('CuSO4(H2O)5');
  await c.press('Control+V');
  await c.press('Enter');
  await c.expectPicture(main, 'molecular.png');

  // After Enter the whole formula is selected.
  await clipboard.write('');
  await c.press('Control+C');
  await waitFor(async () => (await clipboard.read()) === 'CuSO4(H2O)5', 'the copied formula',
                {describe: clipboard.read});

  // Characters of Latin-1 keep their code, others become "?": "é" of a French keyboard's 2
  // key, "€" of AltGr+E.
  await c.type('C');
  await c.typeKey('é', 'Digit2');
  await c.typeKey('€', 'KeyE');
  await c.press('Enter');
  await c.press('Control+C');
  await waitFor(async () => (await clipboard.read()) === 'Cé?', 'the copied text',
                {describe: clipboard.read});
});

test('the mouse stays with the window that it went down in until it is released', async (t) => {
  const c = await calculator(t);
  const clipboard = await c.clipboard(new URL(site.server.url).origin);
  const main = await c.main();
  await c.type('CuSO4(H2O)5');
  // From the end of the formula field's text up over the caption bar, or out onto the desktop
  // left of the window: the field, holding the mouse, selects to the start either way.
  const [x, y] = await c.point(main, [84 + 300, 8 + 12]);
  const [left, caption] = await c.point(main, [5, 9], 'caption');
  for (const path of [[[x, caption], [left, caption]], [[x - 150, y], [5, y]]]) {
    await c.page.mouse.move(x, y);
    await c.page.mouse.down();
    for (const [toX, toY] of path) await c.page.mouse.move(toX, toY, {steps: 5});
    await c.page.mouse.up();
    await clipboard.write('');
    await c.press('Control+C');
    await waitFor(async () => (await clipboard.read()) === 'CuSO4(H2O)5',
                  `the whole formula selected and copied after a drag to ${path.at(-1)}`,
                  {describe: clipboard.read});
  }
});

test('the caption bar moves the window; clicks land there, the help dialog follows', async (t) => {
  const c = await calculator(t);
  const main = await c.main();
  const before = (await c.windows())[0];
  const [x, y] = await c.point(main, [150, 9], 'caption');
  await c.page.mouse.move(x, y);
  await c.page.mouse.down();
  await c.page.mouse.move(x + 60, y + 20, {steps: 4});
  await c.page.mouse.move(x + 100, y + 50, {steps: 4});
  await c.page.mouse.up();
  const moved = (await c.windows())[0];
  assert.deepEqual([moved.x, moved.y], [before.x + 100, before.y + 50]);

  await c.type('CuSO4(H2O)5');
  await c.press('Enter');
  await c.click(main, EXACT);
  await c.click(main, CALCULATE);
  await c.expectPicture(main, 'exact.png');
  await c.click(main, HELP);
  const dialog = await waitFor(async () => (await c.windows())[1], 'the help dialog');
  // Where the desktop's screen has it, moved with its owner.
  const screen = readPng(path.join(golden, 'help.png'));
  const size = await c.picture(dialog.surface);
  await c.expectPicture(dialog.surface, crop(screen, dialog.x - 100, dialog.y - 50, size.width, size.height),
                        'the dialog as in help.png');
  await c.press('Enter');
  await waitFor(async () => (await c.windows()).length === 1, 'the dialog to close');
});

test('closing the window ends the program; the page offers to start it again', async (t) => {
  const c = await calculator(t);
  const main = await c.main();
  await c.expectPicture(main, 'start.png');
  await c.clickClose(main);
  await waitFor(() => c.page.evaluate(() => window.quorvane.exitCode === 0 &&
                                       !document.getElementById('ended').hidden &&
                                       document.querySelectorAll('.window').length === 0),
                'the ended program and the page saying so');
  await c.page.click('#restart');
  await waitFor(async () => (await c.windows()).length === 1, 'the calculator again');
  await c.expectPicture(await c.main(), 'start.png');
});

// Both pages, in a browser without WebAssembly and in one without JavaScript.
test('a browser without WebAssembly or JavaScript is told what the pages need', async (t) => {
  const context = await site.browser.createBrowserContext();
  t.after(() => context.close());
  for (const name of ['quorvane.html', 'batch.html']) {
    const page = await context.newPage();
    await page.evaluateOnNewDocument(() => { delete window.WebAssembly; });
    await page.goto(site.server.url + name);
    assert.match(await page.evaluate(() => document.body.innerText), /needs a browser with\s+WebAssembly/,
                 `${name} without WebAssembly`);
    const off = await context.newPage();
    await off.setJavaScriptEnabled(false);
    await off.goto(site.server.url + name);
    // The text a person sees: the page's own without its scripts.
    const text = await off.evaluate(() => document.body.innerText);
    assert.match(text, /turn\s+JavaScript on/, `${name} without JavaScript`);
    await page.close();
    await off.close();
  }
});
