// The web build in a real browser: Debian's chromium, headless, against build/web served on
// 127.0.0.1 by this script.  Through the page's hook (window.pawlish, apps/web/shell.html) it
// boots, plays the first level with the autoplayer, wins, reloads the page and finds the
// progress kept; a screenshot of the running level must not be blank.
//   node tests/web/browser_test.mjs [--shots DIR] [--size WxH ...]
// --shots: also saves the running level at each --size (default 844x390 and 1180x820).
// Prints its figures as JSON lines; exit code 0 when every check holds.
import fs from 'node:fs';
import path from 'node:path';
import { loadPage, openBrowser } from './page.mjs';

const args = process.argv.slice(2);
const shotsDir = args.includes('--shots') ? args[args.indexOf('--shots') + 1] : null;
const sizes = args.flatMap((a, i) => (a === '--size' ? [args[i + 1]] : []));
const shotSizes = (sizes.length ? sizes : ['844x390', '1180x820']).map((s) => s.split('x').map(Number));

let failures = 0;
function check(ok, what, detail = '') {
  console.log(JSON.stringify({ check: what, ok, ...(detail ? { detail } : {}) }));
  if (!ok) failures++;
}

// Distinct colours in a PNG, counted by the page itself (no image decoder needed here).
async function distinctColours(page, png) {
  return page.evaluate(async (b64) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + b64;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, image.width, image.height).data;
    const seen = new Set();
    for (let i = 0; i < pixels.length && seen.size < 5000; i += 4 * 7) seen.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
    return seen.size;
  }, Buffer.from(png).toString('base64'));
}

const command = (page, line) => page.evaluate((l) => window.pawlish.command(JSON.stringify(l)), line);
const lines = (text) => text.split('\n').filter(Boolean).map((l) => JSON.parse(l));

// The save reaches IndexedDB after the browser's asynchronous copy: wait for it to be idle.
async function storageSettled(page) {
  await page.waitForFunction(() => !Module.pawlishSyncing && (Module.pawlishSyncs || 0) > 0, { timeout: 10000 });
}

const { browser, server, url, close } = await openBrowser({ width: 1180, height: 820 });
try {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('console', (m) => {
    if (m.type() === 'error') errors.push(m.text());
    if (process.env.PAWLISH_WEB_VERBOSE) console.error('page: ' + m.text());
  });

  const load = await loadPage(page, url);
  console.log(JSON.stringify({ figure: 'firstFrameMs', value: Math.round(load.firstFrameMs) }));
  const booted = await page.evaluate(() => window.pawlish.state());
  check(booted.booted && booted.currentLevelIndex === 0, 'a fresh page boots the game at the first level', JSON.stringify(booted));

  command(page, { cmd: 'reset' });
  const started = lines(await command(page, { cmd: 'level', index: 0 }));
  check(!started.some((l) => l.error), 'the first level starts', JSON.stringify(started.filter((l) => l.error)));
  await command(page, { cmd: 'advance', seconds: 6 });
  await new Promise((r) => setTimeout(r, 300));  // a few animation frames draw it
  for (const [width, height] of shotSizes) {
    await page.setViewport({ width, height });
    await new Promise((r) => setTimeout(r, 400));
    const png = await page.screenshot({ type: 'png' });
    const colours = await distinctColours(page, png);
    check(colours > 50, `the running level is drawn at ${width}x${height}`, `${colours} colours`);
    if (shotsDir) {
      fs.mkdirSync(shotsDir, { recursive: true });
      fs.writeFileSync(path.join(shotsDir, `level-${width}x${height}.png`), png);
    }
  }

  const played = lines(await command(page, { cmd: 'autoplay', maxSeconds: 600 }));
  const result = played.find((l) => l.autoplay);
  check(played.some((l) => l.end === 'won') && result && result.autoplay.result === 'won', 'the autoplayer wins the first level',
    JSON.stringify(result));
  await storageSettled(page);

  await loadPage(page, url);
  const after = await page.evaluate(() => window.pawlish.state());
  check(after.booted && after.currentLevelIndex === 1, 'after a reload the page plays on from the second level', JSON.stringify(after));
  if (shotsDir) {
    for (const [width, height] of shotSizes) {
      await page.setViewport({ width, height });
      await new Promise((r) => setTimeout(r, 600));
      fs.writeFileSync(path.join(shotsDir, `main-${width}x${height}.png`), await page.screenshot({ type: 'png' }));
    }
  }
  check(errors.length === 0, 'no script errors', errors.slice(0, 5).join(' | '));
} finally {
  await close();
}
process.exit(failures ? 1 : 0);
