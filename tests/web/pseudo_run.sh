#!/bin/sh
# Runs the sweep of the page in the pseudo-language (pseudo_page_test.mjs) in headless
# Chromium, on the page built with it (cmake --workflow --preset web-pseudo); exits 77
# (skipped) when that page, node, Chromium or the npm packages are not there, unless
# MLFQ_PSEUDO_PAGE=required (.ci/run builds that page). Usage: pseudo_run.sh SOURCE_DIR
source_dir="$1"
page="$source_dir/build/web-pseudo/mlfq.html"
puppeteer="$source_dir/web/node_modules/puppeteer-core"
if [ ! -f "$page" ] || [ ! -d "$puppeteer" ] || ! command -v node >/dev/null ||
   [ ! -x "${CHROMIUM:-/usr/bin/chromium}" ]; then
    echo "the page's pseudo-language sweep needs build/web-pseudo/mlfq.html" \
         "(cmake --workflow --preset web-pseudo), node, Chromium and 'npm ci' in web/: skipped"
    [ "${MLFQ_PSEUDO_PAGE:-}" = required ] && exit 1
    exit 77
fi
MLFQ_PAGE="$page" MLFQ_EXAMPLES="$source_dir/examples" MLFQ_PUPPETEER="$puppeteer" \
exec node --test "$source_dir/tests/web/pseudo_page_test.mjs"
