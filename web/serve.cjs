// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// Serves a folder on 127.0.0.1, for trying the site and for its tests: the
// files as they are, with the types browsers want (application/wasm for the
// module), nothing outside the folder, nothing but GET and HEAD.
//   node serve.cjs FOLDER [PORT]     (PORT 0, the default: any free port)
"use strict";
const fs = require("fs");
const http = require("http");
const path = require("path");

const Types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".wasm": "application/wasm",
  ".webmanifest": "application/manifest+json",
  ".svg": "image/svg+xml",
  ".png": "image/png",
};

function serve(folder, port = 0) {
  const root = path.resolve(folder);
  const server = http.createServer((request, response) => {
    if (request.method !== "GET" && request.method !== "HEAD") {
      response.writeHead(405, { Allow: "GET, HEAD" }).end();
      return;
    }
    let name;
    try {
      name = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
    } catch {
      response.writeHead(400).end();
      return;
    }
    if (name.endsWith("/")) {
      name += "index.html";
    }
    const file = path.resolve(root, "." + name);
    const type = Types[path.extname(file)];
    if (!file.startsWith(root + path.sep) || !type) {
      response.writeHead(404).end();
      return;
    }
    fs.readFile(file, (error, data) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, { "Content-Type": type, "Content-Length": data.length, "Cache-Control": "no-cache" });
      response.end(request.method === "HEAD" ? undefined : data);
    });
  });
  return new Promise((resolve) => server.listen(port, "127.0.0.1", () => resolve(server)));
}

module.exports = { serve };

if (require.main === module) {
  const [folder, port] = process.argv.slice(2);
  serve(folder, Number(port || 0)).then((server) => {
    console.log(`Tarvello is served at http://127.0.0.1:${server.address().port}/ (Ctrl+C ends it)`);
  });
}
