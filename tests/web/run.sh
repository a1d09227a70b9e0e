#!/usr/bin/env bash
# Runs the web page's tests in Debian's headless Chromium:
#   run.sh SITE_FOLDER POSE_NATIVE
# The test page sits beside the site, in test-site/. ./check installs the
# test's node modules (npm ci in tests/web) first.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
[ -d "$here/node_modules/puppeteer-core" ] || { echo "FAIL: run 'npm ci' in $here first (./check does)" >&2; exit 1; }
export BENZENE_WEB_SITE=$(realpath "$1")
export BENZENE_POSE_NATIVE=$(realpath "$2")
exec node --test "$here/page.test.mjs"
