// The terminal emulator: shows the session's output as it grows, and sends it the bytes
// typed there and on the key buttons. `session` says whether a run is loaded (else why
// nothing happens) and may take a 'c' first (the exercise's question).
function makeTerminal(bridge, $, session) {
  const utf8 = new TextEncoder();
  const bytesOf = (s) => Uint8Array.from(s, (c) => c.charCodeAt(0) & 255); // a char per byte
  const still = window.matchMedia('(prefers-reduced-motion: reduce)').matches;
  const term = new Terminal({ cols: 80, rows: 25, convertEol: true, fontFamily: '"DejaVu Sans Mono", monospace', fontSize: 14,
                              scrollback: 2000, screenReaderMode: true, cursorBlink: !still });
  term.open($('terminal'));
  // Tab is the program's key; Shift+Tab always leaves, to the control before the terminal.
  const input = term.textarea;
  input.setAttribute('aria-label', t('Terminal do simulador'));
  input.setAttribute('aria-describedby', 'terminal-dica');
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
  const clearScreen = [0x1b, 0x5b, 0x48, 0x1b, 0x5b, 0x32, 0x4a]; // ESC [ H ESC [ 2 J
  function lastScreen(length) {
    const tail = bridge.output(length - largest);
    for (let at = tail.length - clearScreen.length; at >= 0; at--)
      if (clearScreen.every((b, i) => tail[at + i] === b)) return length - largest + at;
    return length - largest;
  }

  function show() {
    const length = bridge.outputLength();
    if (length < written) { term.reset(); written = 0; } // a replay starts afresh
    if (length - written > largest) { term.reset(); written = lastScreen(length); }
    if (length > written) term.write(bridge.output(written));
    written = length;
    session.shown();
  }
  function feed(bytes) {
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
  term.onData((data) => typed(utf8.encode(data)));
  term.onBinary((data) => typed(bytesOf(data)));
  document.querySelectorAll('[data-tecla]').forEach((b) => b.addEventListener('click', () => {
    typed(utf8.encode(b.dataset.tecla));
    if (b.dataset.tecla === '\x1b' && session.loaded()) { clearTimeout(escapeTimer); bridge.pause(bridge.escapeMs()); show(); }
    term.focus();
  }));

  return {
    show,
    feed,
    // Bytes as a script gives them, one char each; nothing else arrives, so a pending ESC
    // is a key at once.
    script(s) { bridge.keys(bytesOf(s)); if (bridge.pending()) bridge.pause(bridge.escapeMs()); show(); },
    reset() { clearTimeout(escapeTimer); term.reset(); written = 0; },
    focus() { term.focus(); },
  };
}
