// Serves the browser version's folder of static files. Listens on 127.0.0.1 unless asked
// for another address (--host 0.0.0.0 reaches a phone on the same network).
//   node web/serve.mjs [--dir build-web/site] [--host 127.0.0.1] [--port 8080]
import http from "node:http";
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".png": "image/png",
  ".webmanifest": "application/manifest+json",
  ".json": "application/json",
};

// Starts serving dir; resolves to { server, url }. Only files inside dir are served.
export function serve(dir, { host = "127.0.0.1", port = 0 } = {}) {
  const root = fs.realpathSync(dir);
  const server = http.createServer((req, res) => {
    let pathname;
    try {
      pathname = decodeURIComponent(new URL(req.url, "http://x").pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    if (req.method !== "GET" && req.method !== "HEAD") {
      res.writeHead(405).end();
      return;
    }
    if (pathname.endsWith("/")) pathname += "index.html";
    const file = path.resolve(root, "." + pathname);
    if (file !== root && !file.startsWith(root + path.sep)) {
      res.writeHead(404).end();
      return;
    }
    fs.stat(file, (err, stat) => {
      if (err || !stat.isFile()) {
        res.writeHead(404, { "content-type": "text/plain" }).end("not found");
        return;
      }
      res.writeHead(200, {
        "content-type": TYPES[path.extname(file)] || "application/octet-stream",
        "content-length": stat.size,
        "cache-control": "no-cache",
      });
      if (req.method === "HEAD") res.end();
      else fs.createReadStream(file).pipe(res);
    });
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, host, () => {
      const address = server.address();
      const shown = address.family === "IPv6" ? `[${address.address}]` : address.address;
      resolve({ server, url: `http://${shown}:${address.port}/` });
    });
  });
}

function main(argv) {
  const options = { dir: "build-web/site", host: "127.0.0.1", port: 8080 };
  for (let i = 0; i < argv.length; i++) {
    const name = argv[i].replace(/^--/, "");
    if (!(name in options) || i + 1 >= argv.length) {
      console.error(`serve.mjs: unknown or incomplete option ${argv[i]}\n` +
                    "usage: node web/serve.mjs [--dir DIR] [--host ADDRESS] [--port PORT]");
      process.exit(2);
    }
    options[name] = name === "port" ? Number(argv[++i]) : argv[++i];
  }
  if (!fs.existsSync(path.join(options.dir, "index.html"))) {
    console.error(`serve.mjs: ${options.dir} holds no index.html; build the browser version first`);
    process.exit(1);
  }
  serve(options.dir, options).then(({ url }) => {
    console.log(`Quorvane is served at ${url}`);
    if (options.host !== "127.0.0.1" && options.host !== "localhost" && options.host !== "::1")
      console.log(`Listening on ${options.host}: any device that can reach this machine can open it.`);
    console.log("Press Ctrl+C to stop.");
  }, (err) => {
    console.error(`serve.mjs: cannot listen on ${options.host}:${options.port}: ${err.message}`);
    process.exit(1);
  });
}

if (process.argv[1] && fileURLToPath(import.meta.url) === path.resolve(process.argv[1])) main(process.argv.slice(2));
