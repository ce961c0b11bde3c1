// What the browser version keeps in localStorage between visits: the game in progress,
// the statistics, a clock that stops while the page is hidden, and a storage that is
// damaged, refused or shared by two tabs. Each test opens its own browser context, so it
// starts with an empty localStorage, and closes it.
//   node --test tests/web/remember_test.mjs     (QUORVANE_SITE: the built page, default build-web/site)
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { DESKTOP, PHONE, startBrowser, openGame, state, waitFor, resting, tap, chooseEasy, tableauMoves } from "./harness.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const site = process.env.QUORVANE_SITE || path.join(here, "../../build-web/site");
// A deal whose first table has tableau moves from different piles.
const DEAL = 158;
const SAVED = "quorvane.saved-game";

let env;
before(async () => { env = await startBrowser(site); });
after(async () => { if (env) await env.close(); });

// The table as the player sees it: every pile's cards with their faces.
function table(s) {
  const faces = (pile) => pile.map((c) => `${c.up ? "" : "#"}${c.card}`);
  return { tableau: s.tableau.map(faces), foundations: s.foundations.map(faces), stock: faces(s.stock), waste: faces(s.waste) };
}

function seconds(clock) {
  const parts = clock.replace("Time: ", "").split(":").map(Number);
  return parts.reduce((total, part) => total * 60 + part, 0);
}

// A test's own browser context, closed whatever happens; init scripts run before the page's.
async function withContext(device, initScripts, body) {
  const ctx = await env.browser.newContext(device);
  try {
    for (const [script, arg] of initScripts) await ctx.addInitScript(script, arg);
    await body(ctx);
  } finally {
    await ctx.close();
  }
}

// Sends the top card of a tableau pile that has a move where the rules give; resolves at rest.
async function playTableauMove(page, device, s) {
  const [from] = tableauMoves(s)[0];
  const card = s.tableau[from].at(-1);
  await tap(page, device, card.grab);
  return waitFor(page, (x) => resting(x) && !x.tableau[from].some((c) => c.card === card.card));
}

async function turnStock(page, device, s) {
  await tap(page, device, s.stock.at(-1).at);
  return waitFor(page, (x) => resting(x) && x.moves === s.moves + 1);
}

// Reloads and follows the page from its first readable state until it rests in play.
async function reloadIntoPlay(page) {
  await page.reload();
  const seen = [];
  const s = await waitFor(page, (x) => { seen.push(x); return resting(x) && x.tableau?.length === 7; }, 20000);
  return { s, seen };
}

function storedValues(page) {
  return page.evaluate(() => JSON.parse(localStorage.getItem("quorvane.preferences") ?? '{"values": {}}').values);
}

test("a reload goes straight on with the game: the same table, and undo takes back a move made before it", async () => {
  await withContext(DESKTOP, [], async (ctx) => {
    const { page, errors } = await openGame(env, DESKTOP, { deal: DEAL, context: ctx });
    let s = await chooseEasy(page, DESKTOP);
    s = await playTableauMove(page, DESKTOP, s);
    const beforeTurn = s;
    s = await turnStock(page, DESKTOP, s);
    assert.notDeepEqual(table(s), table(beforeTurn));

    const { s: back, seen } = await reloadIntoPlay(page);
    assert.ok(seen.every((x) => !x.waitingForMode), "no choice of the mode");
    const laid = s.tableau.flat().length;
    assert.ok(seen.every((x) => !x.tableau || [0, laid].includes(x.tableau.flat().length)), "no deal: the table is laid at once");
    assert.deepEqual(table(back), table(s), "the same table");
    assert.equal(back.moves, s.moves);
    assert.ok(seconds(back.clock) >= seconds(s.clock), `the clock goes on from ${s.clock}: ${back.clock}`);
    assert.equal(await page.evaluate(() => window.location.hash), `#deal=${DEAL}`, "still named by its deal");

    await tap(page, DESKTOP, back.buttons.UndoButton);
    const undone = await waitFor(page, (x) => resting(x) && JSON.stringify(table(x)) !== JSON.stringify(table(back)));
    assert.deepEqual(table(undone), table(beforeTurn), "the stock turn made before the reload is taken back");
    assert.deepEqual(errors, []);
  });
});

test("the statistics are read from the storage, raised there, and survive a reload", async () => {
  const stored = { version: 1, values: { GamesPlayedOnEasy: { int: 4 }, GamesWonOnEasy: { int: 3 }, BestScoreOnEasy: { int: 700 } } };
  const seed = (text) => {
    if (!sessionStorage.getItem("seeded")) {
      localStorage.setItem("quorvane.preferences", text);
      sessionStorage.setItem("seeded", "1");
    }
  };
  await withContext(DESKTOP, [[seed, JSON.stringify(stored)]], async (ctx) => {
    const { page, errors } = await openGame(env, DESKTOP, { deal: DEAL, context: ctx });
    let s = await chooseEasy(page, DESKTOP);
    s = await playTableauMove(page, DESKTOP, s);
    let values = await storedValues(page);
    assert.equal(values.GamesPlayedOnEasy?.int, 5, "the first move counts the game as played");
    assert.equal(values.GamesWonOnEasy?.int, 3);

    const { s: back } = await reloadIntoPlay(page);
    await turnStock(page, DESKTOP, back);
    values = await storedValues(page);
    assert.equal(values.GamesPlayedOnEasy?.int, 5, "the resumed game is the same game: counted once");
    assert.equal(values.GamesWonOnEasy?.int, 3);
    assert.equal(values.BestScoreOnEasy?.int, 700);
    assert.deepEqual(errors, []);
  });
});

test("two tabs of the game count both their games", async () => {
  await withContext(DESKTOP, [], async (ctx) => {
    const a = await openGame(env, DESKTOP, { deal: DEAL, context: ctx });
    const b = await openGame(env, DESKTOP, { deal: DEAL, context: ctx });
    // Both at the choice of the mode: neither has a game to go on with. A tab behind the
    // other is hidden, and its game waits.
    await a.page.bringToFront();
    const sa = await chooseEasy(a.page, DESKTOP);
    await playTableauMove(a.page, DESKTOP, sa);
    assert.equal((await storedValues(b.page)).GamesPlayedOnEasy?.int, 1);
    await b.page.bringToFront();
    const sb = await chooseEasy(b.page, DESKTOP);
    await playTableauMove(b.page, DESKTOP, sb);
    assert.equal((await storedValues(a.page)).GamesPlayedOnEasy?.int, 2, "the second tab counted from the first tab's figure");
    assert.deepEqual(a.errors.concat(b.errors), []);
  });
});

test("a damaged saved game is set aside and the game starts at the choice of the mode", async () => {
  const seed = ([key, text]) => {
    if (!sessionStorage.getItem("seeded")) {
      localStorage.setItem(key, text);
      sessionStorage.setItem("seeded", "1");
    }
  };
  for (const text of ["{not json", '{"version": 99}', '{"version": 1, "mode": "Easy", "tableau": [["AH", "AH"]]}']) {
    await withContext(DESKTOP, [[seed, [SAVED, text]]], async (ctx) => {
      const { page, errors } = await openGame(env, DESKTOP, { deal: DEAL, context: ctx });
      const s = await waitFor(page, (x) => x.waitingForMode && x.buttons.EasyButton, 20000);
      assert.equal(s.moves, 0);
      assert.equal(await page.evaluate((k) => localStorage.getItem(`${k}.damaged`), SAVED), text);
      assert.equal(await page.evaluate((k) => localStorage.getItem(k), SAVED), null);
      assert.deepEqual(errors, [], `no console error for ${text}`);
    });
  }
});

test("a link to another deal deals it instead of the saved game", async () => {
  await withContext(DESKTOP, [], async (ctx) => {
    const { page, errors } = await openGame(env, DESKTOP, { deal: DEAL, context: ctx });
    let s = await chooseEasy(page, DESKTOP);
    await playTableauMove(page, DESKTOP, s);
    // The open page follows the link: the page reloads on a change of its fragment.
    await Promise.all([page.waitForEvent("load"), page.evaluate(() => { window.location.hash = "#deal=4242"; })]);
    s = await waitFor(page, (x) => x.waitingForMode && x.buttons.EasyButton, 20000);
    assert.equal(await page.title(), "Quorvane \u2013 deal 4242");
    assert.deepEqual(errors, []);
  });
});

test("a refused storage keeps the game running", async () => {
  const refuseWrites = () => {
    Storage.prototype.setItem = function () { throw new DOMException("The quota has been exceeded.", "QuotaExceededError"); };
  };
  const refuseAll = () => {
    Object.defineProperty(window, "localStorage", { get() { throw new DOMException("Access is denied", "SecurityError"); } });
  };
  for (const refuse of [refuseWrites, refuseAll]) {
    await withContext(PHONE, [[refuse]], async (ctx) => {
      const { page, errors } = await openGame(env, PHONE, { deal: DEAL, context: ctx });
      let s = await chooseEasy(page, PHONE);
      s = await playTableauMove(page, PHONE, s);
      s = await turnStock(page, PHONE, s);
      assert.equal(s.moves, 2);
      await page.reload();
      s = await waitFor(page, (x) => x.waitingForMode && x.buttons.EasyButton, 20000);
      assert.deepEqual(errors, [], `no console error (${refuse.name})`);
    });
  }
});

test("the clock stops while the page is hidden, the game is kept, and the clock goes on where it stopped", async () => {
  await withContext(DESKTOP, [], async (ctx) => {
    const { page, errors } = await openGame(env, DESKTOP, { deal: DEAL, context: ctx });
    let s = await chooseEasy(page, DESKTOP);
    s = await playTableauMove(page, DESKTOP, s);
    // Read in the same turn as the page is hidden, so no tick falls between.
    const setHidden = (hidden) => page.evaluate(([h, key]) => {
      const clock = window.quorvaneTest.state().clock;
      Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
      Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (h ? "hidden" : "visible") });
      document.dispatchEvent(new Event("visibilitychange"));
      return { clock, saved: JSON.parse(localStorage.getItem(key)) };
    }, [hidden, SAVED]);
    await page.waitForTimeout(1100);
    const hidden = await setHidden(true);
    const stopped = seconds(hidden.clock);
    assert.ok(stopped >= 1, `the clock ran before: ${hidden.clock}`);
    await page.waitForTimeout(3000);
    const unseen = await state(page);
    assert.equal(seconds(unseen.clock), stopped, "the clock stood still");
    const saved = await page.evaluate((k) => JSON.parse(localStorage.getItem(k)), SAVED);
    assert.equal(saved.clock[0] * 3600 + saved.clock[1] * 60 + saved.clock[2], stopped, "the game kept at the hide");

    await setHidden(false);
    await page.waitForTimeout(1500);
    const back = await state(page);
    const after = seconds(back.clock);
    assert.ok(after >= stopped + 1 && after <= stopped + 2, `the clock goes on from ${hidden.clock}, not from the hidden time: ${back.clock}`);
    assert.deepEqual(table(back), table(unseen), "the table as it was");
    assert.deepEqual(errors, []);
  });
});

// The first move of the deal and a stock turn: the same table whenever it is played.
async function playMoveThenTurn(page, device, { reloadInFlight = false } = {}) {
  let s = await chooseEasy(page, device);
  s = await playTableauMove(page, device, s);
  await tap(page, device, s.stock.at(-1).at);
  if (!reloadInFlight) return waitFor(page, (x) => resting(x) && x.moves === s.moves + 1);
  // The reload starts in the same turn as a frame that sees the card in flight, and says
  // so to the next page.
  await Promise.all([
    page.waitForEvent("load"),
    page.evaluate(() => new Promise((resolve) => {
      const end = performance.now() + 2000;
      (function look() {
        const tweens = window.quorvaneTest.state().tweens;
        if (tweens > 0 || performance.now() > end) {
          sessionStorage.setItem("flying", String(tweens));
          window.location.reload();
          resolve();
        } else requestAnimationFrame(look);
      })();
    })).catch(() => {}),  // the reload may end the evaluation itself
  ]);
  assert.ok(Number(await page.evaluate(() => sessionStorage.getItem("flying"))) > 0, "the card was in flight at the reload");
  return waitFor(page, (x) => resting(x) && x.tableau?.length === 7, 20000);
}

test("a reload while a card flies leaves a table the player had: the one the move makes", async () => {
  let played;
  await withContext(DESKTOP, [], async (ctx) => {
    const { page } = await openGame(env, DESKTOP, { deal: DEAL, context: ctx });
    played = await playMoveThenTurn(page, DESKTOP);
  });
  await withContext(DESKTOP, [], async (ctx) => {
    const { page, errors } = await openGame(env, DESKTOP, { deal: DEAL, context: ctx });
    const back = await playMoveThenTurn(page, DESKTOP, { reloadInFlight: true });
    assert.deepEqual(table(back), table(played), "the table of the same play without the reload");
    assert.equal(back.moves, played.moves);
    assert.deepEqual(errors, []);
  });
});

test("a page that crashes while a card flies leaves the table of the last finished move", async () => {
  await withContext(DESKTOP, [], async (ctx) => {
    const first = await openGame(env, DESKTOP, { deal: DEAL, context: ctx });
    let s = await chooseEasy(first.page, DESKTOP);
    s = await playTableauMove(first.page, DESKTOP, s);
    const cdp = await ctx.newCDPSession(first.page);
    // The page stops dead in the first frame that sees the card in flight, so the crash
    // comes while it flies however slow the machine is (a look from outside, a frame or
    // more later, can miss a short flight on a busy machine).
    const looked = new Promise((resolve) => first.page.on("console", (m) => {
      if (m.text() === "in flight" || m.text() === "never in flight") resolve(m.text());
    }));
    await tap(first.page, DESKTOP, s.stock.at(-1).at);
    first.page.evaluate(() => {
      const end = performance.now() + 5000;
      (function look() {
        if (window.quorvaneTest.state().tweens > 0) {
          console.log("in flight");
          for (;;) {}  // no further frame: the card stays in the air until the crash
        }
        if (performance.now() < end) requestAnimationFrame(look);
        else console.log("never in flight");
      })();
    }).catch(() => {});  // the crash ends the evaluation
    assert.equal(await looked, "in flight", "the card took off within five seconds of the tap");
    // No notice at all this time: the page's process ends at once.
    cdp.send("Page.crash").catch(() => {});
    await new Promise((resolve) => first.page.once("crash", resolve));
    const { page, errors } = await openGame(env, DESKTOP, { deal: DEAL, context: ctx });
    const back = await waitFor(page, (x) => resting(x) && x.tableau?.length === 7, 20000);
    assert.deepEqual(table(back), table(s), "the table before the card took off");
    assert.equal(back.moves, s.moves);
    assert.deepEqual(errors, []);
  });
});
