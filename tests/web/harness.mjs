// What every browser test shares: the page's folder served on 127.0.0.1, the system's
// Chromium started headless through playwright-core (no browser is downloaded), a phone
// and a desktop to open the page in, and the page's own state query.
import fs from "node:fs";
import path from "node:path";
import { execFileSync } from "node:child_process";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";
import { serve } from "../../web/serve.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
// The built page ($QUORVANE_SITE, else build-web/site) and the folder of the screenshots the
// tests take, to look at after a run ($QUORVANE_TEST_SHOTS).
export const SITE = process.env.QUORVANE_SITE || path.join(here, "../../build-web/site");
export const SHOTS = process.env.QUORVANE_TEST_SHOTS || path.join(SITE, "../test-shots");

export const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
export const DESKTOP = { viewport: { width: 1280, height: 800 }, deviceScaleFactor: 1, hasTouch: false };

// Chromium: $QUORVANE_CHROMIUM, else the first chromium on PATH.
export function findChromium() {
  if (process.env.QUORVANE_CHROMIUM) return process.env.QUORVANE_CHROMIUM;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
    } catch {}
  }
  throw new Error("no Chromium found on PATH (install the chromium package, or set QUORVANE_CHROMIUM)");
}

export function chromiumArgs() {
  const args = [
    "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--no-first-run", "--disable-quic",
  ];
  // Chromium will not start as root without it; it turns its sandbox off, so only then.
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  return args;
}

export async function startBrowser(siteDir) {
  if (!fs.existsSync(path.join(siteDir, "quorvane.wasm")))
    throw new Error(`${siteDir} holds no built page: run scripts/build-web.sh first`);
  const { server, url } = await serve(siteDir);
  let browser;
  try {
    browser = await chromium.launch({ executablePath: findChromium(), args: chromiumArgs(), timeout: 30000 });
  } catch (e) {
    server.close();
    throw new Error(`Chromium could not start: ${e.message}`);
  }
  return {
    url,
    browser,
    async close() {
      await browser.close();
      await new Promise((resolve) => server.close(resolve));
    },
  };
}

// A page of the game with its console watched. Errors are collected, never ignored.
export async function openGame(env, device, { deal = 158, query = "test&nosw", context = null } = {}) {
  const ctx = context ?? (await env.browser.newContext(device));
  const page = await ctx.newPage();
  const errors = [];
  page.on("console", (m) => { if (m.type() === "error") errors.push(m.text()); });
  page.on("pageerror", (e) => errors.push(e.message));
  await page.goto(`${env.url}?${query}#deal=${deal}`);
  await waitFor(page, (s) => s.waitingForMode || s.playing, 20000);
  return { ctx, page, errors };
}

// A context whose canvases refuse the kinds of drawing context the pattern matches (a
// browser without WebGL, or with WebGL 1 only).
export async function contextRefusing(env, device, kinds) {
  const ctx = await env.browser.newContext(device);
  await ctx.addInitScript((source) => {
    const refused = new RegExp(source);
    const original = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return refused.test(kind) ? null : original.call(this, kind, ...rest);
    };
  }, kinds.source);
  return ctx;
}

export function state(page) {
  return page.evaluate(() => window.quorvaneTest.state());
}

// Waits until the state satisfies the test (a function of the state, run here).
export async function waitFor(page, test, timeout = 10000) {
  const end = Date.now() + timeout;
  let last = null;
  for (;;) {
    last = await page.evaluate(() => (window.quorvaneTest ? window.quorvaneTest.state() : null));
    if (last && test(last)) return last;
    if (Date.now() > end) throw new Error(`the page did not reach the expected state in ${timeout} ms; last: ${JSON.stringify(last)?.slice(0, 400)}`);
    await page.waitForTimeout(50);
  }
}

export const resting = (s) => s.playing && s.tweens === 0;

export async function tap(page, device, at) {
  if (device.hasTouch) await page.touchscreen.tap(at.x, at.y);
  else await page.mouse.click(at.x, at.y);
}

// A drag with the device's own events: touches through the DevTools protocol (playwright
// has no touch drag), the mouse through its own moves.
export async function drag(page, device, from, to, steps = 10) {
  if (!device.hasTouch) {
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    for (let i = 1; i <= steps; i++) await page.mouse.move(from.x + ((to.x - from.x) * i) / steps, from.y + ((to.y - from.y) * i) / steps);
    await page.mouse.up();
    return;
  }
  const cdp = await page.context().newCDPSession(page);
  const point = (x, y) => [{ x, y, id: 1 }];
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: point(from.x, from.y) });
  for (let i = 1; i <= steps; i++)
    await cdp.send("Input.dispatchTouchEvent", {
      type: "touchMove",
      touchPoints: point(from.x + ((to.x - from.x) * i) / steps, from.y + ((to.y - from.y) * i) / steps),
    });
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await cdp.detach();
}

// Opens the settings menu, taps one of its switches ("SoundSwitch", "MusicSwitch") until
// the state's field reads `on`, and closes the menu again.
export async function flipMenuSwitch(page, device, name, field, on) {
  let s = await state(page);
  await tap(page, device, s.buttons.MenuButton);
  s = await waitFor(page, (x) => x.buttons[name] && x.tweens === 0);
  await tap(page, device, s.buttons[name]);
  s = await waitFor(page, (x) => x[field] === on);
  await tap(page, device, s.buttons.MenuButton);
  return waitFor(page, (x) => x.tweens === 0 && !x.buttons[name]);
}

export async function chooseEasy(page, device) {
  // Once the deck has landed and the panel has faded in: the choice takes no tap before.
  const s = await waitFor(page, (x) => x.waitingForMode && x.buttons.EasyButton && x.tweens === 0, 20000);
  await tap(page, device, s.buttons.EasyButton);
  return waitFor(page, (x) => resting(x) && x.tableau?.length === 7 && x.tableau.flat().length === 28, 20000);
}

// ---- the rules, as far as the tests need them
const RANKS = { A: 1, J: 11, Q: 12, K: 13 };
export function rank(card) { const r = card.slice(0, -1); return RANKS[r] ?? Number(r); }
export function red(card) { return "HD".includes(card.slice(-1)); }
// Tableau moves of one face-up top card onto another pile's top: [from, to] pairs.
export function tableauMoves(s) {
  const moves = [];
  s.tableau.forEach((pile, from) => {
    const card = pile.at(-1);
    if (!card || !card.up) return;
    s.tableau.forEach((other, to) => {
      const target = other.at(-1);
      if (to !== from && target && target.up && rank(target.card) === rank(card.card) + 1 && red(target.card) !== red(card.card))
        moves.push([from, to]);
    });
  });
  return moves;
}
