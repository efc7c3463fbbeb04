// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// Serves a folder on 127.0.0.1, for trying the site and for its tests, the
// way a host of the site should: the files as they are, with the types
// browsers want (application/wasm for the module); nothing outside the
// folder, nothing but GET and HEAD, 400 for a path that names no file
// (a NUL, a bad escape); the page's own content security policy as a
// header too, with what a page's policy cannot say (no framing); no type
// sniffing, no referrer; an ETag (one for each of a file's forms: as it is,
// brotli, gzip) and Last-Modified on each file, 304 when the browser has
// that form already; and the text and the module compressed (brotli or
// gzip, whichever the browser prefers by its q-values) for a browser that
// accepts it. A link inside the folder to a file outside it is not
// followed, and every request gets a status line, CONNECT's too.
//   node serve.cjs FOLDER [PORT]     (PORT 0, the default: any free port)
"use strict";
const crypto = require("crypto");
const fs = require("fs");
const http = require("http");
const path = require("path");
const zlib = require("zlib");

const Types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".wasm": "application/wasm",
  ".webmanifest": "application/manifest+json",
  ".svg": "image/svg+xml",
  ".png": "image/png",
  ".txt": "text/plain; charset=utf-8",
};
// What is worth compressing: all but the pictures already compressed.
const Compressible = new Set([".html", ".js", ".css", ".wasm", ".webmanifest", ".svg", ".txt"]);
// The headers every answer carries.
const Always = {
  "X-Content-Type-Options": "nosniff",
  "Referrer-Policy": "no-referrer",
  "X-Frame-Options": "DENY",
  "Cross-Origin-Opener-Policy": "same-origin",
};
// For every answer but a page, which says its own.
const NoPagePolicy = "default-src 'none'; connect-src 'self'; frame-ancestors 'none'";

// A page's own policy, from its meta element, with what only a header can say.
function pagePolicy(html) {
  const meta = /<meta http-equiv="Content-Security-Policy" content="([^"]*)">/.exec(html);
  return meta ? `${meta[1]}; frame-ancestors 'none'` : NoPagePolicy;
}

// A file as served, read again when it changes on disk: its bytes, their
// compressed forms, its tag and its time.
const files = new Map();
function load(file) {
  const stat = fs.statSync(file);
  if (!stat.isFile()) {
    return null;
  }
  const known = files.get(file);
  if (known && known.mtimeMs === stat.mtimeMs && known.size === stat.size) {
    return known;
  }
  const data = fs.readFileSync(file);
  const extension = path.extname(file);
  const entry = {
    mtimeMs: stat.mtimeMs,
    size: stat.size,
    data,
    type: Types[extension],
    tag: `"${crypto.createHash("sha256").update(data).digest("base64url").slice(0, 22)}"`,
    modified: new Date(Math.floor(stat.mtimeMs / 1000) * 1000).toUTCString(),
    policy: extension === ".html" ? pagePolicy(data.toString("utf8")) : NoPagePolicy,
    br: null,
    gzip: null,
  };
  if (Compressible.has(extension)) {
    entry.br = zlib.brotliCompressSync(data, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 } });
    entry.gzip = zlib.gzipSync(data, { level: 9 });
  }
  files.set(file, entry);
  return entry;
}

// The file a request's path names inside ROOT, or the status that says why
// there is none. A symbolic link is followed only where it ends inside
// ROOT.
function resolve(root, url) {
  let name;
  try {
    name = decodeURIComponent(new URL(url, "http://localhost").pathname);
  } catch {
    return { status: 400 };
  }
  if (name.includes("\0") || name.includes("\\")) {
    return { status: 400 };
  }
  if (name.endsWith("/")) {
    name += "index.html";
  }
  const file = path.resolve(root, `.${name}`);
  if (!file.startsWith(root + path.sep) || !Types[path.extname(file)]) {
    return { status: 404 };
  }
  let real;
  try {
    real = fs.realpathSync(file);
  } catch {
    return { status: 404 };
  }
  if (!real.startsWith(fs.realpathSync(root) + path.sep)) {
    return { status: 404 };
  }
  return { file: real };
}

// The tag of one form of a file: as it is, or compressed by CODING.
function tagOf(entry, coding) {
  return coding ? `${entry.tag.slice(0, -1)}-${coding}"` : entry.tag;
}

// Whether the browser's copy is this form of the file.
function fresh(request, tag, entry) {
  const tags = request.headers["if-none-match"];
  if (tags !== undefined) {
    return tags.split(",").some((t) => t.trim().replace(/^W\//, "") === tag || t.trim() === "*");
  }
  const since = Date.parse(request.headers["if-modified-since"] || "");
  return !Number.isNaN(since) && Math.floor(entry.mtimeMs / 1000) * 1000 <= since;
}

// The coding the browser prefers among those we have: "br", "gzip" or none,
// by its q-values (brotli where they tie). A q-value that is not one
// (q=bogus, q=2) makes that coding unacceptable.
function coding(request, entry) {
  const accepted = new Map();
  for (const part of String(request.headers["accept-encoding"] || "").split(",")) {
    const [name, ...parameters] = part.trim().toLowerCase().split(";");
    let q = 1;
    for (const parameter of parameters) {
      const [key, value = ""] = parameter.trim().split("=");
      if (key === "q") {
        q = /^(0(\.\d{0,3})?|1(\.0{0,3})?)$/.test(value) ? Number(value) : 0;
      }
    }
    if (name) {
      accepted.set(name, q);
    }
  }
  let best = null;
  let bestQ = 0;
  for (const name of ["br", "gzip"]) {
    const q = accepted.get(name) ?? accepted.get("*") ?? 0;
    if (entry[name] && q > bestQ) {
      best = name;
      bestQ = q;
    }
  }
  return best;
}

function answer(root, request, response) {
  if (request.method !== "GET" && request.method !== "HEAD") {
    response.writeHead(405, { ...Always, Allow: "GET, HEAD", "Content-Security-Policy": NoPagePolicy }).end();
    return;
  }
  const found = resolve(root, request.url);
  let entry = null;
  if (found.file) {
    try {
      entry = load(found.file);
    } catch {
      entry = null;
    }
  }
  if (!entry) {
    response.writeHead(found.status || 404, { ...Always, "Content-Security-Policy": NoPagePolicy }).end();
    return;
  }
  const chosen = coding(request, entry);
  const headers = {
    ...Always,
    "Content-Type": entry.type,
    "Content-Security-Policy": entry.policy,
    "Cache-Control": "no-cache",
    ETag: tagOf(entry, chosen),
    "Last-Modified": entry.modified,
    Vary: "Accept-Encoding",
  };
  if (fresh(request, headers.ETag, entry)) {
    // The browser keeps the rest of what it was sent with its copy.
    const { "Cache-Control": cache, ETag, "Last-Modified": modified, Vary } = headers;
    response.writeHead(304, { "Cache-Control": cache, ETag, "Last-Modified": modified, Vary }).end();
    return;
  }
  const body = chosen ? entry[chosen] : entry.data;
  if (chosen) {
    headers["Content-Encoding"] = chosen;
  }
  headers["Content-Length"] = body.length;
  response.writeHead(200, headers);
  response.end(request.method === "HEAD" ? undefined : body);
}

function serve(folder, port = 0) {
  const root = path.resolve(folder);
  const server = http.createServer((request, response) => {
    try {
      answer(root, request, response);
    } catch {
      // Whatever went wrong with one request, the server answers it and
      // goes on.
      if (!response.headersSent) {
        response.writeHead(500, Always);
      }
      response.end();
    }
  });
  // CONNECT asks for a tunnel, which Node hands to this event and drops
  // unanswered where nothing listens: it gets the same 405 as any method
  // but GET and HEAD.
  server.on("connect", (request, socket) => {
    socket.on("error", () => {});
    socket.end("HTTP/1.1 405 Method Not Allowed\r\nAllow: GET, HEAD\r\nConnection: close\r\nContent-Length: 0\r\n\r\n");
  });
  // A request the parser cannot read still gets an answer.
  server.on("clientError", (error, socket) => {
    if (socket.writable && !socket.destroyed) {
      socket.end("HTTP/1.1 400 Bad Request\r\nConnection: close\r\nContent-Length: 0\r\n\r\n");
    } else {
      socket.destroy();
    }
  });
  return new Promise((resolve_, reject) => {
    server.once("error", reject);
    server.listen(port, "127.0.0.1", () => resolve_(server));
  });
}

module.exports = { serve };

if (require.main === module) {
  const [folder, port] = process.argv.slice(2);
  serve(folder, Number(port || 0)).then((server) => {
    console.log(`Tarvello is served at http://127.0.0.1:${server.address().port}/ (Ctrl+C ends it)`);
  }, (error) => {
    console.error(`serve.cjs: ${error.message}`);
    process.exit(1);
  });
}
