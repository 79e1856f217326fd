// window.mlfq: the page's calls for tests and for teachers' scripts.
function makeApi(bridge, terminal, sharing, exercise, loadText) {
  const latin1 = (bytes) => { let s = ''; for (let i = 0; i < bytes.length; i += 8192) s += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192)); return s; };
  const shown = (act) => () => { act(); terminal.show(); };
  return {
    // Loads a text under rule words: null, or the error with its line (0: the rules).
    carregar: (texto, opcoes = []) => loadText(texto, opcoes),
    teclas: (s) => terminal.script(s),
    saida: () => latin1(bridge.output()),
    fim: () => bridge.status(),
    relatorio: () => sharing.wholeRun(0),
    voltar: shown(() => bridge.back()),
    avancar: (n) => shown(() => bridge.run(n === undefined ? -1 : n))(),
    estado: () => bridge.state(),
    svg: () => sharing.wholeRun(1),
    html: () => sharing.wholeRun(2),
    png: async () => new Uint8Array(await (await sharing.pngOfChart()).arrayBuffer()),
    link: () => sharing.link(),
    verificar: (previsao) => exercise.verificar(previsao),
    pronto: true,
  };
}
