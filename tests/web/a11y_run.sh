#!/bin/sh
# Runs axe-core on report mode's HTML documents in headless Chromium; exits 77 (skipped)
# when node, Chromium or the npm packages are not there.
# Usage: a11y_run.sh SOURCE_DIR NATIVE_BINARY
source_dir="$1"
modules="$source_dir/web/node_modules"
if [ ! -d "$modules/puppeteer-core" ] || [ ! -f "$modules/axe-core/axe.min.js" ] ||
   ! command -v node >/dev/null || [ ! -x "${CHROMIUM:-/usr/bin/chromium}" ]; then
    echo "the accessibility tests need node, Chromium and 'npm ci' in web/: skipped"
    exit 77
fi
MLFQ_BINARY="$2" MLFQ_EXAMPLES="$source_dir/examples" MLFQ_PUPPETEER="$modules/puppeteer-core" \
exec node --test "$source_dir/tests/web/a11y_reports_test.mjs"
