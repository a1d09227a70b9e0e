// Frames a second of the web page in Debian's headless Chromium (WebGL on
// SwiftShader): the page is served on 127.0.0.1 and the frames the browser
// paints are counted from outside the program, with requestAnimationFrame
// callbacks of the harness's own, after a warm-up. The program draws one
// frame per painted frame. Prints "fps=N".
//   node bench/web_frames.mjs SITE_FOLDER SECONDS
import fs from 'node:fs';
import http from 'node:http';
import { createRequire } from 'node:module';
import path from 'node:path';

// puppeteer-core is installed for the web tests, in tests/web.
const require = createRequire(new URL('../tests/web/package.json', import.meta.url));
const puppeteer = require('puppeteer-core');

const [site, seconds] = [process.argv[2], Number(process.argv[3] || 5)];
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
const server = http.createServer((request, response) => {
  const file = path.join(site, new URL(request.url, 'http://127.0.0.1').pathname.slice(1) || 'index.html');
  fs.readFile(file, (error, data) => {
    if (error || !file.startsWith(site)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' }).end(data);
  });
}).listen(0, '127.0.0.1');
await new Promise((resolve) => server.once('listening', resolve));

const browser = await puppeteer.launch({
  executablePath: '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
         '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'],
});
try {
  const page = await browser.newPage();
  await page.goto(`http://127.0.0.1:${server.address().port}/`);
  await page.waitForFunction(() => window.Module && Module.calledRun, { timeout: 30000 });
  await new Promise((resolve) => setTimeout(resolve, 2000));  // warm-up
  const fps = await page.evaluate(async (span) => {
    let frames = 0;
    const begun = performance.now();
    await new Promise((resolve) => {
      requestAnimationFrame(function count() {
        frames++;
        if (performance.now() - begun < span * 1000) requestAnimationFrame(count);
        else resolve();
      });
    });
    return frames / ((performance.now() - begun) / 1000);
  }, seconds);
  console.log(`fps=${fps.toFixed(2)}`);
} finally {
  await browser.close();
  server.close();
}
