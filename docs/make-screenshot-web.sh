#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tarvello developers
# SPDX-License-Identifier: MIT
# Retakes docs/screenshot-web.png: the page on 2024-06-21 in French, in
# Debian's Chromium at 400 pixels wide, light and dark side by side.
#   docs/make-screenshot-web.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/setup.sh"
install_missing imagemagick
"$root/scripts/web.sh" build >/dev/null
(cd "$root/web/tests" && npm ci --no-audit --no-fund --ignore-scripts >/dev/null)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
NODE_PATH="$root/web/tests/node_modules" node - "$root" "$work" <<'NODE'
const path = require("path");
const { chromium } = require("playwright-core");
const [root, work] = process.argv.slice(2);
const { serve } = require(path.join(root, "web/serve.cjs"));
(async () => {
  const server = await serve(path.join(root, "build/web/site"));
  const browser = await chromium.launch({
    executablePath: "/usr/bin/chromium", args: ["--no-sandbox", "--lang=fr-FR"],
    env: { ...process.env, LANG: "fr_FR.UTF-8", LANGUAGE: "fr_FR" },
  });
  for (const scheme of ["light", "dark"]) {
    const context = await browser.newContext({
      locale: "fr-FR", colorScheme: scheme, viewport: { width: 400, height: 330 }, deviceScaleFactor: 1,
    });
    const page = await context.newPage();
    await page.clock.setFixedTime(new Date("2024-06-21T10:00:00"));
    await page.goto(`http://127.0.0.1:${server.address().port}/`);
    await page.waitForSelector("html[data-ready=true]");
    await page.screenshot({ path: path.join(work, `${scheme}.png`) });
    await context.close();
  }
  await browser.close();
  server.close();
})().catch((error) => { console.error(error); process.exit(1); });
NODE
convert "$work/light.png" "$work/dark.png" +append -strip "$root/docs/screenshot-web.png"
echo "wrote $root/docs/screenshot-web.png"
