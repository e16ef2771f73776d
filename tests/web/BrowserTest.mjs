// The browser build played in the system's headless chromium as a phone (tests/web/Browser.mjs): the menu,
// touch play, stored preferences, the offline copy and the page going to the background.
// Run by `bin/web test` (node --test) after bin/web.
import { test } from "node:test";
import assert from "node:assert/strict";
import { CssCentreOf, Hide, NoPageErrors, OpenPage as OpenPageIn, PlayLevelOne, Serve, Sleep, UseSite,
  WaitFor } from "./Browser.mjs";

const port = 18000 + (process.pid % 1000);
const shared = UseSite(port);

const OpenPage = () => OpenPageIn(shared.browser);

// The number of distinct colours of the page's picture, as a player would see it.
async function ColourCount(page) {
  const shot = await page.screenshot({ encoding: "base64" });
  return page.evaluate(async (data) => {
    const image = new Image();
    image.src = "data:image/png;base64," + data;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext("2d");
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, image.width, image.height).data;
    const colours = new Set();
    for (let i = 0; i < pixels.length; i += 4 * 7) colours.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
    return colours.size;
  }, shot);
}

test("the page draws the main menu, ignores Escape there, and a tap on PLAY, where the inspection puts it, starts level 1", async () => {
  const page = await OpenPage();
  await page.goto(shared.site + "?trace=1");
  await WaitFor(page, (e) => e.event === "SceneLoaded");
  await Sleep(2500);  // the menu's buttons have popped in
  assert.ok((await ColourCount(page)) > 200, "the menu is drawn in many colours");
  // Escape quits the desktop game from the menu; a page has no program to end, so its frames go on.
  await page.keyboard.press("Escape");
  const play = CssCentreOf("Canvas/MenuColumn/PlayButton", []);
  await page.touchscreen.tap(play.x, play.y);
  const started = await WaitFor(page, (e) => e.event === "LevelStarted");
  assert.equal(started.number, 1, JSON.stringify(started));
  NoPageErrors(page);
});

test("the level reached survives a reload: PLAY continues it", async () => {
  const page = await OpenPage();
  await page.goto(shared.site);
  // What a finished level leaves: the two-slot document the store writes, its pointer naming slot 0.
  await page.evaluate(() => {
    const key = "/home/web_user/.local/share/WriggleRoom/prefs.json";
    localStorage.setItem(key + "#0", '{\n    "CurrentLevel": 7\n}\n');
    localStorage.setItem(key, "0");
  });
  await page.reload();
  await page.goto(shared.site + "?trace=1");
  await WaitFor(page, (e) => e.event === "SceneLoaded");
  await Sleep(2500);
  const play = CssCentreOf("Canvas/MenuColumn/PlayButton", []);
  await page.touchscreen.tap(play.x, play.y);
  const started = await WaitFor(page, (e) => e.event === "LevelStarted");
  assert.equal(started.number, 7, JSON.stringify(started));
});

test("a storage that refuses every write warns when the page goes to the background and plays on", async () => {
  const page = await OpenPage();
  await page.evaluateOnNewDocument(() => {
    Storage.prototype.setItem = () => { throw new DOMException("full", "QuotaExceededError"); };
  });
  await page.goto(shared.site + "?trace=1");
  await WaitFor(page, (e) => e.event === "SceneLoaded");
  await Hide(page);
  await Sleep(500);
  assert.ok(page.lines.some((line) => /prefs\.json/.test(line) && !line.startsWith("{")), page.lines.join("\n"));
  NoPageErrors(page);
});

test("level 1 is completed by touch drags at the cells the inspection names", async () => {
  const page = await OpenPage();
  await page.goto(shared.site + "?level=1&trace=1");
  const completed = await PlayLevelOne(page);
  assert.equal(completed.stars, 3, JSON.stringify(completed));
  NoPageErrors(page);
});

test("after one visit the page loads and plays with its server stopped (the service worker's copy)", async () => {
  const { server: own, site: ownSite } = await Serve(port + 1);
  const page = await OpenPage();
  try {
    await page.goto(ownSite + "?trace=1");
    await WaitFor(page, (e) => e.event === "SceneLoaded");
    // Ready once the worker is active, which it becomes only after every file is in its cache.
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
  } finally {
    own.kill();
  }
  await new Promise((resolve) => (own.exitCode !== null ? resolve() : own.once("exit", resolve)));
  page.lines = [];
  await page.goto(ownSite + "?level=1&trace=1");
  await PlayLevelOne(page);
  NoPageErrors(page);
});

test("going to the background pauses the level and saves the preferences", async () => {
  const page = await OpenPage();
  const key = "/home/web_user/.local/share/WriggleRoom/prefs.json";
  // The game's own writes are counted, so that the save the background brings shows.
  await page.evaluateOnNewDocument(() => {
    const write = Storage.prototype.setItem;
    window.storageWrites = 0;
    Storage.prototype.setItem = function (...args) { ++window.storageWrites; return write.apply(this, args); };
  });
  await page.goto(shared.site);
  await page.evaluate((key) => {
    localStorage.setItem(key + "#0", '{\n    "CurrentLevel": 7,\n    "SoundEnabled": 0\n}\n');
    localStorage.setItem(key, "0");
  }, key);
  await page.goto(shared.site + "?level=3&trace=1");
  await WaitFor(page, (e) => e.event === "Transition" && e.phase === "done");
  const writesBefore = await page.evaluate(() => window.storageWrites);
  await Hide(page);
  await WaitFor(page, (e) => e.event === "PausedChanged" && e.paused);
  await WaitFor(page, (e) => e.event === "PanelShown" && e.panel === "pause");
  const stored = await page.evaluate((key) => ({ writes: window.storageWrites, slot: localStorage.getItem(key),
    text: localStorage.getItem(key + "#" + localStorage.getItem(key)) }), key);
  assert.ok(stored.writes > writesBefore, "the background wrote the preferences");
  const document = JSON.parse(stored.text);
  assert.deepEqual([document.CurrentLevel, document.SoundEnabled], [7, 0], JSON.stringify(stored));
  NoPageErrors(page);
});
