// The batch page: the list of formulas through the engine of quorvane-calc compiled to
// WebAssembly (batch.js, batch.wasm), a table of the answers and their CSV.
'use strict';

(function () {
  var ROWS_PER_PAGE = 500;
  // The columns the page shows and writes, by their names in the batch tool's header, with
  // their titles. The batch tool's reasons of errors are to join them as 'error' once the page's
  // CSV is quorvane-calc's own CSV form (see app/batch_page.cpp): adding the name here is all
  // the table and the CSV need. Other columns of the header are left out until then.
  var COLUMNS = ['formula', 'mass', 'exact_mass', 'percent', 'exact_percent'];
  var TITLES = {formula: 'Formula', mass: 'Molecular mass', exact_mass: 'Exact mass',
                percent: 'Mass %', exact_percent: 'Mass % (exact masses)', error: 'Error'};
  var $ = function (id) { return document.getElementById(id); };
  var engine = null;
  var answer = null; // {header, rows, csv, messages}
  var first = 0;     // first row shown

  // The rows come in quorvane-calc's tab-separated form; a formula's tab, backslash, CR and
  // newline are escaped there.
  function unescapeTsv(field) {
    return field.indexOf('\\') < 0 ? field : field.replace(/\\([\\tnr])/g, function (_, c) {
      return c === 't' ? '\t' : c === 'n' ? '\n' : c === 'r' ? '\r' : '\\';
    });
  }

  function csvField(text) {
    return /[",\r\n]|^\s|\s$/.test(text) ? '"' + text.replace(/"/g, '""') + '"' : text;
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
  // the rows, the CSV text, the messages about lines too long to read.
  function calculate(text, caseSensitive) {
    var input = new TextEncoder().encode(text);
    var pointer = engine._malloc(Math.max(1, input.length));
    engine.HEAPU8.set(input, pointer);
    var rowsAt = engine._batch_answer(pointer, input.length, caseSensitive ? 1 : 0);
    engine._free(pointer);
    var heap = engine.HEAPU8;
    var tsv = new TextDecoder().decode(heap.subarray(rowsAt, rowsAt + engine._batch_size()));
    var messagesAt = engine._batch_messages(), end = messagesAt;
    while (heap[end] !== 0) ++end;
    var messages = new TextDecoder().decode(heap.subarray(messagesAt, end));
    var lines = tsv.split('\n');
    lines.pop(); // after the last newline
    var header = lines.shift().split('\t');
    var picked = COLUMNS.filter(function (name) { return header.indexOf(name) >= 0; });
    var at = picked.map(function (name) { return header.indexOf(name); });
    var rows = new Array(lines.length), csv = [picked.join(',')];
    for (var i = 0; i < lines.length; ++i) {
      var fields = lines[i].split('\t');
      var row = at.map(function (index) { return index === 0 ? unescapeTsv(fields[0]) : fields[index]; });
      rows[i] = row;
      csv.push(row.map(csvField).join(','));
    }
    return {header: picked, rows: rows, csv: csv.join('\n') + '\n',
            messages: messages.replace(/^quorvane-calc: /gm, '')};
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
        if (j > 0 && row[j] === 'Error') td.className = 'error';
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
