// The browser build played in the system's headless chromium as a phone (390 x 844 CSS pixels, device
// pixel ratio 3, touch): build/web served by bin/web serve on a port of its own, the native game beside it
// to say where things are (the scene inspection of a headless run at the page's drawable size).
// Run by `bin/web test` (node --test) after bin/web.
import { spawn, execFileSync } from "node:child_process";
import { mkdtempSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, dirname } from "node:path";
import { fileURLToPath } from "node:url";
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import puppeteer from "puppeteer-core";

const root = join(dirname(fileURLToPath(import.meta.url)), "..", "..");
const native = join(root, "build", "release", "wriggle");
const Phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const port = 18000 + (process.pid % 1000);
const site = `http://127.0.0.1:${port}/`;
let server, browser;

before(async () => {
  server = spawn("node", [join(root, "platform/web/page/serve.mjs"), join(root, "build/web"), String(port)],
    { stdio: ["ignore", "pipe", "inherit"] });
  await new Promise((resolve) => server.stdout.once("data", resolve));
  browser = await puppeteer.launch({
    executablePath: "/usr/bin/chromium", headless: "new",
    args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--no-sandbox", "--autoplay-policy=no-user-gesture-required"],
  });
});

after(async () => {
  await browser?.close();
  server?.kill();
});

// A page of its own (fresh storage unless a context is given) whose console lines are kept.
async function OpenPage(context = null) {
  const page = await (context ?? (await browser.createBrowserContext())).newPage();
  await page.emulate({ viewport: Phone, userAgent: "Mozilla/5.0 (Linux; Android 14) Mobile" });
  page.lines = [];
  page.on("console", (message) => page.lines.push(message.text()));
  page.on("pageerror", (error) => page.lines.push("pageerror: " + error.message));
  return page;
}

// The trace's JSON objects the page has printed so far.
const Events = (page) => page.lines.filter((line) => line.startsWith("{")).map((line) => JSON.parse(line));

async function WaitFor(page, what, seconds = 20) {
  for (let waited = 0; waited < seconds * 10; ++waited) {
    const found = Events(page).find(what);
    if (found) return found;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  assert.fail(`not seen within ${seconds} s; the page said:\n${page.lines.slice(-20).join("\n")}`);
}

// Where the native game's inspection puts an object on the page's drawable screen, in CSS pixels.
function CssCentreOf(path, args) {
  const folder = mkdtempSync(join(tmpdir(), "wriggle-web-"));
  const script = join(folder, "inspect.txt");
  writeFileSync(script, "2.0 inspect\n");
  const size = `${Phone.width * Phone.deviceScaleFactor}x${Phone.height * Phone.deviceScaleFactor}`;
  const out = execFileSync(native, ["--headless", "--size", size, "--input", script, "--trace", "--seconds", "2.1", ...args]);
  const scene = out.toString().split("\n").filter((l) => l.includes('"event":"Scene"')).map((l) => JSON.parse(l))[0];
  const found = JSON.stringify(scene).match(new RegExp(`"path":"${path}","active":true,[^]*?"rect":\\[([-\\d.e]+),([-\\d.e]+),([-\\d.e]+),([-\\d.e]+)\\]`));
  assert.ok(found, `${path} is not in the inspection`);
  const [x, y, w, h] = found.slice(1).map(Number);
  return { x: (x + w / 2) / Phone.deviceScaleFactor, y: Phone.height - (y + h / 2) / Phone.deviceScaleFactor };
}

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
  await page.goto(site + "?trace=1");
  await WaitFor(page, (e) => e.event === "SceneLoaded");
  await new Promise((resolve) => setTimeout(resolve, 2500));  // the menu's buttons have popped in
  assert.ok((await ColourCount(page)) > 200, "the menu is drawn in many colours");
  // Escape quits the desktop game from the menu; a page has no program to end, so its frames go on.
  await page.keyboard.press("Escape");
  const play = CssCentreOf("Canvas/MenuColumn/PlayButton", []);
  await page.touchscreen.tap(play.x, play.y);
  const started = await WaitFor(page, (e) => e.event === "LevelStarted");
  assert.equal(started.number, 1, JSON.stringify(started));
  assert.ok(!page.lines.some((line) => line.startsWith("pageerror")), page.lines.join("\n"));
});

// The page going to the background, as a phone's browser reports it.
async function Hide(page) {
  await page.evaluate(() => {
    Object.defineProperty(document, "hidden", { value: true, configurable: true });
    Object.defineProperty(document, "visibilityState", { value: "hidden", configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
  });
}

test("the level reached survives a reload: PLAY continues it", async () => {
  const context = await browser.createBrowserContext();
  const page = await OpenPage(context);
  await page.goto(site);
  // What a finished level leaves: the two-slot document the store writes, its pointer naming slot 0.
  await page.evaluate(() => {
    const key = "/home/web_user/.local/share/WriggleRoom/prefs.json";
    localStorage.setItem(key + "#0", '{\n    "CurrentLevel": 7\n}\n');
    localStorage.setItem(key, "0");
  });
  await page.reload();
  await page.goto(site + "?trace=1");
  await WaitFor(page, (e) => e.event === "SceneLoaded");
  await new Promise((resolve) => setTimeout(resolve, 2500));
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
  await page.goto(site + "?trace=1");
  await WaitFor(page, (e) => e.event === "SceneLoaded");
  await Hide(page);
  await new Promise((resolve) => setTimeout(resolve, 500));
  assert.ok(page.lines.some((line) => /prefs\.json/.test(line) && !line.startsWith("{")), page.lines.join("\n"));
  assert.ok(!page.lines.some((line) => line.startsWith("pageerror")), page.lines.join("\n"));
});
