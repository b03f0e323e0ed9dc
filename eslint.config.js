// The JavaScript lint (tests/lint: lint_js): ESLint's recommended rules,
// which find faults (unused or undefined names, unreachable code), and no
// rule of layout. ESLint and its parts are the page tests' npm packages.
import { createRequire } from 'node:module';

const require = createRequire(new URL('./tests/web/package.json', import.meta.url));
const js = require('@eslint/js');
const globals = require('globals');

export default [
  { ignores: ['build/', '**/node_modules/'] },
  js.configs.recommended,
  // A catch that only says what an error means need not name it.
  { rules: { 'no-unused-vars': ['error', { caughtErrors: 'none' }] } },
  // The page's modules run in the browser, and so does what a page test
  // runs before them.
  {
    files: ['web/**/*.js', 'tests/web/without_dialog.js', 'tests/web/c_locale.js'],
    languageOptions: { globals: globals.browser },
  },
  // The page's service worker; web/release.py writes its list of files in.
  {
    files: ['web/page/sw.js'],
    languageOptions: { globals: { ...globals.serviceworker, __FILES__: 'readonly' } },
  },
  // What runs under node: this file, the page tests' helpers.
  {
    files: ['eslint.config.js', 'tests/web/**/*.mjs'],
    languageOptions: { globals: globals.node },
  },
];
