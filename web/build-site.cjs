// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// Writes the site as it is served: the page with its style and its own
// script inline (no request of their own before the first results), a
// content security policy that allows exactly those and the site's own
// files, and a service worker whose cache is named after the files it
// keeps, so that any change to them reaches a returning visitor.
//   node build-site.cjs site SOURCE-FOLDER OUTPUT-FOLDER FILE...   (the module, the icons...)
// Or the page in one file, for opening from disk: the module inside it,
// and no manifest or service worker, which a page from file:// cannot use.
//   node build-site.cjs single SOURCE-FOLDER OUTPUT.html CORE-SINGLE.js
"use strict";
const crypto = require("crypto");
const fs = require("fs");
const path = require("path");

function fail(message) {
  console.error(`build-site: ${message}`);
  process.exit(1);
}

function replaceOnce(text, what, by, where) {
  const at = text.indexOf(what);
  if (at === -1 || text.indexOf(what, at + 1) !== -1) {
    fail(`${where} should hold ${JSON.stringify(what)} once`);
  }
  return text.slice(0, at) + by + text.slice(at + what.length);
}

// The words' and results' tables of a source folder.
const tablesOf = (source) => require(path.resolve(source, "tables.js"));

const escaped = (text) => text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/"/g, "&quot;");

// The page's texts in the default language, from its words' table: each
// element marked data-text="KEY" holds the text of KEY (a meta its content),
// one marked data-label="KEY" has it for its accessible name, each result's
// frame is written from the results' table, and what shows without a script
// says it in every language.
function words(text, Tables) {
  const French = Tables.choose([]);
  text = text.replace(/(<meta [^>]*data-text="(\w+)"[^>]*content=")(")/g, (all, before, key, after) => {
    if (typeof French[key] !== "string") {
      fail(`index.html names ${key}, which the words' table lacks`);
    }
    return before + escaped(French[key]) + after;
  });
  text = text.replace(/(<(\w+)\b[^>]*data-text="(\w+)"[^>]*>)(<\/\2>)/g, (all, open, tag, key, close) => {
    if (typeof French[key] !== "string") {
      fail(`index.html names ${key}, which the words' table lacks`);
    }
    return open + escaped(French[key]) + close;
  });
  text = text.replace(/(<\w+ [^>]*data-label="(\w+)"[^>]*aria-label=")(")/g, (all, before, key, after) => {
    if (typeof French[key] !== "string") {
      fail(`index.html names ${key}, which the words' table lacks`);
    }
    return before + escaped(French[key]) + after;
  });
  text = text.replace(/(<(\w+)\b[^>]*data-caption="(\w+)"[^>]*>)(<\/\2>)/g, (all, open, tag, key, close) => {
    if (typeof French.captions[key] !== "string") {
      fail(`index.html names the caption ${key}, which the words' table lacks`);
    }
    return open + escaped(French.captions[key]) + close;
  });
  text = text.replace(/(<noscript data-every-language="(\w+)">)(<\/noscript>)/, (all, open, key, close) =>
    open + Object.values(Tables.Languages).map((language) =>
      `<p class="notice" lang="${language.lang}">${escaped(language[key])}</p>`).join("") + close);
  const frames = Tables.Results.map((result, i) => [
    "<fieldset>",
    `<legend id="Legend${i + 1}" data-caption="${result.caption}">${escaped(French.captions[result.caption])}</legend>`,
    `<output id="${result.id}" for="datepick" aria-labelledby="Legend${i + 1}" aria-describedby="resultsFor" aria-live="off"></output>`,
    "</fieldset>",
  ].join("\n"));
  text = replaceOnce(text, '<div class="results" data-results></div>',
    `<div class="results" data-results>\n${frames.join("\n")}\n</div>`, "index.html");
  if (/data-text="\w+"><\//.test(text) || /data-text="\w+" content=""/.test(text) || /aria-label=""/.test(text)) {
    fail("index.html has a text the build could not write");
  }
  return text;
}

// The manifest in each language: its name and description from the words'
// tables. manifest.webmanifest is the default language's.
function manifests(source, output) {
  const Tables = tablesOf(source);
  const template = JSON.parse(fs.readFileSync(path.join(source, "manifest.webmanifest"), "utf8"));
  const names = [];
  for (const [tag, language] of Object.entries(Tables.Languages)) {
    const name = language === Tables.choose([]) ? "manifest.webmanifest" : `manifest-${tag}.webmanifest`;
    const manifest = { ...template, name: language.title, description: language.appDescription, lang: language.lang };
    fs.writeFileSync(path.join(output, name), `${JSON.stringify(manifest, null, 2)}\n`);
    names.push(name);
  }
  return names;
}

const sha256 = (text) => `'sha256-${crypto.createHash("sha256").update(text, "utf8").digest("base64")}'`;

// Every inline script and style of the page, by their hashes; files only
// from the site itself (the single file's module reads its WebAssembly
// from a data: address); no form sent, no plugin, no base.
function policy(page, single) {
  const inline = (tag) => [...page.matchAll(new RegExp(`<${tag}>([\\s\\S]*?)</${tag}>`, "g"))].map((m) => sha256(m[1]));
  return [
    "default-src 'none'",
    `script-src 'self' ${inline("script").join(" ")} 'wasm-unsafe-eval'`,
    `style-src ${inline("style").join(" ")}`,
    "img-src 'self'",
    `connect-src 'self'${single ? " data:" : ""}`,
    "manifest-src 'self'",
    "worker-src 'self'",
    "base-uri 'none'",
    "form-action 'none'",
  ].join("; ");
}

function page(source, core) {
  let text = words(fs.readFileSync(path.join(source, "index.html"), "utf8"), tablesOf(source));
  const style = fs.readFileSync(path.join(source, "tarvello.css"), "utf8");
  // The tables, then the page's own script, in one.
  const script = `${fs.readFileSync(path.join(source, "tables.js"), "utf8")}\n${fs.readFileSync(path.join(source, "tarvello.js"), "utf8")}`;
  for (const [name, content] of [["tarvello.js", script], ["the module", core || ""]]) {
    if (content.includes("</script")) {
      fail(`${name} holds </script: it cannot be put inline`);
    }
  }
  text = replaceOnce(text, '<link rel="stylesheet" href="tarvello.css">', `<style>\n${style}</style>`, "index.html");
  text = replaceOnce(text, '<script src="tables.js" defer></script>\n', "", "index.html");
  text = replaceOnce(text, '<script src="tarvello.js" defer></script>\n', "", "index.html");
  if (core !== undefined) {
    for (const link of ['<link rel="manifest" href="manifest.webmanifest">\n',
      '<link rel="apple-touch-icon" href="tarvello-256.png">\n',
      '<link rel="icon" href="tarvello.svg" type="image/svg+xml">\n',
      '<script src="tarvello-core.js"></script>\n',
      "<script>window.tarvelloCore = TarvelloCore();</script>\n"]) {
      text = replaceOnce(text, link, "", "index.html");
    }
    text = replaceOnce(text, "</body>",
      `<script>\n${core}</script>\n<script>\n${inlineSeasons(source)}\n</script>\n<script>\n${script}</script>\n</body>`,
      "index.html");
  } else {
    text = replaceOnce(text, "</body>", `<script>\n${script}</script>\n</body>`, "index.html");
  }
  const meta = `<meta http-equiv="Content-Security-Policy" content="${policy(text, core !== undefined)}">\n`;
  return replaceOnce(text, '<meta charset="utf-8">\n', `<meta charset="utf-8">\n${meta}`, "index.html");
}

// The seasons' files of a source folder, in order.
function seasonFiles(source) {
  const names = fs.readdirSync(path.join(source, "seasons")).filter((n) => /^seasons-\d+\.txt$/.test(n));
  if (names.length !== 10) {
    fail(`the site needs ten seasons files, ${source}/seasons has ${names.length}`);
  }
  return names.sort((a, b) => parseInt(a.slice(8), 10) - parseInt(b.slice(8), 10));
}

// The seasons inside the page, for the single file (which can read no other).
function inlineSeasons(source) {
  const chunks = {};
  seasonFiles(source).forEach((name, i) => {
    chunks[i + 1] = fs.readFileSync(path.join(source, "seasons", name), "utf8").trim();
  });
  return `window.tarvelloSeasons = ${JSON.stringify(chunks)};`;
}

function site(source, output, files) {
  fs.rmSync(output, { recursive: true, force: true });
  fs.mkdirSync(output, { recursive: true });
  fs.writeFileSync(path.join(output, "index.html"), page(source));
  for (const file of files) {
    fs.copyFileSync(file, path.join(output, path.basename(file)));
  }
  // The seasons, a file for each thousand years, read as the page needs them.
  fs.mkdirSync(path.join(output, "seasons"));
  for (const name of seasonFiles(source)) {
    fs.copyFileSync(path.join(source, "seasons", name), path.join(output, "seasons", name));
  }
  // What the worker keeps: what the page needs to open and calculate (the
  // page as "./", which serves index.html too).
  const kept = ["index.html", "tarvello-core.js", "tarvello-core.wasm", ...manifests(source, output), "tarvello.svg"];
  const hash = crypto.createHash("sha256");
  for (const name of fs.readdirSync(output).sort()) {
    const file = path.join(output, name);
    const contents = fs.statSync(file).isDirectory()
      ? Buffer.concat(fs.readdirSync(file).sort().map((inner) => fs.readFileSync(path.join(file, inner))))
      : fs.readFileSync(file);
    hash.update(`${name}\0`).update(contents).update("\0");
  }
  for (const name of kept) {
    if (!fs.existsSync(path.join(output, name))) {
      fail(`the site has no ${name} for the worker to keep`);
    }
  }
  let worker = fs.readFileSync(path.join(source, "sw.js"), "utf8");
  worker = replaceOnce(worker, 'const Cache = "tarvello";', `const Cache = "tarvello-${hash.digest("hex").slice(0, 16)}";`, "sw.js");
  worker = replaceOnce(worker, "const Files = [];", `const Files = ${JSON.stringify(["./", ...kept.slice(1)])};`, "sw.js");
  fs.writeFileSync(path.join(output, "sw.js"), worker);
}

const [mode, source, output, ...rest] = process.argv.slice(2);
if (mode === "site" && rest.length > 0) {
  site(source, output, rest);
} else if (mode === "single" && rest.length === 1) {
  fs.writeFileSync(output, page(source, fs.readFileSync(rest[0], "utf8")));
} else {
  fail("usage: build-site.cjs site SOURCE OUTPUT FILE... | single SOURCE OUTPUT.html CORE.js");
}
