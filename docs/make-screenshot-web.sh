#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tarvello developers
# SPDX-License-Identifier: MIT
# Retakes docs/screenshot-web.png: the page on 2024-06-21 in French (or in
# LOCALE's language), in Debian's Chromium at 400 pixels wide, light and dark
# side by side.
#   docs/make-screenshot-web.sh [LOCALE [OUTPUT]]    LOCALE: fr-FR, en-US
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/setup.sh"
install_missing imagemagick "${web_test_packages[@]}"
"$root/scripts/web.sh" build >/dev/null
(cd "$root/web/tests" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --ignore-scripts >/dev/null)
locale=${1:-fr-FR}
output=${2:-$root/docs/screenshot-web.png}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
node - "$root" "$work" "$locale" <<'NODE'
const path = require("path");
const [root, work, locale] = process.argv.slice(2);
// 21 June 2024 as the locale's field takes its parts.
const typed = locale === "en-US" ? "06212024" : "21062024";
const { launch, newPage } = require(path.join(root, "web/tests/browser.cjs"));
const { serve } = require(path.join(root, "web/serve.cjs"));
(async () => {
  const server = await serve(path.join(root, "build/web/site"));
  for (const scheme of ["light", "dark"]) {
    const browser = await launch("chromium", locale, scheme);
    const page = await newPage(browser, { width: 400, height: 420 });
    await page.goto(`http://127.0.0.1:${server.address().port}/`);
    await page.waitForSelector("html[data-ready=true]");
    // The date typed and sent as a visitor would, the focus then taken away.
    await page.focus("#datepick");
    await page.keyboard.type(typed);
    await page.keyboard.press("Enter");
    await page.evaluate(() => document.activeElement.blur());
    await page.screenshot({ path: path.join(work, `${scheme}.png`) });
    await browser.close();
  }
  server.close();
})().catch((error) => { console.error(error); process.exit(1); });
NODE
convert "$work/light.png" "$work/dark.png" +append -strip "$output"
echo "wrote $output"
