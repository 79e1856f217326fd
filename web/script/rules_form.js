// The rules form, one box per rule of the simulator's table, and the equivalent command
// line. Words in and out are the command line's; the simulator reads and checks them.
function makeRulesForm(bridge, $) {
  const form = $('regras');
  const boxes = new Map(); // option (without "--") -> its input
  for (const rule of bridge.ruleTable()) {
    const label = document.createElement('label');
    const input = document.createElement('input');
    if (rule.valor === null) { input.type = 'checkbox'; label.append(input, ` --${rule.opcao}`); }
    else { input.type = 'text'; input.placeholder = rule.valor; label.append(`--${rule.opcao} `, input); }
    label.title = rule.ajuda;
    form.append(label);
    boxes.set(rule.opcao, input);
  }

  // The rules' help again, in the language the simulator speaks now.
  function retitle() {
    for (const rule of bridge.ruleTable()) if (boxes.has(rule.opcao)) boxes.get(rule.opcao).parentElement.title = rule.ajuda;
  }
  // The words the form holds, box by box.
  function words() {
    const list = [];
    for (const [option, input] of boxes) {
      if (input.type === 'checkbox' ? input.checked : input.value.trim() !== '') {
        list.push(`--${option}`);
        if (input.type !== 'checkbox') list.push(input.value.trim());
      }
    }
    return list;
  }
  // Shows rules as the simulator writes them again: each option once, a value after it.
  function show(list) {
    for (const input of boxes.values()) { input.checked = false; input.value = ''; }
    for (let i = 0; i < list.length; i++) {
      const input = list[i].startsWith('--') ? boxes.get(list[i].slice(2)) : undefined;
      if (!input) continue;
      if (input.type === 'checkbox') input.checked = true; else input.value = list[++i] ?? '';
    }
  }
  function showCommand(list) { $('comando').textContent = ['mlfq', ...list, 'processo.txt'].join(' '); }
  // Words checked by the simulator and shown in their usual form; what is wrong, or null.
  function choose(list) {
    const rules = bridge.rules(list);
    if (rules.ok) show(rules.palavras);
    return rules.ok ? null : rules.erro;
  }
  // The textbook's preset as the simulator's rule table declares it: its words and help.
  const textbook = bridge.rulePresets().find((p) => p.opcao === 'livro');
  if (textbook) {
    $('livro').title = textbook.ajuda;
    $('livro').addEventListener('click', () => choose(textbook.palavras));
  }
  $('classicas').addEventListener('click', () => show([]));

  return { words, show, showCommand, retitle };
}
