#!/usr/bin/env bash
# The npm packages the page's tests use (tests/web/package.json, pinned by
# its package-lock.json), into tests/web/node_modules. Quick when they are
# already there.
set -euo pipefail
cd "$(dirname "$0")/../tests/web"
# The lock file as last installed is kept beside the packages.
if ! cmp -s package-lock.json node_modules/.installed-lock.json 2>/dev/null; then
  # puppeteer-core drives the Firefox that Debian installs: no browser download.
  PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
  cp package-lock.json node_modules/.installed-lock.json
fi
