// The browser version without a mouse and for a screen reader, in the system's headless
// Chromium: a whole game won with real key events alone, the live region read back as a
// scripted game goes on, Tab kept in the game and through a dialog, the page's labels, and
// the system's reduced-motion setting followed while playing.
//   node --test tests/web/access_test.mjs     (QUORVANE_SITE: the built page, default build-web/site)
import { test, describe, before, after } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { DESKTOP, startBrowser, openGame, state, waitFor, resting, rank, tableauMoves } from "./harness.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const site = process.env.QUORVANE_SITE || path.join(here, "../../build-web/site");
const shots = process.env.QUORVANE_TEST_SHOTS || path.join(site, "../test-shots");
fs.mkdirSync(shots, { recursive: true });

// Deal 2 (Easy) is won by following the game's own hint; deal 3 has a move between tableau
// piles on its first table.
const WON_DEAL = 2;
const SCRIPTED_DEAL = 3;

let env;
before(async () => { env = await startBrowser(site); });
after(async () => { if (env) await env.close(); });

// ---- the keys, as a player presses them

// One key press through the page's keyboard; it returns once the game has taken it.
let pressed = 0;
async function press(page, key) {
  ++pressed;
  await page.keyboard.press(key);
  return waitFor(page, (s) => !s.keys.pending, 5000);
}

async function settle(page) {
  return waitFor(page, (s) => (resting(s) || s.over) && !s.keys.pending, 20000);
}

const announcements = (page) => page.evaluate(() => window.quorvaneTest.announcements());

// Counts the lines written so far, so a step's own lines can be read after it.
class Listener {
  constructor(page) { this.page = page; this.seen = 0; }
  async start() { this.seen = await this.page.evaluate(() => window.quorvaneTest.announcementCount()); }
  // Every line written since the last call.
  async heard() {
    const { count, lines } = await this.page.evaluate(() => ({
      count: window.quorvaneTest.announcementCount(), lines: window.quorvaneTest.announcements(),
    }));
    const fresh = Math.min(count - this.seen, lines.length);
    this.seen = count;
    return lines.slice(lines.length - fresh);
  }
  async text() { return (await this.heard()).join(" | "); }
}

// ---- the table, as the state query shows it

const SUITS = { C: "clubs", H: "hearts", D: "diamonds", S: "spades" };
const RANK_WORDS = ["", "ace", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten", "jack", "queen", "king"];
const words = (card) => `${RANK_WORDS[rank(card)]} of ${SUITS[card.slice(-1)]}`;
const capital = (text) => text[0].toUpperCase() + text.slice(1);

// Where a card lies, as a focus place, and its depth under the top of a tableau pile.
function placeOf(s, card) {
  if (s.waste.some((c) => c.card === card)) return { kind: "waste", index: 0, depth: 0 };
  for (let k = 0; k < 7; k++) {
    const i = s.tableau[k].findIndex((c) => c.card === card);
    if (i >= 0) return { kind: "tableau", index: k, depth: s.tableau[k].length - 1 - i };
  }
  for (let k = 0; k < 4; k++)
    if (s.foundations[k].some((c) => c.card === card)) return { kind: "foundation", index: k, depth: 0 };
  if (s.stock.some((c) => c.card === card)) return { kind: "stock", index: 0, depth: 0 };
  return null;
}
const samePlace = (a, b) => a.kind === b.kind && a.index === b.index;
const anchorOf = (s, place) => s.keys.places.find((p) => samePlace(p, place)).at;

// Steers the focus ring with the arrows onto a place (and a depth in a tableau pile unless a
// card is held): toward the place's anchor on the screen, along the other axis when an arrow
// leads nowhere.
async function steer(page, place, depth = 0) {
  let s = await state(page);
  if (!s.keys.focus.shown) s = await press(page, "ArrowDown");  // the first arrow shows the ring
  let triedOtherAxis = false;
  for (let i = 0; i < 40; i++) {
    const f = s.keys.focus;
    const depthMatters = f.kind === "tableau" && !f.holding;
    if (samePlace(f, place) && (!depthMatters || f.depth === depth)) return s;
    let key;
    if (samePlace(f, place)) {
      key = f.depth < depth ? "ArrowUp" : "ArrowDown";
    } else {
      const to = anchorOf(s, place);
      const dx = to.x - f.at.x, dy = to.y - f.at.y;  // screen y grows downwards
      let sideways = Math.abs(dx) > Math.abs(dy);
      if (triedOtherAxis) sideways = !sideways;
      key = sideways ? (dx < 0 ? "ArrowLeft" : "ArrowRight") : (dy > 0 ? "ArrowDown" : "ArrowUp");
    }
    const next = await press(page, key);
    const stayed = samePlace(next.keys.focus, f) && next.keys.focus.depth === f.depth;
    triedOtherAxis = stayed && !triedOtherAxis;
    s = next;
  }
  throw new Error(`the arrows did not reach ${JSON.stringify(place)} depth ${depth}`);
}

// Picks the card up with M, aims it with the arrows and lays it down with Enter.
async function moveCard(page, card, to) {
  let s = await state(page);
  const from = placeOf(s, card);
  await steer(page, from, from.depth);
  s = await press(page, "m");
  assert.ok(s.keys.focus.holding, `${card} is held`);
  await steer(page, to);
  await press(page, "Enter");
  s = await settle(page);
  const now = placeOf(s, card);
  return s.over || (now && samePlace(now, to));
}

// One action of a player who follows the hint: the hinted move, else a king to an empty
// pile, else a turn of the stock. False when the keys could not do it.
async function playOne(page) {
  let s = await settle(page);
  if (s.over) return "ended";
  s = await press(page, "h");
  let hint = s.keys.hint;
  // A playable card under the waste's top one: the game points at the stock instead.
  if (hint.length && s.waste.some((c) => c.card === hint[0]) && s.waste.at(-1).card !== hint[0]) hint = [];
  if (hint.length >= 2) {
    const to = placeOf(s, hint[1]);
    return (await moveCard(page, hint[0], { kind: to.kind, index: to.index })) ? "moved" : "stuck";
  }
  if (hint.length === 1) {
    const from = placeOf(s, hint[0]);
    await steer(page, from, from.depth);
    await press(page, "Enter");  // a tap: the ace goes to a foundation
    s = await settle(page);
    return s.over || placeOf(s, hint[0])?.kind === "foundation" ? "moved" : "stuck";
  }
  const empty = s.tableau.findIndex((pile) => pile.length === 0);
  if (empty >= 0) {
    let king = s.waste.length && rank(s.waste.at(-1).card) === 13 ? s.waste.at(-1).card : null;
    for (const pile of s.tableau)
      for (let j = 1; j < pile.length && !king; j++) if (pile[j].up && rank(pile[j].card) === 13) king = pile[j].card;
    if (king) return (await moveCard(page, king, { kind: "tableau", index: empty })) ? "moved" : "stuck";
  }
  if (!s.stock.length && !s.waste.length) return s.over ? "ended" : "stuck";
  // A recycle holds the stock for a moment.
  s = await waitFor(page, (x) => !x.keys.stockWaiting, 5000);
  const turned = s.stock.length;
  await steer(page, { kind: "stock", index: 0 });
  await press(page, "Enter");
  s = await settle(page);
  if (s.over) return "ended";
  return s.stock.length !== turned || turned === 0 ? "turned" : "stuck";
}

describe("with the keyboard alone", () => {
  test("a whole game is won by key presses and ends in the win banner", { timeout: 300000 }, async (t) => {
    const { ctx, page, errors } = await openGame(env, DESKTOP, { deal: WON_DEAL });
    try {
      await waitFor(page, (s) => s.waitingForMode && s.tweens === 0, 20000);
      await press(page, "1");  // Easy
      await waitFor(page, (s) => resting(s) && s.tableau.flat().length === 28, 20000);
      const listener = new Listener(page);
      await listener.start();
      let result = "";
      for (let action = 0; action < 400 && result !== "ended"; action++) {
        result = await playOne(page);
        if (result === "stuck") {
          const s = await state(page);
          assert.fail(`the keys did not make the move of action ${action}: focus ${JSON.stringify(s.keys.focus)}, ` +
                      `hint ${s.keys.hint}, stock ${s.stock.length}, waste ${s.waste.map((c) => c.card)}`);
        }
      }
      assert.equal(result, "ended");
      const s = await waitFor(page, (x) => x.over && x.foundations.flat().length === 52, 30000);
      assert.ok(s.moves > 50, `${s.moves} moves`);
      t.diagnostic(`won in ${s.moves} moves with ${pressed} key presses`);
      // The banner is read once it is shown.
      const end = Date.now() + 10000;
      let heard = [];
      while (Date.now() < end && !heard.some((l) => l.includes("You won!"))) {
        heard = heard.concat(await listener.heard());
        await page.waitForTimeout(100);
      }
      assert.ok(heard.some((l) => l.startsWith("You won!")), `the win is announced: ${heard.slice(-3).join(" | ")}`);
      await page.screenshot({ path: path.join(shots, "keyboard-win.png") });
      assert.deepEqual(errors, [], "no console error");
    } finally {
      await ctx.close();
    }
  });
});

describe("for a screen reader", () => {
  let ctx, page, errors, listener;
  before(async () => {
    ({ ctx, page, errors } = await openGame(env, DESKTOP, { deal: SCRIPTED_DEAL }));
    listener = new Listener(page);
  });
  after(async () => {
    if (!ctx) return;
    await page.screenshot({ path: path.join(shots, "access-last.png") }).catch(() => {});
    await ctx.close();
  });

  test("the page names the game, describes its keys and has a polite live region", async () => {
    const page_ = await page.evaluate(() => {
      const canvas = document.getElementById("canvas");
      const described = document.getElementById(canvas.getAttribute("aria-describedby"));
      const region = document.querySelector("[aria-live]");
      return {
        title: document.title, role: canvas.getAttribute("role"), label: canvas.getAttribute("aria-label"),
        description: described ? described.textContent : "", live: region ? region.getAttribute("aria-live") : null,
        regionShown: region ? region.getBoundingClientRect().width : -1, focused: document.activeElement === canvas,
        tabIndex: canvas.tabIndex,
      };
    });
    assert.match(page_.title, /^Quorvane/);
    assert.equal(page_.role, "application");
    assert.match(page_.label, /Quorvane/);
    for (const key of ["Arrows", "Enter", "Tab", "H: hint", "F1"]) assert.ok(page_.description.includes(key), `the description names ${key}: ${page_.description}`);
    assert.equal(page_.live, "polite");
    assert.ok(page_.regionShown <= 1, "the live region is not drawn");
    assert.ok(page_.focused, "the game holds the page's focus");
    assert.equal(page_.tabIndex, 0, "the game can be reached with Tab");
  });

  test("the mode panel is read, and 1 chooses Easy", async () => {
    await waitFor(page, (s) => s.waitingForMode && s.tweens === 0, 20000);
    const lines = await announcements(page);
    assert.ok(lines.some((l) => l.includes("Choose a game")), `the panel is read: ${lines.join(" | ")}`);
    await press(page, "1");
    await waitFor(page, (s) => resting(s) && s.tableau.flat().length === 28, 20000);
    await listener.start();
  });

  test("the focus, a move, the turned card, the stock, an undo and a refused move are told", async () => {
    await press(page, "ArrowDown");
    assert.equal(await listener.text(), "The stock, 24 cards");

    let s = await state(page);
    const [from, to] = tableauMoves(s)[0];
    const card = s.tableau[from].at(-1).card, under = s.tableau[to].at(-1).card;
    const uncovered = s.tableau[from].at(-2);
    await steer(page, { kind: "tableau", index: from });
    assert.ok((await listener.text()).includes(`Pile ${from + 1}: ${words(card)}`), "the focused card is named");
    await press(page, "Enter");
    s = await settle(page);
    let heard = await listener.text();
    assert.ok(heard.includes(`${capital(words(card))} onto ${words(under)}`), heard);
    if (uncovered && !uncovered.up) {
      const turned = s.tableau[from].at(-1).card;
      assert.ok(heard.includes(`${capital(words(turned))} turned up`), heard);
    }

    s = await press(page, "d");
    s = await settle(page);
    const top = s.waste.at(-1).card;
    assert.equal(await listener.text(), `Stock: ${words(top)}`);

    await press(page, "u");
    s = await waitFor(page, (x) => resting(x) && x.stock.length === 24, 10000);
    assert.equal(await listener.text(), `Undo: ${words(top)} back to the stock`);

    // A tableau card with nowhere to go, played by Enter.
    const stuck = s.tableau.findIndex((pile, k) => {
      const c = pile.at(-1);
      if (!c || !c.up || rank(c.card) === 1) return false;
      return !s.tableau.some((other, t) => t !== k && other.length && other.at(-1).up &&
        rank(other.at(-1).card) === rank(c.card) + 1 && "HD".includes(other.at(-1).card.slice(-1)) !== "HD".includes(c.card.slice(-1)));
    });
    assert.ok(stuck >= 0, "the deal has a card that cannot move");
    const refused = s.tableau[stuck].at(-1).card;
    await steer(page, { kind: "tableau", index: stuck });
    await listener.heard();
    await press(page, "Enter");
    await settle(page);
    heard = await listener.text();
    assert.ok(heard.includes(`${capital(words(refused))} cannot go there`), heard);

    await press(page, "h");
    heard = await listener.text();
    assert.match(heard, /^Hint: /);
    assert.deepEqual(errors, [], "no console error");
  });

  test("Tab stays in the game, reaches a dialog's buttons, and Enter presses them", async () => {
    await listener.heard();
    let s = await press(page, "Tab");
    assert.equal(s.keys.control, "MenuButton");
    assert.equal(await listener.text(), "Menu, button");
    const focused = () => page.evaluate(() => document.activeElement && document.activeElement.id);
    assert.equal(await focused(), "canvas", "Tab did not take the focus out of the game");
    s = await press(page, "Shift+Tab");
    assert.equal(s.keys.control, "UndoButton", "Shift+Tab goes round backwards");
    assert.equal(await listener.text(), "Undo, button");

    // The new-game question: read as it opens, its buttons reached by Tab.
    await press(page, "n");
    s = await settle(page);
    assert.equal(s.keys.dialog, "DialogYesNo");
    let heard = await listener.text();
    assert.ok(heard.includes("restart"), `the question is read: ${heard}`);
    const names = new Set([s.keys.control]);
    for (let i = 0; i < 3; i++) names.add((await press(page, "Tab")).keys.control);
    assert.ok(names.has("YesButton") && names.has("NoButton"), [...names].join(", "));
    heard = await listener.text();
    assert.ok(heard.includes("Yes, button") && heard.includes("No, button"), heard);
    assert.equal(await focused(), "canvas");
    while ((await state(page)).keys.control !== "NoButton") await press(page, "Tab");
    await press(page, "Enter");
    s = await settle(page);
    assert.equal(s.keys.dialog, "", "No closed the dialog");
    assert.ok(s.playing, "the game goes on");
    assert.equal(s.keys.control, "UndoButton", "the focus came back to the button that had it");
    assert.deepEqual(errors, [], "no console error");
  });
});

describe("the keys' help", () => {
  test("\"?\" opens it and it is read row by row; Escape closes it", async () => {
    const { ctx, page, errors } = await openGame(env, DESKTOP, { deal: SCRIPTED_DEAL });
    try {
      await waitFor(page, (s) => s.waitingForMode && s.tweens === 0, 20000);
      await press(page, "1");
      await waitFor(page, (s) => resting(s) && s.tableau.flat().length === 28, 20000);
      const listener = new Listener(page);
      await listener.start();
      await press(page, "?");
      let s = await settle(page);
      assert.equal(s.keys.dialog, "DialogHelp");
      const heard = await listener.text();
      assert.ok(heard.startsWith("Keys. Arrows: move the focus ring."), heard);
      await press(page, "Escape");
      s = await settle(page);
      assert.equal(s.keys.dialog, "");
      assert.deepEqual(errors, [], "no console error");
    } finally {
      await ctx.close();
    }
  });
});

describe("reduced motion", () => {
  test("the system's setting reaches the game, and its change while playing too", async () => {
    const context = await env.browser.newContext({ ...DESKTOP, reducedMotion: "reduce" });
    try {
      const { page, errors } = await openGame(env, DESKTOP, { deal: SCRIPTED_DEAL, context });
      let s = await state(page);
      assert.equal(s.keys.systemReducedMotion, true);
      assert.equal(s.keys.reducedMotion, true);
      await page.emulateMedia({ reducedMotion: "no-preference" });
      s = await waitFor(page, (x) => x.keys.systemReducedMotion === false, 5000);
      assert.equal(s.keys.reducedMotion, false);
      await page.emulateMedia({ reducedMotion: "reduce" });
      await waitFor(page, (x) => x.keys.systemReducedMotion === true, 5000);
      assert.deepEqual(errors, [], "no console error");
    } finally {
      await context.close();
    }
  });
});
