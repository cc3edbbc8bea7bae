// The key script of truv-headless, typed into the browser.

const kNamedKeys = {
  Enter: "Enter", Esc: "Escape", Space: "Space", Bksp: "Backspace", Tab: "Tab",
  Up: "ArrowUp", Down: "ArrowDown", Left: "ArrowLeft", Right: "ArrowRight",
  Home: "Home", End: "End", PgUp: "PageUp", PgDn: "PageDown", Ins: "Insert", Del: "Delete",
  F1: "F1", F2: "F2", F3: "F3", F4: "F4", F5: "F5", F6: "F6", F7: "F7", F8: "F8", F9: "F9",
  F10: "F10",
};

// The keys one token types: a quoted text types each of its characters.
export function typedKeys(token) {
  if (token.length > 1 && token.startsWith('"') && token.endsWith('"'))
    return Array.from(token.slice(1, -1), (c) => (c === " " ? "Space" : c));
  return [token];
}

// Puppeteer's name of a key of the script.
export function browserKey(key) {
  if (key in kNamedKeys)
    return kNamedKeys[key];
  if (key.length === 1)
    return key;
  throw new Error(`not a key of the script: ${key}`);
}
