// The web edition's figures for the README, measured in headless chromium on this machine:
// the window page's transfer size (gzip), its first frame after navigation start on a local
// server, and the batch page's time for 100,000 formulas. It asserts nothing; the tests do.
//
//     node tests/web/measure.mjs build-web/web
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import {launch, serve, waitFor} from './support.mjs';

const web = process.argv[2] || 'build-web/web';
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

let total = 0;
for (const file of ['quorvane.html', 'quorvane.js', 'quorvane.wasm']) {
  const bytes = fs.readFileSync(path.join(web, file));
  const gzipped = zlib.gzipSync(bytes, {level: 9}).length;
  total += gzipped;
  console.log(`${file}: ${bytes.length} bytes, ${gzipped} gzip -9`);
}
console.log(`window page (html+js+wasm): ${total} bytes gzip -9 (${(total / 1024).toFixed(1)} KiB)`);

const server = await serve(web);
const browser = await launch();
try {
  const firstFrames = [];
  for (let run = 0; run < 11; ++run) {
    const context = await browser.createBrowserContext(); // nothing cached
    const page = await context.newPage();
    await page.goto(server.url + 'quorvane.html');
    firstFrames.push(await waitFor(() => page.evaluate(() => window.quorvane && window.quorvane.firstFrame),
                                   'the first frame'));
    await context.close();
  }
  console.log(`first frame after navigation start: median ${median(firstFrames).toFixed(0)} ms, ` +
              `max ${Math.max(...firstFrames).toFixed(0)} ms over ${firstFrames.length} loads`);

  const formulas = [];
  const samples = ['CuSO4(H2O)5', '^13CH4', 'C6H12O6', 'K4[Fe(CN)6]', 'Ca3(PO4)2', 'c2h5oh', 'NaCl',
                   '(CH3)3COH', 'UF6', 'H2O'];
  for (let i = 0; i < 100000; ++i) formulas.push(samples[i % samples.length] + (i % 7 ? String(i % 13) : ''));
  const page = await browser.newPage();
  await page.goto(server.url + 'batch.html');
  await waitFor(() => page.evaluate(() => document.getElementById('status').dataset.state === 'ready'), 'the engine');
  const times = [];
  for (let run = 0; run < 5; ++run) {
    times.push(await page.evaluate((text) => {
      document.getElementById('formulas').value = text;
      const start = performance.now();
      document.getElementById('calculate').click(); // answers, table and CSV, all before it returns
      return performance.now() - start;
    }, formulas.join('\n')));
  }
  console.log(`batch page, 100,000 formulas (answers, first table page, CSV): median ` +
              `${median(times).toFixed(0)} ms over ${times.length} runs`);
} finally {
  await browser.close();
  await server.close();
}
