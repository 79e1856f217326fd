// Beside the terminal, live: the chart of the recent units, the last step's events with
// their reasons, the queues, the processes' figures and the status line, all as the
// simulator gives them. A step redraws only what changed: the simulator tells the rows
// that changed and the queues' order, and the chart is a window of a fixed number of units
// (following the clock, or moved back by its buttons), so that a step of a thousand
// processes costs about what a step of a classroom's does, early or late in the run.
function makeViews(bridge, $) {
  const units = 60; // the simulator's window of the live chart
  let chartFrom = null; // the chart's first unit when moved back; null: following the clock
  let clock = 0;
  let rows = null; // the rows of the run shown: { places: [tr], figures: [tr] }, by position in the workload
  const shown = (text) => (text === null || text === undefined ? '-' : String(text));
  const cell = ([text, numeric]) => {
    const td = document.createElement('td');
    td.setAttribute('role', 'cell'); // a table's cell, whatever box the style gives it
    td.append(document.createTextNode(text)); // always a text node, even an empty one
    if (numeric) td.className = 'n';
    return td;
  };
  const places = () => ({ cpu: t('na CPU'), pronto: t('pronto'), io: t('em IO'), nao_chegou: t('ainda não chegou') });
  const waits = () => ({ menu: t('esperando uma tecla no menu'), tab: t('esperando TAB após um evento'), listagem: t('esperando uma tecla após a listagem'), fim: t('o simulador terminou (ESC)') });
  // Each row's cells: [text, numeric].
  const placeCells = (p) => [[shown(p.nome)], [shown(places()[p.onde])], [shown(p.fila), true], [p.surtos.map(([cpu, io]) => `${cpu} / ${io}`).join(', ')]];
  const figureCells = (p) => [[shown(p.nome)], ...[p.chegada, p.primeiro_despacho, p.resposta, p.pronto, p.termino, p.turnaround].map((n) => [shown(n), true])];

  // Which entries of `positions` (-1: not there) keep their place: the longest run of them
  // in increasing order, so that the fewest rows move.
  function inOrder(positions) {
    const tails = []; // tails[k]: the index ending the best run of length k + 1
    const before = new Array(positions.length).fill(-1);
    positions.forEach((at, i) => {
      if (at < 0) return;
      let low = 0, high = tails.length;
      while (low < high) { const mid = (low + high) >> 1; if (positions[tails[mid]] < at) low = mid + 1; else high = mid; }
      before[i] = low > 0 ? tails[low - 1] : -1;
      tails[low] = i;
    });
    const keep = new Array(positions.length).fill(false);
    for (let i = tails.length ? tails[tails.length - 1] : -1; i >= 0; i = before[i]) keep[i] = true;
    return keep;
  }
  // Puts exactly the rows `wanted` in `body`, in that order, moving the fewest.
  function arrange(body, wanted) {
    const position = new Map();
    Array.prototype.forEach.call(body.children, (tr, i) => position.set(tr, i));
    const keep = inOrder(wanted.map((tr) => position.get(tr) ?? -1));
    const staying = new Set(wanted);
    for (const tr of position.keys()) if (!staying.has(tr)) tr.remove();
    let next = null;
    for (let i = wanted.length - 1; i >= 0; i--) {
      if (!keep[i]) body.insertBefore(wanted[i], next);
      next = wanted[i];
    }
  }
  // A live table's rows are held in bodies of `chunk` rows each, each body laid out and
  // painted only near the screen (page.css): the browser then watches a few dozen boxes
  // instead of a box per row, and a step lays out only the bodies in sight. Puts exactly
  // the rows `wanted` in the table, in that order, each body given its share.
  const chunk = 32;
  const rowHeight = 1.6; // em: a row of a live table, one line high
  function arrangeTable(table, wanted) {
    const bodies = Math.max(1, Math.ceil(wanted.length / chunk));
    while (table.tBodies.length > bodies) table.tBodies[table.tBodies.length - 1].remove();
    while (table.tBodies.length < bodies) {
      const body = document.createElement('tbody');
      body.setAttribute('role', 'rowgroup');
      table.append(body);
    }
    for (let b = 0; b < bodies; b++) {
      const share = wanted.slice(b * chunk, (b + 1) * chunk);
      const body = table.tBodies[b];
      if (body.children.length !== share.length || share.some((tr, i) => body.children[i] !== tr)) arrange(body, share);
      // Out of sight, a body takes the height its rows will: the page does not jump as it
      // is scrolled to a table of a few rows.
      const height = `auto ${(share.length * rowHeight).toFixed(1)}em`;
      if (body.style.containIntrinsicSize !== height) body.style.containIntrinsicSize = height;
    }
  }
  // The rows that changed, [position, row], drawn on their own: of a row drawn before,
  // only the texts that changed are written (no element made, so little to style again).
  function update(table, changed, toCells) {
    for (const [at, p] of changed) {
      const cells = toCells(p);
      const tr = table[at];
      if (!tr) {
        table[at] = document.createElement('tr');
        table[at].setAttribute('role', 'row');
        table[at].append(...cells.map(cell));
        continue;
      }
      cells.forEach(([text], i) => { const node = tr.cells[i].firstChild; if (node.data !== text) node.data = text; });
    }
  }

  // The chart's window and the buttons that move it.
  const nav = document.createElement('div');
  nav.className = 'janela-grafico';
  const button = (text, act) => { const b = document.createElement('button'); b.type = 'button'; b.textContent = text; b.addEventListener('click', act); nav.append(b); return b; };
  const earlier = button(t('◀ %d unidades antes', units), () => moveChart(-units));
  const later = button(t('%d unidades depois ▶', units), () => moveChart(units));
  const follow = button(t('Seguir o relógio'), () => { chartFrom = null; atEnd = true; drawChart(); });
  const span = document.createElement('span');
  nav.append(span);
  $('grafico-caixa').before(nav); // outside the chart's scrolling box: always in sight
  function moveChart(by) {
    const last = Math.max(0, clock - units);
    const from = Math.max(0, Math.min(last, (chartFrom ?? last) + by));
    chartFrom = from >= last ? null : from;
    drawChart();
  }
  // Wider than its box, the chart scrolls in it and shows its newest column after each
  // draw, unless the reader has scrolled away from that end (then their place is kept until
  // they scroll back to it, follow the clock or load a run).
  const box = $('grafico-caixa');
  let atEnd = true;
  const endGap = () => box.scrollWidth - box.clientWidth - box.scrollLeft;
  box.addEventListener('scroll', () => { atEnd = endGap() <= 1; pin(); });
  new ResizeObserver(() => { if (atEnd) box.scrollLeft = box.scrollWidth; pin(); }).observe(box);
  function keepPlace() {
    const svg = $('grafico').firstElementChild;
    if (svg) $('grafico').style.setProperty('--largura', svg.getAttribute('width'));
    if (atEnd && endGap() > 1) box.scrollLeft = box.scrollWidth;
    pin();
  }
  // The parts the simulator marks as fixed (the title, the rows' names, the legend) are
  // moved to the left edge of the box's visible part, in the chart's own units, so that a
  // chart scrolled to its end still says which row is which process; a part wider than
  // what is in sight goes no further than the chart's right edge.
  function pin() {
    const svg = chart && $('grafico').firstElementChild;
    if (!svg) return;
    const drawn = svg.getBoundingClientRect();
    if (!(drawn.width > 0)) return; // not on show
    const width = Number(svg.getAttribute('width'));
    const hidden = (box.getBoundingClientRect().left + box.clientLeft - drawn.left) * width / drawn.width;
    for (const group of chart.fixed) {
      const part = group.getBBox();
      const room = width - part.x - part.width;
      const by = Math.min(hidden, room);
      const shift = by > 0 ? `translate(${by.toFixed(2)} 0)` : '';
      if ((group.getAttribute('transform') ?? '') !== shift) group.setAttribute('transform', shift);
    }
  }
  // The chart as the simulator tells its change: drawn whole, or its groups of units taken
  // away and added, moved and resized (a step adds one unit's group, a step back takes it
  // away), as the simulator says.
  let chart = null; // { layers, axis, subtitle } of the chart drawn; null: none yet
  function drawChart() {
    const c = bridge.chartChanges(chartFrom, chart === null);
    if (c.svg !== undefined) {
      $('grafico').innerHTML = c.svg;
      const svg = $('grafico').firstElementChild;
      chart = svg && { layers: [...svg.querySelectorAll('[data-unidades]')], axis: svg.querySelector('g.eixo'), subtitle: svg.querySelectorAll('text')[1], fixed: [...svg.querySelectorAll('g.fixo')] };
    } else {
      chart.layers.forEach((layer, i) => {
        for (let n = 0; n < c.tirar_fim; n++) layer.lastElementChild.remove();
        for (let n = 0; n < c.tirar_inicio; n++) layer.firstElementChild.remove();
        if (c.grupos[i]) layer.insertAdjacentHTML('beforeend', c.grupos[i]);
      });
      for (const [selector, name, value] of c.atributos) $('grafico').querySelector(selector).setAttribute(name, value);
      chart.axis.innerHTML = c.eixo;
      chart.subtitle.textContent = c.subtitulo;
    }
    keepPlace();
    const last = Math.max(0, clock - units);
    const from = chartFrom ?? last;
    nav.hidden = clock <= units && chartFrom === null; // the whole run fits: nothing to move
    earlier.disabled = from === 0;
    later.disabled = follow.disabled = chartFrom === null;
    span.textContent = clock <= units ? '' : ' ' + (chartFrom === null
      ? t('O gráfico mostra %d unidades de tempo, as mais recentes; o SVG exportado tem a execução inteira.', units)
      : t('O gráfico mostra %d unidades de tempo; o SVG exportado tem a execução inteira.', units));
    earlier.textContent = t('◀ %d unidades antes', units);
    later.textContent = t('%d unidades depois ▶', units);
    follow.textContent = t('Seguir o relógio');
  }

  function draw() {
    const s = bridge.stateChanges(rows === null);
    if (rows === null) { rows = { places: [], figures: [] }; arrangeTable($('filas'), []); }
    clock = s.tempo;
    drawChart();
    $('eventos').replaceChildren(...s.eventos.map((e) => {
      const li = document.createElement('li');
      const why = document.createElement('span'); why.className = 'motivo'; why.textContent = `${t('porque')} ${e.motivo}`;
      li.append(e.texto, why);
      return li;
    }));
    // A step with no event says so in a sentence, not as a list of one.
    $('eventos').hidden = s.eventos.length === 0;
    $('eventos-nenhum').hidden = s.eventos.length > 0 || s.passos === 0;
    update(rows.places, s.lugares, placeCells);
    if (s.ordem) arrangeTable($('filas'), s.ordem.map((at) => rows.places[at]));
    const fresh = rows.figures.length === 0;
    update(rows.figures, s.figuras, figureCells);
    if (fresh) arrangeTable($('processos'), rows.figures);
    $('estado').textContent = tn(s.passos, 'Tempo %d, %d passo dado; %s%s.', 'Tempo %d, %d passos dados; %s%s.', s.tempo, s.passos, waits()[s.esperando] || '', s.completa ? t('; todos os processos terminaram') : '');
  }

  // A new run: its tables are drawn whole at the next draw, its chart follows the clock.
  function reset() { rows = null; chartFrom = null; chart = null; atEnd = true; }
  // Nothing of a previous run stays on show once a load fails.
  function clear(why) {
    reset();
    $('grafico').replaceChildren();
    $('grafico').style.removeProperty('--largura');
    span.textContent = '';
    $('eventos').replaceChildren();
    $('eventos').hidden = true;
    $('eventos-nenhum').hidden = true;
    arrangeTable($('filas'), []);
    arrangeTable($('processos'), []);
    $('estado').textContent = why;
  }

  return { draw, reset, clear, say(text) { $('estado').textContent = text; } };
}
