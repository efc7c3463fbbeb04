// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// The page's colours beside the window's: every colour of the window's look
// (app/look.h) is named by the page's style sheet, and each of the page's
// colours that names one says how it stands to it: the same colour ("the
// window's NAME"), one made from it ("from the window's NAME": its hue at
// another lightness, readable on the page's face), or not it, with why
// ("not the window's NAME: why").
//   node look_test.cjs
"use strict";
const fs = require("fs");
const path = require("path");

const root = path.join(__dirname, "..", "..");
const look = fs.readFileSync(path.join(root, "app", "look.h"), "utf8");
const css = fs.readFileSync(path.join(root, "web", "site", "tarvello.css"), "utf8");

const { check, done } = require("./checks.cjs").checker();

const window = Object.fromEntries([...look.matchAll(/QColor (\w+)\{(\d+), (\d+), (\d+)\}/g)]
  .map((m) => [m[1], [Number(m[2]), Number(m[3]), Number(m[4])]]));
const rgb = (hex) => [1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16));
const luminance = (c) => c.map((v) => v / 255).map((v) => (v <= 0.04045 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4))
  .reduce((sum, v, i) => sum + v * [0.2126, 0.7152, 0.0722][i], 0);
const contrast = (a, b) => {
  const [la, lb] = [luminance(a), luminance(b)];
  return (Math.max(la, lb) + 0.05) / (Math.min(la, lb) + 0.05);
};
function hue([r, g, b]) {
  const max = Math.max(r, g, b);
  const min = Math.min(r, g, b);
  if (max === min) {
    return null;
  }
  const d = max - min;
  const h = max === r ? ((g - b) / d) % 6 : max === g ? (b - r) / d + 2 : (r - g) / d + 4;
  return (h * 60 + 360) % 360;
}

check(Object.keys(window).length >= 3, `the window's look has its colours: ${Object.keys(window).join(", ")}`);
// Each scheme's declarations: the light one, then the dark one.
const schemes = css.split("@media (prefers-color-scheme: dark)");
for (const [i, block] of schemes.slice(0, 2).entries()) {
  const scheme = i === 0 ? "light" : "dark";
  const face = rgb(/--face: (#[0-9a-f]{6});/.exec(block)[1]);
  for (const m of block.matchAll(/--([\w-]+): (#[0-9a-f]{6});(?: \/\* (.*?) \*\/)?/g)) {
    const [, name, hex, note] = m;
    const named = note && /(?:the|from the|not the) window's (\w+)/.exec(note);
    if (!named) {
      continue;
    }
    const other = window[named[1]];
    const label = `${scheme} --${name} (${hex}) ${note}`;
    check(other !== undefined, `${label}: names a colour of the window's look`);
    if (other === undefined) {
      continue;
    }
    if (note.startsWith("the window's")) {
      check(JSON.stringify(rgb(hex)) === JSON.stringify(other), `${label}: is that colour`);
    } else if (note.startsWith("from the window's")) {
      check(Math.abs(hue(rgb(hex)) - hue(other)) <= 1, `${label}: has its hue (${hue(rgb(hex)).toFixed(1)} against ${hue(other).toFixed(1)})`);
      check(contrast(rgb(hex), face) >= 4.5, `${label}: reads on the face at ${contrast(rgb(hex), face).toFixed(2)}:1`);
    } else {
      check(/: \S/.test(note.slice(named.index + named[0].length)), `${label}: says why it differs`);
    }
  }
}
for (const name of Object.keys(window)) {
  check(new RegExp(`window's ${name}\\b`).test(css), `the page's style sheet says how it stands to the window's ${name}`);
}
done();
