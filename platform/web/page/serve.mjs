// bin/web serve: the build's folder over HTTP on this machine only (127.0.0.1), with the MIME types a
// browser insists on (application/wasm for streaming compilation, the manifest's and the worker's).
import { createServer } from "node:http";
import { createReadStream, statSync } from "node:fs";
import { extname, join, normalize, sep } from "node:path";

const [folder, portText = "8080"] = process.argv.slice(2);
const port = Number(portText);
if (!folder || !Number.isInteger(port) || port < 1 || port > 65535) {
  console.error("usage: serve.mjs FOLDER [PORT]");
  process.exit(2);
}
const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".mjs": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm", ".data": "application/octet-stream", ".json": "application/json",
  ".webmanifest": "application/manifest+json", ".png": "image/png", ".txt": "text/plain; charset=utf-8",
};
const root = normalize(folder + sep);

createServer((request, response) => {
  let path = "";
  try {
    path = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
  } catch {}  // a malformed address finds nothing
  if (path.endsWith("/")) path += "index.html";
  const file = normalize(join(root, path));
  let size = -1;
  try {
    if (file.startsWith(root) && statSync(file).isFile()) size = statSync(file).size;
  } catch {}
  if (size < 0 || (request.method !== "GET" && request.method !== "HEAD")) {
    response.writeHead(size < 0 ? 404 : 405, { "Content-Type": "text/plain" });
    response.end(size < 0 ? "not found\n" : "method not allowed\n");
    return;
  }
  response.writeHead(200, {
    "Content-Type": types[extname(file)] || "application/octet-stream",
    "Content-Length": size,
    "Cache-Control": "no-cache",
  });
  if (request.method === "HEAD") response.end();
  else createReadStream(file).pipe(response);
}).listen(port, "127.0.0.1", () => console.log(`Serving ${folder} at http://127.0.0.1:${port}/`));
