// The page: the simulator's session in the terminal, with the workload, the rules, the
// live views, the exercise and the exports around it. The session holds the bytes and
// the rule words the simulator accepted; the link, the command line and "Reiniciar"
// follow them, whatever the form holds.
async function main() {
  const bridge = makeBridge(await createMlfqModule());
  const $ = (id) => document.getElementById(id);
  const utf8 = new TextEncoder();
  const notLoaded = () => t('Nenhuma simulação carregada: a carga ou as regras têm um erro (veja em Carga); corrija e clique em "Carregar e começar".');
  let current = { bytes: new Uint8Array(0), words: [], loaded: false };
  let views, exercise, access;
  const session = {
    loaded: () => current.loaded,
    current: () => current,
    why: () => t('Nada a fazer: %s', notLoaded()),
    idle: () => { views.say(session.why()); access.say(session.why()); },
    shown: () => { if (current.loaded) { views.draw(); access.shown(); } },
    before: (bytes) => exercise.before(bytes),
    say: (text) => access.say(text),
    first: (text) => access.first(text),
  };
  const terminal = makeTerminal(bridge, $, session);
  views = makeViews(bridge, $);
  const form = makeRulesForm(bridge, $);
  const sharing = makeSharing(bridge, $, terminal, session);
  exercise = makeExercise(bridge, $, terminal, sharing, session);
  access = makeAccess(bridge, $, sharing, terminal);
  const language = makeLanguage(bridge, $);

  // Loads bytes under rule words, in the language `chosen` when given: the session's and the
  // page's language from here on. Null, or the error with its line (0: the rules).
  function load(bytes, words, name = workload.name(), chosen = null) {
    terminal.reset();
    if (chosen !== null) bridge.setLanguage(chosen);
    const rules = bridge.rules(words);
    const error = bridge.load(bytes, words);
    if (language.follow()) { form.retitle(); terminal.name(); access.language(language.shown()); }
    current = { bytes, words: rules.ok ? rules.palavras : words, loaded: error === null, name };
    form.show(rules.ok ? rules.palavras : []);
    form.showCommand(current.words);
    access.loaded(name, current.words);
    $('erro').textContent = error === null ? '' : error.linha > 0 ? t('Linha %d: %s', error.linha, error.mensagem) : error.mensagem;
    if (error === null) { views.reset(); terminal.show(); } else views.clear(notLoaded());
    exercise.reset();
    if (error !== null) workload.markLine(error.linha);
    return error;
  }
  // Focus where the work is: the terminal, or the line in error in the editor.
  function start() { if (load(workload.bytes(), form.words()) === null) terminal.focus(); location.hash = sharing.link(); }
  // An example chosen: its rules and notes shown, and started unless only browsed to.
  const workload = makeWorkload(bridge, $, MLFQ_EXAMPLES, (example, begin = true) => {
    if (example) form.show(example.regras);
    access.notes(example);
    if (begin) start();
  });
  const loadText = (text, words) => { workload.setText(text); return load(utf8.encode(text), words); };
  $('carregar').addEventListener('click', start);
  $('reiniciar').addEventListener('click', () => { if (!current.loaded) return session.idle(); if (load(current.bytes, current.words, current.name) === null) terminal.focus(); });

  // Controls the screens do not have.
  const control = (act) => () => { if (!current.loaded) return session.idle(); act(); terminal.show(); };
  $('voltar').addEventListener('click', control(() => bridge.back()));
  $('voltar').addEventListener('click', () => { if (current.loaded) access.back(); });
  $('fim').addEventListener('click', control(() => bridge.run(-1)));
  $('passos').addEventListener('click', control(() => bridge.run(Math.max(1, parseInt($('quantos').value, 10) || 1))));

  window.mlfq = makeApi(bridge, terminal, sharing, exercise, loadText);

  // What the address names: a run, or a language alone (the page in it: the run kept, or
  // the first example when the page opens). False when it names neither.
  function fromAddress(opening = false) {
    const opened = sharing.fromAddress();
    if (!opened) return false;
    if (opened.carga === null) {
      if (opening) openFirst(opened.idioma); else toLanguage(opened.idioma);
      return true;
    }
    workload.setBytes(opened.carga);
    workload.noExample();
    access.notes(null);
    load(opened.carga, opened.regras, workload.name(), opened.idioma ?? language.browser());
    return true;
  }
  function openFirst(chosen) {
    const first = workload.showFirstExample();
    access.notes(first);
    load(workload.bytes(), first.regras, workload.name(), chosen);
  }
  // Another language, chosen on purpose: the page and the run written again in it, at the
  // same step with the same exercise and checkpoints (nothing restarts); the change said
  // in it, and the link saying it.
  function toLanguage(word) {
    if (word === language.shown()) { location.hash = sharing.link(); return; }
    if (!bridge.setLanguage(word).ok) return;
    if (language.follow()) { form.retitle(); terminal.name(); access.language(language.shown()); }
    if (!current.loaded) load(current.bytes, current.words, current.name); // its error in the new language
    else {
      bridge.rewrite();
      views.reset();
      terminal.redraw();
      form.showCommand(current.words);
      access.retitle(current.name);
      exercise.relanguage();
      access.say(t('Idioma: português. A mesma execução continua no tempo %d.', bridge.summary().tempo));
    }
    location.hash = sharing.link();
  }
  onPurpose($('idioma'), () => toLanguage($('idioma').value), () => {},
            () => { $('idioma').value = language.shown(); }); // browsed past, not chosen: the list says the page's language again
  if (!fromAddress(true)) openFirst(language.browser());
  window.addEventListener('hashchange', () => { if (location.hash !== sharing.link()) fromAddress(); });
  terminal.focus();
}
main();
