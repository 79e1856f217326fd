// What a screen reader and a first look need beside the drawings: one live region, the
// page's only voice, saying each step's events with their reasons and the status's values
// once, in the page's language, then the key the program waits for (so that pressing it
// cuts nothing unsaid); a listing's lines; "back to time N"; the chart's title (the
// workload's name), description and table of who held the CPU when, and the chosen
// example's notes. A step's words come from the simulator's state, never the terminal's text.
function makeAccess(bridge, $, sharing, terminal) {
  const quiet = 150; // ms: a burst of keys is said once, after it
  let timer = null;
  let step = '';     // the step last spoken: steps taken and clock
  let told = 0;      // how many of that step's events were spoken
  let waiting = '';  // what the program waited for when last spoken
  let before = '';   // said ahead of the next step's words (the answer to a question)
  let run = null; // the whole run's document, once the chart's table is opened
  let classic = true; // the run's rules are the classic ones (no rule words)
  let noted = null; // the example whose guide is shown
  let noteLanguage = 'pt';

  function status(s) {
    const cpu = s.cpu;
    const ready = s.prontos;
    const parts = [t('Tempo %d', s.tempo)];
    parts.push(t('quantum %d', s.quantum), t('fatia restante %d', s.fatia));
    parts.push(cpu ? t('na CPU %s, da fila %d', cpu.nome, cpu.fila) : t('CPU ociosa'));
    parts.push(tn(ready, '%d processo pronto', '%d processos prontos', ready));
    parts.push(t('tempo médio de espera %d', s.espera_media));
    if (s.completa) parts.push(t('todos os processos terminaram'));
    return parts.join('; ') + '.';
  }
  const eventWords = (list) => list.map((e) => t('%s, porque %s.', e.texto.trim(), e.motivo));
  // The last step's events, each with its reason, then the status's values.
  const words = (s) => [...eventWords(s.eventos), status(s)].join(' ');
  // A listing (keys 1 to 5) in words, from the state: its title and who is there.
  function listing(key, s) {
    const names = (where) => s.onde.filter((p) => p.onde === where).map((p) => p.nome);
    const list = (title, found) => `${title}: ${found.length ? found.join(', ') : t('ninguém')}.`;
    if (key === '1') return [list(t('Fila de não disparados'), names('nao_chegou'))];
    if (key === '2') return [list(t('Executando na CPU'), names('cpu'))];
    if (key === '4') return [list(t('Processos já terminados'), s.processos.filter((p) => p.termino !== null && p.termino !== undefined).map((p) => p.nome))];
    if (key === '5') return [list(t('Processos em IO'), names('io'))];
    const ready = s.onde.filter((p) => p.onde === 'pronto');
    const queues = [...new Set(ready.map((p) => p.fila))].sort((a, b) => a - b);
    if (!queues.length) return [list(t('Fila de Prontos'), [])];
    return queues.map((q) => list(`${t('Fila de Prontos')} ${q}`, ready.filter((p) => p.fila === q).map((p) => p.nome)));
  }
  // The live region: a text equal to the one there is said again (a no-break space added).
  function say(text) {
    const region = $('anuncio');
    region.textContent = region.textContent === text ? `${text}\u00a0` : text;
  }

  // Who held the CPU in each stretch up to `clock`: the whole run cut there (the run is
  // the same whichever way the session got to the clock).
  function fillTable(clock) {
    if (!run) {
      const text = clock >= 0 ? sharing.wholeRun('json') : '';
      if (text === '') return $('grafico-tabela').tBodies[0].replaceChildren(); // nothing loaded
      run = JSON.parse(text);
    }
    const rows = run.processos.map((p) => {
      const spans = p.linha_do_tempo.filter(([from, , state]) => from < clock && state >= '1' && state <= '8')
        .map(([from, to, state]) => t('%d–%d (fila %s)', from, Math.min(to, clock), state));
      const tr = document.createElement('tr');
      const th = document.createElement('th'); th.scope = 'row'; th.textContent = p.nome;
      const td = document.createElement('td'); td.textContent = spans.length ? spans.join(', ') : t('ainda não rodou');
      tr.append(th, td);
      return tr;
    });
    $('grafico-tabela').tBodies[0].replaceChildren(...rows);
  }

  function describe(s) {
    const rules = classic ? t('as clássicas') : $('comando').textContent; // the command line in the page's language
    $('grafico-descricao').textContent = t('Do tempo 0 ao %d, regras: %s. Uma linha por processo; cada trecho na CPU tem a cor e o número da sua fila, a espera é a barra fina cinza e o IO, o hachurado. Quem rodou quando está na "Tabela do gráfico".', s.tempo, rules);
    if ($('grafico-detalhes').open) fillTable(s.tempo);
  }
  // What is new since the last words: a new step whole; more events of the same step (a
  // replay, the end of a run) alone; a listing's lines when one is shown; the key the
  // program waits for at the end. Nothing when nothing changed.
  function speak() {
    timer = null;
    const s = bridge.summary();
    describe(s);
    const key = `${s.passos}/${s.tempo}`;
    let parts = [];
    if (key !== step) { parts = [words(s)]; step = key; told = s.eventos.length; }
    else if (s.eventos.length > told) { parts = eventWords(s.eventos.slice(told)); told = s.eventos.length; }
    if (s.esperando === 'listagem' && waiting !== 'listagem') parts.push(...listing(terminal.lastKey(), bridge.state())); // the tables, only here
    if (parts.length && s.esperando === 'tab') parts.push(t('Pressione TAB para continuar') + '.');
    waiting = s.esperando;
    if (!parts.length) return;
    say([before, ...parts].filter(Boolean).join(' '));
    before = '';
  }
  const clockNow = () => { const s = bridge.summary(); return s.esperando === 'nada' ? -1 : s.tempo; };
  $('grafico-detalhes').addEventListener('toggle', () => { if ($('grafico-detalhes').open) fillTable(clockNow()); });

  // The guide's notes: paragraphs, lists and tables, `code` kept as code.
  function inline(text) {
    return text.split('`').map((part, i) => {
      if (i % 2 === 0) return document.createTextNode(part);
      const code = document.createElement('code'); code.textContent = part; return code;
    });
  }
  function block(b) {
    if (b.p !== undefined) { const p = document.createElement('p'); p.append(...inline(b.p)); return p; }
    if (b.lista) {
      const ul = document.createElement('ul');
      for (const item of b.lista) { const li = document.createElement('li'); li.append(...inline(item)); ul.append(li); }
      return ul;
    }
    const table = document.createElement('table');
    b.tabela.forEach((cells, r) => {
      const tr = table.insertRow();
      for (const text of cells) {
        const cell = document.createElement(r === 0 ? 'th' : 'td');
        if (r === 0) cell.scope = 'col';
        cell.append(...inline(text)); tr.append(cell);
      }
    });
    // Its words kept whole: on a narrow screen it scrolls in a box of its own.
    const box = document.createElement('div');
    box.className = 'rolagem guia-tabela';
    box.tabIndex = 0;
    box.setAttribute('role', 'region');
    box.setAttribute('aria-label', t('Tabela do guia (role com as setas)'));
    box.append(table);
    return box;
  }

  return {
    // A run loaded (or not): its name titles the chart; nothing said of the one before; the
    // policy, when the rules follow one, said with its first step.
    loaded(name, words) {
      run = null; step = ''; told = 0; waiting = ''; before = ''; classic = words.length === 0;
      const policy = bridge.summary().politica; // a classic policy chosen: said before the first step
      if (policy) before = t('Política: %s.', policy);
      this.retitle(name);
      $('grafico-tabela').tBodies[0].replaceChildren();
      $('anuncio').textContent = '';
    },
    // The page in another language, the run kept: the chart's words in it, and the change
    // said in it.
    retitle(name) {
      $('grafico-titulo').textContent = t('Gráfico de Gantt até agora: %s', typeof name === 'function' ? name() : name);
      const s = bridge.summary();
      if (s.esperando !== 'nada') describe(s);
    },
    // After the terminal shows more: said once the keys stop.
    shown() { clearTimeout(timer); timer = setTimeout(speak, quiet); },
    now() { clearTimeout(timer); speak(); },
    say,
    // Said first when the next step is (the answer to the question asked before it).
    first(text) { before = text; },
    // Back one step: said as going back, with the status there, not as a step taken.
    back() {
      clearTimeout(timer); timer = null;
      const s = bridge.summary();
      describe(s);
      step = `${s.passos}/${s.tempo}`; told = s.eventos.length; waiting = s.esperando;
      say(`${t('De volta ao tempo %d.', s.tempo)} ${status(s)}`);
    },
    // The example's guide in the page's language (the Portuguese guide where it has no
    // translation), drawn again when the language changes.
    notes(example) {
      noted = example;
      const blocks = example ? example.notas[noteLanguage] ?? example.notas.pt : [];
      $('notas').hidden = blocks.length === 0;
      $('notas-texto').replaceChildren(...blocks.map(block));
    },
    language(word) { noteLanguage = word; this.notes(noted); },
  };
}
