// window.mlfq: the page's calls for tests and for teachers' scripts.
function makeApi(bridge, terminal, sharing, exercise, loadText) {
  // carregar's options may name the language as the command line does (--idioma es,
  // --language=en): the page's language from then on; the other options are the rules.
  function carregar(texto, opcoes) {
    const rules = [];
    let chosen = null;
    for (let i = 0; i < opcoes.length; i++) {
      const [name, value] = String(opcoes[i]).split(/=(.*)/s);
      if (name === '--idioma' || name === '--language') chosen = value ?? opcoes[++i] ?? '';
      else rules.push(opcoes[i]);
    }
    if (chosen !== null) {
      const set = bridge.setLanguage(chosen);
      if (!set.ok) return { linha: 0, mensagem: set.erro };
    }
    return loadText(texto, rules);
  }
  const latin1 = (bytes) => { let s = ''; for (let i = 0; i < bytes.length; i += 8192) s += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192)); return s; };
  const shown = (act) => () => { act(); terminal.show(); };
  return {
    // Loads a text under rule words: null, or the error with its line (0: the rules).
    carregar: (texto, opcoes = []) => carregar(texto, opcoes),
    teclas: (s) => terminal.script(s),
    saida: () => latin1(bridge.output()),
    fim: () => bridge.status(),
    relatorio: () => sharing.wholeRun('json'),
    voltar: shown(() => bridge.back()),
    avancar: (n) => shown(() => bridge.run(n === undefined ? -1 : n))(),
    estado: () => bridge.state(),
    svg: () => sharing.wholeRun('svg'),
    html: () => sharing.wholeRun('html'),
    png: async () => new Uint8Array(await (await sharing.pngOfChart()).arrayBuffer()),
    link: () => sharing.link(),
    verificar: (previsao) => exercise.verificar(previsao),
    pronto: true,
  };
}
