// The workload editor: the bundled examples, a file opened or dropped, and the bytes to
// load. A file's bytes are shown as the simulator decodes them and loaded as they are
// while the text is not edited, so that the page loads what the program loads.
function makeWorkload(bridge, $, examples, onChosen) {
  const utf8 = new TextEncoder();
  const editor = $('texto');
  let original = null; // { bytes, shown }: the file's bytes and the editor's text for them

  function setText(text) { editor.value = text; original = null; }
  function setBytes(bytes) {
    editor.value = bridge.decode(bytes);
    original = { bytes, shown: editor.value };
  }
  // The file's own bytes while the editor shows them unchanged, else the text as UTF-8.
  const bytes = () => (original && editor.value === original.shown ? original.bytes : utf8.encode(editor.value));
  const exampleBytes = (example) => Uint8Array.from(example.texto, (c) => c.charCodeAt(0) & 255);

  for (const example of examples) {
    const option = document.createElement('option');
    option.textContent = example.nome; option.value = example.nome;
    $('exemplos').append(option);
  }
  $('exemplos').addEventListener('change', () => {
    setBytes(exampleBytes(examples.find((e) => e.nome === $('exemplos').value)));
    onChosen();
  });
  $('arquivo').addEventListener('change', async () => {
    const file = $('arquivo').files[0];
    if (!file) return;
    setBytes(new Uint8Array(await file.arrayBuffer()));
    onChosen();
  });

  // Selects the line of an error in the editor.
  function markLine(line) {
    if (line <= 0) return;
    const lines = editor.value.split('\n');
    const from = lines.slice(0, line - 1).reduce((n, l) => n + l.length + 1, 0);
    editor.focus();
    editor.setSelectionRange(from, from + (lines[line - 1] || '').length);
  }
  function showFirstExample() {
    const first = examples.find((e) => e.nome === 'sala-de-aula') || examples[0];
    $('exemplos').value = first.nome;
    setBytes(exampleBytes(first));
  }

  return { setText, setBytes, bytes, markLine, showFirstExample };
}
