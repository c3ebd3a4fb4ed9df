'use strict';
// The game's text as the page shows it, from the parts the game writes
// (session.js). The page's script starts with this file; the build runs it
// too (assemble_site.js), to write the game's first screen into the page, so
// that it shows with the page itself while the game loads.
const nubo = (() => {
  // The game's text goes into the page as markup made here, each character
  // that markup gives a meaning to written as an entity: the browser then
  // keeps the thousands of lines of a long game as its own nodes, with no
  // script object behind each. The page's policy runs no inline script in
  // any case.
  const entities = {'&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;'};
  const escape = (text) => text.replace(/[&<>"]/g, (c) => entities[c]);

  // The Spanish text addresses the player, and a few others, with "@" for a
  // word's ending, a or o ("sentad@"). The page shows each such word as the
  // player asks (the page's body says which: `data-forms`): as written, or
  // feminine, masculine or neutral. As written, a screen reader is given
  // both forms to say, never the sign's name.
  const gendered = /([\p{L}]+)@/gu;
  const formsOf = (stem) => ({a: `${stem}a`, o: stem.toLowerCase() === 'un' ? stem : `${stem}o`, e: `${stem}e`});
  // A text with every such word in the form `forms` names ('@' as written).
  const inForms = (text, forms) => text.replace(gendered, (word, stem) =>
    (forms === '@' ? `${formsOf(stem).a} o ${formsOf(stem).o}` : formsOf(stem)[forms] || word));
  function escapeForms(text) {
    return escape(text).replace(gendered, (word, stem) => {
      const {a, o, e} = formsOf(stem);
      return `<span class="forms"><span class="as-written" aria-hidden="true">${word}</span>` +
             `<span class="as-read">${a} o ${o}</span><span class="as-a">${a}</span>` +
             `<span class="as-o">${o}</span><span class="as-e">${e}</span></span>`;
    });
  }

  // An option's name for a screen reader, its key and its label, or null
  // where its text is the better name: where an "@" word is shown as
  // written, which its text reads in both forms, and a name would not hold
  // the words a person sees (and may say, to press it).
  const optionName = (name, forms) => (forms === '@' && /\p{L}@/u.test(name) ? null : inForms(name, forms));

  // A line as a block of its own, or, inside a choice, which may hold only
  // phrasing content, as a span shown as one. An empty line is marked, so
  // that a narrow screen can join a page's other lines into paragraphs.
  const line = (text, tag = 'div') =>
    `<${tag} class="line${text === '' ? ' blank' : ''}">${escapeForms(text)}\n</${tag}>`;
  // The player's answer, after the prompt it answers.
  const echo = (text) => `<span class="echo">${escape(text)}\n</span>`;

  // The forms that wait for the player: their text ends in the prompt.
  const waits = new Set(['pause', 'menu', 'ending', 'redo']);

  // A menu's text: its lines as the game describes them (web/parts.cpp),
  // found among the lines it wrote, between the form's own. Its options are
  // a group of buttons, each built from its own lines alone, named by its
  // key and its label and sending its key; but for the menu that waits
  // (`live`), they are inactive and out of the way of the keyboard: only
  // attributes change when a menu has been answered, so that a screen reader
  // reads nothing again.
  function menuMarkup(menu, lines, live, forms) {
    const described = menu.lines.map((each) => each.text);
    const at = lines.findIndex((_, start) => described.every((text, i) => lines[start + i] === text));
    if (at < 0) throw new Error(`the menu of scene "${menu.scene}" is not written as it is described`);
    const inactive = live ? '' : ' aria-disabled="true" tabindex="-1"';
    const plain = (some) => some.map((text) => line(text)).join('');
    let markup = plain(lines.slice(0, at));
    let option = null;
    const close = () => {
      if (option !== null) markup += '</button></div>';
      option = null;
    };
    for (const {tag, key, label, text} of menu.lines) {
      if (tag === 'header') {
        markup += `${line(text)}<div class="choices" role="group" aria-label="${escape(inForms(text.trim(), forms))}">`;
      } else if (tag === 'option') {
        close();
        option = key;
        const name = `${key}: ${label.map((part) => part.trim()).join(' ')}`;
        const named = optionName(name, forms);
        markup += `<div class="option"><button type="button" data-answer="${escape(key)}" data-name="${escape(name)}"` +
                  `${named === null ? '' : ` aria-label="${escape(named)}"`}${inactive}>${line(text, 'span')}`;
      } else if (tag === 'label' && option !== null) {
        markup += line(text, 'span');
      } else {
        close();
        markup += line(text);
      }
    }
    close();
    return `${markup}</div>${plain(lines.slice(at + described.length))}`;
  }

  // Markup for one part: its text, told by its description (null for what
  // the game writes outside any part: its banner, the line after its last
  // answer), and the answer that followed it, if one did. What follows the
  // last line end is a form's prompt, the one line the game leaves open.
  function partMarkup({description, text, answer}, live, forms) {
    const lines = text.split('\n');
    const open = lines.pop();
    const kind = description ? description.part : 'text';
    const body = kind === 'menu' ? menuMarkup(description, lines, live, forms)
                                 : lines.map((text) => line(text)).join('');
    const answered = answer === undefined ? '' : echo(answer);
    const prompt = waits.has(kind) || open !== '' ? `<div class="prompt">${escape(open)}${answered}</div>` : '';
    return `<div class="part ${kind}">${body}${prompt}</div>`;
  }

  // Markup for parts in a row; the one at `live`, a menu, waits. `forms`:
  // the gender forms that options are named in.
  const markup = (parts, live = parts.length - 1, forms = '@') =>
    parts.map((part, at) => partMarkup(part, at === live, forms)).join('');

  return {escape, escapeForms, echo, markup, inForms, optionName};
})();

if (typeof module === 'object') module.exports = nubo;
