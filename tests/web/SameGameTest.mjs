// The same game in both builds: a level's stored proof played in the page on the fixed clock (?input) gives
// the trace the native headless run gives with the same script and seed, byte for byte, line by line;
// and the page's daily puzzle is the native one. Run by `bin/web test` after bin/web.
import { test } from "node:test";
import assert from "node:assert/strict";
import { join } from "node:path";
import { NativeLines, NoPageErrors, OpenPage, Phone, root, ScriptAddress, Sleep, Solution, TraceLines,
  UseSite } from "./Browser.mjs";

const port = 19000 + (process.pid % 1000);
const shared = UseSite(port);

// The page's trace beside the native headless run's for the same query and arguments, line by line. The
// page's headless run (?headless=1) plays the same game on the fixed clock without drawing, as the native
// one does, and ends as it does: the whole traces are compared. A drawn page plays the script on the
// fixed clock too but has no end ("End" is left out), so its trace is compared up to the native run's last
// frame; it draws each frame in SwiftShader (about 0.1 s on two cores), so only a short level is drawn.
async function SameTrace(query, script, nativeArgs) {
  // A drawn page is as large as the phone's screen; headless runs, the page's too, play on 1080 x 1920.
  const drawn = !query.includes("headless=1");
  const size = drawn ? ["--size", `${Phone.width * Phone.deviceScaleFactor}x${Phone.height * Phone.deviceScaleFactor}`] : [];
  const expected = NativeLines(script, [...size, ...nativeArgs]).filter((line) => !drawn || !line.includes('"event":"End"'));
  const lastFrame = JSON.parse(expected.at(-1)).frame;
  const page = await OpenPage(shared.browser);
  await page.goto(`${shared.site}?${query}&input=${encodeURIComponent(ScriptAddress(script))}&trace=1`);
  const upToLast = () => TraceLines(page).filter((line) => JSON.parse(line).frame <= lastFrame);
  for (let waited = 0; upToLast().length < expected.length && waited < 1200; ++waited) await Sleep(100);
  await Sleep(300);  // a few frames more: nothing else of the last frame is missing
  NoPageErrors(page);
  const seen = upToLast();
  for (let i = 0; i < Math.max(seen.length, expected.length); ++i)
    assert.equal(seen[i], expected[i], `line ${i + 1} of ${expected.length} differs`);
}

const Proofs = [
  { level: 1, seed: 5, mode: "", why: "the first, in the drawn page" },
  { level: 3, seed: 3, mode: "headless=1&", why: "an early level" },
  { level: 18, seed: 7, mode: "headless=1&", why: "linked blocks" },
  { level: 100, seed: 11, mode: "headless=1&", why: "a late level of 14 moves" },
];

for (const { level, seed, mode, why } of Proofs)
  test(`level ${level} (${why}) played by its proof gives the native trace`, async () => {
    const name = `Level${String(level).padStart(3, "0")}`;
    await SameTrace(`${mode}level=${level}&seed=${seed}`, Solution(name).script,
      ["--seed", String(seed), "--level", join(root, "content/Levels", `${name}.json`)]);
  });

test("the daily puzzle of a day is the native one: its start and its board as inspected", async () => {
  const day = 20000;
  await SameTrace(`headless=1&daily=${day}&seed=9&seconds=1.05`, ["1.0 inspect"],
    ["--daily", String(day), "--seed", "9", "--seconds", "1.05"]);
});
