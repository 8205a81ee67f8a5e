// The batch page against quorvane-calc itself: the same 1,000 formulas (valid and malformed,
// isotopes, wrong letter case, separators, quotes, lines too long) pasted into the page must
// give the CSV that `quorvane-calc --format=csv` prints, byte for byte, with and without -c,
// reasons of errors included, and the table must show its rows.
//
//     node batch.test.mjs WEB-FOLDER PATH-TO-QUORVANE-CALC
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {test} from 'node:test';
import {servedPages, waitFor} from './support.mjs';

const [web, calc] = process.argv.slice(2);
const site = servedPages(web);

// The same list on every run: a small linear congruential generator.
function formulas(count) {
  let seed = 20261212;
  const next = (n) => { seed = (seed * 1103515245 + 12345) % 2147483648; return seed % n; };
  const pick = (list) => list[next(list.length)];
  const symbols = ['H', 'He', 'C', 'N', 'O', 'Na', 'Cl', 'Cu', 'S', 'Fe', 'U', 'Lr', 'Xx', 'c', 'cl',
                   'CL', 'co', 'Co', 'CO', 'h', 'n', 'o'];
  const isotopes = ['^13C', '^2H', '^18O', '^999C', '^1H', '^c', '^'];
  const junk = [' ', ',', '"', "'", ';', '\t', 'é', '€', '*', '.', '-', '+', '[', ']', '\\', '0'];
  const piece = (depth) => {
    const kind = next(10);
    if (kind < 6) return pick(symbols) + (next(3) ? String(next(40)) : '');
    if (kind < 7) return pick(isotopes) + (next(2) ? String(next(9) + 1) : '');
    if (kind < 9 && depth < 3) {
      let group = '(';
      for (let i = 0, n = next(3) + 1; i < n; ++i) group += piece(depth + 1);
      return group + ')' + (next(4) ? String(next(20) + 1) : '');
    }
    return next(4) ? pick(symbols) + String(next(40000)) : pick(junk);
  };
  // The fields a CSV must quote, escapes of the tab-separated form, and the lines too long.
  const list = ['CuSO4(H2O)5', '^13CH4', '', 'C' + '1'.repeat(300), 'H2O'.repeat(85), 'C,H',
                '"H2O"', 'He "x", y', ' H2O', 'H2O ', 'H2\tO', 'Na\\Cl', 'Cé', 'H€'];
  while (list.length < count) {
    let formula = '';
    for (let i = 0, n = next(6) + 1; i < n; ++i) formula += piece(0);
    list.push(formula);
  }
  return list;
}

// Rows of a CSV text (RFC 4180: quoted fields, doubled quotes).
function parseCsv(text) {
  const rows = [];
  let row = [], field = '', quoted = false;
  for (let i = 0; i < text.length; ++i) {
    const c = text[i];
    if (quoted) {
      if (c === '"' && text[i + 1] === '"') { field += '"'; ++i; }
      else if (c === '"') quoted = false;
      else field += c;
    } else if (c === '"') quoted = true;
    else if (c === ',') { row.push(field); field = ''; }
    else if (c === '\n') { row.push(field); rows.push(row); row = []; field = ''; }
    else field += c;
  }
  assert.equal(field + row.join(''), '', 'the CSV ends with a newline');
  return rows;
}

const COLUMNS = ['formula', 'mass', 'exact_mass', 'percent', 'exact_percent', 'hill', 'error',
                 'warnings'];

const list = formulas(1000);

for (const caseSensitive of [false, true]) {
  test(`1,000 formulas as quorvane-calc --format=csv${caseSensitive ? ' -c' : ''} answers them`,
       async (t) => {
    const run = spawnSync(calc, ['--format=csv', ...(caseSensitive ? ['-c'] : [])],
                          {input: list.join('\n') + '\n', encoding: 'utf8', maxBuffer: 64 << 20});
    assert.equal(run.status, 1, 'two lines are too long'); // and answered as errors
    const expected = parseCsv(run.stdout);
    assert.equal(expected.length, 1001);
    assert.ok(expected.some((row) => row[6] !== ''), 'some rows give the reason of an error');

    const context = await site.browser.createBrowserContext();
    t.after(() => context.close());
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    await page.goto(site.server.url + 'batch.html');
    await waitFor(() => page.evaluate(() => document.getElementById('status').dataset.state === 'ready'),
                  'the engine');
    await page.evaluate((text, caseSensitive) => {
      document.getElementById('formulas').value = text;
      document.getElementById('case-sensitive').checked = caseSensitive;
    }, list.join('\n'), caseSensitive);
    await page.click('#calculate');
    await waitFor(() => page.evaluate(() => document.getElementById('status').dataset.state === 'done'),
                  'the answers');

    const csv = await page.evaluate(() => fetch(document.getElementById('download').href).then((r) => r.text()));
    assert.equal(csv, run.stdout);
    assert.deepEqual(expected[0], COLUMNS);

    // The table shows the first rows as they are.
    const shown = await page.evaluate(() => [...document.querySelectorAll('#results tbody tr')]
      .slice(0, 5).map((tr) => [...tr.cells].map((td) => td.textContent)));
    assert.deepEqual(shown, expected.slice(1, 6));
    const messages = await page.evaluate(() => document.getElementById('messages').textContent);
    assert.equal('quorvane-calc: ' + messages.trimEnd().split('\n').join('\nquorvane-calc: ') + '\n',
                 run.stderr);
    assert.deepEqual(errors, []);
  });
}

// A file opened on the page: a CSV or TSV file gives the first column of its records (a header
// "formula" left out, quoted fields read whole), any other file its lines.
test('a file of formulas: the first column of a CSV or TSV file, or the lines', async (t) => {
  const context = await site.browser.createBrowserContext();
  t.after(() => context.close());
  const page = await context.newPage();
  await page.goto(site.server.url + 'batch.html');
  await waitFor(() => page.evaluate(() => document.getElementById('status').dataset.state === 'ready'),
                'the engine');
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'quorvane-batch-'));
  t.after(() => fs.rmSync(folder, {recursive: true, force: true}));
  const cases = [
    ['list.csv', 'formula,note\r\n"C,H",x\r\nH2O,"a, ""b""\nc"\r\n^13CH4\r\n', ['C,H', 'H2O', '^13CH4']],
    ['list.tsv', 'Formula\tnote\nCuSO4(H2O)5\tx\nNaCl\t\n', ['CuSO4(H2O)5', 'NaCl']],
    ['list.txt', 'formula\r\nH2O\nC,H\n', ['formula', 'H2O', 'C,H']],
  ];
  for (const [name, content, formulas] of cases) {
    const file = path.join(folder, name);
    fs.writeFileSync(file, content);
    await page.evaluate(() => { document.getElementById('status').dataset.state = 'loading'; });
    const input = await page.$('#file');
    await input.uploadFile(file);
    await waitFor(() => page.evaluate(() => document.getElementById('status').dataset.state === 'done'),
                  `the answers for ${name}`);
    const shown = await page.evaluate(() => [...document.querySelectorAll('#results tbody tr')]
      .map((tr) => [tr.cells[0].textContent, tr.cells[1].textContent]));
    const rows = parseCsv(spawnSync(calc, ['--format=csv', ...formulas], {encoding: 'utf8'}).stdout);
    assert.deepEqual(shown, rows.slice(1).map((row) => [row[0], row[1]]), name);
  }
});
