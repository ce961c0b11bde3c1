// The browser version played as a phone (touch, pixel ratio 3, portrait) and as a desktop
// (mouse, landscape) in the system's headless Chromium.
//   node --test tests/web/browser_test.mjs     (QUORVANE_SITE: the built page, default build-web/site)
import { test, describe, before, after } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import {
  PHONE, DESKTOP, startBrowser, openGame, state, waitFor, resting, tap, drag, chooseEasy, tableauMoves, contextRefusing,
  flipMenuSwitch,
} from "./harness.mjs";
import { decodePng, meanColor } from "./png.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const site = process.env.QUORVANE_SITE || path.join(here, "../../build-web/site");
// Screenshots the tests take, to look at after a run.
const shots = process.env.QUORVANE_TEST_SHOTS || path.join(site, "../test-shots");
fs.mkdirSync(shots, { recursive: true });
// A deal whose first table has two moves between tableau piles from different piles.
const DEAL = 158;

let env;
before(async () => { env = await startBrowser(site); });
after(async () => { if (env) await env.close(); });

function brightness(c) { return (c.r + c.g + c.b) / 3; }
function colorDistance(a, b) { return Math.abs(a.r - b.r) + Math.abs(a.g - b.g) + Math.abs(a.b - b.b); }

async function screenshot(page) { return decodePng(await page.screenshot()); }

// The box of CSS pixels around a point, in the screenshot's device pixels.
function around(image, page, at, half = 8) {
  const scale = image.width / page.viewportSize().width;
  return meanColor(image, (at.x - half) * scale, (at.y - half) * scale, 2 * half * scale, 2 * half * scale);
}

// The moved card's lower edge lies below the old top card's: that strip showed the table
// before and shows the new card's face after.
function assertCardShown(page, before, after, oldTop, newTop, cardSize) {
  const oldBottom = oldTop.y + cardSize.height / 2, newBottom = newTop.y + cardSize.height / 2;
  assert.ok(newBottom - oldBottom >= 6, `the pile grew downwards (${oldBottom} to ${newBottom})`);
  const strip = { x: newTop.x, y: (oldBottom + newBottom) / 2 };
  const half = Math.min(4, (newBottom - oldBottom) / 2 - 1);
  assert.ok(brightness(around(after, page, strip, half)) > brightness(around(before, page, strip, half)) + 40,
            "the card's face is drawn where the table showed before");
}

// One page per device, played through in order as a player would; each step checks that
// the console stayed free of errors.
for (const [name, device] of [["phone", PHONE], ["desktop", DESKTOP]]) {
  describe(`as a ${name}`, () => {
    let ctx, page, errors, s;
    const noErrors = () => assert.deepEqual(errors, [], "no console error");
    before(async () => { ({ ctx, page, errors } = await openGame(env, device, { deal: DEAL })); });
    after(async () => {
      if (!ctx) return;
      await page.screenshot({ path: path.join(shots, `last-${name}.png`) }).catch(() => {});
      await ctx.close();
    });

    test("loads without a console error and shows the mode choice, drawing nothing at rest", async () => {
      s = await waitFor(page, (x) => x.waitingForMode && x.buttons.EasyButton && x.tweens === 0, 20000);
      assert.equal(s.screen.width, device.viewport.width * device.deviceScaleFactor, "backing store at the pixel ratio");
      assert.equal(s.screen.height, device.viewport.height * device.deviceScaleFactor);
      await page.waitForTimeout(300);
      const a = await state(page);
      await page.waitForTimeout(2000);
      const b = await state(page);
      assert.equal(b.loop.framesDrawn - a.loop.framesDrawn, 0, "no frame drawn in two seconds");
      assert.equal(b.loop.animationFrames - a.loop.animationFrames, 0, "no animation frame asked for while the choice waits");
      noErrors();
    });

    test("a tap on Easy deals", async () => {
      s = await chooseEasy(page, device);
      assert.equal(s.stock.length + s.waste.length, 24);
      assert.ok(s.tableau.every((pile, k) => pile.length === k + 1 && pile.at(-1).up), "seven piles, tops face up");
      assert.equal(await page.title(), `Quorvane \u2013 deal ${DEAL}`, "the deal's number shown");
      noErrors();
    });

    test("a dealt table at rest asks for no animation frame", async () => {
      await page.waitForTimeout(300);
      const a = await state(page);
      await page.waitForTimeout(2000);
      const b = await state(page);
      assert.equal(b.loop.animationFrames - a.loop.animationFrames, 0, "no animation frame asked for");
      assert.ok(b.loop.framesDrawn - a.loop.framesDrawn <= 3, `only the clock's seconds drawn: ${b.loop.framesDrawn - a.loop.framesDrawn}`);
      noErrors();
    });

    test("a card moves by a drag and by a tap to the pile the rules give", async () => {
      s = await state(page);
      const moves = tableauMoves(s);
      assert.ok(moves.length >= 2, `deal ${DEAL} has two tableau moves: ${JSON.stringify(moves)}`);
      const [dragFrom, dragTo] = moves[0];
      const tapMove = moves.find(([from, to]) => from !== dragFrom && from !== dragTo && to !== dragFrom);
      assert.ok(tapMove, "a second move from another pile");

      // By a drag: the card's grab point onto the target's top card.
      const dragged = s.tableau[dragFrom].at(-1);
      const dragTarget = s.tableau[dragTo].at(-1);
      const before = await screenshot(page);
      await drag(page, device, dragged.grab, dragTarget.at);
      s = await waitFor(page, (x) => resting(x) && x.tableau[dragTo].at(-1).card === dragged.card);
      assert.ok(!s.tableau[dragFrom].some((c) => c.card === dragged.card), "gone from its old pile");
      const afterDrag = await screenshot(page);
      assertCardShown(page, before, afterDrag, dragTarget.at, s.tableau[dragTo].at(-1).at, s.cardSize);

      // By a tap: the game moves it where the rules allow.
      const [tapFrom] = tapMove;
      const tapped = s.tableau[tapFrom].at(-1);
      const beforeTap = s;
      await tap(page, device, tapped.grab);
      s = await waitFor(page, (x) => resting(x) && !x.tableau[tapFrom].some((c) => c.card === tapped.card));
      const onTableau = s.tableau.findIndex((pile) => pile.at(-1)?.card === tapped.card);
      const onFoundation = s.foundations.findIndex((pile) => pile.at(-1)?.card === tapped.card);
      assert.ok(onTableau >= 0 || onFoundation >= 0, `${tapped.card} lies on top of a pile`);
      const afterTap = await screenshot(page);
      if (onTableau >= 0) {
        const under = beforeTap.tableau[onTableau].at(-1);
        assert.equal(tableauMoves({ tableau: [[tapped], [under]] }).length, 1, "onto a card one higher of the other colour");
        assertCardShown(page, afterDrag, afterTap, under.at, s.tableau[onTableau].at(-1).at, s.cardSize);
      } else {
        const at = s.foundations[onFoundation].at(-1).at;
        assert.ok(colorDistance(around(afterDrag, page, at), around(afterTap, page, at)) > 20, "the tap is seen too");
      }
      assert.equal(s.moves, 2);
      noErrors();
    });

    test("the sound switch is obeyed", async () => {
      const oneShots = () => page.evaluate(() => window.quorvaneAudio.counts.oneShots);
      const turnStock = async () => {
        const x = await state(page);
        await tap(page, device, x.stock.at(-1).at);
        await waitFor(page, (y) => resting(y) && y.waste.length > x.waste.length);
      };
      const flipSound = (on) => flipMenuSwitch(page, device, "SoundSwitch", "sound", on);
      await flipSound(false);
      let heard = await oneShots();
      await turnStock();
      assert.equal(await oneShots(), heard, "no sound with the switch off");
      await flipSound(true);
      heard = await oneShots();
      await turnStock();
      assert.ok((await oneShots()) > heard, "the stock's sound with the switch on");
      noErrors();
    });

    if (!device.hasTouch) {
      test("the desktop's keys: Space turns the stock and Ctrl+Z takes it back", async () => {
        s = await waitFor(page, resting);
        await page.keyboard.press("Space");
        const turned = await waitFor(page, (x) => resting(x) && x.waste.length > s.waste.length);
        await page.keyboard.press("Control+z");
        const undone = await waitFor(page, (x) => resting(x) && x.waste.length === s.waste.length);
        assert.equal(undone.stock.length, s.stock.length);
        assert.ok(turned.moves > s.moves);
        noErrors();
      });
    }

    test("a hidden page does not run the clock on and no card jumps when it is back", async () => {
      s = await waitFor(page, resting);
      // Read in the same turn as the page is hidden, so no tick falls between.
      const setHidden = (hidden) => page.evaluate((h) => {
        const clock = window.quorvaneTest.state().clock;
        Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
        Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (h ? "hidden" : "visible") });
        document.dispatchEvent(new Event("visibilitychange"));
        return clock;
      }, hidden);
      const clock = await setHidden(true);
      await page.waitForTimeout(2500);
      assert.equal((await state(page)).clock, clock, "the clock stood still");
      await setHidden(false);
      await page.waitForTimeout(100);
      const back = await state(page);
      assert.equal(back.tweens, 0, "nothing flies");
      assert.deepEqual(back.tableau.map((p) => p.map((c) => c.at)), s.tableau.map((p) => p.map((c) => c.at)), "cards in their places");
      noErrors();
    });

    test("a lost WebGL context is restored without losing the game", async () => {
      s = await waitFor(page, resting);
      assert.ok(s.pixelsReleased > 0, "the art's pixels had left the heap: the art is drawn again");
      await page.evaluate(async () => {
        const canvas = document.getElementById("canvas");
        const gl = canvas.getContext("webgl2") || canvas.getContext("webgl");
        const lose = gl.getExtension("WEBGL_lose_context");
        lose.loseContext();
        await new Promise((r) => setTimeout(r, 200));
        lose.restoreContext();
      });
      const back = await waitFor(page, (x) => x.contextRestores === 1);
      assert.deepEqual(back.tableau.map((p) => p.map((c) => c.card)), s.tableau.map((p) => p.map((c) => c.card)));
      await page.waitForTimeout(300);
      const png = await page.screenshot();
      fs.writeFileSync(path.join(shots, `restored-${name}.png`), png);
      const image = decodePng(png);
      const top = back.tableau[6].at(-1).at;
      assert.ok(brightness(around(image, page, top, back.cardSize.width / 3)) > 120, "the cards are drawn again");
      noErrors();
    });

    test("the theme chosen persists across a reload", async () => {
      s = await waitFor(page, resting);
      assert.equal(s.theme, "default");
      await tap(page, device, s.buttons.ThemesButton);
      s = await waitFor(page, (x) => x.buttons.CandyTheme && x.tweens === 0);
      await tap(page, device, s.buttons.CandyTheme);
      await waitFor(page, (x) => x.theme === "candy");
      await page.reload();
      // The game in progress goes on after the reload.
      s = await waitFor(page, (x) => resting(x) && x.tableau?.length === 7, 20000);
      assert.equal(s.theme, "candy");
      noErrors();
    });
    test("a rotation re-lays the table at the new size", async () => {
      s = await waitFor(page, resting);
      const { width, height } = device.viewport;
      await page.setViewportSize({ width: height, height: width });
      const offScreen = (x) => x.tableau.flat().concat(x.stock, x.waste)
        .filter((c) => !(c.at.x > 0 && c.at.x < height && c.at.y > 0 && c.at.y < width));
      // The table is framed again in the frame after the one that sees the new size.
      const turned = await waitFor(page, (x) =>
        x.screen.width === height * device.deviceScaleFactor && resting(x) && offScreen(x).length === 0);
      assert.equal(turned.screen.height, width * device.deviceScaleFactor);
      assert.notDeepEqual(turned.tableau.map((p) => p.at(-1).at), s.tableau.map((p) => p.at(-1).at), "the piles took new places");
      assert.deepEqual(turned.tableau.map((p) => p.map((c) => c.card)), s.tableau.map((p) => p.map((c) => c.card)), "the same game");
      noErrors();
    });

  });
}

test("Can I still win? answers within a second, and the page keeps drawing meanwhile", async () => {
  const { ctx, page, errors } = await openGame(env, DESKTOP, { deal: DEAL });
  try {
    await chooseEasy(page, DESKTOP);
    let s = await waitFor(page, (x) => resting(x) && x.buttons.MenuButton);
    await tap(page, DESKTOP, s.buttons.MenuButton);
    s = await waitFor(page, (x) => x.buttons.CanIWinButton && x.tweens === 0);
    const framesBefore = s.loop.framesDrawn;
    const asked = Date.now();
    await tap(page, DESKTOP, s.buttons.CanIWinButton);
    s = await waitFor(page, (x) => x.answer && x.answer !== "Looking at every card...", 3000);
    assert.ok(Date.now() - asked < 1500, `answered in ${Date.now() - asked} ms`);
    assert.ok(["Yes, this game can still be won", "No, this game can no longer be won", "Too close to call"].includes(s.answer), s.answer);
    assert.ok(s.loop.framesDrawn > framesBefore, "frames went on being drawn");
    assert.equal(s.moves, 0, "asking counts no move");
    s = await waitFor(page, (x) => x.tweens === 0);
    await page.screenshot({ path: path.join(shots, "can-i-still-win.png") });
    await tap(page, DESKTOP, s.buttons.OkButton);
    await waitFor(page, (x) => !x.answer && x.tweens === 0);
    assert.deepEqual(errors, []);
  } finally {
    await ctx.close();
  }
});

test("damaged stored settings are set aside and the game starts", async () => {
  const ctx = await env.browser.newContext(DESKTOP);
  await ctx.addInitScript(() => {
    if (!sessionStorage.getItem("seeded")) {
      localStorage.setItem("quorvane.preferences", "{not json");
      sessionStorage.setItem("seeded", "1");
    }
  });
  try {
    const { page, errors } = await openGame(env, DESKTOP, { deal: DEAL, context: ctx });
    const s = await waitFor(page, (x) => x.waitingForMode);
    assert.equal(s.theme, "default");
    assert.equal(await page.evaluate(() => localStorage.getItem("quorvane.preferences.damaged")), "{not json");
    assert.deepEqual(errors, []);
  } finally {
    await ctx.close();
  }
});

test("a link with a deal number deals that game again", async () => {
  const layouts = [];
  for (let i = 0; i < 2; i++) {
    const { ctx, page } = await openGame(env, DESKTOP, { deal: 4242 });
    const s = await chooseEasy(page, DESKTOP);
    layouts.push(s.tableau.map((p) => p.map((c) => c.card)).concat([s.stock.map((c) => c.card)]));
    assert.equal(await page.evaluate(() => window.location.hash), "#deal=4242");
    await ctx.close();
  }
  assert.deepEqual(layouts[0], layouts[1]);
  const other = await openGame(env, DESKTOP, { deal: 4243 });
  const s = await chooseEasy(other.page, DESKTOP);
  assert.notDeepEqual(s.tableau.map((p) => p.map((c) => c.card)).concat([s.stock.map((c) => c.card)]), layouts[0]);
  await other.ctx.close();
});

test("once opened, the page plays offline from its service worker", async () => {
  const ctx = await env.browser.newContext(DESKTOP);
  try {
    const page = await ctx.newPage();
    const errors = [];
    page.on("console", (m) => { if (m.type() === "error") errors.push(m.text()); });
    page.on("pageerror", (e) => errors.push(e.message));
    await page.goto(`${env.url}?test#deal=${DEAL}`);
    await waitFor(page, (x) => x.waitingForMode || x.playing, 20000);
    // Active once every file of the page is in its cache.
    await page.evaluate(() => navigator.serviceWorker.ready);
    await ctx.setOffline(true);
    await page.reload();
    const s = await waitFor(page, (x) => x.waitingForMode && x.buttons.EasyButton, 20000);
    assert.equal(s.theme, "default");
    const manifest = await page.evaluate(() => fetch("manifest.webmanifest").then((r) => r.json()));
    assert.deepEqual(manifest.icons.map((i) => i.sizes), ["192x192", "512x512", "512x512"]);
    assert.deepEqual(errors, []);
  } finally {
    await ctx.close();
  }
});

test("a page without WebGL says so instead of staying blank", async () => {
  const ctx = await contextRefusing(env, DESKTOP, /webgl/);
  const page = await ctx.newPage();
  await page.goto(`${env.url}?test&nosw`);
  await page.waitForSelector("#problem:not([hidden])", { timeout: 10000 });
  assert.match(await page.textContent("#problem"), /WebGL/);
  await ctx.close();
});
