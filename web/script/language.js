// The page's language: its own texts and the simulator's follow the language the session
// was loaded in. t(...) given a literal is a text of the scripts in that language, each %s or %d
// replaced by the next argument; the HTML marks its texts with data-tr (the element's
// content) and data-tr-ATTRIBUTE (that attribute's value). The keys are the Portuguese texts.
// tn(n, singular, plural, ...) is a text that counts n: the catalogue's plural entry picks
// the singular for one and the plural otherwise, as the program does.
let pageTexts = {};
let pagePlurals = {};
function filled(text, args) {
  let next = 0;
  return text.replace(/%%|%-?[0-9]*[sd]/g, (c) => (c === '%%' ? '%' : String(args[next++])));
}
function t(text, ...args) {
  return filled(pageTexts[text] ?? text, args);
}
function tn(n, singular, plural, ...args) {
  const forms = pagePlurals[singular] ?? [singular, plural];
  return filled(n === 1 ? forms[0] : forms[1], args);
}

function makeLanguage(bridge, $) {
  const words = bridge.language().idiomas;
  const keys = new WeakMap(); // element -> { content, attribute name -> key }, read once
  let shown = 'pt';
  // The first of the browser's languages the page has: English, Spanish, else Portuguese.
  function browser() {
    for (const tag of navigator.languages || [navigator.language || '']) {
      const word = String(tag).toLowerCase().split('-')[0];
      if (words.includes(word)) return word;
    }
    return 'pt';
  }
  function keysOf(element) {
    if (!keys.has(element)) {
      const found = { attributes: {} };
      if (element.hasAttribute('data-tr')) found.content = element.innerHTML;
      for (const a of element.getAttributeNames()) {
        if (a.startsWith('data-tr-')) found.attributes[a.slice(8)] = element.getAttribute(a.slice(8)) ?? '';
      }
      keys.set(element, found);
    }
    return keys.get(element);
  }
  // Draws the page's own texts in the simulator's language, when it changed.
  function follow() {
    const language = bridge.language();
    if (language.idioma === shown) return false;
    shown = language.idioma;
    pageTexts = language.textos;
    pagePlurals = language.plurais;
    document.documentElement.lang = shown === 'pt' ? 'pt-BR' : shown;
    document.title = `mlfq: ${t('Múltiplas filas com realimentação')}`;
    for (const element of document.querySelectorAll('*')) {
      if (!element.getAttributeNames().some((a) => a === 'data-tr' || a.startsWith('data-tr-'))) continue;
      const found = keysOf(element);
      if (found.content !== undefined && element.innerHTML !== t(found.content)) element.innerHTML = t(found.content);
      for (const [name, key] of Object.entries(found.attributes)) element.setAttribute(name, t(key));
    }
    $('idioma').value = shown;
    return true;
  }
  return { browser, follow, shown: () => shown };
}
