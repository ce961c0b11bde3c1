// The browser version's figures, measured in the system's headless Chromium (software
// WebGL): the download, the first frame, a frame's game work while all 52 cards fly, the
// share of the main thread a resting table takes, and the wasm heap.
//   node bench/web/page_bench.mjs [SITE]      (SITE: the built page, default build-web/site)
// Build the page first (scripts/build-web.sh); tests/web holds playwright-core (npm ci).
//
// Where the slow frames of a flight come from, the bench shows beside the figure: the parts
// of each frame over 1 ms (its steps, its draw list), the same flight with a fixed amount of
// plain arithmetic timed in every frame beside the game's work (the probe: it does the same
// work in every frame, so its slow frames are the machine's), and, on Linux, how often the
// page's main thread lost its core and how long it waited for one, how much processor time
// the browser's GPU process (SwiftShader) took meanwhile, and the flight again with the
// page's main thread at a real-time priority, so that no other thread takes its core.
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";
import { fileURLToPath } from "node:url";
import { PHONE, DESKTOP, startBrowser, openGame, state, waitFor, resting, chooseEasy } from "../../tests/web/harness.mjs";
import * as processes from "./browser_processes.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const site = process.argv[2] || path.join(here, "../../build-web/site");
const RUNS = 5;
// Flights measured per device: the slowest frames land in different runs on a busy machine.
const FLIGHTS = 3;
const PROBED_FLIGHTS = 2;
const REAL_TIME_FLIGHTS = 3;
const FLIGHT_MS = 3000;
// Rounds of the probe's arithmetic: about the game work's own median on the development machine.
const PROBE_ROUNDS = 150000;

function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * p))];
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
  return percentile(times, 0.5);
}

// One flight of all 52 cards for FLIGHT_MS: every frame's parts (milliseconds), and what the
// browser's processes did meanwhile. `probe`: rounds of fixed work after each frame;
// `realTime`: the page's main thread at a real-time priority (null when that was refused).
async function flight(env, device, { probe = 0, realTime = false } = {}) {
  const { ctx, page } = await openGame(env, device);
  await chooseEasy(page, device);
  const found = processes.available() ? processes.find() : null;
  if (realTime && !(found && processes.realTime(found.renderer))) {
    await ctx.close();
    return null;
  }
  const before = found && processes.snapshot(found);
  await page.evaluate((rounds) => {
    window.quorvaneTest.probe(rounds);
    window.quorvaneTest.flyCards();
    window.quorvaneTest.resetCounters();
  }, probe);
  await page.waitForTimeout(FLIGHT_MS);
  const frames = await page.evaluate(() => window.quorvaneTest.frames());
  const after = found && processes.snapshot(found);
  if (realTime) processes.realTime(found.renderer, false);
  const s = await state(page);
  await ctx.close();
  // [start, catchUp, input, step, build, draw, probe, slow]: the game's work is the steps and the list.
  const work = frames.map((f) => f[1] + f[3] + f[4]);
  const slowMs = s.loop.slowFrameSeconds * 1000;
  const slow = frames.filter((f) => f[7])
    .map((f) => `${(f[1] + f[3] + f[4]).toFixed(1)} (step ${(f[1] + f[3]).toFixed(1)}, list ${f[4].toFixed(1)})`);
  return {
    frames: frames.length, mean: s.loop.gameWorkSeconds * 1000 / s.loop.frames, median: percentile(work, 0.5),
    p99: percentile(work, 0.99), max: Math.max(...work), slow: s.loop.slowFrames, slowParts: slow,
    probeMedian: probe ? percentile(frames.map((f) => f[6]), 0.5) : 0,
    probeMax: probe ? Math.max(...frames.map((f) => f[6])) : 0,
    probeSlow: probe ? frames.filter((f) => f[6] > slowMs).length : 0,
    sched: before && after ? processes.between(before, after) : null,
  };
}

function flightLine(name, label, fly) {
  let line = `${name}: 52 cards flying, ${label}: game work ${fly.mean.toFixed(3)} ms a frame on average ` +
             `(median ${fly.median.toFixed(1)}, 99th percentile ${fly.p99.toFixed(1)}), ${fly.max.toFixed(1)} ms at most, ` +
             `${fly.slow} of ${fly.frames} frames over 1 ms (goal: none)`;
  if (fly.probeMedian) line += `; the probe beside it: median ${fly.probeMedian.toFixed(1)} ms, ${fly.probeMax.toFixed(1)} ms at most, ` +
                               `${fly.probeSlow} of ${fly.frames} over 1 ms`;
  if (fly.sched) line += `; main thread off its core ${fly.sched.involuntary} times, ${fly.sched.waitMs.toFixed(1)} ms waiting for one; ` +
                         `GPU process ${(fly.sched.gpuCpuMs / FLIGHT_MS).toFixed(1)} cores busy`;
  line += `; load average ${os.loadavg()[0].toFixed(1)}`;
  if (fly.slowParts.length) line += `\n    slow frames (ms): ${fly.slowParts.join(", ")}`;
  return line;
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
    for (let i = 0; i < FLIGHTS; i++) console.log(flightLine(name, `run ${i + 1}`, await flight(env, device)));
    for (let i = 0; i < PROBED_FLIGHTS; i++)
      console.log(flightLine(name, `with the probe, run ${i + 1}`, await flight(env, device, { probe: PROBE_ROUNDS })));
    for (let i = 0; i < REAL_TIME_FLIGHTS; i++) {
      const fly = await flight(env, device, { realTime: true });
      if (!fly) {
        console.log(`${name}: no flight with the main thread at a real-time priority (it needs Linux's /proc and chrt, as root)`);
        break;
      }
      console.log(flightLine(name, `main thread at a real-time priority, run ${i + 1}`, fly));
    }
    const r = await rest(env, device);
    console.log(`${name}: resting table: ${(r.share * 100).toFixed(2)} % of the main thread (goal under 0.5 %); ` +
                `wasm heap ${(r.heap / 1048576).toFixed(1)} MB (goal under 64 MB on a phone), ${(r.inUse / 1048576).toFixed(1)} MB in use`);
  }
} finally {
  await env.close();
}
