// The web page in a real browser (Debian's chromium, driven by puppeteer-core),
// checked against truv-headless on the same keys, files and clock.
// usage: node --test page_test.mjs   with TRUV_PAGE=truv.html TRUV_BUILD=native build dir
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";
import { pathToFileURL } from "node:url";

import puppeteer from "puppeteer-core";

import { browserKey, typedKeys } from "./keys.mjs";

const kPage = path.resolve(process.env.TRUV_PAGE || "truv.html");
const kBuild = path.resolve(process.env.TRUV_BUILD || "build");
const kChromium = process.env.TRUV_CHROMIUM || "/usr/bin/chromium";
const kClock = "1995-05-14 14:05:33";
const kWork = fs.mkdtempSync(path.join(os.tmpdir(), "truv-web-"));

let server;
let pageUrl;

before(async () => {
  const page = fs.readFileSync(kPage);
  server = http.createServer((request, response) => {
    response.writeHead(200, { "Content-Type": "text/html" });
    response.end(page);
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  pageUrl = `http://127.0.0.1:${server.address().port}/truv.html`;
});

after(() => {
  server.close();
  fs.rmSync(kWork, { recursive: true, force: true });
});

function launch(profile) {
  return puppeteer.launch({
    executablePath: kChromium,
    headless: true,
    userDataDir: profile,
    args: ["--no-sandbox"],
  });
}

function withClock(url) {
  return `${url}?clock=${encodeURIComponent(kClock)}`;
}

// Opens the page and waits until the game waits for a key; page errors fail the test.
async function openGame(browser, url) {
  const page = await browser.newPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  page.on("console", (message) => {
    if (message.type() === "error")
      errors.push(message.text());
  });
  await page.goto(url);
  await waitForKeyWait(page, 0);
  return { page, errors };
}

function waitForKeyWait(page, waitsBefore, timeout = 10000) {
  return page.waitForFunction(
    (before) => Module.truvPage && Module.truvPage.parked() && Module.truvPage.waits > before,
    { timeout }, waitsBefore);
}

// Types one token of a key script and waits until the game waits again.
async function typeToken(page, token) {
  for (const key of typedKeys(token)) {
    const waits = await page.evaluate(() => Module.truvPage.waits);
    await page.keyboard.press(browserKey(key));
    await waitForKeyWait(page, waits);
  }
}

function freshDrive(name) {
  const drive = path.join(kWork, name);
  const art = spawnSync(path.join(kBuild, "truv-art"), [drive]);
  assert.equal(art.status, 0, String(art.stderr));
  return drive;
}

function headless(drive, keys, extra = []) {
  return spawnSync(path.join(kBuild, "truv-headless"),
    ["--drive", drive, "--clock", kClock, "--keys", keys.join(" "), ...extra],
    { cwd: drive });
}

// The canvas's pixels against a PNG, decoded by the browser itself: the number of
// pixels that differ, and the first of them.
function compareWithPng(page, png) {
  return page.evaluate(async (base64) => {
    const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], { type: "image/png" }));
    const expected = new OffscreenCanvas(bitmap.width, bitmap.height).getContext("2d");
    expected.drawImage(bitmap, 0, 0);
    const source = Module.truvScreen.source;
    const want = expected.getImageData(0, 0, bitmap.width, bitmap.height).data;
    const got = source.getContext("2d").getImageData(0, 0, source.width, source.height).data;
    if (want.length !== got.length)
      return { differing: -1, first: `size ${source.width} x ${source.height}` };
    let differing = 0;
    let first = "";
    for (let i = 0; i < want.length; i += 4) {
      if (want[i] !== got[i] || want[i + 1] !== got[i + 1] || want[i + 2] !== got[i + 2]) {
        if (differing++ === 0)
          first = `x ${(i / 4) % 640} y ${Math.floor(i / 4 / 640)}`;
      }
    }
    return { differing, first };
  }, png.toString("base64"));
}

test("a local game typed by keys shows, after each key, exactly the headless screen", async () => {
  const keys = ["Enter", '"ann"', "Bksp", '"n"', "Enter", '"bob"', "Enter",
    "Down", "Down", "Right", "Right", "Right", "Right", "Enter",
    "Home", "PgDn", "Up", "Left", "Enter", "Esc"];
  const drive = freshDrive("local");
  const browser = await launch(path.join(kWork, "profile-local"));
  try {
    const { page, errors } = await openGame(browser, withClock(pathToFileURL(kPage).href));
    for (let count = 0; count <= keys.length; ++count) {
      if (count > 0)
        await typeToken(page, keys[count - 1]);
      const shot = path.join(kWork, `local-${count}.png`);
      const run = headless(drive, keys.slice(0, count), ["--screenshot", shot]);
      // Every key but the last Esc leaves the game waiting for the next one.
      assert.equal(run.status, count < keys.length ? 3 : 0, `headless after ${count} keys: ${run.stderr}`);
      const { differing, first } = await compareWithPng(page, fs.readFileSync(shot));
      assert.equal(differing, 0, `after ${keys.slice(0, count).join(" ")}: first at ${first}`);
    }
    assert.deepEqual(errors, []);
  } finally {
    await browser.close();
  }
});

test("a local game of the computer against itself, chosen on the page, ends on the headless screen", async () => {
  // The person answers the player count; the computer names both players and
  // plays the whole game, and the person is asked again only at its end.
  const options = ["--computer", "1,2", "--level", "2"];
  const drive = freshDrive("computer");
  const shot = path.join(kWork, "computer-end.png");
  const run = headless(drive, ["2"], [...options, "--screenshot", shot]);
  assert.equal(run.status, 3, `headless stops at the end question: ${run.stderr}`);
  const browser = await launch(path.join(kWork, "profile-computer"));
  try {
    const page = await browser.newPage();
    const errors = [];
    page.on("pageerror", (error) => errors.push(error.message));
    await page.evaluateOnNewDocument(() => {
      window.truvTimers = 0;
      const original = window.setTimeout.bind(window);
      window.setTimeout = (...args) => {
        window.truvTimers++;
        return original(...args);
      };
    });
    // No pause between the computer's keys, so that the test is quick.
    await page.goto(`${withClock(pageUrl)}&computer-pause=0`);
    await waitForKeyWait(page, 0);
    await page.click("#computer-1");
    await page.click("#computer-2");
    await page.select("#level", "2");
    let waits = await page.evaluate(() => Module.truvPage.waits);
    await page.click("#local-game");
    await waitForKeyWait(page, waits);
    waits = await page.evaluate(() => Module.truvPage.waits);
    const timersBefore = await page.evaluate(() => window.truvTimers);
    await page.keyboard.press(browserKey("2"));
    await waitForKeyWait(page, waits, 120000);
    const { differing, first } = await compareWithPng(page, fs.readFileSync(shot));
    assert.equal(differing, 0, `the end of the game: first at ${first}`);
    // The computer's pauses ran on timers; the page waiting at the end runs none.
    const timersAtEnd = await page.evaluate(() => window.truvTimers);
    assert.ok(timersAtEnd > timersBefore, "the computer paused between its keys");
    await new Promise((resolve) => setTimeout(resolve, 1000));
    assert.equal(await page.evaluate(() => window.truvTimers), timersAtEnd);

    await typeToken(page, "Space");
    await page.keyboard.press(browserKey("N"));
    await page.waitForFunction(() => /exit code 0/.test(document.getElementById("status").textContent),
      { timeout: 10000 });
    assert.deepEqual(errors, []);
  } finally {
    await browser.close();
  }
});

test("computer options the game's binaries refuse are refused on the page too", async () => {
  const browser = await launch(path.join(kWork, "profile-refused"));
  try {
    const { page } = await openGame(browser, withClock(pageUrl));
    const refusals = await page.evaluate(async () => {
      const answers = [];
      // The clock, the DOS command line, the computer's pause, then the options.
      for (const fields of [["", "", "", "--computer", "5"], ["", "", "", "--level", "3"],
        ["", "C:\\", "", "--computer", "2"], ["", "", "", "--computer", "2", "--level", "9"],
        ["", "", "-1", "--computer", "2"]])
        answers.push(await Module.truvPage.request("run", ...fields));
      return answers;
    });
    const refusalOf = (args) => spawnSync(path.join(kBuild, "truv-headless"),
      ["--keys", "", ...args]).stderr.toString();
    assert.deepEqual(refusals.map((answer) => answer.ok), [false, false, false, false, false]);
    // The same words as the command line's refusal.
    for (const [index, args] of [[0, ["--computer", "5"]], [1, ["--level", "3"]],
      [2, ["--computer", "2", "--", "C:\\"]], [3, ["--computer", "2", "--level", "9"]]]) {
      const why = refusals[index].text.split("\n")[1];
      assert.ok(why && refusalOf(args).includes(why), `refusal ${index}: ${why}`);
    }
    assert.match(refusals[4].text, /pause/);
  } finally {
    await browser.close();
  }
});

const kRegistryCommands = [
  ["set-local", "ANNA"],
  ["add-player", "BORIS"],
  ["add-board", "E", "MYBOARD", "QWK", "7", "PKZIP", "PKUNZIP", "A BOARD"],
  ["set-sound", "OFF"],
];

// The form's fields for each registry command, in the order truv-reg takes them.
const kFormFields = {
  "set-local": ["#local-player"],
  "add-player": ["#valid-player"],
  "add-board": ["#board-kind", "#board-name", "#board-format", "#board-code", "#board-packer",
    "#board-unpacker", "#board-description"],
  "set-sound": ["#sound"],
};

async function fillRegistryForm(page, [command, ...values]) {
  const fields = kFormFields[command];
  for (let i = 0; i < fields.length; ++i) {
    const isSelect = await page.$eval(fields[i], (element) => element.tagName === "SELECT");
    if (isSelect) {
      await page.select(fields[i], values[i]);
    } else {
      await page.$eval(fields[i], (element) => { element.value = ""; });
      await page.type(fields[i], values[i]);
    }
  }
  await page.$eval("#status", (element) => { element.textContent = ""; });
  await page.click(`#${command}`);
  await page.waitForFunction(() => document.getElementById("status").textContent !== "",
    { timeout: 5000 });
  assert.equal(await statusText(page), "Registry written.", command);
}

function readPageFile(page, hostPath) {
  return page.evaluate((file) => {
    try {
      return Array.from(Module.FS.readFile(file));
    } catch (error) {
      return null;
    }
  }, hostPath).then((bytes) => bytes && Buffer.from(bytes));
}

function incomingNewGame() {
  const record = Buffer.alloc(1676, " ");
  record.write("NEW GAME", 40, "latin1");
  record.write("SYSOP", 65, "latin1");
  record.write("GAME FROM THE BOARD", 146, "latin1");
  return record;
}

async function statusText(page) {
  return page.$eval("#status", (element) => element.textContent);
}

test("a mail turn: registry form, incoming file, reload, turn, download, all as headless writes them", async () => {
  // The same player's PC without the browser: truv-reg writes the registry.
  const drive = freshDrive("mail");
  for (const command of kRegistryCommands) {
    const reg = spawnSync(path.join(kBuild, "truv-reg"), ["--drive", drive, ...command]);
    assert.equal(reg.status, 0, String(reg.stderr));
  }
  const registry = fs.readFileSync(path.join(drive, "TRUV", "TRUV-CFG.DAT"));
  const incoming = incomingNewGame();
  fs.writeFileSync(path.join(drive, "TRUV", "TRUV-IN.DAT"), incoming);
  const keys = ["Enter", "Enter", "Enter", "Space", "Down", "Down", "Right", "Right", "Right",
    "Right", "Enter", "Space", "Y", '"HELLO BORIS"', "Enter", "Enter", "Enter", "Y"];
  const turn = headless(drive, keys, ["--", "C:\\"]);
  assert.equal(turn.status, 0, String(turn.stderr));
  const outgoing = fs.readFileSync(path.join(drive, "TRUV", "TRUV-OUT.DAT"));

  const profile = path.join(kWork, "profile-mail");
  const upload = path.join(kWork, "anna-incoming.dat");
  fs.writeFileSync(upload, incoming);
  let browser = await launch(profile);
  try {
    const { page } = await openGame(browser, withClock(pageUrl));
    for (const command of kRegistryCommands)
      await fillRegistryForm(page, command);
    const input = await page.$("#incoming");
    await input.uploadFile(upload);
    await page.waitForFunction(() => /stored as/.test(document.getElementById("status").textContent),
      { timeout: 5000 });
    assert.deepEqual(await readPageFile(page, "/drive/TRUV/TRUV-CFG.DAT"), registry);
  } finally {
    await browser.close();
  }

  // A new browser on the same profile still holds the registry and the unplayed game.
  browser = await launch(profile);
  try {
    const { page, errors } = await openGame(browser, withClock(pageUrl));
    assert.deepEqual(await readPageFile(page, "/drive/TRUV/TRUV-CFG.DAT"), registry);
    assert.deepEqual(await readPageFile(page, "/drive/TRUV/TRUV-IN.DAT"), incoming);
    await page.waitForFunction(() => /ANNA/.test(document.getElementById("registry").textContent),
      { timeout: 5000 });

    const waits = await page.evaluate(() => Module.truvPage.waits);
    await page.click("#mail-turn");
    await waitForKeyWait(page, waits);
    for (const token of keys.slice(0, -1))
      await typeToken(page, token);
    await page.keyboard.press(browserKey(keys[keys.length - 1]));
    await page.waitForFunction(() => /exit code 0/.test(document.getElementById("status").textContent),
      { timeout: 10000 });

    const downloads = path.join(kWork, "downloads");
    fs.mkdirSync(downloads);
    const session = await browser.target().createCDPSession();
    await session.send("Browser.setDownloadBehavior",
      { behavior: "allow", downloadPath: downloads, eventsEnabled: true });
    const done = new Promise((resolve) => session.on("Browser.downloadProgress", (event) => {
      if (event.state === "completed")
        resolve();
    }));
    await page.click("#save-outgoing");
    assert.match(await statusText(page), /TRUV-OUT.DAT saved/);
    await done;
    assert.deepEqual(fs.readFileSync(path.join(downloads, "TRUV-OUT.DAT")), outgoing);
    assert.deepEqual(errors, []);
  } finally {
    await browser.close();
  }
});

test("a page waiting for a key runs no timer and no animation frame", async () => {
  const browser = await launch(path.join(kWork, "profile-idle"));
  try {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(() => {
      window.truvScheduled = [];
      for (const name of ["setTimeout", "setInterval", "requestAnimationFrame", "requestIdleCallback"]) {
        const original = window[name].bind(window);
        window[name] = (...args) => {
          window.truvScheduled.push(name);
          return original(...args);
        };
      }
    });
    await page.goto(withClock(pageUrl));
    await waitForKeyWait(page, 0);
    await typeToken(page, "Enter");
    const before = await page.evaluate(() => window.truvScheduled.length);
    const waits = await page.evaluate(() => Module.truvPage.waits);
    await new Promise((resolve) => setTimeout(resolve, 2000));
    const idle = await page.evaluate(() => ({
      scheduled: window.truvScheduled.length,
      waits: Module.truvPage.waits,
      parked: Module.truvPage.parked(),
    }));
    assert.deepEqual(idle, { scheduled: before, waits, parked: true });
  } finally {
    await browser.close();
  }
});

test("the reject tune sounds from the first key on, at the timer's pitch, and the sound sleeps after it", async () => {
  const browser = await launch(path.join(kWork, "profile-sound"));
  try {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(() => {
      window.truvTunes = [];
      const watch = () => {
        const sound = window.Module && Module.truvSound;
        if (!sound)
          return;
        const play = sound.play.bind(sound);
        sound.play = (samples) => {
          window.truvTunes.push({ rate: sound.context.sampleRate, samples: Array.from(samples),
            states: [] });
          play(samples);
          sound.context.addEventListener("statechange",
            () => window.truvTunes.at(-1).states.push(sound.context.state));
        };
      };
      document.addEventListener("DOMContentLoaded", watch);
    });
    await page.goto(withClock(pageUrl));
    await waitForKeyWait(page, 0);
    assert.equal(await page.evaluate(() => Module.truvSound.rate()), 0, "no sound before a key");
    // Two players named, then Enter on the top left square, which takes nothing.
    for (const token of ["Enter", "a", "Enter", "b", "Enter", "Enter"])
      await typeToken(page, token);
    const tunes = await page.evaluate(() => window.truvTunes);
    assert.equal(tunes.length, 1);
    const { rate, samples } = tunes[0];
    // "T200C": a quarter note of 0.3 s, sounding for 7/8 of it, at the C the PC
    // timer gives, 1193182 Hz divided by a whole number.
    assert.equal(samples.length, Math.round(0.3 * rate));
    const sounding = Math.round(0.3 * rate) * 7 / 8;
    assert.ok(samples.slice(Math.ceil(sounding)).every((s) => s === 0), "the gap is silent");
    const exactC = 440 * Math.pow(2, -9 / 12);
    const timerC = 1193182 / Math.round(1193182 / exactC);
    let changes = 0;
    for (let i = 1; i < Math.floor(sounding); ++i) {
      if ((samples[i] > 0) !== (samples[i - 1] > 0))
        ++changes;
    }
    const expected = 2 * timerC * Math.floor(sounding) / rate;
    assert.ok(Math.abs(changes - expected) <= 1.5, `${changes} sign changes, ${expected} expected`);
    await page.waitForFunction(() => Module.truvSound.context.state === "suspended",
      { timeout: 5000 });
    assert.deepEqual(await page.evaluate(() => window.truvTunes[0].states),
      ["running", "suspended"]);
  } finally {
    await browser.close();
  }
});

test("the screen is scaled crisply by whole multiples, and Alt+Enter toggles full screen", async () => {
  const browser = await launch(path.join(kWork, "profile-screen"));
  try {
    const { page, errors } = await openGame(browser, withClock(pageUrl));
    await page.setViewport({ width: 1280, height: 1000 });
    await page.waitForFunction(() => document.getElementById("screen").height === 700,
      { timeout: 5000 });
    // A 960 x 720 frame: each pixel drawn once across and twice down, before the smooth stretch.
    const sharp = await page.evaluate(() => {
      const source = Module.truvScreen.source.getContext("2d").getImageData(0, 0, 640, 350).data;
      const shown = document.getElementById("screen");
      const scaled = shown.getContext("2d").getImageData(0, 0, shown.width, shown.height).data;
      let differing = 0;
      for (let y = 0; y < 700; ++y) {
        for (let x = 0; x < 640; ++x) {
          const from = ((y >> 1) * 640 + x) * 4;
          const to = (y * 640 + x) * 4;
          if (source[from] !== scaled[to] || source[from + 1] !== scaled[to + 1] ||
              source[from + 2] !== scaled[to + 2])
            ++differing;
        }
      }
      return { width: shown.width, differing };
    });
    assert.deepEqual(sharp, { width: 640, differing: 0 });

    await page.focus("#screen");
    const fullScreen = async () => {
      await page.keyboard.down("Alt");
      await page.keyboard.press("Enter");
      await page.keyboard.up("Alt");
    };
    await fullScreen();
    await page.waitForFunction(() => document.fullscreenElement &&
      document.fullscreenElement.id === "frame", { timeout: 5000 });
    await fullScreen();
    await page.waitForFunction(() => document.fullscreenElement === null, { timeout: 5000 });
    assert.deepEqual(errors, []);
  } finally {
    await browser.close();
  }
});

test("an incoming file dropped on the page is stored as the incoming game, a huge one refused", async () => {
  const browser = await launch(path.join(kWork, "profile-drop"));
  try {
    const { page } = await openGame(browser, withClock(pageUrl));
    const incoming = incomingNewGame();
    await page.evaluate((bytes) => {
      const transfer = new DataTransfer();
      transfer.items.add(new File([new Uint8Array(bytes)], "from-the-mail.dat"));
      document.dispatchEvent(new DragEvent("drop", { dataTransfer: transfer, bubbles: true }));
    }, Array.from(incoming));
    await page.waitForFunction(() => /stored as/.test(document.getElementById("status").textContent),
      { timeout: 5000 });
    assert.equal(await statusText(page), "from-the-mail.dat stored as \\TRUV\\TRUV-IN.DAT.");
    assert.deepEqual(await readPageFile(page, "/drive/TRUV/TRUV-IN.DAT"), incoming);

    // A file far too large for an exchange file is refused before it is read.
    await page.evaluate(() => {
      const transfer = new DataTransfer();
      transfer.items.add(new File([new Uint8Array(8 * 1024 * 1024)], "huge.dat"));
      document.dispatchEvent(new DragEvent("drop", { dataTransfer: transfer, bubbles: true }));
    });
    assert.equal(await statusText(page), "huge.dat is too large for an exchange file: nothing stored.");
    assert.deepEqual(await readPageFile(page, "/drive/TRUV/TRUV-IN.DAT"), incoming);
  } finally {
    await browser.close();
  }
});

function runTool(tool, args) {
  const run = spawnSync(path.join(kBuild, tool), args);
  assert.equal(run.status, 0, `${tool} ${args.join(" ")}: ${run.stderr}`);
}

// BOB's registry, written by the page's form as truv-reg writes it.
const kBobsRegistry = [["set-local", "BOB"], ["add-player", "ANN"], ["set-sound", "OFF"]];

// BOB's drive with ANN's first turn delivered by the relay, as in the README.
function bobWithTurnOne() {
  const ann = freshDrive("ann");
  const bob = freshDrive("bob");
  for (const command of [["set-local", "ANN"], ["add-player", "BOB"], ["set-sound", "OFF"],
    ["add-board", "E", "SHARED", "FOLDER", "SHR", "NONE", "NONE", "Our shared folder"]])
    runTool("truv-reg", ["--drive", ann, ...command]);
  for (const command of kBobsRegistry)
    runTool("truv-reg", ["--drive", bob, ...command]);
  runTool("truv-mail", ["--drive", ann, "new", "--sender", "ANN", "--text", "ANN AND BOB"]);
  const first = headless(ann, ["Enter", "Enter", "Enter", "Space", "Down", "Down", "Right", "Right",
    "Right", "Right", "Enter", "Space", "N"], ["--", "C:\\"]);
  assert.equal(first.status, 0, String(first.stderr));
  runTool("truv-mail", ["relay", "--history", path.join(kWork, "history"), ann, bob]);
  return bob;
}

// More Escs than any run needs to end: the window's close gives them at every wait.
const kEscsToTheEnd = Array(30).fill("Esc");

test("a new local game during a mail turn ends the turn as closing the window does, and what it writes is stored", async () => {
  const drive = bobWithTurnOne();
  const incoming = path.join(kWork, "bob-incoming.dat");
  fs.copyFileSync(path.join(drive, "TRUV", "TRUV-IN.DAT"), incoming);
  const outgoingFile = path.join(drive, "TRUV", "TRUV-OUT.DAT");
  // Two turns on the same incoming game, each left for a new local game.
  const cases = [
    // At ANN's messages, where Esc writes the cancel record.
    { name: "messages", keys: [], wrote: (out) => out !== null && out.at(-1) === "C".charCodeAt(0) },
    // BOB has moved and is typing his message: each field and the last question
    // are left, the turn is not sent, and the cancel record stays.
    { name: "editing", keys: ["Enter", "Space", "Down", "Down", "Right", "Right", "Right", "Enter",
      "Space", "Y", '"HI ANN"'], wrote: (out) => out !== null && !out.includes("HI ANN") },
  ];
  const profile = path.join(kWork, "profile-bob");
  let outgoing = null;
  let browser = await launch(profile);
  try {
    const { page, errors } = await openGame(browser, withClock(pageUrl));
    for (const command of kBobsRegistry)
      await fillRegistryForm(page, command);
    await (await page.$("#incoming")).uploadFile(incoming);
    await page.waitForFunction(() => /stored as/.test(document.getElementById("status").textContent),
      { timeout: 5000 });
    for (const { name, keys, wrote } of cases) {
      const turn = headless(drive, [...keys, ...kEscsToTheEnd], ["--", "C:\\"]);
      assert.equal(turn.status, 0, `${name}: ${turn.stderr}`);
      outgoing = fs.existsSync(outgoingFile) ? fs.readFileSync(outgoingFile) : null;
      assert.ok(wrote(outgoing), `${name}: the headless turn's outgoing file`);

      let waits = await page.evaluate(() => Module.truvPage.waits);
      await page.click("#mail-turn");
      await waitForKeyWait(page, waits);
      for (const token of keys)
        await typeToken(page, token);
      waits = await page.evaluate(() => Module.truvPage.waits);
      await page.click("#local-game");
      await waitForKeyWait(page, waits);
      assert.equal(await statusText(page), "A local game: the keys go to the game.", name);
      assert.deepEqual(await readPageFile(page, "/drive/TRUV/TRUV-OUT.DAT"), outgoing, name);
    }
    assert.deepEqual(errors, []);
  } finally {
    await browser.close();
  }
  // Written means stored: a new browser on the profile finds the same bytes.
  browser = await launch(profile);
  try {
    const { page } = await openGame(browser, withClock(pageUrl));
    assert.deepEqual(await readPageFile(page, "/drive/TRUV/TRUV-OUT.DAT"), outgoing);
  } finally {
    await browser.close();
  }
});

test("a new local game during a local game, of a person or of the computer, starts as a fresh page's", async () => {
  const drive = freshDrive("local-again");
  const screens = [[], ["Enter"]].map((keys, count) => {
    const shot = path.join(kWork, `local-again-${count}.png`);
    const run = headless(drive, keys, ["--screenshot", shot]);
    assert.equal(run.status, 3, String(run.stderr));
    return fs.readFileSync(shot);
  });
  const cases = [
    { name: "person", seats: [], keys: ["Enter", '"ann"'] },
    // The person answers the player count; the computer names both players and
    // plays at a person's pace, a frame for each of its keys.
    { name: "computer", seats: ["#computer-1", "#computer-2"], keys: [], pressed: "2",
      computerKeys: 30 },
  ];
  for (const { name, seats, keys, pressed, computerKeys } of cases) {
    const browser = await launch(path.join(kWork, `profile-again-${name}`));
    try {
      const { page, errors } = await openGame(browser, withClock(pageUrl));
      for (const seat of seats)
        await page.click(seat);
      let waits = await page.evaluate(() => Module.truvPage.waits);
      await page.click("#local-game");
      await waitForKeyWait(page, waits);
      for (const token of keys)
        await typeToken(page, token);
      if (pressed) {
        const frames = await page.evaluate(() => Module.truvScreen.frames);
        await page.keyboard.press(browserKey(pressed));
        await page.waitForFunction((least) => Module.truvScreen.frames >= least,
          { timeout: 30000 }, frames + computerKeys);
      }
      for (const seat of seats)
        await page.click(seat);
      waits = await page.evaluate(() => Module.truvPage.waits);
      await page.click("#local-game");
      await waitForKeyWait(page, waits);
      assert.equal(await statusText(page), "A local game: the keys go to the game.");
      for (let count = 0; count < screens.length; ++count) {
        if (count > 0)
          await typeToken(page, "Enter");
        const { differing, first } = await compareWithPng(page, screens[count]);
        assert.equal(differing, 0, `${name}, after ${count} keys: first at ${first}`);
      }
      assert.deepEqual(errors, []);
    } finally {
      await browser.close();
    }
  }
});
