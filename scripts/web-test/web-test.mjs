// The browser test: the page served by `quillow serve` on 127.0.0.1, played in Debian's headless
// Chromium through the DevTools protocol (puppeteer-core against the system's browser; it
// downloads none). Each check prints "ok" or "FAILED" with why; the last line counts them.
//
//   node web-test.mjs QUILLOW_BINARY PAGE_DIR SNAPSHOT_DIR
//
// QUILLOW_BINARY is the native program (for serve), PAGE_DIR the web preset's build/web,
// SNAPSHOT_DIR the native snapshots to compare the canvas with (quillow autoplay --snapshots).
import { spawn } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";
import { comparePictures, decodePng } from "./png.mjs";

const [binary, pageDir, snapshotDir] = process.argv.slice(2);
const chromium = process.env.QUILLOW_CHROMIUM || "/usr/bin/chromium";
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
let passed = 0;
let failed = 0;

function check(name, ok, why = "") {
  if (ok) ++passed;
  else ++failed;
  console.log(`${ok ? "ok" : "FAILED"}: ${name}${why ? " (" + why + ")" : ""}`);
}

// quillow serve on a free port, with a data folder of its own and no Trello credentials (so the
// fake Trello takes the reports).
async function startServer() {
  const data = fs.mkdtempSync(path.join(os.tmpdir(), "quillow-web-test-"));
  const env = { ...process.env };
  for (const name of ["QUILLOW_TRELLO_KEY", "QUILLOW_TRELLO_TOKEN", "QUILLOW_TRELLO_BOARD", "QUILLOW_TRELLO_URL"]) delete env[name];
  env.XDG_CONFIG_HOME = data;  // no trello.json of the user's
  const server = spawn(binary, ["serve", "--port", "0", "--dir", pageDir, "--data-dir", data], { env });
  const lines = [];
  let buffered = "";
  server.stdout.on("data", (chunk) => {
    buffered += chunk;
    let at;
    while ((at = buffered.indexOf("\n")) >= 0) {
      lines.push(buffered.slice(0, at));
      buffered = buffered.slice(at + 1);
    }
  });
  server.stderr.on("data", (chunk) => process.stderr.write("serve: " + chunk));
  for (let i = 0; i < 100; ++i) {
    const serving = lines.find((l) => l.startsWith("serving "));
    if (serving) return { server, lines, url: serving.match(/(http:\/\/127\.0\.0\.1:\d+)\//)[1], data };
    await sleep(100);
  }
  server.kill();
  throw new Error("quillow serve did not start: " + lines.join(" | "));
}

async function openPage(browser, url, { touch = false } = {}) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 720, deviceScaleFactor: 1, hasTouch: touch });
  const console = [];
  page.on("console", (m) => console.push(m.text()));
  page.on("pageerror", (e) => console.push("page error: " + e.message));
  await page.goto(url);
  await page.waitForFunction(() => window.quillowPage && window.quillowPage.ready && window.quillowPage.firstFrameMs !== null,
                             { timeout: 30000 });
  return { page, console };
}

async function waitForLine(log, text, timeoutMs) {
  const end = Date.now() + timeoutMs;
  while (Date.now() < end) {
    if (log.some((l) => l.includes(text))) return true;
    await sleep(100);
  }
  return false;
}

// The canvas as PNG bytes, exactly as drawn.
async function canvasPng(page) {
  const url = await page.evaluate(() => document.getElementById("quillow").toDataURL("image/png"));
  return Buffer.from(url.slice(url.indexOf(",") + 1), "base64");
}

async function fileInDataFolder(page, name) {
  return page.evaluate((file) => Module.FS.analyzePath("/home/web_user/.local/share/quillow/" + file).exists, name);
}

async function playSlideWithTheMouse(browser, base) {
  const { page, console } = await openPage(browser, base + "/?scene=slide");
  await sleep(500);
  let presses = 0;
  for (let i = 0; i < 120 && !console.some((l) => l.includes("Slide puzzle solved")); ++i) {
    const plan = await page.evaluate(() => window.quillowTestPlan());
    if (plan.solved || plan.presses.length === 0) {
      await sleep(200);
      continue;
    }
    const p = plan.presses[0];
    await page.mouse.move(p.x, p.y, { steps: 4 });
    await page.mouse.down();
    await sleep(30);
    await page.mouse.up();
    ++presses;
    await sleep(420);  // the tile slides for a third of a second
  }
  const solved = await waitForLine(console, "Slide puzzle solved", 5000);
  check("slide: solved with mouse clicks, the solved line on the console", solved, `${presses} clicks`);
  // The solved list autosaves; the page writes the data folder to IndexedDB within a second.
  await waitForLine(console, "Quillow_0.save", 5000);
  await sleep(1500);
  const saved = await fileInDataFolder(page, "Quillow_0.save");
  check("slide: the autosave is in the data folder", saved);
  await page.reload();
  await page.waitForFunction(() => window.quillowPage && window.quillowPage.ready, { timeout: 30000 });
  const kept = await fileInDataFolder(page, "Quillow_0.save");
  const achievements = await fileInDataFolder(page, "services/playgames-local.jsonl");
  check("slide: the autosave is still there after a reload (IndexedDB)", kept);
  check("slide: the local achievements are still there after a reload", achievements);
  await page.close();
}

// A finger's tap: down, about a tenth of a second, up (a tap of no length at all is not one a
// finger makes, and the junction arrows take a press only in a frame after it began).
async function fingerTap(page, p) {
  await page.touchscreen.touchStart(p.x, p.y);
  await sleep(100);
  await page.touchscreen.touchEnd();
}

async function playCircleWithTouch(browser, base) {
  const { page, console } = await openPage(browser, base + "/?scene=circle", { touch: true });
  const plan = await page.evaluate(() => window.quillowTestPlan());
  // A player's first touch switches the game to touch input (and does nothing else): on an empty
  // corner, during the introduction.
  await sleep(1000);
  await fingerTap(page, { x: 8, y: 8 });
  await sleep(plan.intro * 1000);
  // On a touch screen the first tap is the gesture that lets the page sound.
  const touchAudio = await page.evaluate(() => window.quillowAudio.context ? window.quillowAudio.context.state : "none");
  check("sound: a finger's first tap starts the AudioContext", touchAudio === "running", touchAudio);
  for (let i = 0; i < plan.presses.length; ++i) {
    // Buttons such as a junction's arrow show where they are only once a piece waits there.
    let p = null;
    for (let tries = 0; tries < 20 && !p; ++tries) {
      p = (await page.evaluate(() => window.quillowTestPlan())).presses[i];
      if (!p) await sleep(100);
    }
    if (!p) break;
    await fingerTap(page, p);
    await sleep(plan.interval * 1000 + 100);
  }
  const solved = await waitForLine(console, "17_Rainbow_brites", 8000);
  if (process.env.QUILLOW_WEB_TEST_LOG) fs.writeFileSync(process.env.QUILLOW_WEB_TEST_LOG, console.join("\n"));
  const solvedTargets = console.filter((l) => l.includes("This target is solved")).length;
  check("circle: solved with taps on the touch screen", solved,
        `${plan.presses.length} taps, ${solvedTargets} targets solved` +
        (solved ? "" : "; last lines: " + console.filter((l) => !l.includes("fps")).slice(-4).join(" | ")));
  await page.close();
}

// A pad through the Gamepad API: headless Chromium has none, so the page gets one standard pad
// from navigator.getGamepads() whose A button the test presses.
async function pressAGamepadButton(browser, base) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 720, deviceScaleFactor: 1 });
  const log = [];
  page.on("console", (m) => log.push(m.text()));
  await page.evaluateOnNewDocument(() => {
    const button = () => ({ pressed: false, touched: false, value: 0 });
    window.quillowTestPad = { id: "Test pad (STANDARD GAMEPAD)", index: 0, connected: true, mapping: "standard",
                              timestamp: 0, axes: [0, 0, 0, 0], buttons: Array.from({ length: 17 }, button) };
    navigator.getGamepads = () => [window.quillowTestPad, null, null, null];
  });
  await page.goto(base + "/?scene=slide");
  await page.waitForFunction(() => window.quillowPage && window.quillowPage.ready, { timeout: 30000 });
  await sleep(500);
  await page.evaluate(() => {
    const a = window.quillowTestPad.buttons[0];
    a.pressed = true;
    a.value = 1;
    window.quillowTestPad.timestamp = performance.now();
  });
  const switched = await waitForLine(log, "setting InputMethod to KeyboardOrController", 3000);
  check("gamepad: a standard pad's A button switches the game to the controller", switched,
        log.filter((l) => l.includes("InputMethod")).join(" | "));
  await page.close();
}

// The loudest sample the sink was handed in the last `ms` milliseconds of the page's clock.
async function peakWritten(page, ms) {
  return page.evaluate((span) => {
    const since = performance.now() - span;
    return window.quillowAudio.peaks.filter((p) => p.at >= since).reduce((m, p) => Math.max(m, p.peak), 0);
  }, ms);
}

// The loudest sample heard at the context's output (its analyser) over `ms` milliseconds from now.
async function peakHeard(page, ms) {
  return page.evaluate(async (span) => {
    let peak = 0;
    for (const end = performance.now() + span; performance.now() < end;) {
      peak = Math.max(peak, window.quillowAudio.heardPeak());
      await new Promise((r) => setTimeout(r, 15));
    }
    return peak;
  }, ms);
}

// Sound: no AudioContext before the player's first gesture; after one it runs and plays what the
// mixer writes: silence (the music turned down), then the slide's tile sound when a tile is
// pressed; the room's music fetched from beside the page and heard.
async function hearTheSlide(browser, base) {
  const { page, console } = await openPage(browser, base + "/?scene=slide");
  await sleep(800);
  const before = await page.evaluate(() => ({ context: !!window.quillowAudio.context, state: window.quillowAudio.state,
                                              written: window.quillowAudio.framesWritten,
                                              scheduled: window.quillowAudio.framesScheduled }));
  check("sound: no AudioContext before the first gesture; the mixer's samples are let go", !before.context &&
        before.written > 0 && before.scheduled === 0, JSON.stringify(before));
  await page.evaluate(() => Module._quillow_test_set_group_volume(1, 0));  // the music down
  await page.mouse.click(3, 3);  // the player's first press, on an empty corner
  let running = false;
  try {
    await page.waitForFunction(() => window.quillowAudio.context && window.quillowAudio.context.state === "running",
                               { timeout: 5000 });
    running = true;
  } catch (e) {}
  await sleep(800);
  const quietWritten = await peakWritten(page, 500);
  const quietHeard = await peakHeard(page, 300);
  check("sound: after a gesture the AudioContext runs, silent before a tile moves", running && quietWritten < 1e-4 &&
        quietHeard < 1e-4, `state ${await page.evaluate(() => window.quillowAudio.state)}, ` +
        `peak written ${quietWritten.toFixed(5)}, heard ${quietHeard.toFixed(5)}`);
  const plan = await page.evaluate(() => window.quillowTestPlan());
  const p = plan.presses[0];
  await page.mouse.click(p.x, p.y);
  const heard = await peakHeard(page, 450);
  const written = await peakWritten(page, 450);
  check("sound: the slide's tile sound reaches Web Audio when a tile is pressed", written > 0.05 && heard > 0.02,
        `peak written ${written.toFixed(3)}, heard ${heard.toFixed(3)}`);
  await page.evaluate(() => Module._quillow_test_set_group_volume(1, 1));  // the music back
  await sleep(1200);
  const fetched = await page.evaluate(() => (window.quillowSoundFetches || {})["music-study"]);
  const musicWritten = await peakWritten(page, 800);
  const musicHeard = await peakHeard(page, 400);
  // Only the tune this room wants came, fetched: no other tune is in the page's files.
  const tunes = await page.evaluate(() => Module.FS.readdir("/quillow/sounds").filter((n) => /^music-.*\.ogg$/.test(n)));
  const onlyItsOwn = tunes.length === 1 && tunes[0] === "music-study.ogg";
  check("sound: the room's music is fetched from beside the page and heard", fetched === "here" && onlyItsOwn &&
        musicWritten > 0.02 && musicHeard > 0.01,
        `music-study ${fetched}, tunes in the page ${tunes.join(",")}, peak written ${musicWritten.toFixed(3)}, ` +
        `heard ${musicHeard.toFixed(3)}`);
  const warnings = console.filter((l) => l.includes("is silent") || l.includes("could not be fetched"));
  check("sound: no clip of the slide is silent", warnings.length === 0, warnings.slice(0, 3).join(" | "));
  await page.close();
}

// A line of the game's texts spoken as the shell's captain says it: in the browser from the file
// spoken when the page was built (no murmur, no warning), heard through Web Audio.
async function hearTheCaptain(browser, base) {
  const { page, console } = await openPage(browser, base + "/?scene=shell");
  const spoken = await page.evaluate(() => {
    const folder = "/quillow/sounds/speech";
    return Module.FS.analyzePath(folder).exists ? Module.FS.readdir(folder).filter((n) => n.endsWith(".ogg")).length : 0;
  });
  check("sound: the spoken lines are in the page (five lines in ten languages)", spoken === 50, `${spoken} files`);
  await page.evaluate(() => Module._quillow_test_set_group_volume(1, 0));  // the gramophone down
  await page.mouse.click(3, 3);
  await sleep(1000);
  const quiet = await peakWritten(page, 300);
  await page.evaluate(() => Module.ccall("quillow_test_say", null, ["string"], ["shell.greet"]));
  const heard = await peakHeard(page, 1200);
  const written = await peakWritten(page, 1200);
  const murmur = console.filter((l) => l.includes("Lines are not spoken"));
  check("sound: the captain's line is spoken from its file and heard", quiet < 0.02 && written > 0.05 && heard > 0.02 &&
        murmur.length === 0, `before ${quiet.toFixed(3)}, peak written ${written.toFixed(3)}, heard ${heard.toFixed(3)}` +
        (murmur.length ? "; " + murmur[0] : ""));
  await page.close();
}

// The pad's left stick steers the game's title menu (TV boxes and pads have no pointer): down
// moves the focus to the next button, up brings it back.
async function steerWithAPadStick(browser, base) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 720, deviceScaleFactor: 1 });
  await page.evaluateOnNewDocument(() => {
    const button = () => ({ pressed: false, touched: false, value: 0 });
    window.quillowTestPad = { id: "Test pad (STANDARD GAMEPAD)", index: 0, connected: true, mapping: "standard",
                              timestamp: 0, axes: [0, 0, 0, 0], buttons: Array.from({ length: 17 }, button) };
    navigator.getGamepads = () => [window.quillowTestPad, null, null, null];
  });
  await page.goto(base + "/?scene=game");
  await page.waitForFunction(() => window.quillowPage && window.quillowPage.ready && window.quillowPage.firstFrameMs !== null,
                             { timeout: 30000 });
  await sleep(2500);  // the title and its menu
  const stick = async (y) => {
    await page.evaluate((v) => {
      window.quillowTestPad.axes[1] = v;
      window.quillowTestPad.timestamp = performance.now();
    }, y);
    await sleep(250);
  };
  const focus = async () => (await page.evaluate(() => window.quillowTestPlan())).focus || null;
  const seen = [];
  for (const y of [1, 0, 1, 0, -1, 0]) {
    await stick(y);
    if (y === 0) seen.push(await focus());
  }
  const [first, second, back] = seen;
  check("gamepad: the left stick steers the title menu (down to the next button, up back)",
        first && second && second !== first && back === first, seen.join(" -> "));
  await page.close();
}

// Two quick taps of a finger (a double tap) reach the game as two taps, each beginning and ending
// in frames of its own, the second within the game's double-tap window (0.05 to 1 s after the
// first ended).
async function doubleTap(browser, base) {
  const { page } = await openPage(browser, base + "/?scene=slide", { touch: true });
  await sleep(500);
  for (let i = 0; i < 2; ++i) {
    await page.touchscreen.touchStart(20, 700);
    await sleep(40);
    await page.touchscreen.touchEnd();
    if (i === 0) await sleep(150);
  }
  await sleep(300);
  const touches = (await page.evaluate(() => window.quillowTestPlan())).touches;
  const began = touches.filter((t) => t.phase === "began");
  const ended = touches.filter((t) => t.phase === "ended");
  const gap = began.length === 2 && ended.length === 2 ? began[1].seconds - ended[0].seconds : -1;
  const ownFrames = began.length === 2 && ended.length === 2 && began[0].frame < ended[0].frame &&
                    ended[0].frame < began[1].frame && began[1].frame < ended[1].frame;
  check("touch: a double tap reaches the game as two taps in its double-tap window", ownFrames && gap >= 0.05 && gap <= 1,
        `${began.length} began, ${ended.length} ended, ${gap.toFixed(3)} s between`);
  await page.close();
}

async function sendABugReport(browser, base, serve) {
  const { page, console } = await openPage(browser, base + "/?scene=bugreport");
  await sleep(800);
  // Shift+B shows the reporter's toggle; the toggle opens the form.
  let plan = {};
  for (let tries = 0; tries < 5 && !plan.toggle; ++tries) {
    await page.focus("#quillow");
    await page.keyboard.down("Shift");
    await page.keyboard.press("KeyB");
    await page.keyboard.up("Shift");
    await sleep(400);
    plan = await page.evaluate(() => window.quillowTestPlan());
  }
  if (!plan.toggle) {
    check("bug report: Shift+B shows the reporter", false, console.slice(-3).join(" | "));
    await page.close();
    return;
  }
  const click = async (p) => {
    await page.mouse.click(p.x, p.y);
    await sleep(150);
  };
  await click(plan.toggle);
  await sleep(300);
  plan = await page.evaluate(() => window.quillowTestPlan());
  const title = "The page's cupboard will not open";
  for (const [field, text] of [["playerName", "Ada"], ["title", title], ["description", "Clicking it does nothing."]]) {
    await click(plan[field]);
    await page.keyboard.type(text, { delay: 10 });
    await sleep(100);
  }
  await click(plan.screenshot);
  // The post is held back 1.5 s on its way to the server: the page must go on drawing meanwhile
  // (the send goes through fetch and the game looks for its answer each frame).
  await page.setRequestInterception(true);
  page.on("request", (request) => {
    if (request.url().endsWith("/api/report")) setTimeout(() => request.continue(), 1500);
    else request.continue();
  });
  await page.evaluate(() => {
    const meter = window.quillowFrameGaps = { last: performance.now(), longest: 0, frames: 0 };
    const tick = (now) => {
      meter.longest = Math.max(meter.longest, now - meter.last);
      meter.last = now;
      ++meter.frames;
      if (!meter.stop) requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
  });
  await click(plan.send);
  const arrived = await waitForLine(serve.lines, `fake Trello card: "${title}"`, 15000);
  const gaps = await page.evaluate(() => { window.quillowFrameGaps.stop = true; return window.quillowFrameGaps; });
  check("bug report: the page goes on drawing while the report is on its way", gaps.longest < 400 && gaps.frames > 60,
        `longest frame gap ${gaps.longest.toFixed(0)} ms over ${gaps.frames} frames`);
  const card = serve.lines.find((l) => l.includes(`fake Trello card: "${title}"`)) || "";
  check("bug report: the page's report reaches the fake Trello through quillow serve", arrived, card);
  const page_ = await page.content();
  check("bug report: the page holds no Trello key or token", !/serve-(key|token)-/.test(page_ + console.join("\n")));
  await page.close();
}

async function refusals(base) {
  const form = () => {
    const f = new FormData();
    f.append("title", "t");
    f.append("description", "d");
    return f;
  };
  const foreign = await fetch(base + "/api/report", { method: "POST", body: form(), headers: { Origin: "https://example.org" } });
  check("serve: a report from another origin is refused", foreign.status === 403, `status ${foreign.status}`);
  const big = new FormData();
  big.append("title", "t");
  big.append("description", "x".repeat(9 * 1024 * 1024));
  let status = 0;
  try {
    status = (await fetch(base + "/api/report", { method: "POST", body: big, headers: { Origin: base } })).status;
  } catch (e) {
    status = -1;  // the server may close the connection before the whole body is sent
  }
  check("serve: a body over the limit is refused", status === 413 || status === -1, `status ${status}`);
  const statuses = [];
  for (let i = 0; i < 4; ++i)
    statuses.push((await fetch(base + "/api/report", { method: "POST", body: form(), headers: { Origin: base } })).status);
  // The page's report above was this address's first of the minute.
  check("serve: more than three reports a minute from one address are refused", statuses.includes(429), statuses.join(","));
}

async function compareWithNative(browser, base) {
  for (const scene of ["circle", "slide"]) {
    const { page } = await openPage(browser, `${base}/?scene=${scene}&seed=1&frames=1`);
    await sleep(400);
    const shot = decodePng(await canvasPng(page));
    const native = decodePng(fs.readFileSync(path.join(snapshotDir, `${scene}-start.png`)));
    const diff = comparePictures(shot, native, 8);
    check(`${scene}: the canvas's first frame matches the native snapshot`, diff.sameSize && diff.differing < 0.001,
          `${(diff.differing * 100).toFixed(3)} % of pixels differ by more than 8, mean ${diff.mean.toFixed(4)}`);
    if (scene === "circle") fs.writeFileSync(path.join(snapshotDir, "..", "web-circle-start.png"), await canvasPng(page));
    await page.close();
  }
}

const serve = await startServer();
const args = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
              "--disable-component-update", "--disable-sync", "--autoplay-policy=no-user-gesture-required"];
if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
const profile = fs.mkdtempSync(path.join(os.tmpdir(), "quillow-chromium-"));
const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args, userDataDir: profile });
try {
  await compareWithNative(browser, serve.url);
  await playCircleWithTouch(browser, serve.url);
  await playSlideWithTheMouse(browser, serve.url);
  await pressAGamepadButton(browser, serve.url);
  await steerWithAPadStick(browser, serve.url);
  await doubleTap(browser, serve.url);
  await hearTheSlide(browser, serve.url);
  await hearTheCaptain(browser, serve.url);
  await sendABugReport(browser, serve.url, serve);
  await refusals(serve.url);
} catch (e) {
  check("the browser test ran to its end", false, e.stack || String(e));
} finally {
  await browser.close();
  serve.server.kill("SIGTERM");
  fs.rmSync(profile, { recursive: true, force: true });
}
console.log(`web-test: ${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
