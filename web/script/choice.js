// A list whose choice changes the context (an example starts, the page's language
// changes) acts only on purpose: a pick from the opened list or with the mouse, or Enter
// on the closed list. The arrow keys and letters on the closed list only move the choice
// (`browsed` is told, to show it); leaving the list unchosen, `left` is told.
function onPurpose(select, act, browsed = () => {}, left = () => {}) {
  const browsing = new Set(['ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', 'Home', 'End', 'PageUp', 'PageDown']);
  let byKey = false;  // the next change comes from a key on the closed list
  let pending = false; // a choice browsed to, not acted on
  select.addEventListener('keydown', (e) => {
    if (e.key === 'Enter' && pending) { e.preventDefault(); pending = false; act(); return; }
    byKey = !e.altKey && !e.ctrlKey && !e.metaKey && (browsing.has(e.key) || (e.key.length === 1 && e.key !== ' '));
  });
  select.addEventListener('change', () => {
    if (byKey) { pending = true; browsed(); return; }
    pending = false;
    act();
  });
  select.addEventListener('blur', () => { if (pending) { pending = false; left(); } });
}
