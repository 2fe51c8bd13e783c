// window.dairyValley.console, the page's side of app/page_console.cpp (page.js makes
// window.dairyValley and its `ready`, which the game's first frame resolves):
//   console(text)   runs console lines as a script does and resolves with what they printed,
//                   `error:` and `fail:` lines included, once the last line is done.
(() => {
  const maxText = 64 * 1024; // as ConsoleQueue::kMaxText
  const waiting = new Map();
  let nextId = 1;
  Module.dairyValleyAnswer = (id, text) => {
    const resolve = waiting.get(id);
    waiting.delete(id);
    if (resolve) resolve(text);
  };
  const runLines = (text) => new Promise((resolve) => {
    const bytes = lengthBytesUTF8(text);
    if (bytes > maxText) {
      resolve(`error: console text of ${bytes} bytes, over the limit of ${maxText}\n`);
      return;
    }
    const id = nextId++;
    waiting.set(id, resolve);
    ccall('dvPageConsole', null, ['number', 'string'], [id, text]);
  });
  const page = window.dairyValley;
  page.console = (text) => page.ready.then(() => runLines(String(text)));
})();
