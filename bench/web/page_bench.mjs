// The browser version's figures, measured in the system's headless Chromium (software
// WebGL): the download, the first frame, a frame's game work while all 52 cards fly, the
// share of the main thread a resting table takes, and the wasm heap.
//   node bench/web/page_bench.mjs [SITE]      (SITE: the built page, default build-web/site)
// Build the page first (scripts/build-web.sh); tests/web holds playwright-core (npm ci).
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";
import { fileURLToPath } from "node:url";
import { PHONE, DESKTOP, startBrowser, openGame, state, waitFor, resting, chooseEasy } from "../../tests/web/harness.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const site = process.argv[2] || path.join(here, "../../build-web/site");
const RUNS = 5;
// Flights measured per device: the slowest frames land in different runs on a busy machine.
const FLIGHTS = 3;

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

function downloadBytes() {
  let raw = 0, gzipped = 0;
  for (const name of fs.readdirSync(site)) {
    const data = fs.readFileSync(path.join(site, name));
    raw += data.length;
    gzipped += zlib.gzipSync(data, { level: 9 }).length;
  }
  return { raw, gzipped };
}

async function firstFrame(env, device) {
  const times = [];
  for (let i = 0; i < RUNS; i++) {
    const { ctx, page } = await openGame(env, device);
    const s = await waitFor(page, (x) => x.firstDrawSeconds > 0);
    times.push(s.firstDrawSeconds);  // performance.now() of the first frame drawn: since navigation
    await ctx.close();
  }
  return median(times);
}

async function flight(env, device) {
  const { ctx, page } = await openGame(env, device);
  await chooseEasy(page, device);
  await page.evaluate(() => { window.quorvaneTest.flyCards(); window.quorvaneTest.resetCounters(); });
  await page.waitForTimeout(3000);
  const s = await state(page);
  await ctx.close();
  return { frames: s.loop.frames, mean: s.loop.gameWorkSeconds / s.loop.frames, max: s.loop.maxGameWorkSeconds,
           slow: s.loop.slowFrames };
}

async function rest(env, device) {
  const { ctx, page } = await openGame(env, device);
  await chooseEasy(page, device);
  await page.waitForTimeout(500);
  const cdp = await ctx.newCDPSession(page);
  await cdp.send("Performance.enable");
  const task = async () => (await cdp.send("Performance.getMetrics")).metrics.find((m) => m.name === "TaskDuration").value;
  const t0 = Date.now(), a = await task();
  await page.waitForTimeout(10000);
  const b = await task(), wall = (Date.now() - t0) / 1000;
  const { memory } = await state(page);
  await ctx.close();
  return { share: (b - a) / wall, heap: memory.heapBytes, inUse: memory.inUseBytes };
}

const env = await startBrowser(site);
try {
  const { raw, gzipped } = downloadBytes();
  console.log(`download: ${(raw / 1024).toFixed(0)} KB, ${(gzipped / 1024).toFixed(0)} KB gzipped (goal: under 1024 KB gzipped)`);
  // The machine's other work lands in single frames: the load tells how busy it was.
  console.log(`load average: ${os.loadavg().map((l) => l.toFixed(1)).join(", ")} on ${os.cpus().length} cores`);
  for (const [name, device] of [["desktop 1280x800", DESKTOP], ["phone 1170x2532", PHONE]]) {
    const first = await firstFrame(env, device);
    console.log(`${name}: first frame ${(first * 1000).toFixed(0)} ms after navigation (median of ${RUNS})`);
    for (let i = 0; i < FLIGHTS; i++) {
      const fly = await flight(env, device);
      console.log(`${name}: 52 cards flying, run ${i + 1}: game work ${(fly.mean * 1000).toFixed(3)} ms a frame on average, ` +
                  `${(fly.max * 1000).toFixed(1)} ms at most, ${fly.slow} of ${fly.frames} frames over 1 ms (goal: none)`);
    }
    const r = await rest(env, device);
    console.log(`${name}: resting table: ${(r.share * 100).toFixed(2)} % of the main thread (goal under 0.5 %); ` +
                `wasm heap ${(r.heap / 1048576).toFixed(1)} MB (goal under 64 MB on a phone), ${(r.inUse / 1048576).toFixed(1)} MB in use`);
  }
} finally {
  await env.close();
}
