// The browser build's figures (`bin/bench web`, after bin/web), each beside the native release build's:
// the download (.wasm + .js + .data, gzip -9 as a static host sends them), the first frame of the menu
// after navigation in headless chromium as a phone, and the frame p99 of level 30 and of the stress
// record with its drags, 10 s each on the fixed clock, from the trace's frame stats (update plus draw-list
// building on the wall clock, as the page has no CPU clock). Medians of RUNS runs (default 3).
import { execFileSync } from "node:child_process";
import { mkdtempSync, readdirSync, readFileSync, rmSync, symlinkSync } from "node:fs";
import { cpus, loadavg, tmpdir } from "node:os";
import { join } from "node:path";
import { gzipSync } from "node:zlib";
import { CloseAll, LaunchBrowser, native, OpenPage, root, Serve, Sleep, WaitFor } from "../tests/web/Browser.mjs";

const runs = Number(process.env.RUNS ?? 3);
const median = (values) => values.sort((a, b) => a - b)[Math.floor((values.length - 1) / 2)];
// The measure's results of every run; Median(results, field) of objects.
async function Repeat(measure) {
  const results = [];
  for (let i = 0; i < runs; ++i) results.push(await measure());
  return results;
}
const Median = (results, field) => median(results.map((result) => (field ? result[field] : result)));

// The site: build/web with the stress record beside it, which is too large for an address of its own.
const work = mkdtempSync(join(tmpdir(), "wriggle-bench-"));
const stress = join(root, "bench/stress");
for (const file of readdirSync(join(root, "build/web"))) symlinkSync(join(root, "build/web", file), join(work, file));
for (const file of ["StressBoard.json", "StressDrags.txt"]) symlinkSync(join(stress, file), join(work, file));
const { server, site } = await Serve(17000 + (process.pid % 1000), work);
const browser = await LaunchBrowser();
const load = () => loadavg()[0].toFixed(1);
const loads = [load()];

console.log("download, gzip -9:");
let total = 0;
for (const file of ["wriggle.wasm", "wriggle.js", "wriggle.data"]) {
  const bytes = readFileSync(join(root, "build/web", file));
  const packed = gzipSync(bytes, { level: 9 }).length;
  total += packed;
  console.log(`  ${file.padEnd(13)} ${bytes.length} bytes, gzip ${packed}`);
}
console.log(`  together     gzip ${total} bytes (${(total / 1e6).toFixed(2)} MB; budget 3 MB)`);

// The menu's first frame is on screen when the animation frame after the game's first one begins; a fresh
// context each run, so nothing is cached but what a first visit has.
const firstFrame = Median(await Repeat(async () => {
  const page = await OpenPage(browser);
  await page.evaluateOnNewDocument(() => {
    const print = console.log;
    console.log = (...args) => {
      if (window.firstFrameMs === undefined && String(args[0]).includes('"event":"SceneLoaded"'))
        requestAnimationFrame(() => { window.firstFrameMs = performance.now(); });
      print(...args);
    };
  });
  await page.goto(site + "?trace=1");
  await WaitFor(page, (e) => e.event === "SceneLoaded");
  while ((await page.evaluate(() => window.firstFrameMs)) === undefined) await Sleep(20);
  const ms = await page.evaluate(() => window.firstFrameMs);
  await CloseAll();
  return ms;
}));
const nativeFirstFrame = Median(await Repeat(() => {
  const start = performance.now();
  execFileSync(native, ["--screenshot", join(work, "menu.png"), "--at", "0"], { env: { ...process.env, SDL_VIDEODRIVER: "offscreen" } });
  return performance.now() - start;
}));
console.log("first frame of the menu:");
console.log(`  browser ${firstFrame.toFixed(0)} ms after navigation (budget 1.5 s); native ${nativeFirstFrame.toFixed(0)} ms` +
  " from exec to the first frame read back (--screenshot --at 0)");
loads.push(load());

// The FrameStats line of a 10 s headless run: in the page (the query's files fetched by it), natively.
async function BrowserStats(query) {
  const page = await OpenPage(browser);
  await page.goto(`${site}?headless=1&stats=1&trace=1&seconds=10&${query}`);
  const stats = await WaitFor(page, (e) => e.event === "FrameStats", 300);
  await CloseAll();
  return stats;
}
const NativeStats = (args) => JSON.parse(execFileSync(native, ["--headless", "--trace", "--frame-stats", "--seconds", "10", ...args])
  .toString().split("\n").find((line) => line.includes('"event":"FrameStats"')));

const cases = [
  { name: "level 30", query: "level=30", args: ["--level", join(root, "content/Levels/Level030.json")] },
  {
    name: "stress record with its drags",
    query: "level=StressBoard.json&input=StressDrags.txt",
    args: ["--level", join(stress, "StressBoard.json"), "--input", join(stress, "StressDrags.txt")],
  },
];
console.log("frame p99 (p50), 10 s on the fixed clock:");
for (const { name, query, args } of cases) {
  const web = await Repeat(() => BrowserStats(query));
  const own = await Repeat(() => NativeStats(args));
  const figure = (results, field) => Median(results, field).toFixed(2);
  console.log(`  ${name}: browser ${figure(web, "p99")} (${figure(web, "p50")}) ms, native ${figure(own, "p99")}` +
    ` (${figure(own, "p50")}) ms; p99 ratio ${(Median(web, "p99") / Median(own, "p99")).toFixed(2)}`);
}
loads.push(load());
console.log(`load average (1 min) ${loads.join(", ")} on ${cpus().length} cores`);

await browser.close();
server.kill();
rmSync(work, { recursive: true });
