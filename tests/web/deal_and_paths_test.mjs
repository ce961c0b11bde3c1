// The browser version's deal number, Music switch and WebGL 1 path, in the system's
// headless Chromium.
//   node --test tests/web/deal_and_paths_test.mjs   (QUORVANE_SITE: the built page, default build-web/site)
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import {
  SITE, SHOTS, PHONE, DESKTOP, startBrowser, openGame, state, waitFor, resting, tap, chooseEasy, tableauMoves, contextRefusing,
  flipMenuSwitch,
} from "./harness.mjs";
import { decodePng, meanColor } from "./png.mjs";

fs.mkdirSync(SHOTS, { recursive: true });

let env;
before(async () => { env = await startBrowser(SITE); });
after(async () => { if (env) await env.close(); });

const layout = (s) => s.tableau.map((p) => p.map((c) => c.card)).concat([s.stock.map((c) => c.card)]);

test("the deal's number is shown, and after a restart the address and the title follow the new deal", async () => {
  const { ctx, page, errors } = await openGame(env, DESKTOP, { deal: 158 });
  try {
    let s = await chooseEasy(page, DESKTOP);
    assert.equal(s.deal, 158);
    assert.equal(s.dealShown, "Deal 158", "the HUD shows the number");
    const entries = await page.evaluate(() => history.length);

    await tap(page, DESKTOP, s.buttons.RestartButton);
    s = await waitFor(page, (x) => x.buttons.YesButton && x.tweens === 0);
    await tap(page, DESKTOP, s.buttons.YesButton);
    s = await waitFor(page, (x) => x.waitingForMode && x.deal !== 158 && x.deal > 0, 20000);
    const next = s.deal;
    assert.equal(s.dealShown, `Deal ${next}`);
    assert.equal(await page.evaluate(() => window.location.hash), `#deal=${next}`);
    assert.equal(await page.title(), `Quorvane \u2013 deal ${next}`);
    assert.equal(await page.evaluate(() => history.length), entries, "the entry replaced, none pushed");
    s = await chooseEasy(page, DESKTOP);
    const restarted = layout(s);

    // The address as it stands now, sent to a friend, deals that same game.
    const friend = await openGame(env, DESKTOP, { deal: next });
    const theirs = await chooseEasy(friend.page, DESKTOP);
    assert.equal(theirs.dealShown, `Deal ${next}`);
    assert.deepEqual(layout(theirs), restarted);
    assert.deepEqual(friend.errors, []);
    await friend.ctx.close();
    assert.deepEqual(errors, []);
  } finally {
    await ctx.close();
  }
});

test("the Music switch is obeyed", async () => {
  const { ctx, page, errors } = await openGame(env, PHONE, { deal: 158 });
  try {
    await chooseEasy(page, PHONE);
    // The loop of play music, as Web Audio plays it.
    const music = () => page.evaluate(() => window.quorvaneAudio.playing().filter((p) => p.loop));
    const loud = (list) => list.some((p) => p.gain > 0);
    await waitFor(page, resting);
    assert.ok(loud(await music()), `the play music is heard: ${JSON.stringify(await music())}`);
    const flipMusic = (on) => flipMenuSwitch(page, PHONE, "MusicSwitch", "music", on);
    await flipMusic(false);
    assert.ok(!loud(await music()), `no music with the switch off: ${JSON.stringify(await music())}`);
    assert.equal((await state(page)).sound, true, "the sound switch stays as it was");
    await flipMusic(true);
    assert.ok(loud(await music()), "the music is back with the switch on");
    assert.deepEqual(errors, []);
  } finally {
    await ctx.close();
  }
});

test("a browser with WebGL 1 only draws the table and a card moves", async () => {
  const ctx = await contextRefusing(env, DESKTOP, /^webgl2$/);
  try {
    const { page, errors } = await openGame(env, DESKTOP, { deal: 158, context: ctx });
    let s = await chooseEasy(page, DESKTOP);
    assert.equal(s.webgl, 1, "drawn through WebGL 1");
    const moves = tableauMoves(s);
    assert.ok(moves.length > 0, "deal 158 has a tableau move");
    const [from] = moves[0];
    const card = s.tableau[from].at(-1);
    await tap(page, DESKTOP, card.grab);
    s = await waitFor(page, (x) => resting(x) && !x.tableau[from].some((c) => c.card === card.card));
    await page.waitForTimeout(200);
    const png = await page.screenshot();
    fs.writeFileSync(path.join(SHOTS, "webgl1-desktop.png"), png);
    const image = decodePng(png);
    const moved = s.tableau.flat().concat(s.foundations.flat()).find((c) => c.card === card.card);
    assert.ok(moved, `${card.card} lies on a pile`);
    const face = meanColor(image, moved.at.x - 10, moved.at.y - 10, 20, 20);
    assert.ok((face.r + face.g + face.b) / 3 > 150, `the moved card's face is drawn: ${JSON.stringify(face)}`);
    const felt = meanColor(image, 640 - 10, 560 - 10, 20, 20);
    assert.ok(felt.g > felt.r, "the felt under the table is drawn");
    assert.deepEqual(errors, []);
  } finally {
    await ctx.close();
  }
});
