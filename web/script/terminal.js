// The terminal emulator: shows the session's output as it grows, and sends it the bytes
// typed there and on the key buttons. `session` says whether a run is loaded (else why
// nothing happens) and may take a 'c' first (the exercise's question).
function makeTerminal(bridge, $, session) {
  const utf8 = new TextEncoder();
  const bytesOf = (s) => Uint8Array.from(s, (c) => c.charCodeAt(0) & 255); // a char per byte
  const still = window.matchMedia('(prefers-reduced-motion: reduce)').matches;
  // The emulator sizes its text in pixels: 14 at the browser's usual 16 px, more when the
  // reader chose a larger default.
  const rootPx = parseFloat(getComputedStyle(document.documentElement).fontSize) || 16;
  const term = new Terminal({ cols: 80, rows: 25, convertEol: true, fontFamily: '"DejaVu Sans Mono", monospace', fontSize: Math.round(14 * rootPx / 16),
                              scrollback: 2000, screenReaderMode: true, cursorBlink: !still });
  term.open($('terminal'));
  // The screen's rows stay readable line by line, but the emulator's own live region would
  // read every byte written (menus, prompts, a whole status screen) in the screen's
  // unaccented words, before and over the page's summary: the page speaks (access.js).
  for (const region of $('terminal').querySelectorAll('.live-region, [aria-live]')) {
    region.setAttribute('aria-live', 'off');
    region.setAttribute('aria-hidden', 'true');
  }
  // Tab is the program's key; Shift+Tab always leaves, to the control before the terminal.
  const input = term.textarea;
  input.setAttribute('aria-describedby', 'terminal-dica');
  // The names the page gives in its language: the terminal's and the key buttons'.
  const listings = () => ({ 1: t('Fila de não disparados'), 2: t('Executando na CPU'), 3: t('Fila de Prontos'), 4: t('Processos já terminados'),
                            5: t('Processos em IO') });
  function name() {
    // The emulator's own words, for what it writes from now on.
    Terminal.strings.promptLabel = t('Terminal do simulador');
    Terminal.strings.tooMuchOutput = t('Saída demais para anunciar; leia as linhas uma a uma');
    input.setAttribute('aria-label', t('Terminal do simulador'));
    for (const b of document.querySelectorAll('[data-tecla]')) {
      const listing = listings()[b.dataset.tecla];
      if (listing) b.setAttribute('aria-label', `${b.dataset.tecla} (${listing})`);
    }
  }
  name();
  function leave() {
    const all = [...document.querySelectorAll('a[href],button,input,select,textarea,summary,[tabindex]')]
      .filter((e) => e.tabIndex >= 0 && !e.disabled && e.getClientRects().length > 0 && !$('terminal').contains(e));
    const before = all.filter((e) => input.compareDocumentPosition(e) & Node.DOCUMENT_POSITION_PRECEDING);
    (before[before.length - 1] || document.body).focus();
  }
  $('pular-terminal').addEventListener('click', () => document.querySelector('#teclas button').focus());
  term.attachCustomKeyEventHandler((e) => {
    if (e.key !== 'Tab' || !e.shiftKey) return true;
    if (e.type === 'keydown') { e.preventDefault(); leave(); }
    return false;
  });
  let written = 0; // bytes of the session's output already on the terminal
  let escapeTimer = null;
  // The terminal takes at most this much at once (it drops what passes its buffer): of a
  // longer piece ("Até o fim" on a long run) it shows the end, from a screen's start.
  const largest = 1 << 20;
  // Starts afresh from the screen now shown: the output was cut back (a step back) or
  // written again (another language), and what came before that screen is not written
  // again, so that any number of backs costs a screen each.
  function fromScreen(length) {
    term.reset();
    written = Math.max(bridge.screenStart(), length - largest);
  }

  // A step's output (a screen, a few KB) is parsed at once, so that the terminal is drawn
  // in the same frame as the views beside it instead of in a frame of its own after the
  // emulator's next task; a longer piece goes through the emulator's buffer, a chunk a task,
  // so that the page stays responsive. (The emulator keeps this synchronous parse inside;
  // without it every piece goes through the buffer.)
  const atOnce = 1 << 16;
  const parseNow = typeof term._core?.writeSync === 'function' ? (bytes) => term._core.writeSync(bytes) : null;
  function show() {
    const length = bridge.outputLength();
    if (length < written || length - written > largest) fromScreen(length);
    if (length > written) {
      const bytes = bridge.output(written);
      if (parseNow && bytes.length <= atOnce) parseNow(bytes); else term.write(bytes);
    }
    written = length;
    session.shown();
  }
  let lastKey = ''; // the last key the program was given
  function feed(bytes) {
    lastKey = String.fromCharCode(bytes[bytes.length - 1] ?? 0);
    bridge.keys(bytes);
    clearTimeout(escapeTimer);
    if (bridge.pending()) // a lone ESC is a key once the escape time has passed
      escapeTimer = setTimeout(() => { bridge.pause(bridge.escapeMs()); show(); }, bridge.escapeMs());
    show();
  }
  function typed(bytes) {
    if (!session.loaded()) { session.idle(); return; }
    if (!session.before(bytes)) feed(bytes);
  }
  // The input is a channel, not a text: what was typed is not kept there to be read back.
  term.onData((data) => { input.value = ''; typed(utf8.encode(data)); });
  term.onBinary((data) => typed(bytesOf(data)));
  document.querySelectorAll('[data-tecla]').forEach((b) => b.addEventListener('click', () => {
    typed(utf8.encode(b.dataset.tecla));
    if (b.dataset.tecla === '\x1b' && session.loaded()) { clearTimeout(escapeTimer); bridge.pause(bridge.escapeMs()); show(); }
  })); // the button keeps the focus: the next press is the same key

  return {
    show,
    feed,
    // Bytes as a script gives them, one char each; nothing else arrives, so a pending ESC
    // is a key at once.
    script(s) { lastKey = s.slice(-1); bridge.keys(bytesOf(s)); if (bridge.pending()) bridge.pause(bridge.escapeMs()); show(); },
    reset() { clearTimeout(escapeTimer); term.reset(); written = 0; },
    // The session written again: shown from its screen as it stands.
    redraw() { fromScreen(bridge.outputLength()); show(); },
    focus() { term.focus(); },
    name,
    lastKey: () => lastKey,
  };
}
