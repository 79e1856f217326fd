// The terminal emulator: shows the session's output as it grows, and sends it the bytes
// typed there and on the key buttons. `session` says whether a run is loaded (else why
// nothing happens) and may take a 'c' first (the exercise's question).
function makeTerminal(bridge, $, session) {
  const utf8 = new TextEncoder();
  const bytesOf = (s) => Uint8Array.from(s, (c) => c.charCodeAt(0) & 255); // a char per byte
  const term = new Terminal({ cols: 80, rows: 25, convertEol: true, fontFamily: '"DejaVu Sans Mono", monospace', fontSize: 15, scrollback: 2000 });
  term.open($('terminal'));
  let written = 0; // bytes of the session's output already on the terminal
  let escapeTimer = null;

  function show() {
    const all = bridge.output();
    if (all.length < written) { term.reset(); written = 0; } // a replay starts afresh
    if (all.length > written) term.write(all.subarray(written));
    written = all.length;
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
