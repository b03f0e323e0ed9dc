// Debian's Firefox ESR for the page tests, driven by puppeteer-core over
// WebDriver BiDi (there is no geckodriver in Debian). testkit/browser.py
// starts this with the browser's options as its argument and sends one
// request a line on stdin, {op, ...}; each gets one line back, {value} or
// {error}. It stays here, where node finds the npm packages it imports.
import { createInterface } from 'node:readline';
import puppeteer from 'puppeteer-core';

const options = JSON.parse(process.argv[2]);
const browser = await puppeteer.launch({
  browser: 'firefox',
  executablePath: options.executable,
  headless: true,
  userDataDir: options.profile,
  defaultViewport: null,
  // Clicks as the window's own events, as a mouse's: by default they are
  // made inside the page, and one there never took the focus back from
  // the browser's toolbar. The window then has to hold every viewport the
  // tests ask for (a click outside it is lost), in a screen that holds it.
  extraPrefsFirefox: {
    'intl.accept_languages': 'ru',
    'intl.locale.requested': 'ru',
    'remote.events.async.mouse.enabled': true,
  },
  env: {
    ...process.env, MOZ_CRASHREPORTER_DISABLE: '1', MOZ_HEADLESS_WIDTH: '3900', MOZ_HEADLESS_HEIGHT: '2400',
  },
});
// The window Firefox starts with never has the focus in headless mode, and
// there Enter and Space on a button do not press it: a tab of our own has it.
const [first] = await browser.pages();
const page = await browser.newPage();
await first.close();
await browser.setWindowBounds(await page.windowId(),
  { left: 0, top: 0, width: 3900, height: 2400, windowState: 'normal' });
const errors = [];
const requests = [];
page.on('console', (message) => {
  if (message.type() === 'error') errors.push(message.text());
});
page.on('pageerror', (error) => errors.push(String(error)));
page.on('request', (request) => requests.push(request.url()));

// A script as selenium runs it: a function body with arguments[...], whose
// return value comes back; an asynchronous one calls its last argument.
function expression(script, args, asynchronous) {
  const body = `function () {\n${script}\n}`;
  const values = JSON.stringify(args);
  return asynchronous
    ? `new Promise((done) => (${body}).apply(window, ${values}.concat([done])))`
    : `(${body}).apply(window, ${values})`;
}

const operations = {
  async viewport({ width, height, scale }) {
    await page.setViewport({ width, height, deviceScaleFactor: scale });
  },
  async goto({ url }) {
    await page.goto(url, { waitUntil: 'load' });
  },
  async preload({ source }) {
    await page.evaluateOnNewDocument(source);
  },
  eval: ({ script, args, asynchronous }) => page.evaluate(expression(script, args, asynchronous)),
  // Steps of [kind, key]: down, up, press (a named key), text (typed
  // characters), insert (text inserted at once without keys, as an IME or an
  // on-screen keyboard does, and as Chromium's Input.insertText does: one
  // character a call, as puppeteer's sendCharacter takes them, made 40,000
  // of them one call each).
  //
  // Keys go to the page even while the browser's toolbar has the focus
  // (after a Tab past the last control), where Firefox's own Tab would walk
  // the toolbar and come back into the page: a Tab then first gives the page
  // the focus back, by a click on the viewport's corner (the page's margin,
  // or the dialog's backdrop), which moves no focus inside the page.
  async keys({ steps }) {
    for (const [kind, key] of steps) {
      if (kind === 'press' && key === 'Tab' && !await page.evaluate('document.hasFocus()')) {
        await page.mouse.click(0, 0);
      }
      if (kind === 'text') await page.keyboard.type(key);
      else if (kind === 'insert') {
        await page.evaluate((text) => globalThis.document.execCommand('insertText', false, text), key);
      }
      else await page.keyboard[kind](key);
    }
  },
  async click({ x, y, count = 1 }) {
    await page.mouse.click(x, y, { count });
  },
  async screenshot({ path }) {
    await page.screenshot({ path });
  },
  title: () => page.title(),
  log: () => ({ errors: errors.splice(0), requests: requests.splice(0) }),
  version: () => browser.version(),
};

const lines = createInterface({ input: process.stdin });
for await (const line of lines) {
  const request = JSON.parse(line);
  if (request.op === 'quit') break;
  let answer;
  try {
    const value = await operations[request.op](request);
    answer = { value: value === undefined ? null : value };
  } catch (error) {
    answer = { error: String(error && error.stack || error) };
  }
  process.stdout.write(JSON.stringify(answer) + '\n');
}
await browser.close();
