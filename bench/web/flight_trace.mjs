// What V8 does on the page's main thread while 52 cards fly: a Chromium trace of a flight
// with V8's wasm, compile and garbage-collection categories, summed up per kind of event
// (the wasm's lazy compiles, JavaScript's optimising compiles, collections), next to the
// background threads' wasm compiles and the frames whose game work took over 1 ms.
//   node bench/web/flight_trace.mjs [SITE] [--phone] [--keep FILE]   (FILE: the raw trace)
// Build the page first (scripts/build-web.sh); tests/web holds playwright-core (npm ci).
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { PHONE, DESKTOP, startBrowser, openGame, chooseEasy } from "../../tests/web/harness.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const args = process.argv.slice(2);
const keep = args.includes("--keep") ? args[args.indexOf("--keep") + 1] : null;
const site = args.find((a, i) => !a.startsWith("--") && args[i - 1] !== "--keep") || path.join(here, "../../build-web/site");
const device = args.includes("--phone") ? PHONE : DESKTOP;
const FLIGHT_MS = 3000;
const CATEGORIES = ["v8", "v8.wasm", "disabled-by-default-v8.wasm.detailed", "disabled-by-default-v8.compile",
                    "disabled-by-default-v8.gc", "devtools.timeline"];

// Main-thread events of these kinds are what V8 could add to a frame.
const KINDS = [
  ["wasm lazy compiles", (n) => n === "wasm.CompileLazy"],
  ["JavaScript optimising compiles finished", (n) => /^V8\.(FinalizeMaglevConcurrentCompilation|OptimizeConcurrentFinalize|TurbofanFinalize)/.test(n)],
  ["garbage collections", (n) => n === "MinorGC" || n === "MajorGC"],
];

const env = await startBrowser(site);
const file = keep || path.join(os.tmpdir(), `quorvane-flight-trace-${process.pid}.json`);
try {
  const { ctx, page } = await openGame(env, device);
  await chooseEasy(page, device);
  await env.browser.startTracing(page, { path: file, categories: CATEGORIES });
  await page.evaluate(() => { window.quorvaneTest.flyCards(); window.quorvaneTest.resetCounters(); });
  await page.waitForTimeout(FLIGHT_MS);
  const frames = await page.evaluate(() => window.quorvaneTest.frames());
  await env.browser.stopTracing();
  await ctx.close();

  const trace = JSON.parse(fs.readFileSync(file, "utf8"));
  const events = Array.isArray(trace) ? trace : trace.traceEvents;
  const threads = new Map();
  for (const e of events)
    if (e.ph === "M" && e.name === "thread_name") threads.set(`${e.pid}/${e.tid}`, e.args.name);
  const main = events.filter((e) => threads.get(`${e.pid}/${e.tid}`) === "CrRendererMain" && e.ph === "X");
  console.log(`${device === PHONE ? "phone 1170x2532" : "desktop 1280x800"}: a flight of ${FLIGHT_MS / 1000} s, ` +
              `${frames.length} frames, load average ${os.loadavg()[0].toFixed(1)}`);
  // The page's animation frames (the game's frames run in them).
  const animationFrames = main.filter((e) => e.name === "FireAnimationFrame");
  const inside = (outer, e) => e.ts >= outer.ts && e.ts < outer.ts + outer.dur;
  const inAFrame = (e) => animationFrames.some((f) => inside(f, e));
  for (const [label, test] of KINDS) {
    const found = main.filter((e) => test(e.name));
    const ms = found.map((e) => e.dur / 1000);
    console.log(`  main thread, ${label}: ${found.length} (${found.filter(inAFrame).length} in an animation frame), ` +
                `${ms.reduce((a, b) => a + b, 0).toFixed(2)} ms in all, ${found.length ? Math.max(...ms).toFixed(2) : "0"} ms the longest`);
  }
  // The animation frames that took long, and how many of them held any of those events.
  const v8 = main.filter((e) => KINDS.some(([, test]) => test(e.name)));
  const long = animationFrames.filter((e) => e.dur > 2000);
  console.log(`  animation frames over 2 ms: ${long.length}, of which ${long.filter((f) => v8.some((e) => inside(f, e))).length} ` +
              `held any of those events`);
  const background = events.filter((e) => e.name === "wasm.TopTierCompilation" && threads.get(`${e.pid}/${e.tid}`) !== "CrRendererMain");
  console.log(`  other threads, wasm functions compiled by the optimising tier: ${background.length}`);
  // [start, catchUp, input, step, build, draw, probe, slow], in ms.
  const slow = frames.map((f, i) => [i, f[1] + f[3] + f[4], f[7]]).filter(([, , over]) => over);
  console.log(`  frames whose game work took over 1 ms: ${slow.length}` +
              (slow.length ? ` (${slow.map(([i, w]) => `frame ${i}: ${w.toFixed(1)} ms`).join(", ")})` : ""));
} finally {
  await env.close();
  if (!keep) fs.rmSync(file, { force: true });
}
