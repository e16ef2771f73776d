// `bin/web shots [FOLDER]`: the page as a phone and as a landscape tablet, four pictures each for a person
// to judge (the menu, level 1 mid-drag, the complete panel, the settings page), into build/web-shots.
import { mkdirSync } from "node:fs";
import { join } from "node:path";
import { BoardOf, CloseAll, CssCentreOf, LaunchBrowser, OpenPage, Phone, root, Serve, Sleep, Solution,
  WaitFor } from "./Browser.mjs";

const folder = process.argv[2] ?? join(root, "build/web-shots");
const Tablet = { width: 1180, height: 820, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
// A notched phone's insets in CSS pixels (headless chromium has none of its own), given to the page the way
// it reads env(safe-area-inset-*).
const Notch = ":root { --safe-top: 47px; --safe-bottom: 34px; }";
mkdirSync(folder, { recursive: true });
const { server, site } = await Serve(16000 + (process.pid % 1000));
const browser = await LaunchBrowser();

async function Open(device, insets) {
  const page = await OpenPage(browser, device);
  if (insets)
    await page.evaluateOnNewDocument((css) => addEventListener("DOMContentLoaded", () =>
      document.head.appendChild(Object.assign(document.createElement("style"), { textContent: css }))), insets);
  return page;
}

for (const [name, device, insets] of [["phone", Phone, Notch], ["tablet", Tablet, ""]]) {
  const Shot = async (page, what) => {
    const file = join(folder, `${name}-${what}.png`);
    await page.screenshot({ path: file });
    console.log(file);
  };

  const menu = await Open(device, insets);
  await menu.goto(site + "?trace=1");
  await WaitFor(menu, (e) => e.event === "SceneLoaded");
  await Sleep(2500);  // the buttons have popped in
  await Shot(menu, "menu");
  const settings = CssCentreOf("Canvas/MenuColumn/SettingsButton", [], device);
  await menu.touchscreen.tap(settings.x, settings.y);
  await Sleep(1500);
  await Shot(menu, "settings");
  await CloseAll();

  const level = await Open(device, insets);
  await level.goto(site + "?level=1&trace=1");
  await WaitFor(level, (e) => e.event === "Transition" && e.phase === "done");
  const board = BoardOf("Level001", device);
  const [step] = Solution("Level001").solution;
  // The finger held half way along the block's step.
  const from = board.Css(step.from), to = board.Css(step.to);
  await level.touchscreen.touchStart(from.x, from.y);
  await Sleep(150);
  await level.touchscreen.touchMove((from.x + to.x) / 2, (from.y + to.y) / 2);
  await Sleep(400);
  await Shot(level, "mid-drag");
  await level.touchscreen.touchMove(to.x, to.y);
  await Sleep(150);
  await level.touchscreen.touchEnd();
  await WaitFor(level, (e) => e.event === "PanelShown" && e.panel === "complete");
  await Sleep(2000);  // the panel has come in and its stars have landed
  await Shot(level, "complete");
  await CloseAll();
}

await browser.close();
server.kill();
