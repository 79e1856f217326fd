// The exercise: the student predicts who holds the CPU in each unit of time, on a grid or
// when asked before each clock step, and the page checks. "Holds the CPU in unit t" is
// what the whole run's timeline digit means. The grid is drawn when it comes into view,
// at most `gridUnits` units wide, so that a long run costs no more than a short one.
function makeExercise(bridge, $, terminal, sharing, session) {
  const gridUnits = 300;
  const idle = 'ninguém (CPU ociosa)';
  let key = null;        // the answer key of the run loaded, once asked for
  let prediction = [];
  let gridDrawn = false;
  let gridVisible = false;

  function answerKey() {
    if (key) return key;
    const run = JSON.parse(sharing.wholeRun(0));
    const holder = new Array(run.tempo_total).fill('');
    for (const p of run.processos)
      for (const [from, to, state] of p.linha_do_tempo)
        if (state >= '1' && state <= '8') for (let t = from; t < to; t++) holder[t] = p.nome;
    key = { run, holder };
    return key;
  }
  function reasonAt(run, t, expected) {
    if (expected === '') return `No tempo ${t} a CPU fica ociosa: nenhum processo estava pronto (chegadas e IO ainda por vir).`;
    let last = null;
    for (const e of run.eventos) if (e.evento === 'despacho' && e.processo === expected && e.tempo <= t) last = e;
    const events = run.eventos.filter((e) => e.tempo === t).map((e) => `${e.evento}${e.processo ? ' de ' + e.processo : ''}: ${e.motivo}`);
    return `No tempo ${t} quem tem a CPU é ${expected}` + (last ? `, despachado no tempo ${last.tempo} porque ${last.motivo}` : '') +
      (events.length ? `. Eventos do tempo ${t}: ${events.join(' | ')}` : '.');
  }
  // The first unit predicted wrong among the first `units` of the run, and why.
  function check(previsao, units = Infinity) {
    const { run, holder } = answerKey();
    const end = Math.min(holder.length, units);
    for (let t = 0; t < end; t++) {
      const said = t < previsao.length ? (previsao[t] ?? '') : undefined;
      if (said !== holder[t]) return { certo: false, primeiro_erro: t, esperado: holder[t], motivo: reasonAt(run, t, holder[t]) };
    }
    for (let t = holder.length; t < previsao.length; t++)
      if (previsao[t]) return { certo: false, primeiro_erro: t, esperado: '', motivo: `A simulação acaba no tempo ${holder.length}: depois disso ninguém usa a CPU.` };
    return { certo: true, primeiro_erro: null, esperado: null, motivo: `Todas as ${end} unidades certas.` };
  }
  const verificar = (previsao) => check(previsao);

  // Asked before a clock step ('c' at the menu): who will hold the CPU in this unit? The
  // answer is told at once, with its reason, and then the step runs. True when it took the key.
  function before(bytes) {
    if (!$('perguntar').checked || bytes.length !== 1 || bytes[0] !== 0x63 || bridge.state().esperando !== 'menu') return false;
    const { run, holder } = answerKey();
    const t = bridge.state().tempo;
    const expected = t < holder.length ? holder[t] : '';
    $('pergunta-tempo').textContent = String(t);
    $('pergunta-opcoes').replaceChildren(...[...run.processos.map((p) => p.nome), ''].map((name) => {
      const b = document.createElement('button');
      b.textContent = name || idle;
      b.addEventListener('click', () => {
        $('pergunta').hidden = true;
        $('resposta').textContent = (name === expected ? 'Certo! ' : `Não: era ${expected || idle}. `) + reasonAt(run, t, expected);
        terminal.feed(bytes);
        terminal.focus();
      });
      return b;
    }));
    $('pergunta').hidden = false;
    return true;
  }

  // One row of cells, one per unit; the clicks and letters reach the table.
  function drawGrid() {
    gridDrawn = true;
    if (!session.loaded()) { $('grade').replaceChildren(); return; }
    const { run, holder } = answerKey();
    const names = ['', ...run.processos.map((p) => p.nome)];
    const rounded = Math.ceil((holder.length + 5) / 10) * 10; // the length gives the end away no more than a worksheet does
    const columns = Math.min(rounded, gridUnits);
    const table = document.createElement('table');
    const ruler = table.insertRow();
    const row = table.insertRow();
    for (let t = 0; t < columns; t++) {
      const th = document.createElement('th'); th.textContent = t % 5 === 0 ? String(t) : ''; ruler.append(th);
      const td = row.insertCell();
      td.tabIndex = 0; td.dataset.t = t; td.textContent = prediction[t] || '·';
      if (t % 5 === 0) td.className = 'marca';
    }
    const set = (td, name) => { prediction[td.dataset.t] = name; td.textContent = name || '·'; };
    row.addEventListener('click', (e) => { const td = e.target.closest('td'); if (td) set(td, names[(names.indexOf(prediction[td.dataset.t] || '') + 1) % names.length]); });
    row.addEventListener('keydown', (e) => {
      const td = e.target.closest('td');
      const match = e.key === ' ' ? '' : names.find((n) => n && n[0].toLowerCase() === e.key.toLowerCase());
      if (!td || match === undefined) return;
      e.preventDefault(); set(td, match);
      (td.nextElementSibling || td).focus();
    });
    const note = document.createElement('p');
    if (rounded > columns) note.textContent = `A grade mostra as primeiras ${columns} unidades de tempo.`;
    $('grade').replaceChildren(table, note);
  }
  const gridColumns = () => $('grade').querySelectorAll('tr:nth-child(2) td').length;
  function markGrid(result) {
    $('grade').querySelectorAll('tr:nth-child(2) td').forEach((td, t) => {
      td.classList.remove('errado', 'certo');
      if (result.primeiro_erro === null || t < result.primeiro_erro) td.classList.add('certo');
      else if (t === result.primeiro_erro) td.classList.add('errado');
    });
  }
  function ready() {
    if (!session.loaded()) { $('veredito').textContent = session.why(); return false; }
    if (!gridDrawn) drawGrid();
    return true;
  }
  $('verificar').addEventListener('click', () => {
    if (!ready()) return;
    const result = check(prediction.map((p) => p || ''), gridColumns());
    markGrid(result);
    $('veredito').textContent = result.certo ? result.motivo
      : `Certas: ${result.primeiro_erro} unidade(s). Primeiro erro no tempo ${result.primeiro_erro}: o certo é ${result.esperado || 'CPU ociosa'}. ${result.motivo}`;
  });
  $('revelar').addEventListener('click', () => { if (!ready()) return; prediction = answerKey().holder.slice(); drawGrid(); markGrid({ primeiro_erro: null }); $('veredito').textContent = 'Resposta revelada.'; });
  $('limpar').addEventListener('click', () => { prediction = []; if (ready()) drawGrid(); $('veredito').textContent = ''; });
  $('modo-exercicio').addEventListener('click', () => document.body.classList.toggle('so-exercicio'));
  new IntersectionObserver((entries) => {
    gridVisible = entries.some((e) => e.isIntersecting);
    if (gridVisible && !gridDrawn) drawGrid();
  }).observe($('grade'));

  // A new run (or none): nothing of the previous one stays.
  function reset() {
    key = null; prediction = []; gridDrawn = false;
    $('grade').replaceChildren(); $('veredito').textContent = ''; $('resposta').textContent = ''; $('pergunta').hidden = true;
    if (gridVisible && session.loaded()) drawGrid();
  }

  return { before, verificar, reset };
}
