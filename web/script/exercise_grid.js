// The exercise's grid: one cell per unit of time, who the student says holds the CPU
// there. A grid as assistive technology knows it: one tab stop, the arrow keys, Home and
// End move between cells; typing a process's initial picks it (again: the next one with
// that initial), more letters typed quickly narrow it down; '-' or space mark the CPU
// idle, Delete and Backspace empty the cell; a click picks the next process. A cell is
// unfilled (null), idle ('') or a process's name, and each looks and is announced
// differently. A cell's text for the ear (its time, what it holds, its state) is its
// content, hidden to the eye, and its sign is hidden to the ear: screen readers that read
// a cell's content and those that read its name hear the same; what typing puts in the
// focused cell is said through `say`.
function makeExerciseGrid(host, labelledBy, describedBy, say) {
  const typeAheadMs = 1000;
  let names = [];
  let cells = [];
  let prediction = [];
  let focused = 0;
  let typed = '';
  let typedAt = 0;

  const shown = (value) => (value === null || value === undefined ? '·' : value === '' ? '–' : value);
  const spoken = (value) => (value === null || value === undefined ? t('não preenchida') : value === '' ? t('CPU ociosa') : value);
  function paint(unit, mark = '') {
    const td = cells[unit];
    const value = prediction[unit] ?? null;
    const label = t('Tempo %d: %s%s', unit, spoken(value), mark);
    const sign = document.createElement('span'); sign.setAttribute('aria-hidden', 'true'); sign.textContent = shown(value);
    const words = document.createElement('span'); words.className = 'so-leitor'; words.textContent = label;
    td.replaceChildren(sign, words);
    td.classList.toggle('vazia', value === null);
    td.classList.toggle('ociosa', value === '');
    td.setAttribute('aria-label', label);
  }
  function set(t, value) {
    prediction[t] = value;
    cells[t].classList.remove('certo', 'errado');
    paint(t);
    say(cells[t].getAttribute('aria-label'));
  }
  // The grid's one tab stop moves to cell `t`.
  function rove(t) {
    if (t !== focused) typed = ''; // letters typed narrow the choice in one cell only
    cells[focused].tabIndex = -1;
    focused = t;
    cells[t].tabIndex = 0;
  }
  function focus(t) {
    if (!cells.length) return;
    t = Math.max(0, Math.min(cells.length - 1, t));
    rove(t);
    cells[t].focus();
  }
  // The name the letters typed so far pick for this cell: the same letter again goes on
  // to the next name with that initial; more letters, the first name they begin.
  function pick(key, t) {
    const now = Date.now();
    typed = now - typedAt < typeAheadMs ? typed + key.toLowerCase() : key.toLowerCase();
    typedAt = now;
    const starting = (prefix) => names.filter((n) => n.toLowerCase().startsWith(prefix));
    if ([...typed].every((c) => c === typed[0])) {
      const same = starting(typed[0]);
      if (!same.length) return undefined;
      const narrowed = starting(typed);
      if (typed.length > 1 && narrowed.length === 1) return narrowed[0]; // "aa" in "Aaron"
      return same[(same.indexOf(prediction[t]) + 1) % same.length];
    }
    return starting(typed)[0];
  }
  const moves = { ArrowLeft: -1, ArrowRight: 1, Enter: 1, ArrowUp: 0, ArrowDown: 0 };
  function keydown(e) {
    const td = e.target.closest('td');
    if (!td || e.altKey || e.ctrlKey || e.metaKey) return;
    const t = Number(td.dataset.t);
    let value;
    if (e.key in moves) { e.preventDefault(); focus(t + moves[e.key]); return; }
    if (e.key === 'Home') { e.preventDefault(); focus(0); return; }
    if (e.key === 'End') { e.preventDefault(); focus(cells.length - 1); return; }
    if (e.key === '-' || e.key === ' ') value = '';
    else if (e.key === 'Delete' || e.key === 'Backspace') value = null;
    else if (e.key.length === 1 && e.key.trim()) value = pick(e.key, t);
    if (value === undefined) return;
    e.preventDefault();
    set(t, value);
  }
  function click(e) {
    const td = e.target.closest('td');
    if (!td) return;
    const t = Number(td.dataset.t);
    const order = [...names, ''];
    set(t, order[(order.indexOf(prediction[t] ?? null) + 1) % order.length]);
    focus(t);
  }

  // Draws `columns` cells for the processes `processNames`, holding `values`.
  function draw(processNames, columns, values) {
    names = processNames;
    prediction = values.slice(0, columns);
    const table = document.createElement('table');
    table.setAttribute('role', 'grid');
    table.setAttribute('aria-labelledby', labelledBy);
    table.setAttribute('aria-describedby', describedBy);
    const ruler = table.createTHead().insertRow();
    const row = table.createTBody().insertRow();
    const corner = document.createElement('th'); corner.textContent = t('Tempo'); corner.setAttribute('role', 'columnheader'); ruler.append(corner);
    const heading = document.createElement('th'); heading.textContent = 'CPU'; heading.setAttribute('role', 'rowheader'); heading.scope = 'row'; row.append(heading);
    cells = [];
    for (let t = 0; t < columns; t++) {
      const th = document.createElement('th');
      th.setAttribute('role', 'columnheader'); th.scope = 'col';
      th.textContent = t % 5 === 0 ? String(t) : '';
      if (t % 5 !== 0) th.setAttribute('aria-label', String(t));
      ruler.append(th);
      const td = row.insertCell();
      td.setAttribute('role', 'gridcell'); td.dataset.t = t; td.tabIndex = -1;
      if (t % 5 === 0) td.classList.add('marca');
      cells.push(td);
      paint(t);
    }
    focused = 0;
    if (cells.length) cells[0].tabIndex = 0;
    row.addEventListener('keydown', keydown);
    row.addEventListener('click', click);
    host.replaceChildren(table);
    return table;
  }
  // Marks the cells before the first wrong one right, and that one wrong (null: all right),
  // or not answered when the prediction stopped there.
  // The wrong one becomes the grid's tab stop: one key (Shift+Tab from "Verificar") away.
  function mark(firstWrong, unanswered = false) {
    cells.forEach((td, unit) => {
      td.classList.remove('certo', 'errado');
      const right = firstWrong === null || unit < firstWrong;
      const wrong = unit === firstWrong && !unanswered;
      if (right) td.classList.add('certo'); else if (wrong) td.classList.add('errado');
      paint(unit, right ? t(', certa') : wrong ? t(', primeiro erro') : unit === firstWrong ? t(', não respondida') : '');
    });
    const wrong = firstWrong === null ? null : cells[firstWrong] ?? null;
    if (wrong) rove(firstWrong);
    return wrong;
  }
  function unmark() { cells.forEach((td, t) => { td.classList.remove('certo', 'errado'); paint(t); }); }

  return {
    draw,
    mark,
    unmark,
    values: () => prediction.slice(),
    columns: () => cells.length,
  };
}
