// Beside the terminal, live: the chart so far, the last step's events with their reasons,
// the queues, the processes' figures and the status line, all as the simulator gives them.
// A table shows at most `tableRows` rows, so that a step of a long workload is drawn as
// fast as one of a classroom's.
function makeViews(bridge, $) {
  const tableRows = 200;
  // The live chart grows with the run; one past this many bytes of SVG is exported, not
  // drawn, and from the clock where it got too large it is not even asked for again.
  const largestChart = 1 << 20;
  let chartTooLarge = Infinity;
  const cell = (text, numeric) => {
    const td = document.createElement('td');
    td.textContent = text === null || text === undefined ? '-' : String(text);
    if (numeric) td.className = 'n';
    return td;
  };
  const row = (...cells) => { const tr = document.createElement('tr'); tr.append(...cells); return tr; };
  // The first rows of a table, and a last one saying how many more there are.
  function fill(table, items, toRow) {
    const rows = items.slice(0, tableRows).map(toRow);
    if (items.length > tableRows) {
      const td = cell(`… e mais ${items.length - tableRows} processo(s): o relatório JSON tem todos.`);
      td.colSpan = table.tHead.rows[0].cells.length;
      rows.push(row(td));
    }
    table.tBodies[0].replaceChildren(...rows);
  }
  const places = { cpu: 'na CPU', pronto: 'pronto', io: 'em IO', nao_chegou: 'ainda não chegou' };
  const waits = { menu: 'esperando uma tecla no menu', tab: 'esperando TAB após um evento', listagem: 'esperando uma tecla após a listagem', fim: 'o simulador terminou (ESC)' };

  function draw() {
    const s = bridge.state();
    const chart = s.tempo < chartTooLarge ? bridge.chart() : null;
    if (chart !== null && chart.length <= largestChart) { $('grafico').innerHTML = chart; chartTooLarge = Infinity; }
    else {
      chartTooLarge = Math.min(chartTooLarge, s.tempo);
      $('grafico').textContent = `O gráfico até o tempo ${s.tempo} é grande demais para desenhar a cada passo: exporte o SVG.`;
    }
    $('eventos').replaceChildren(...s.eventos.map((e) => {
      const li = document.createElement('li');
      const why = document.createElement('span'); why.className = 'motivo'; why.textContent = `porque ${e.motivo}`;
      li.append(e.texto, why);
      return li;
    }));
    fill($('filas'), s.onde, (p) =>
      row(cell(p.nome), cell(places[p.onde]), cell(p.fila ?? '-', true), cell(p.surtos.map(([cpu, io]) => `${cpu} / ${io}`).join(', '))));
    fill($('processos'), s.processos, (p) =>
      row(cell(p.nome), cell(p.chegada, true), cell(p.primeiro_despacho, true), cell(p.resposta, true),
          cell(p.pronto, true), cell(p.termino, true), cell(p.turnaround, true)));
    $('estado').textContent = `Tempo ${s.tempo}, ${s.passos} passo(s) dados; ${waits[s.esperando] || ''}${s.completa ? '; todos os processos terminaram' : ''}.`;
  }

  // Nothing of a previous run stays on show once a load fails.
  function clear(why) {
    $('grafico').replaceChildren();
    $('eventos').replaceChildren();
    $('filas').tBodies[0].replaceChildren();
    $('processos').tBodies[0].replaceChildren();
    $('estado').textContent = why;
  }

  return { draw, clear, say(text) { $('estado').textContent = text; } };
}
