// The one file that calls into the simulator (compiled to WebAssembly). Text crosses as
// bytes with their lengths; every call that answers with text leaves it in one buffer.
function makeBridge(M) {
  const utf8 = new TextEncoder();
  const text = new TextDecoder();
  function withBytes(bytes, use) {
    const at = M._malloc(bytes.length + 1);
    M.HEAPU8.set(bytes, at);
    try { return use(at, bytes.length); } finally { M._free(at); }
  }
  const heapBytes = (at, length) => M.HEAPU8.slice(at, at + length);
  const resultBytes = () => heapBytes(M._mlfq_result(), M._mlfq_result_length());
  const result = () => text.decode(resultBytes());
  const wordBytes = (words) => utf8.encode(words.join('\n'));
  const splitWords = (line) => line.split(' ').filter(Boolean);

  return {
    // Rule words as the command line takes them: { ok, palavras } with the same rules as a
    // student would type them again, or { ok: false, erro }.
    rules(words) {
      const ok = withBytes(wordBytes(words), (at, n) => M._mlfq_rules(at, n)) < 0;
      return ok ? { ok, palavras: splitWords(result()) } : { ok, erro: result() };
    },
    // The command line that runs rule words on the page's workload, in the page's language.
    commandLine(words) { withBytes(wordBytes(words), (at, n) => M._mlfq_command_line(at, n)); return result(); },
    // Loads a workload's bytes under rule words: null, or the error with its line (0: the rules).
    load(bytes, words) {
      const line = withBytes(bytes, (at, n) => withBytes(wordBytes(words), (wat, wn) => M._mlfq_load(at, n, wat, wn)));
      return line < 0 ? null : { linha: line, mensagem: result() };
    },
    // A file's bytes as the text the program shows.
    decode(bytes) { withBytes(bytes, (at, n) => M._mlfq_decode(at, n)); return result(); },
    link(bytes, words, exercise) {
      withBytes(bytes, (at, n) => withBytes(wordBytes(words), (wat, wn) => M._mlfq_link(at, n, wat, wn, exercise ? 1 : 0)));
      return result();
    },
    // What an address fragment holds ({ carga: bytes or null, regras, exercicio, idioma }),
    // or null when it names neither a workload nor a language.
    openLink(fragment) {
      if (!withBytes(utf8.encode(fragment), (at, n) => M._mlfq_open_link(at, n))) return null;
      const link = JSON.parse(result());
      const carga = link.carga === null ? null : Uint8Array.from(link.carga, (c) => c.charCodeAt(0));
      return { carga, regras: link.regras, exercicio: link.exercicio, idioma: link.idioma };
    },
    // The language of every text from here on, by its word ('pt', 'en', 'es'): { ok }, or
    // { ok: false, erro }.
    setLanguage(word) {
      const ok = withBytes(utf8.encode(word), (at, n) => M._mlfq_set_language(at, n)) < 0;
      return ok ? { ok } : { ok, erro: result() };
    },
    // The language of every text: { idioma, idiomas: [every language's word], textos: { Portuguese: its translation } }.
    language() { M._mlfq_language(); return JSON.parse(result()); },
    keys(bytes) { withBytes(bytes, (at, n) => M._mlfq_keys(at, n)); },
    pause(ms) { M._mlfq_pause(ms); },
    pending: () => M._mlfq_pending() !== 0,
    escapeMs: () => M._mlfq_escape_ms(),
    // Every byte the session wrote since load, or those from `from` on.
    output: (from = 0) => heapBytes(M._mlfq_output() + from, Math.max(0, M._mlfq_output_length() - from)),
    outputLength: () => M._mlfq_output_length(),
    // Where in the output the screen now shown begins.
    screenStart: () => M._mlfq_screen_start(),
    status() { const s = M._mlfq_status(); return s < 0 ? null : s; },
    back() { M._mlfq_back(); },
    // The session written again in the language set, standing where it stood.
    rewrite() { M._mlfq_rewrite(); },
    run(steps) { M._mlfq_run(steps); },
    // The live chart: a window of recent units from unit `from` (null: following the clock).
    chartWindow(from) { M._mlfq_chart_window(from === null ? -1 : from); return result(); },
    // The same window as what changed since the last call (`all`: since nothing was shown):
    // { svg: the whole chart } or { tirar_fim, tirar_inicio: the groups of units to take
    // away at the end and the start of each layer, grupos: the group to add to each ('': none),
    // atributos: [[selector, attribute, value]] to set, eixo: the axis's labels (its group's
    // content), subtitulo: the subtitle's text }.
    chartChanges(from, all) { M._mlfq_chart_changes(from === null ? -1 : from, all ? 1 : 0); return JSON.parse(result()); },
    // The state with its tables as the rows changed since the last call (all: every row).
    stateChanges(all) { M._mlfq_state_changes(all ? 1 : 0); return JSON.parse(result()); },
    state() { M._mlfq_state(); return JSON.parse(result()); },
    // The state without its tables: { tempo, passos, esperando, ..., eventos, cpu: { nome, fila } or null, prontos }.
    summary() { M._mlfq_summary(); return JSON.parse(result()); },
    // The whole run as report mode writes it in the output named by its option ('json', 'svg', 'html').
    wholeRun(option) { withBytes(utf8.encode(option), (at, n) => M._mlfq_whole_run(at, n)); return result(); },
    ruleTable() { M._mlfq_rule_table(); return JSON.parse(result()); },
    // The rule presets: [{ opcao, ajuda, palavras }].
    rulePresets() { M._mlfq_rule_presets(); return JSON.parse(result()); },
    // The exercise of the run loaded: what the grid needs ({ unidades, processos }), the
    // answer (a name or '' per unit), who holds the CPU in unit t and why.
    exerciseGrid() { M._mlfq_exercise_grid(); return JSON.parse(result()); },
    exerciseAnswer() { M._mlfq_exercise_answer(); return JSON.parse(result()); },
    exerciseUnit(t) { M._mlfq_exercise_unit(t); return JSON.parse(result()); },
    // A prediction, one entry per unit (a name, or '' for idle), checked as
    // `mlfq --corrigir --json` checks it, against the run stopped at `until` (or whole):
    // that JSON, or { erro }. Each entry is taken whole: one holding a blank names nobody.
    checkPrediction(entries, until = -1) {
      const ok = withBytes(utf8.encode(JSON.stringify(entries)), (at, n) => M._mlfq_check_prediction(at, n, until));
      return ok ? JSON.parse(result()) : { erro: result() };
    },
  };
}
