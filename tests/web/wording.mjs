// Checks of the page's own words: one language to a text, and Japanese lines that break only
// between phrases.

// The text with the names it quotes (「…」, a file's name) left out, for a check of its language.
export function withoutQuotedNames(text) {
  return text.replace(/「[^」]*」/g, '「」');
}

// Where the lines of each element the selector finds end, as laid out on the page: for each
// line break, the character before it and the one after it.
export async function lineBreaks(page, selector) {
  return page.evaluate((wanted) => {
    const breaks = [];
    for (const element of document.querySelectorAll(wanted)) {
      const walker = document.createTreeWalker(element, NodeFilter.SHOW_TEXT);
      const characters = [];
      for (let node = walker.nextNode(); node; node = walker.nextNode()) {
        for (let at = 0; at < node.length; ++at) {
          const range = document.createRange();
          range.setStart(node, at);
          range.setEnd(node, at + 1);
          const box = range.getClientRects()[0];
          if (box) characters.push({ text: node.data[at], top: box.top, height: box.height });
        }
      }
      for (let i = 1; i < characters.length; ++i) {
        if (characters[i].top > characters[i - 1].top + characters[i - 1].height / 2) {
          breaks.push({ before: characters[i - 1].text, after: characters[i].text });
        }
      }
    }
    return breaks;
  }, selector);
}

// A break between two phrases: after a space or a punctuation mark, or before an opening quote.
export function betweenPhrases({ before, after }) {
  return /[\s、。？！」]/.test(before) || after === '「' || /\s/.test(after);
}
