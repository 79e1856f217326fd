// Sharing and exports: the address fragment of the workload and rules the session runs
// (the same as `mlfq --link` writes), and the whole run as the native program writes it.
function makeSharing(bridge, $, terminal, session) {
  const exerciseAlone = () => document.body.classList.contains('so-exercicio');
  function link() {
    const { bytes, words } = session.current();
    return bridge.link(bytes, words, exerciseAlone());
  }
  // What the address names: { carga, regras, idioma } with the page's mode set when it
  // names a workload (carga null: only a language), or null.
  function fromAddress() {
    const opened = bridge.openLink(location.hash);
    if (opened && opened.carga !== null) document.body.classList.toggle('so-exercicio', opened.exercicio);
    return opened;
  }
  $('copiar').addEventListener('click', async () => {
    location.hash = link();
    try { await navigator.clipboard.writeText(location.href); $('aviso').textContent = t('Link copiado.'); }
    catch (e) { $('aviso').textContent = t('Copie o endereço: %s', location.href); }
  });

  function download(name, blob) {
    const a = document.createElement('a');
    a.href = URL.createObjectURL(blob); a.download = name; a.click();
    setTimeout(() => URL.revokeObjectURL(a.href), 1000);
  }
  // The whole run replays the session's keys afterwards: the terminal shows it again.
  const wholeRun = (option) => { const text = bridge.wholeRun(option); terminal.show(); return text; };
  // For a slide: the chart at `scale` times its size, whatever the screen's pixel ratio.
  const scale = 3;
  function pngOfChart() {
    return new Promise((resolve, reject) => {
      const svg = wholeRun('svg');
      const image = new Image();
      image.onload = () => {
        const canvas = document.createElement('canvas');
        canvas.width = image.width * scale; canvas.height = image.height * scale;
        canvas.getContext('2d').drawImage(image, 0, 0, canvas.width, canvas.height);
        canvas.toBlob((blob) => (blob ? resolve(blob) : reject(new Error('PNG'))), 'image/png');
      };
      image.onerror = reject;
      image.src = 'data:image/svg+xml;charset=utf-8,' + encodeURIComponent(svg);
    });
  }
  // Each export by the option of the output it is, with its file's name and type.
  const types = { json: ['relatorio.json', 'application/json'], svg: ['gantt.svg', 'image/svg+xml'], html: ['relatorio.html', 'text/html'] };
  document.querySelectorAll('[data-exportar]').forEach((b) => b.addEventListener('click', async () => {
    if (!session.loaded()) { $('aviso').textContent = session.why(); return; }
    const kind = b.dataset.exportar;
    if (kind === 'png') return download('gantt.png', await pngOfChart());
    const [name, type] = types[kind];
    download(name, new Blob([wholeRun(kind)], { type }));
  }));

  return { link, fromAddress, wholeRun, pngOfChart };
}
