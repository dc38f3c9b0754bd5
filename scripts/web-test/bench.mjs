// The browser benchmark: opens bench.html through `quillow serve` in headless Chromium at
// 1280x720 and prints each scene's frames per second and frame work, the first frame's time, and
// the page's size as served and compressed (gzip -9 of each file, as a server would send them).
//
//   node bench.mjs QUILLOW_BINARY PAGE_DIR [SECONDS_PER_SCENE] [sound=0]
import { spawn } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";
import puppeteer from "puppeteer-core";

const [binary, pageDir, seconds = "4", soundArg = ""] = process.argv.slice(2);
const server = spawn(binary, ["serve", "--port", "0", "--dir", pageDir, "--data-dir",
                              fs.mkdtempSync(path.join(os.tmpdir(), "quillow-bench-"))]);
const url = await new Promise((resolve, reject) => {
  let text = "";
  server.stdout.on("data", (c) => {
    text += c;
    const m = text.match(/serving .* at (http:\/\/127\.0\.0\.1:\d+)\//);
    if (m) resolve(m[1]);
  });
  setTimeout(() => reject(new Error("quillow serve did not start")), 10000);
});
// Sound without a gesture (the page asks for it with &audio=start), so the frames measured carry
// the mixer's work and Web Audio's too.
const args = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
              "--disable-component-update", "--disable-sync", "--autoplay-policy=no-user-gesture-required"];
if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
const browser = await puppeteer.launch({ executablePath: process.env.QUILLOW_CHROMIUM || "/usr/bin/chromium", headless: true, args,
                                         userDataDir: fs.mkdtempSync(path.join(os.tmpdir(), "quillow-chromium-")) });
const page = await browser.newPage();
await page.setViewport({ width: 1400, height: 1100, deviceScaleFactor: 1 });
await page.goto(`${url}/bench.html?seconds=${seconds}${soundArg === "sound=0" ? "&sound=0" : ""}`);
await page.waitForFunction(() => window.quillowBench, { timeout: 600000, polling: 500 });
const bench = await page.evaluate(() => window.quillowBench);
await page.screenshot({ path: path.join(pageDir, "bench-result.png") });
await browser.close();
server.kill("SIGTERM");

console.log("| scene | fps | frame's own work, median | p95 | first frame | sound |");
console.log("|---|---|---|---|---|---|");
for (const r of bench.results)
  console.log(`| ${r.scene} | ${r.fps.toFixed(1)} | ${r.workMedianMs.toFixed(2)} ms | ${r.workP95Ms.toFixed(2)} ms | ` +
              `${r.firstFrameMs.toFixed(0)} ms | ${r.audio}, ${(r.audioScheduled / 48000).toFixed(1)} s played |`);
let raw = 0, gz = 0;
for (const file of ["index.html", "quillow-page.js", "quillow.js", "quillow.wasm", "quillow.data"]) {
  const bytes = fs.readFileSync(path.join(pageDir, file));
  const packed = zlib.gzipSync(bytes, { level: 9 }).length;
  raw += bytes.length;
  gz += packed;
  console.log(`${file}: ${(bytes.length / 1e6).toFixed(2)} MB, ${(packed / 1e6).toFixed(2)} MB compressed`);
}
console.log(`page: ${(raw / 1e6).toFixed(2)} MB, ${(gz / 1e6).toFixed(2)} MB compressed (served as it is: ${(bench.transferredBytes / 1e6).toFixed(2)} MB)`);
// The music is not part of the page: each tune is fetched when a scene first wants it.
let music = 0, count = 0;
for (const file of fs.existsSync(path.join(pageDir, "sounds")) ? fs.readdirSync(path.join(pageDir, "sounds")) : []) {
  music += fs.statSync(path.join(pageDir, "sounds", file)).size;
  ++count;
}
console.log(`music beside the page (fetched when wanted, Ogg Vorbis): ${count} tunes, ${(music / 1e6).toFixed(2)} MB`);
