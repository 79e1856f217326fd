// The exercise: the student predicts who holds the CPU in each unit of time, on a grid or
// when asked before each clock step, and the simulator checks it as `mlfq --corrigir`
// does (the first wrong unit, who held the CPU there and why, the misconception the
// prediction follows). The grid is drawn when it comes into view, at most `gridUnits`
// units wide, so that a long run costs no more than a short one.
function makeExercise(bridge, $, terminal, sharing, session) {
  const gridUnits = 300;
  const idle = () => t('ninguém (CPU ociosa)');
  const grid = makeExerciseGrid($('grade'), 'exercicio-titulo', 'grade-ajuda', session.say);
  let prediction = []; // per unit: null unfilled, '' idle, or a process's name
  let gridDrawn = false;
  let gridVisible = false;
  let units = 0;       // the run's length, once the grid is drawn

  // A prediction's entries, one per unit from 0: a name, or '' for idle (also '-', null).
  const entries = (list) => list.map((p) => (p === null || p === undefined ? '' : String(p)));
  const verificar = (previsao) => bridge.checkPrediction(entries(Array.from(previsao)));

  // Asked before a clock step ('c' at the menu): who will hold the CPU in this unit? The
  // question takes the focus on its first answer (the answers a group named by the
  // question, so that it is heard); the answer is told at once with its reason, said
  // ahead of the step's events, and the focus goes back where the 'c' came from. True
  // when it took the key.
  function before(bytes) {
    if (!$('perguntar').checked || bytes.length !== 1 || bytes[0] !== 0x63 || bridge.summary().esperando !== 'menu') return false;
    const unit = bridge.summary().tempo;
    const answer = bridge.exerciseUnit(unit);
    const from = document.activeElement;
    $('pergunta-tempo').textContent = String(unit);
    $('pergunta-opcoes').replaceChildren(...[...bridge.exerciseGrid().processos, ''].map((name) => {
      const b = document.createElement('button');
      b.textContent = name || idle();
      b.addEventListener('click', () => {
        $('pergunta').hidden = true;
        const reply = (name === answer.esperado ? t('Certo! ') : t('Não: era %s. ', answer.esperado || idle())) + answer.motivo;
        $('resposta').textContent = reply;
        session.first(reply);
        terminal.feed(bytes);
        if (from && from !== document.body && from.isConnected && !from.disabled) from.focus(); else terminal.focus();
      });
      return b;
    }));
    $('pergunta').hidden = false;
    $('pergunta-opcoes').firstElementChild?.focus();
    return true;
  }

  function drawGrid() {
    gridDrawn = true;
    clearFeedback();
    if (!session.loaded()) { $('grade').replaceChildren(); return; }
    const run = bridge.exerciseGrid();
    units = run.unidades;
    const rounded = Math.ceil((units + 5) / 10) * 10; // the length gives the end away no more than a worksheet does
    const columns = Math.min(rounded, gridUnits);
    grid.draw(run.processos, columns, prediction);
    $('grade-nota').textContent = rounded > columns ? t('A grade mostra as primeiras %d unidades de tempo.', columns) : '';
  }
  function clearFeedback() {
    verdict = null;
    $('veredito').textContent = '';
    $('equivoco').textContent = '';
    $('eventos-erro').hidden = true;
    $('eventos-erro').open = false;
    $('eventos-lista').replaceChildren();
  }
  // The events of the first wrong unit, in words, behind a disclosure.
  function showEvents(result) {
    const events = result.eventos || [];
    if (result.certo || !events.length) return;
    $('eventos-titulo').textContent = t('Eventos do tempo %d', result.primeiro_erro);
    $('eventos-lista').replaceChildren(...events.map((e) => {
      const li = document.createElement('li');
      li.textContent = e;
      return li;
    }));
    $('eventos-erro').hidden = false;
  }
  function ready() {
    if (!session.loaded()) { $('veredito').textContent = session.why(); return false; }
    if (!gridDrawn) drawGrid();
    return true;
  }
  // The diagnosis, drawn under the first wrong cell.
  function showMisconception(result, cell) {
    const e = result.equivoco;
    if (!e) return;
    const rules = e.opcoes ? `mlfq ${e.opcoes}` : t('mlfq (regras clássicas)');
    const equals = (e.iguais || []).map((o) => ` ${t('Explica igualmente: %s.', o.frase)}`).join('');
    $('equivoco').textContent = `${t('Equívoco provável: %s.', e.frase)}${equals} ${t('Explica as unidades erradas: %d de %d.', e.explica, e.erradas)} ${t('As regras em que acredita: %s', rules)}`;
    const box = $('grade');
    const left = cell ? cell.getBoundingClientRect().left - box.getBoundingClientRect().left + box.scrollLeft : 0;
    $('equivoco').style.marginLeft = `${Math.max(0, Math.min(left, box.clientWidth - 320))}px`;
  }
  $('verificar').addEventListener('click', () => {
    if (!ready()) return;
    clearFeedback();
    prediction = grid.values();
    // What is predicted runs up to the first unfilled cell: there the prediction stops.
    const unfilled = Array.from(prediction, (p) => p === null || p === undefined).indexOf(true);
    const end = unfilled < 0 ? prediction.length : unfilled;
    const said = prediction.slice(0, end);
    const result = bridge.checkPrediction(entries(said), units > grid.columns() ? grid.columns() : -1);
    if (result.erro !== undefined) { $('veredito').textContent = result.erro; return; }
    verdict = 'check';
    // A cell after the last one filled is not answered, not wrong.
    const unanswered = result.primeiro_erro !== null && result.primeiro_erro === end;
    const cell = grid.mark(result.primeiro_erro, unanswered); // the grid's tab stop is the first error now
    const blank = unanswered ? t(' (não respondida)') : '';
    $('veredito').textContent = result.certo ? result.motivo
      : t('Primeiro erro no tempo %d%s: o certo é %s. %s Unidades certas: %d de %d.', result.primeiro_erro, blank, result.esperado || t('CPU ociosa'), result.motivo, result.certas, result.unidades);
    showMisconception(result, cell);
    showEvents(result);
  });
  $('revelar').addEventListener('click', () => {
    if (!ready()) return;
    prediction = bridge.exerciseAnswer();
    drawGrid();
    grid.mark(null);
    $('veredito').textContent = t('Resposta revelada.');
    verdict = 'reveal';
  });
  $('limpar').addEventListener('click', () => { prediction = []; if (ready()) drawGrid(); clearFeedback(); });
  new IntersectionObserver((entries) => {
    gridVisible = entries.some((e) => e.isIntersecting);
    if (gridVisible && !gridDrawn) drawGrid();
  }).observe($('grade'));

  // "Só o exercício": everything that would show the answer is put out of reach, and the
  // page says so. The address may set the mode too (sharing.js): the class is followed.
  const answerShowing = () => [$('voltar'), $('passos'), $('quantos'), $('fim'), $('perguntar'),
    ...document.querySelectorAll('[data-tecla], [data-exportar]')];
  function followMode() {
    const alone = document.body.classList.contains('so-exercicio');
    for (const control of answerShowing()) if (control) control.disabled = alone;
    // The button says what it does next (its name changes; no pressed state besides).
    $('modo-exercicio').textContent = alone ? t('Mostrar o simulador de novo') : t('Só o exercício (esconder o gráfico e as filas)');
    $('modo-aviso').hidden = !alone;
    if (alone) $('pergunta').hidden = true;
  }
  $('modo-exercicio').addEventListener('click', () => {
    document.body.classList.toggle('so-exercicio');
    if (document.body.classList.contains('so-exercicio')) session.say($('modo-aviso').textContent);
  });
  new MutationObserver(followMode).observe(document.body, { attributes: true, attributeFilter: ['class'] });
  followMode();

  // The page in another language, the run kept: the grid drawn again in it with what was
  // filled in, and the verdict given again when there was one.
  let verdict = null; // what the verdict shows: 'check', 'reveal' or null
  function relanguage() {
    const was = verdict;
    if (gridDrawn) { prediction = grid.values(); drawGrid(); }
    if (was === 'check') $('verificar').click();
    else if (was === 'reveal') { grid.mark(null); $('veredito').textContent = t('Resposta revelada.'); verdict = was; }
  }

  // A new run (or none): nothing of the previous one stays.
  function reset() {
    prediction = []; gridDrawn = false; units = 0;
    $('grade').replaceChildren(); $('grade-nota').textContent = ''; clearFeedback();
    $('resposta').textContent = ''; $('pergunta').hidden = true;
    if (gridVisible && session.loaded()) drawGrid();
  }

  return { before, verificar, reset, relanguage };
}
