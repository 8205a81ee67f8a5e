// The batch page: the list of formulas through the engine of quorvane-calc compiled to
// WebAssembly (batch.js, batch.wasm), a table of the answers and their CSV.
'use strict';

(function () {
  var ROWS_PER_PAGE = 500;
  // The titles of the batch tool's CSV columns in the table.
  var TITLES = {formula: 'Formula', mass: 'Molecular mass', exact_mass: 'Exact mass',
                percent: 'Mass %', exact_percent: 'Mass % (exact masses)', hill: 'Hill formula',
                error: 'Error', warnings: 'Warnings'};
  var $ = function (id) { return document.getElementById(id); };
  var engine = null;
  var answer = null; // {header, rows, csv, messages}
  var first = 0;     // first row shown

  // The records of a CSV text (RFC 4180: quoted fields, doubled quotes, every record ended by
  // a newline), as quorvane-calc writes them.
  function parseCsv(text) {
    var rows = [], row = [], field = '', quoted = false;
    for (var i = 0; i < text.length; ++i) {
      var c = text[i];
      if (quoted) {
        if (c === '"' && text[i + 1] === '"') { field += '"'; ++i; }
        else if (c === '"') quoted = false;
        else field += c;
      } else if (c === '"') quoted = true;
      else if (c === ',') { row.push(field); field = ''; }
      else if (c === '\n') { row.push(field); rows.push(row); row = []; field = ''; }
      else field += c;
    }
    return rows;
  }

  // The first field of each record of a CSV (comma; fields may be quoted, with doubled quotes
  // inside) or TSV (tab) text; a first record whose first field is "formula" is a header and
  // left out.
  function firstColumn(text, separator) {
    var formulas = [], field = '', column = 0, quoted = false, fieldStart = true;
    for (var i = 0; i < text.length; ++i) {
      var c = text[i];
      if (quoted) {
        if (c !== '"') {
          if (column === 0) field += c;
        } else if (text[i + 1] === '"') {
          if (column === 0) field += '"';
          ++i;
        } else {
          quoted = false;
        }
      } else if (c === '"' && fieldStart && separator === ',') {
        quoted = true;
        fieldStart = false;
      } else if (c === separator) {
        ++column;
        fieldStart = true;
      } else if (c === '\n') {
        if (column === 0 && field.endsWith('\r')) field = field.slice(0, -1);
        formulas.push(field);
        field = '';
        column = 0;
        fieldStart = true;
      } else {
        if (column === 0) field += c;
        fieldStart = false;
      }
    }
    if (field !== '' || column > 0) formulas.push(field.replace(/\r$/, ''));
    if (formulas.length > 0 && formulas[0].trim().toLowerCase() === 'formula') formulas.shift();
    return formulas.join('\n');
  }

  // The answer of the engine for a list of formulas, one a line: the columns of its header,
  // the rows, the CSV text (quorvane-calc's own), the messages about lines too long to read.
  function calculate(text, caseSensitive) {
    var input = new TextEncoder().encode(text);
    var pointer = engine._malloc(Math.max(1, input.length));
    engine.HEAPU8.set(input, pointer);
    var rowsAt = engine._batch_answer(pointer, input.length, caseSensitive ? 1 : 0);
    engine._free(pointer);
    var heap = engine.HEAPU8;
    var csv = heap.slice(rowsAt, rowsAt + engine._batch_size());
    var messagesAt = engine._batch_messages(), end = messagesAt;
    while (heap[end] !== 0) ++end;
    var messages = new TextDecoder().decode(heap.subarray(messagesAt, end));
    var rows = parseCsv(new TextDecoder().decode(csv));
    var header = rows.shift();
    return {header: header, rows: rows, csv: csv, messages: messages.replace(/^quorvane-calc: /gm, '')};
  }

  function showPage() {
    var body = document.createElement('tbody');
    var last = Math.min(answer.rows.length, first + ROWS_PER_PAGE);
    for (var i = first; i < last; ++i) {
      var tr = document.createElement('tr');
      var row = answer.rows[i];
      for (var j = 0; j < row.length; ++j) {
        var td = document.createElement('td');
        td.textContent = row[j];
        if (answer.header[j] === 'error' && row[j] !== '') td.className = 'error';
        tr.appendChild(td);
      }
      body.appendChild(tr);
    }
    var head = document.createElement('tr');
    answer.header.forEach(function (name) {
      var th = document.createElement('th');
      th.textContent = TITLES[name] || name;
      head.appendChild(th);
    });
    $('results').tHead.replaceChildren(head);
    $('results').replaceChild(body, $('results').tBodies[0]);
    $('results').hidden = answer.rows.length === 0;
    $('pager').hidden = answer.rows.length <= ROWS_PER_PAGE;
    $('shown').textContent = 'rows ' + (first + 1) + ' to ' + last + ' of ' + answer.rows.length;
    $('previous').disabled = first === 0;
    $('next').disabled = last >= answer.rows.length;
  }

  function run() {
    var started = performance.now();
    answer = calculate($('formulas').value, $('case-sensitive').checked);
    var took = performance.now() - started;
    first = 0;
    showPage();
    var link = $('download');
    if (link.href) URL.revokeObjectURL(link.href);
    link.href = URL.createObjectURL(new Blob([answer.csv], {type: 'text/csv'}));
    link.hidden = false;
    $('messages').textContent = answer.messages;
    var status = $('status');
    status.textContent = answer.rows.length.toLocaleString('en') + ' formula' +
      (answer.rows.length === 1 ? '' : 's') + ' answered in ' + Math.round(took) + ' ms.';
    status.dataset.state = 'done';
  }

  function load(file) {
    file.text().then(function (text) {
      var name = file.name.toLowerCase();
      if (name.endsWith('.csv')) text = firstColumn(text, ',');
      else if (name.endsWith('.tsv')) text = firstColumn(text, '\t');
      $('formulas').value = text;
      if (engine) run();
    });
  }

  $('calculate').addEventListener('click', run);
  $('previous').addEventListener('click', function () { first = Math.max(0, first - ROWS_PER_PAGE); showPage(); });
  $('next').addEventListener('click', function () { first += ROWS_PER_PAGE; showPage(); });
  $('file').addEventListener('change', function () { if (this.files[0]) load(this.files[0]); });
  var area = $('formulas');
  area.addEventListener('dragover', function (event) { event.preventDefault(); area.classList.add('over'); });
  area.addEventListener('dragleave', function () { area.classList.remove('over'); });
  area.addEventListener('drop', function (event) {
    area.classList.remove('over');
    if (event.dataTransfer.files.length === 0) return;
    event.preventDefault();
    load(event.dataTransfer.files[0]);
  });

  if (typeof QuorvaneBatch !== 'function') return;
  QuorvaneBatch().then(function (module) {
    engine = module;
    $('calculate').disabled = false;
    $('status').textContent = 'Ready.';
    $('status').dataset.state = 'ready';
  });
})();
