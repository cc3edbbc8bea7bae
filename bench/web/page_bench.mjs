// Measures the web page in headless chromium beside a bare page on the same
// runtime, and prints the figures as Markdown. With TRUV_WEB_BASELINE naming
// another build of truv.html (an earlier version's), its first frame is
// measured too, interleaved with the others.
// usage: node page_bench.mjs TRUV_PAGE BARE_PAGE [LOADS] [IDLE_SECONDS]
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { createRequire } from "node:module";

const require = createRequire(new URL("../../tests/web/package.json", import.meta.url));
const puppeteer = require("puppeteer-core");

const [truvPage, barePage] = process.argv.slice(2, 4).map((file) => path.resolve(file));
const loads = Number(process.argv[4] || 10);
const idleSeconds = Number(process.argv[5] || 10);
const baselinePage = process.env.TRUV_WEB_BASELINE ? path.resolve(process.env.TRUV_WEB_BASELINE) : "";
const kCursorKeys = 40;

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

function serve(files) {
  const server = http.createServer((request, response) => {
    const file = files[request.url.split("?")[0]];
    response.writeHead(file ? 200 : 404, { "Content-Type": "text/html" });
    response.end(file ? fs.readFileSync(file) : "");
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

// Counts every timer and animation frame the page asks for.
function countScheduling() {
  window.benchScheduled = 0;
  for (const name of ["setTimeout", "setInterval", "requestAnimationFrame", "requestIdleCallback"]) {
    const original = window[name].bind(window);
    window[name] = (...args) => {
      window.benchScheduled++;
      return original(...args);
    };
  }
}

async function firstFrame(browser, url, readFirstFrame) {
  const page = await browser.newPage();
  await page.goto(url);
  await page.waitForFunction(readFirstFrame, { timeout: 20000 });
  const at = await page.evaluate(readFirstFrame);
  await page.close();
  return at;
}

function waitForKeyWait(page, waitsBefore) {
  return page.waitForFunction(
    (before) => Module.truvPage && Module.truvPage.parked() && Module.truvPage.waits > before,
    { timeout: 10000 }, waitsBefore);
}

async function press(page, key) {
  const waits = await page.evaluate(() => Module.truvPage.waits);
  await page.keyboard.press(key);
  await waitForKeyWait(page, waits);
}

// From the key's event to the end of the canvas update it caused, for cursor keys on the board.
async function keyToCanvas(browser, url) {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(() => {
    window.addEventListener("keydown", (event) => { window.benchKeyAt = event.timeStamp; }, true);
  });
  await page.goto(url);
  await waitForKeyWait(page, 0);
  for (const key of ["Enter", "a", "Enter", "b", "Enter"])
    await press(page, key);
  const times = [];
  for (let i = 0; i < kCursorKeys; ++i) {
    await press(page, i % 14 < 7 ? "ArrowRight" : "ArrowLeft");
    times.push(await page.evaluate(() => Module.truvScreen.lastFrameAt - window.benchKeyAt));
  }
  await page.close();
  return times;
}

// A page left waiting: timers, animation frames and the renderer's own work.
async function idle(browser, url, isReady) {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(countScheduling);
  await page.goto(url);
  await page.waitForFunction(isReady, { timeout: 20000 });
  await new Promise((resolve) => setTimeout(resolve, 1000));
  const session = await page.createCDPSession();
  await session.send("Performance.enable");
  const metric = async (name) =>
    (await session.send("Performance.getMetrics")).metrics.find((m) => m.name === name).value;
  const before = { scheduled: await page.evaluate(() => window.benchScheduled),
    task: await metric("TaskDuration") };
  await new Promise((resolve) => setTimeout(resolve, idleSeconds * 1000));
  const after = { scheduled: await page.evaluate(() => window.benchScheduled),
    task: await metric("TaskDuration") };
  await page.close();
  return { scheduled: after.scheduled - before.scheduled, taskMs: (after.task - before.task) * 1000 };
}

const server = await serve({ "/truv.html": truvPage, "/bare.html": barePage, "/baseline.html": baselinePage });
const base = `http://127.0.0.1:${server.address().port}`;
const profile = fs.mkdtempSync(path.join(os.tmpdir(), "truv-bench-"));
const browser = await puppeteer.launch({
  executablePath: process.env.TRUV_CHROMIUM || "/usr/bin/chromium",
  headless: true, userDataDir: profile, args: ["--no-sandbox"],
});
try {
  const truvFirst = [];
  const bareFirst = [];
  const baselineFirst = [];
  const ratios = [];
  const truvFrame = () => window.Module && Module.truvScreen && Module.truvScreen.firstFrameAt;
  // Interleaved, so that the machine's load falls on all alike.
  for (let i = 0; i < loads; ++i) {
    const truv = await firstFrame(browser, `${base}/truv.html`, truvFrame);
    const bare = await firstFrame(browser, `${base}/bare.html`, () => window.firstFrameAt);
    if (baselinePage)
      baselineFirst.push(await firstFrame(browser, `${base}/baseline.html`, truvFrame));
    truvFirst.push(truv);
    bareFirst.push(bare);
    ratios.push(truv / bare);
  }
  const keys = await keyToCanvas(browser, `${base}/truv.html`);
  const truvIdle = await idle(browser, `${base}/truv.html`,
    () => window.Module && Module.truvPage && Module.truvPage.parked());
  const bareIdle = await idle(browser, `${base}/bare.html`, () => window.firstFrameAt);
  const kib = (file) => (fs.statSync(file).size / 1024).toFixed(0);

  const load = os.loadavg()[0].toFixed(1);
  console.log(`Measured ${new Date().toISOString().slice(0, 10)} on ${os.cpus().length} processors,` +
    ` headless chromium ${(await browser.version()).replace(/^HeadlessChrome\//, "")};` +
    ` load average ${load} at the end. Medians of ${loads} loads, interleaved.\n`);
  console.log("| page | first frame (ms) | timers and animation frames, idle " +
    `${idleSeconds} s | renderer's work, idle ${idleSeconds} s (ms) | size (KiB) |`);
  console.log("|---|---:|---:|---:|---:|");
  console.log(`| truv.html | ${median(truvFirst).toFixed(0)} | ${truvIdle.scheduled} |` +
    ` ${truvIdle.taskMs.toFixed(1)} | ${kib(truvPage)} |`);
  console.log(`| bare page, same runtime | ${median(bareFirst).toFixed(0)} | ${bareIdle.scheduled} |` +
    ` ${bareIdle.taskMs.toFixed(1)} | ${kib(barePage)} |`);
  if (baselinePage) {
    console.log(`| truv.html of TRUV_WEB_BASELINE | ${median(baselineFirst).toFixed(0)} | | |` +
      ` ${kib(baselinePage)} |`);
  }
  console.log("");
  console.log("| truv.html | median | max | goal |");
  console.log("|---|---:|---:|---|");
  console.log(`| first frame against the bare page | ${median(ratios).toFixed(2)} x |` +
    ` ${Math.max(...ratios).toFixed(2)} x | |`);
  console.log(`| first frame after navigation | ${median(truvFirst).toFixed(0)} ms |` +
    ` ${Math.max(...truvFirst).toFixed(0)} ms | within 100 ms |`);
  console.log(`| key to canvas, cursor key (${keys.length} keys) | ${median(keys).toFixed(2)} ms |` +
    ` ${Math.max(...keys).toFixed(2)} ms | under 2 ms |`);
  console.log(`| page size | ${(fs.statSync(truvPage).size / 1e6).toFixed(2)} MB | | at most 1.5 MB |`);
} finally {
  await browser.close();
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
