// The browser version's figures, measured in the system's headless Chromium (software
// WebGL): the download, the first frame, a frame's game work while all 52 cards fly, the
// share of the main thread a resting table takes, and the wasm heap.
//   node bench/web/page_bench.mjs [SITE]      (SITE: the built page, default build-web/site)
// Build the page first (scripts/build-web.sh); tests/web holds playwright-core (npm ci).
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";
import { fileURLToPath } from "node:url";
import { PHONE, DESKTOP, startBrowser, openGame, state, waitFor, resting, chooseEasy } from "../../tests/web/harness.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const site = process.argv[2] || path.join(here, "../../build-web/site");
const RUNS = 5;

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
  return { frames: s.loop.frames, mean: s.loop.gameWorkSeconds / s.loop.frames, max: s.loop.maxGameWorkSeconds };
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
  const heap = await page.evaluate(() => window.quorvaneTest.heapBytes());
  await ctx.close();
  return { share: (b - a) / wall, heap };
}

const env = await startBrowser(site);
try {
  const { raw, gzipped } = downloadBytes();
  console.log(`download: ${(raw / 1024).toFixed(0)} KB, ${(gzipped / 1024).toFixed(0)} KB gzipped (goal: under 1024 KB gzipped)`);
  for (const [name, device] of [["desktop 1280x800", DESKTOP], ["phone 1170x2532", PHONE]]) {
    const first = await firstFrame(env, device);
    const fly = await flight(env, device);
    const r = await rest(env, device);
    console.log(`${name}: first frame ${(first * 1000).toFixed(0)} ms after navigation (median of ${RUNS})`);
    console.log(`${name}: 52 cards flying: game work ${(fly.mean * 1000).toFixed(3)} ms a frame on average, ` +
                `${(fly.max * 1000).toFixed(3)} ms at most (${fly.frames} frames; goal under 1 ms)`);
    console.log(`${name}: resting table: ${(r.share * 100).toFixed(2)} % of the main thread (goal under 0.5 %); ` +
                `wasm heap ${(r.heap / 1048576).toFixed(0)} MB`);
  }
} finally {
  await env.close();
}
