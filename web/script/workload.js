// The workload editor: the bundled examples, a file opened or dropped, and the bytes to
// load. A file's bytes are shown as the simulator decodes them and loaded as they are
// while the text is not edited, so that the page loads what the program loads.
function makeWorkload(bridge, $, examples, onChosen) {
  const utf8 = new TextEncoder();
  const editor = $('texto');
  let original = null; // { bytes, shown, name }: the file's bytes, the editor's text for them, its name

  // The names the page gives a workload: said in the page's language whenever shown, so
  // that they follow a change of language made after the load.
  const fromLink = () => t('carga do link');
  const edited = () => t('carga editada');
  function setText(text) { editor.value = text; original = null; }
  function setBytes(bytes, name = fromLink) {
    editor.value = bridge.decode(bytes);
    original = { bytes, shown: editor.value, name };
  }
  const unchanged = () => original && editor.value === original.shown;
  // The workload's name: a file's or an example's as it is, or one of the page's own
  // (a function giving it in the language of the moment).
  const name = () => (unchanged() ? original.name : edited);
  // The file's own bytes while the editor shows them unchanged, else the text as UTF-8.
  const bytes = () => (unchanged() ? original.bytes : utf8.encode(editor.value));
  const exampleBytes = (example) => Uint8Array.from(example.texto, (c) => c.charCodeAt(0) & 255);

  // The list is filled at once, the first example already chosen: no late change of
  // selection for a screen reader to take as a move of focus.
  const first = examples.find((e) => e.nome === 'sala-de-aula') || examples[0];
  $('exemplos').append(...examples.map((example) => {
    const option = new Option(example.nome, example.nome, example === first, example === first);
    return option;
  }));
  // An example comes with the rules it is meant for and its guide's notes. Picked on
  // purpose it starts at once; browsed to with the arrow keys it is only put in the editor
  // (Enter, or "Carregar e começar", starts it).
  const chosenExample = () => examples.find((e) => e.nome === $('exemplos').value);
  function show(begin) {
    const example = chosenExample();
    if (!example) return;
    setBytes(exampleBytes(example), example.nome);
    onChosen(example, begin);
  }
  onPurpose($('exemplos'), () => show(true), () => show(false));
  $('arquivo').addEventListener('change', async () => {
    const file = $('arquivo').files[0];
    if (!file) return;
    setBytes(new Uint8Array(await file.arrayBuffer()), file.name);
    noExample();
    onChosen(null);
  });
  // The list names no example while the editor holds another workload (a file, a link's).
  function noExample() { $('exemplos').selectedIndex = -1; }

  // Selects the line of an error in the editor.
  function markLine(line) {
    if (line <= 0) return;
    const lines = editor.value.split('\n');
    const from = lines.slice(0, line - 1).reduce((n, l) => n + l.length + 1, 0);
    editor.focus();
    editor.setSelectionRange(from, from + (lines[line - 1] || '').length);
  }
  function showFirstExample() {
    if ($('exemplos').value !== first.nome) $('exemplos').value = first.nome;
    setBytes(exampleBytes(first), first.nome);
    return first;
  }

  return { setText, setBytes, bytes, name, markLine, showFirstExample, noExample };
}
