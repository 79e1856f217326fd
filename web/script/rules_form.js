// The rules form, one box per rule of the simulator's table, and the equivalent command
// line. Words in and out are the command line's; the simulator reads and checks them.
function makeRulesForm(bridge, $) {
  const form = $('regras');
  const boxes = new Map(); // option (without "--") -> its input
  const helps = new Map(); // option -> its help, the box's description
  // A box's help: its accessible description, a tooltip, and shown under the boxes while
  // the box has the focus.
  const shown = document.createElement('p');
  shown.className = 'dica regra-ajuda';
  shown.hidden = true;
  for (const rule of bridge.ruleTable()) {
    const label = document.createElement('label');
    // A rule that takes one word of a list (the policy, the queue's order) is a selector.
    const input = document.createElement(rule.escolhas ? 'select' : 'input');
    // Each word shown as the language says it; the value is the command line's word.
    if (rule.escolhas) input.append(new Option('', ''), ...rule.escolhas.map((w, i) => new Option(rule.nomes[i], w)));
    const help = document.createElement('span');
    help.id = `ajuda-${rule.opcao}`; help.hidden = true;
    input.setAttribute('aria-describedby', help.id);
    if (rule.valor === null) { input.type = 'checkbox'; label.append(input, ` --${rule.opcao}`, help); }
    else { if (!rule.escolhas) { input.type = 'text'; input.placeholder = rule.valor; } label.append(`--${rule.opcao} `, input, help); }
    input.addEventListener('focus', () => { shown.textContent = `--${rule.opcao}: ${help.textContent}`; shown.hidden = false; });
    input.addEventListener('blur', () => { shown.hidden = true; });
    form.append(label);
    boxes.set(rule.opcao, input);
    helps.set(rule.opcao, help);
  }
  form.after(shown);

  // The rules' help, in the language the simulator speaks now.
  function retitle() {
    for (const rule of bridge.ruleTable()) {
      if (!boxes.has(rule.opcao)) continue;
      boxes.get(rule.opcao).parentElement.title = rule.ajuda;
      helps.get(rule.opcao).textContent = rule.ajuda;
      if (rule.escolhas) rule.nomes.forEach((name, i) => { boxes.get(rule.opcao).options[i + 1].text = name; });
    }
  }
  retitle();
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
    for (const input of boxes.values()) { if (input.type === 'checkbox') input.checked = false; else input.value = ''; }
    for (let i = 0; i < list.length; i++) {
      const input = list[i].startsWith('--') ? boxes.get(list[i].slice(2)) : undefined;
      if (!input) continue;
      if (input.type === 'checkbox') input.checked = true; else input.value = list[++i] ?? '';
    }
  }
  function showCommand(list) { $('comando').textContent = bridge.commandLine(list); }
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
