// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// The site's server under hostile requests, sent as raw bytes: every one
// gets an answer, nothing outside the folder is served, and the server is
// still up afterwards; and what it sends with the site's files: the
// security headers, tags that give 304, and compression.
//   node serve_test.cjs SITE-FOLDER
"use strict";
const fs = require("fs");
const net = require("net");
const os = require("os");
const path = require("path");
const zlib = require("zlib");
const { serve } = require("../serve.cjs");

const [site] = process.argv.slice(2);
let failures = 0;
function check(ok, what) {
  console.log(`${ok ? "PASS" : "FAIL"}: ${what}`);
  if (!ok) {
    ++failures;
  }
}

// Sends BYTES as they are and reads the whole answer: its status, its
// headers and its body.
function send(port, bytes) {
  return new Promise((resolve) => {
    const socket = net.connect(port, "127.0.0.1");
    const chunks = [];
    socket.setTimeout(5000, () => socket.destroy());
    socket.on("data", (chunk) => chunks.push(chunk));
    socket.on("error", () => {});
    socket.on("close", () => {
      const all = Buffer.concat(chunks);
      const end = all.indexOf("\r\n\r\n");
      const head = all.subarray(0, end === -1 ? all.length : end).toString("latin1").split("\r\n");
      const status = Number((/^HTTP\/1\.1 (\d{3})/.exec(head[0] || "") || [])[1] || 0);
      const headers = {};
      for (const line of head.slice(1)) {
        const colon = line.indexOf(":");
        headers[line.slice(0, colon).toLowerCase()] = line.slice(colon + 1).trim();
      }
      resolve({ status, headers, body: end === -1 ? Buffer.alloc(0) : all.subarray(end + 4) });
    });
    socket.end(bytes);
  });
}

const get = (target, extra = "") => `GET ${target} HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n${extra}\r\n`;

async function main() {
  const server = await serve(site);
  const port = server.address().port;
  const index = fs.readFileSync(path.join(site, "index.html"));

  // Hostile paths and requests: each answered with its status.
  const hostile = [
    ["a NUL in the name", get("/%00.html"), 400],
    ["a NUL after the name", get("/index.html%00"), 400],
    ["a NUL in a folder", get("/%00/index.html"), 400],
    ["a broken escape", get("/%E0%A4%A"), 400],
    ["a lone %", get("/%"), 400],
    ["an escaped backslash", get("/%5c..%5c..%5cetc%5cpasswd.html"), 400],
    ["escaped dots and slashes", get("/..%2f..%2f..%2fetc%2fpasswd"), 404],
    ["dot segments", get("/../../../etc/passwd"), 404],
    ["escaped dot segments", get("/%2e%2e/%2e%2e/etc/hosts"), 404],
    ["a file of no served type", get("/../../etc/passwd.html"), 404],
    ["a hidden file", get("/.git/config"), 404],
    ["a file as a folder", get("/sw.js/"), 404],
    ["a folder with no page", get("/nothing/"), 404],
    ["a name 64 KB long", get(`/${"a".repeat(65536)}.html`), 400],
    ["a long query", get(`/?${"x".repeat(8000)}`), 200],
    ["an absolute target", get("http://elsewhere.example/index.html"), 200],
    ["a scheme-relative target", get("//elsewhere.example/etc/passwd"), 404],
    ["DELETE", "DELETE / HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n", 405],
    ["POST with a body", "POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 3\r\nConnection: close\r\n\r\nabc", 405],
    ["OPTIONS", "OPTIONS * HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n", 405],
    ["TRACE", "TRACE / HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n", 405],
    ["an unknown method", "BREW / HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n", 400],
    ["bytes that are no request", "\u0000\u0001\u0002\r\n\r\n", 400],
    ["a header with no colon", "GET / HTTP/1.1\r\nHost x\r\nConnection: close\r\n\r\n", 400],
    ["headers of 64 KB", get("/", `X-Big: ${"y".repeat(65536)}\r\n`), 400],
    ["a bad Content-Length", "GET / HTTP/1.1\r\nHost: x\r\nContent-Length: -1\r\nConnection: close\r\n\r\n", 400],
    ["CONNECT", "CONNECT elsewhere.example:443 HTTP/1.1\r\nHost: elsewhere.example:443\r\n\r\n", 405],
  ];
  for (const [what, bytes, status] of hostile) {
    const got = await send(port, bytes);
    check(got.status === status, `${what}: ${status} (got ${got.status})`);
    check(!got.body.includes("root:") && !got.body.includes("[core]"), `${what}: nothing from outside the folder`);
  }
  const after = await send(port, get("/"));
  check(after.status === 200 && after.body.equals(index), "the server is still up after them all, and serves the page");

  // What a host of the site sends.
  const page = await send(port, get("/"));
  const h = page.headers;
  check(h["x-content-type-options"] === "nosniff", "nosniff");
  check(h["referrer-policy"] === "no-referrer", "no referrer");
  check(h["x-frame-options"] === "DENY" && / frame-ancestors 'none'/.test(h["content-security-policy"] || ""),
    "no framing, in both headers");
  const meta = /<meta http-equiv="Content-Security-Policy" content="([^"]*)">/.exec(index.toString("utf8"));
  check(meta !== null && (h["content-security-policy"] || "").startsWith(meta[1]),
    "the page's header policy is its own meta policy");
  check(/^"[^"]+"$/.test(h.etag || "") && !Number.isNaN(Date.parse(h["last-modified"] || "")), "an ETag and Last-Modified");
  const again = await send(port, get("/", `If-None-Match: ${h.etag}\r\n`));
  check(again.status === 304 && again.body.length === 0, "the same tag: 304, no body");
  const since = await send(port, get("/", `If-Modified-Since: ${h["last-modified"]}\r\n`));
  check(since.status === 304, "not modified since: 304");
  const other = await send(port, get("/", 'If-None-Match: "something-else"\r\n'));
  check(other.status === 200 && other.body.equals(index), "another tag: the page");
  const wasm = fs.readFileSync(path.join(site, "tarvello-core.wasm"));
  for (const [accept, coding, decode] of [
    ["gzip, deflate, br", "br", zlib.brotliDecompressSync],
    ["gzip", "gzip", zlib.gunzipSync],
    ["gzip;q=0, identity", undefined, (b) => b],
    ["", undefined, (b) => b],
    // The q-values decide: the higher wins, brotli where they tie, and a
    // q-value that is none refuses its coding.
    ["gzip;q=1, br;q=0.1", "gzip", zlib.gunzipSync],
    ["br;q=0.5, gzip;q=0.5", "br", zlib.brotliDecompressSync],
    ["br;q=bogus, gzip", "gzip", zlib.gunzipSync],
    ["br;q=2, gzip;q=0.3", "gzip", zlib.gunzipSync],
    ["*;q=0.2, gzip;q=0.1", "br", zlib.brotliDecompressSync],
  ]) {
    const got = await send(port, get("/tarvello-core.wasm", accept ? `Accept-Encoding: ${accept}\r\n` : ""));
    check(got.status === 200 && got.headers["content-type"] === "application/wasm" && got.headers["content-encoding"] === coding
      && decode(got.body).equals(wasm), `the module for "${accept}": ${coding || "as it is"}, the same bytes`);
  }
  // Each form of a file has its own tag: the tag of one form is no
  // answer for another.
  const plain = await send(port, get("/tarvello-core.wasm"));
  const brotli = await send(port, get("/tarvello-core.wasm", "Accept-Encoding: br\r\n"));
  const gzipped = await send(port, get("/tarvello-core.wasm", "Accept-Encoding: gzip\r\n"));
  const tags = [plain, brotli, gzipped].map((r) => r.headers.etag);
  check(new Set(tags).size === 3 && tags.every(Boolean), `three forms, three tags (${tags.join(", ")})`);
  const wrongForm = await send(port, get("/tarvello-core.wasm", `If-None-Match: ${brotli.headers.etag}\r\n`));
  check(wrongForm.status === 200 && wrongForm.body.equals(wasm), "the brotli form's tag on a plain request: the module");
  const sameForm = await send(port, get("/tarvello-core.wasm", `Accept-Encoding: br\r\nIf-None-Match: ${brotli.headers.etag}\r\n`));
  check(sameForm.status === 304 && sameForm.headers.etag === brotli.headers.etag, "its own tag: 304, with that tag");
  const png = await send(port, get("/tarvello-48.png", "Accept-Encoding: gzip\r\n"));
  check(png.status === 200 && png.headers["content-encoding"] === undefined, "a PNG is sent as it is");
  const head = await send(port, "HEAD / HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
  check(head.status === 200 && head.body.length === 0 && Number(head.headers["content-length"]) === index.length,
    "HEAD: the length, no body");
  server.close();

  // A folder with links in it: one to a file beside it, one to a file
  // outside it. Only the first is served.
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "tarvello-serve-"));
  const folder = path.join(scratch, "site");
  fs.mkdirSync(folder);
  fs.writeFileSync(path.join(folder, "index.html"), "<p>inside</p>");
  fs.writeFileSync(path.join(scratch, "secret.txt"), "outside the folder");
  fs.symlinkSync(path.join(folder, "index.html"), path.join(folder, "beside.html"));
  fs.symlinkSync(path.join(scratch, "secret.txt"), path.join(folder, "secret.txt"));
  fs.symlinkSync(scratch, path.join(folder, "up"));
  const linked = await serve(folder);
  const linkedPort = linked.address().port;
  const beside = await send(linkedPort, get("/beside.html"));
  check(beside.status === 200 && beside.body.toString() === "<p>inside</p>", "a link to a file inside the folder: served");
  for (const target of ["/secret.txt", "/up/secret.txt"]) {
    const outside = await send(linkedPort, get(target));
    check(outside.status === 404 && !outside.body.includes("outside"), `a link out of the folder (${target}): 404`);
  }
  linked.close();
  fs.rmSync(scratch, { recursive: true, force: true });

  console.log(failures ? `${failures} failed` : "all checks passed");
  process.exit(failures ? 1 : 0);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
