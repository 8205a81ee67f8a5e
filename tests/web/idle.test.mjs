// An idle calculator with its caret blinking costs the page almost no time: GetMessage waits
// without polling, and each blink repaints a few rows. Measured as the main thread's task time
// (Chromium's TaskDuration) over at least five seconds and ten blinks.
//
//     node idle.test.mjs WEB-FOLDER GOLDEN-FOLDER
import assert from 'node:assert/strict';
import {test} from 'node:test';
import {Calculator} from './calculator.mjs';
import {servedPages} from './support.mjs';

const [web, golden] = process.argv.slice(2);
const site = servedPages(web);

// The promise's value, or a failure naming what was waited for after 15 s.
async function bounded(promise, what) {
  let timer;
  const bound = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`waited 15 s for ${what}`)), 15000);
  });
  return Promise.race([promise, bound]).finally(() => clearTimeout(timer));
}

test('idle for five seconds with the caret blinking costs under 50 ms of main-thread time',
     async (t) => {
  const c = await Calculator.open(site.browser, site.server, golden, {steadyCaret: false});
  t.after(() => c.close());
  await c.expectPicture(await c.main(), 'start.png'); // caught while the caret shows
  const session = await c.page.createCDPSession();
  await session.send('Performance.enable');
  const taskTime = async () => (await session.send('Performance.getMetrics')).metrics
    .find((m) => m.name === 'TaskDuration').value;
  // The page itself tells when the blinks and seconds asked for have passed: no polling from
  // here adds to what is measured.
  const blinks = (count, seconds) => bounded(c.page.evaluate((count, seconds) => new Promise((resolve) => {
    const state = window.quorvane, start = performance.now(), frames = state.frames;
    state.onFrame = () => {
      const passed = (performance.now() - start) / 1000, drawn = state.frames - frames;
      if (passed < seconds || drawn < count) return;
      state.onFrame = null;
      resolve({seconds: passed, drawn});
    };
  }), count, seconds), `${count} caret blinks`);
  await blinks(2, 0); // the start is over
  const before = await taskTime();
  const {seconds, drawn} = await blinks(10, 5);
  const spent = (await taskTime()) - before;
  const report = `${(spent * 1000).toFixed(1)} ms of main-thread task time in ` +
    `${seconds.toFixed(1)} s, ${drawn} frames drawn`;
  console.log(report);
  assert.ok(spent < 0.050, report);
});
