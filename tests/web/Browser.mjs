// What the browser tests share: build/web served by bin/web serve on a port of their own, the system's
// headless chromium, pages emulating a phone (390 x 844 CSS pixels, device pixel ratio 3, touch) whose
// console lines are kept, and the native game beside them to say where things are and what should happen.
import { spawn, execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, dirname } from "node:path";
import { fileURLToPath } from "node:url";
import { after, afterEach, before } from "node:test";
import assert from "node:assert/strict";
import puppeteer from "puppeteer-core";

export const root = join(dirname(fileURLToPath(import.meta.url)), "..", "..");
// The native game: the release build's, or that of the build bin/web was given (WEB_NATIVE).
export const native = join(process.env.WEB_NATIVE ?? join(root, "build/release"), "wriggle");
export const Phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const scratch = mkdtempSync(join(tmpdir(), "wriggle-web-"));

export const Sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// bin/web serve on a port of its own (of build/web unless another folder is given); resolves to the server
// (kill it to take the site away) and its address.
export async function Serve(port, folder = join(root, "build/web")) {
  const server = spawn("node", [join(root, "platform/web/page/serve.mjs"), folder, String(port)],
    { stdio: ["ignore", "pipe", "inherit"] });
  await new Promise((resolve) => server.stdout.once("data", resolve));
  return { server, site: `http://127.0.0.1:${port}/` };
}

// A test file's site and browser: a server of its own on `port` and one browser for all its tests, each
// test's pages closed after it.
export function UseSite(port) {
  const shared = {};
  before(async () => {
    Object.assign(shared, await Serve(port));
    shared.browser = await LaunchBrowser();
  });
  afterEach(CloseAll);
  after(async () => {
    await shared.browser?.close();
    shared.server?.kill();
  });
  return shared;
}

export function LaunchBrowser() {
  return puppeteer.launch({
    executablePath: "/usr/bin/chromium", headless: "new",
    args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--no-sandbox", "--autoplay-policy=no-user-gesture-required"],
  });
}

// A page in a browser context of its own (fresh storage), emulating `device`. Pages left open would draw on
// and take the cores from the next ones: CloseAll ends them.
const contexts = [];
export async function OpenPage(browser, device = Phone) {
  const context = await browser.createBrowserContext();
  contexts.push(context);
  const page = await context.newPage();
  await page.emulate({ viewport: device, userAgent: "Mozilla/5.0 (Linux; Android 14) Mobile" });
  page.lines = [];
  page.on("console", (message) => page.lines.push(message.text()));
  page.on("pageerror", (error) => page.lines.push("pageerror: " + error.message));
  return page;
}

export async function CloseAll() {
  while (contexts.length) await contexts.pop().close();
}

// The trace's lines the page has printed so far, as text and as the JSON objects they are.
export const TraceLines = (page) => page.lines.filter((line) => line.startsWith("{"));
const Events = (page) => TraceLines(page).map((line) => JSON.parse(line));

export async function WaitFor(page, what, seconds = 20) {
  for (let waited = 0; waited < seconds * 10; ++waited) {
    const found = Events(page).find(what);
    if (found) return found;
    await Sleep(100);
  }
  assert.fail(`not seen within ${seconds} s; the page said:\n${page.lines.slice(-20).join("\n")}`);
}

export function NoPageErrors(page) {
  assert.ok(!page.lines.some((line) => line.startsWith("pageerror")), page.lines.join("\n"));
}

// An input script as the page's ?input takes it: an address whose fetch gives the script's text.
export const ScriptAddress = (lines) => "data:text/plain," + encodeURIComponent(lines.join("\n") + "\n");

// The trace of a native headless run (its lines of text, or their JSON objects): the script's lines, the
// game's arguments.
export function NativeLines(lines, args) {
  const script = join(scratch, "input.txt");
  writeFileSync(script, lines.join("\n") + "\n");
  const out = execFileSync(native, ["--headless", "--trace", "--input", script, ...args], { maxBuffer: 1 << 28 });
  return out.toString().split("\n").filter((line) => line.startsWith("{"));
}
const NativeTrace = (lines, args) => NativeLines(lines, args).map((line) => JSON.parse(line));

// The scene as a native headless run at the phone's drawable size inspects it `at` seconds in.
function NativeScene(args, at, device) {
  const size = `${device.width * device.deviceScaleFactor}x${device.height * device.deviceScaleFactor}`;
  const trace = NativeTrace([`${at} inspect`], ["--size", size, "--seconds", String(at + 0.1), ...args]);
  return trace.find((event) => event.event === "Scene");
}

// Where the native game's inspection puts a UI object on the page's drawable screen, in CSS pixels.
export function CssCentreOf(path, args, device = Phone) {
  const scene = NativeScene(args, 2, device);
  const found = scene.objects.find((object) => object.path === path && object.active);
  assert.ok(found?.rect, `${path} is not in the inspection`);
  const [x, y, w, h] = found.rect;
  return { x: (x + w / 2) / device.deviceScaleFactor, y: device.height - (y + h / 2) / device.deviceScaleFactor };
}

// A level's board as the inspection shows it: `Css([column, row])` is that cell's centre in CSS pixels,
// through the main camera and a block's first cell (a cell is one world unit).
export function BoardOf(level, device = Phone) {
  const scene = NativeScene(["--level", join(root, "content/Levels", `${level}.json`)], 1, device);
  const camera = scene.objects.find((object) => object.components.Camera).components.Camera;
  const block = scene.objects.find((object) => object.components.GridBlock);
  const [first] = block.components.GridBlock.cells;
  const pixelsPerUnit = (device.height * device.deviceScaleFactor) / (2 * camera.size);
  return {
    Css([column, row]) {
      const world = [block.pos[0] + column - first[0], block.pos[1] + row - first[1]];
      return { x: device.width / 2 + ((world[0] - camera.pos[0]) * pixelsPerUnit) / device.deviceScaleFactor,
               y: device.height / 2 - ((world[1] - camera.pos[1]) * pixelsPerUnit) / device.deviceScaleFactor };
    },
  };
}

// A level's stored proof (content/Solutions): its block steps and its input script.
export const Solution = (level) => JSON.parse(readFileSync(join(root, "content/Solutions", `${level}.json`)));

// One block step dragged with a finger, a few frames per touch.
async function Drag(page, from, to) {
  await page.touchscreen.touchStart(from.x, from.y);
  await Sleep(100);
  for (let step = 1; step <= 4; ++step) {
    await page.touchscreen.touchMove(from.x + ((to.x - from.x) * step) / 4, from.y + ((to.y - from.y) * step) / 4);
    await Sleep(60);
  }
  await page.touchscreen.touchEnd();
  await Sleep(100);
}

// Level 1 played by touch from its proof at the cells the inspection names; resolves once it is completed.
export async function PlayLevelOne(page) {
  await WaitFor(page, (e) => e.event === "Transition" && e.phase === "done");
  const board = BoardOf("Level001");
  for (const step of Solution("Level001").solution)
    await Drag(page, board.Css(step.from), board.Css(step.to));
  return WaitFor(page, (e) => e.event === "LevelCompleted");
}

// The page going to the background, as a phone's browser reports it.
export async function Hide(page) {
  await page.evaluate(() => {
    Object.defineProperty(document, "hidden", { value: true, configurable: true });
    Object.defineProperty(document, "visibilityState", { value: "hidden", configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
  });
}
