// The web page in Debian's headless Chromium (WebGL on SwiftShader), served
// on 127.0.0.1 and driven through puppeteer-core as a visitor would drive
// it. The test page beside it runs the same program built with hooks to
// hold the tumble still, set a pose and read a frame back.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { promisify } from 'node:util';
import puppeteer from 'puppeteer-core';

const site = process.env.BENZENE_WEB_SITE;
const testSite = path.join(path.dirname(site), 'test-site');
const poseNative = process.env.BENZENE_POSE_NATIVE;
const title = 'Une molecule de benzene en rotation';
const size = 300;

// Emscripten's GL emulation announces itself on the console at start.
const emulationNotice = /^WARNING: using emscripten GL (emulation|immediate mode)/;

let server;
let base;
let browser;
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'benzene-web-'));

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.png': 'image/png', '.txt': 'text/plain' };

function serve(request, response) {
  const url = new URL(request.url, 'http://127.0.0.1');
  const [root, rest] = url.pathname.startsWith('/test/') ? [testSite, url.pathname.slice(6)] : [site, url.pathname.slice(1)];
  const file = path.join(root, decodeURIComponent(rest) || 'index.html');
  if (!file.startsWith(root + path.sep)) {
    response.writeHead(403).end();
    return;
  }
  fs.readFile(file, (error, data) => {
    if (error) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' }).end(data);
  });
}

function launch(extraArgs = []) {
  return puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
           '--disable-background-networking', '--disable-component-update', '--disable-sync',
           '--no-first-run', ...extraArgs],
  });
}

before(async () => {
  server = http.createServer(serve).listen(0, '127.0.0.1');
  await new Promise((resolve) => server.once('listening', resolve));
  base = `http://127.0.0.1:${server.address().port}/`;
  browser = await launch();
});

after(async () => {
  await browser?.close();
  server?.close();
  fs.rmSync(work, { recursive: true, force: true });
});

// Opens a page and records what goes wrong on it: uncaught errors, console
// errors other than the emulation's notices, failed requests.
async function open(url) {
  const page = await browser.newPage();
  await page.setViewport({ width: 800, height: 600, deviceScaleFactor: 1 });
  const problems = [];
  const console_ = [];
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  page.on('console', (message) => {
    console_.push(message.text());
    if (message.type() === 'error' && !emulationNotice.test(message.text())) {
      problems.push(`console error: ${message.text()}`);
    }
  });
  page.on('requestfailed', (request) => problems.push(`request failed: ${request.url()}`));
  page.on('response', (response) => {
    if (response.status() >= 400) problems.push(`HTTP ${response.status()}: ${response.url()}`);
  });
  const started = Date.now();
  await page.goto(url);
  return { page, problems, console: console_, started };
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function waitFor(what, seconds, check) {
  const deadline = Date.now() + seconds * 1000;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > deadline) assert.fail(`${what}: not within ${seconds} s`);
    await sleep(50);
  }
}

// The canvas as the visitor sees it, RGBA rows top first.
async function canvasPixels(page) {
  const png = await (await page.$('canvas')).screenshot({ encoding: 'base64' });
  return page.evaluate(async (data) => {
    const image = new Image();
    image.src = `data:image/png;base64,${data}`;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    return { width: image.width, height: image.height,
             data: Array.from(context.getImageData(0, 0, image.width, image.height).data) };
  }, png);
}

function litPixels(picture) {
  let lit = 0;
  for (let i = 0; i < picture.data.length; i += 4) {
    if (picture.data[i] + picture.data[i + 1] + picture.data[i + 2] > 0) lit++;
  }
  return lit;
}

function samePixels(a, b) {
  return a.data.length === b.data.length && a.data.every((value, i) => value === b.data[i]);
}

// The test page's frame at the current pose: RGB rows top first.
async function snapshot(page) {
  const rgba = await page.evaluate((n) => {
    const at = Module._snapshot();
    return Array.from(Module.HEAPU8.subarray(at, at + n * n * 4));
  }, size);
  const rgb = new Uint8Array(size * size * 3);
  for (let y = 0; y < size; y++) {
    for (let x = 0; x < size; x++) {
      const from = ((size - 1 - y) * size + x) * 4;  // OpenGL's rows run bottom up
      rgb.set(rgba.slice(from, from + 3), (y * size + x) * 3);
    }
  }
  return rgb;
}

async function nativePicture(pose) {
  const file = path.join(work, `pose-${pose.join('_')}.ppm`);
  await promisify(execFile)(poseNative, [...pose.map(String), file]);
  const ppm = fs.readFileSync(file);
  const header = `P6\n${size} ${size}\n255\n`;
  assert.equal(ppm.subarray(0, header.length).toString('latin1'), header);
  return new Uint8Array(ppm.subarray(header.length));
}

// How two RGB pictures differ: the mean difference per channel, and the
// pixels that differ by more than 16 in some channel where the reference
// picture has no edge (no neighbour more than 16 away from it).
function compare(web, native) {
  let total = 0;
  let strong = 0;
  const inside = [];
  const at = (x, y, c) => native[(y * size + x) * 3 + c];
  for (let y = 0; y < size; y++) {
    for (let x = 0; x < size; x++) {
      let worst = 0;
      for (let c = 0; c < 3; c++) {
        const d = Math.abs(web[(y * size + x) * 3 + c] - at(x, y, c));
        total += d;
        worst = Math.max(worst, d);
      }
      if (worst <= 16) continue;
      strong++;
      let edge = false;
      for (let dy = -1; dy <= 1 && !edge; dy++) {
        for (let dx = -1; dx <= 1 && !edge; dx++) {
          const nx = x + dx;
          const ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= size || ny >= size) continue;
          for (let c = 0; c < 3; c++) {
            if (Math.abs(at(nx, ny, c) - at(x, y, c)) > 16) edge = true;
          }
        }
      }
      if (!edge && inside.length < 5) {
        const w = (y * size + x) * 3;
        inside.push(`(${x}, ${y}): web ${Array.from(web.subarray(w, w + 3))}, desktop ${[0, 1, 2].map((c) => at(x, y, c))}`);
      }
    }
  }
  return { mean: total / (size * size * 3), strong, inside };
}

async function openTestPage() {
  const opened = await open(`${base}test/`);
  await waitFor('the test program running', 10, () => opened.page.evaluate(() => typeof Module._holdStill === 'function' && Module.calledRun === true));
  await opened.page.evaluate(() => Module._holdStill());
  return opened;
}

test('the page: title, a 300 x 300 canvas, the first frame within seconds, a tumble, no errors', async () => {
  const { page, problems, started } = await open(base);
  await waitFor('the first lit frame', 10, async () => litPixels(await canvasPixels(page)) > 1000);
  const firstFrame = Date.now() - started;
  assert.equal(await page.title(), title);
  const canvas = await page.$eval('canvas', (c) => ({ width: c.width, height: c.height, shown: c.getBoundingClientRect().width }));
  assert.deepEqual(canvas, { width: size, height: size, shown: size });
  const first = await canvasPixels(page);
  const corners = [[0, 0], [size - 1, 0], [0, size - 1], [size - 1, size - 1]]
    .map(([x, y]) => first.data.slice((y * size + x) * 4, (y * size + x) * 4 + 3).join(','));
  assert.deepEqual(corners, ['0,0,0', '0,0,0', '0,0,0', '0,0,0']);
  await waitFor('a different frame', 5, async () => !samePixels(first, await canvasPixels(page)));
  assert.equal(await page.$eval('#output', (e) => e.textContent), '');
  assert.deepEqual(problems, []);
  console.log(`# first lit frame ${firstFrame} ms after loading began`);
  await page.close();
});

test('one tumble step per drawn frame', async () => {
  const { page, problems } = await open(`${base}test/`);
  await waitFor('the test program running', 10, () => page.evaluate(() => Module.calledRun === true));
  await sleep(500);
  // angleY turns by 0.6117 degrees a step and is kept in [0, 360).
  const { frames, steps } = await page.evaluate(async () => {
    const start = Module._angleOf(1);
    let frames = 0;
    await new Promise((resolve) => {
      const begun = performance.now();
      requestAnimationFrame(function count() {
        frames++;
        if (performance.now() - begun < 1500) requestAnimationFrame(count);
        else resolve();
      });
    });
    const turned = (Module._angleOf(1) - start + 360) % 360;
    return { frames, steps: turned / 0.6117 };
  });
  console.log(`# ${frames} frames, ${steps.toFixed(2)} steps`);
  assert.ok(frames >= 10, `only ${frames} frames in 1.5 s`);
  assert.ok(Math.abs(steps - frames) <= 1.01, `${steps.toFixed(2)} steps in ${frames} frames`);
  assert.deepEqual(problems, []);
  await page.close();
});

for (const pose of [[0, 0, 0], [35, 50, 20], [300, 125, 210]]) {
  test(`at (${pose.join(', ')}) the page draws the desktop's picture`, async () => {
    const { page, problems } = await openTestPage();
    await page.evaluate((p) => Module._setPose(...p), pose);
    const web = await snapshot(page);
    const native = await nativePicture(pose);
    const { mean, strong, inside } = compare(web, native);
    console.log(`# mean difference ${mean.toFixed(3)} per channel, ${strong} pixels differ by more than 16`);
    assert.ok(mean < 1, `mean difference ${mean.toFixed(3)} per channel`);
    assert.deepEqual(inside, [], 'pixels differing by more than 16 away from any edge');
    assert.ok(web.some((v) => v > 0), 'the web frame is black');
    assert.deepEqual(problems, []);
    await page.close();
  });
}

test('held still, 45 presses of Left turn it 45 degrees about the vertical; ignored keys change nothing', async () => {
  const { page, problems } = await openTestPage();
  await page.evaluate(() => {
    window.keysPrevented = [];
    window.addEventListener('keydown', (e) => window.keysPrevented.push(`${e.key}:${e.defaultPrevented}`));
  });
  await page.evaluate(() => Module._setPose(0, 45, 0));
  const turned = await snapshot(page);
  await page.evaluate(() => Module._setPose(0, 0, 0));
  const still = await snapshot(page);

  for (const key of ['a', 'q', '5', ' ', 'Enter', 'Tab', 'F1', 'Home', 'End', 'Insert', 'Delete', 'Shift', 'Control']) {
    await page.keyboard.press(key);
  }
  await sleep(100);
  assert.deepEqual(await page.evaluate(() => [0, 1, 2].map((a) => Module._angleOf(a))), [0, 0, 0]);
  assert.ok(Buffer.from(await snapshot(page)).equals(Buffer.from(still)), 'an ignored key changed the picture');

  for (let i = 0; i < 45; i++) await page.keyboard.press('ArrowLeft');
  await sleep(100);
  assert.deepEqual(await page.evaluate(() => [0, 1, 2].map((a) => Module._angleOf(a))), [0, 45, 0]);
  assert.ok(Buffer.from(await snapshot(page)).equals(Buffer.from(turned)), '45 presses of Left do not give the 45 degree picture');

  for (const key of ['ArrowRight', 'ArrowUp', 'ArrowDown', 'PageUp', 'PageDown']) await page.keyboard.press(key);
  await sleep(100);
  assert.deepEqual(await page.evaluate(() => [0, 1, 2].map((a) => Module._angleOf(a))), [0, 44, 0],
                   'Right, Up, Down, Page Up, Page Down');

  // The page does not scroll: every turning key's default action is stopped.
  const keys = await page.evaluate(() => window.keysPrevented);
  for (const key of ['ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown', 'PageUp', 'PageDown', ' ']) {
    assert.ok(keys.includes(`${key}:true`), `${key}'s default action went ahead: ${keys.join(' ')}`);
  }
  assert.deepEqual(problems, []);
  await page.close();
});

test('an OpenGL error shows as "Erreur OpenGL" under the canvas and in the console', async () => {
  const { page, problems, console: lines } = await openTestPage();
  await page.evaluate(() => Module._raiseGlError());
  await snapshot(page);
  await snapshot(page);
  assert.equal(await page.$eval('#output', (e) => e.textContent), 'Erreur OpenGL\n', 'one line, after the one frame');
  assert.ok(lines.includes('Erreur OpenGL'));
  assert.deepEqual(problems, []);
  await page.close();
});

test('Esc ends the program with status 0 and the tumble stops', async () => {
  const { page, problems } = await open(base);
  await waitFor('the first lit frame', 10, async () => litPixels(await canvasPixels(page)) > 1000);
  const pressed = Date.now();
  await page.keyboard.press('Escape');
  const status = await waitFor('the end of the program', 1, () => page.$eval('#status', (e) => e.textContent.includes('ended') && e.textContent));
  console.log(`# "${status}" ${Date.now() - pressed} ms after Esc`);
  assert.equal(status, 'The program ended with status 0.');
  const after = await canvasPixels(page);
  await sleep(300);
  assert.ok(samePixels(after, await canvasPixels(page)), 'the picture still changes');
  await page.keyboard.press('ArrowLeft');
  assert.deepEqual(problems, []);
  await page.close();
});

test('without WebGL the page says so', async () => {
  const plain = await launch(['--disable-webgl']);
  try {
    const page = await plain.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    await page.goto(base);
    const status = await page.$eval('#status', (e) => e.textContent);
    assert.match(status, /no WebGL/);
    assert.deepEqual(errors, []);
  } finally {
    await plain.close();
  }
});
