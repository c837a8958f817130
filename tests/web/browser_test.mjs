// The web build in a real browser: Debian's chromium, headless, against build/web served on
// 127.0.0.1 by this script.  Through the page's hook (window.pawlish, apps/web/shell.html) it
// boots, plays the first level with the autoplayer, wins, reloads the page and finds the
// progress kept; a screenshot of the running level must not be blank.
//   node tests/web/browser_test.mjs [--shots DIR] [--size WxH ...]
// --shots: also saves the running level and the main screen after Play at each --size (default
// 844x390 and 1180x820).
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
  return page.waitForFunction(() => !Module.pawlishSyncing && (Module.pawlishSyncs || 0) > 0, { timeout: 10000 })
    .then(() => true, () => false);
}

// The remote configuration the page fetches with ?config=: one newer document, one missing.
const answers = {
  '/remote/newer': { status: 200, body: JSON.stringify({ gameDataVersion: '1.1', gameData: JSON.stringify({ maxLives: 9 }) }) },
};
const { browser, url, origin, close } = await openBrowser({ width: 1180, height: 820 }, answers);
const until = (page, test, timeout = 10000) => page.waitForFunction(test, { timeout, polling: 50 });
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
  check(await storageSettled(page), 'the save is copied to IndexedDB after the win');
  const saved = await page.evaluate(() => FS.readdir('/home/web_user/.local/share/pawlish'));
  check(saved.includes('prefs.json') && saved.includes('prefs.json.bak'), 'the save and its backup are in the page\'s storage',
    saved.join(' '));

  await loadPage(page, url);
  const after = await page.evaluate(() => window.pawlish.state());
  check(after.booted && after.currentLevelIndex === 1, 'after a reload the page plays on from the second level', JSON.stringify(after));

  // A finger on Play: the loading screen goes, and the sound starts with that first touch.
  await until(page, () => (window.pawlish.layout().buttons || []).some((b) => b.path === 'LoadingScreen/PlayButton'));
  const audioBefore = await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);
  const play = (await page.evaluate(() => window.pawlish.layout())).buttons.find((b) => b.path === 'LoadingScreen/PlayButton');
  await page.touchscreen.tap(play.rect[0] + play.rect[2] / 2, play.rect[1] + play.rect[3] / 2);
  const tapped = await until(page, () => !window.pawlish.state().loadingScreen, 5000).then(() => true, () => false);
  check(tapped, 'a finger on Play leaves the loading screen');
  const audible = await until(page, () => Module.SDL2.audioContext.state === 'running', 5000).then(() => true, () => false);
  // (Headless chromium lets sound start without a touch, so only the after is checked.)
  check(audible, 'the sound plays after the first touch', `before it: ${audioBefore}`);
  // The desktop's worker-thread services answer from the browser's timers: the store initialises.
  const storeReady = await until(page, () => window.pawlish.state().storeReady, 5000).then(() => true, () => false);
  check(storeReady, 'the store answers its initialisation without threads');
  if (shotsDir) {
    for (const [width, height] of shotSizes) {
      await page.setViewport({ width, height });
      await new Promise((r) => setTimeout(r, 1500));
      fs.writeFileSync(path.join(shotsDir, `main-${width}x${height}.png`), await page.screenshot({ type: 'png' }));
    }
  }

  // The remote configuration through the browser's fetch, as PAWLISH_REMOTE_CONFIG_URL does.
  for (const [address, state] of [['/remote/newer', 'Applied'], ['/remote/missing', 'Failed']]) {
    await loadPage(page, `${url}?config=${encodeURIComponent(origin + address)}`);
    await until(page, () => window.pawlish.state().remote.state !== 'Waiting').catch(() => {});
    const remote = (await page.evaluate(() => window.pawlish.state())).remote;
    check(remote.state === state, `a remote configuration at ${address} is ${state}`,
      JSON.stringify(remote));
  }
  // A reminder that falls due while the page is hidden goes to the Notification API (recorded
  // here: a headless browser shows none).  The save's next idle income is set a few seconds ahead.
  const soon = await page.evaluate(() => {
    const t = new Date(Date.now() + 4000);
    const two = (n) => String(n).padStart(2, '0');
    return `${t.getFullYear()}-${two(t.getMonth() + 1)}-${two(t.getDate())}T${two(t.getHours())}:${two(t.getMinutes())}:${two(t.getSeconds())}`;
  });
  command(page, { cmd: 'reset' });
  command(page, { cmd: 'player', set: { nextIdleEarningTime: soon } });
  command(page, { cmd: 'frames', n: 1 });  // the frame's save
  await storageSettled(page);
  await page.evaluateOnNewDocument(() => {
    window.pawlishShown = [];
    window.Notification = function(title, options) { window.pawlishShown.push({ title, body: options && options.body }); };
    window.Notification.permission = 'granted';
    Object.defineProperty(Document.prototype, 'hidden', { get: () => window.pawlishHidden === true });
  });
  await loadPage(page, url);
  await page.evaluate(() => { window.pawlishHidden = true; });
  await until(page, () => window.pawlishShown.length > 0, 10000).catch(() => {});
  await new Promise((r) => setTimeout(r, 1500));  // the next checks must not show it again
  const shown = await page.evaluate(() => window.pawlishShown);
  check(shown.length === 1 && shown[0].title === 'Coins to collect', 'a reminder due while the page is hidden is shown once',
    JSON.stringify(shown));

  // The missing one is the only resource that may fail to load.
  const unexpected = errors.filter((e) => !e.includes('404'));
  check(unexpected.length === 0, 'no script errors', unexpected.slice(0, 5).join(' | '));
} finally {
  await close();
}
process.exit(failures ? 1 : 0);
