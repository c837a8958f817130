// The web build served on 127.0.0.1 and Debian's chromium, headless, to open it: shared by the
// browser test (browser_test.mjs) and the page benchmark (bench/web-bench).
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
export const webDir = path.resolve(here, '../../build/web');

const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };
// `answers`: other addresses and what they answer ({status, body}), for the remote configuration.
export function serve(answers = {}) {
  const server = http.createServer((req, res) => {
    const address = new URL(req.url, 'http://127.0.0.1').pathname;
    if (answers[address]) {
      res.writeHead(answers[address].status, { 'Content-Type': 'application/json' }).end(answers[address].body);
      return;
    }
    const name = path.basename(address) || 'pawlish.html';
    const file = path.join(webDir, name);
    if (!fs.existsSync(file)) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'Content-Type': TYPES[path.extname(name)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function chromiumPath() {
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch {}
  }
  throw new Error('no chromium on PATH (scripts/setup --web installs it)');
}

// The server, a browser with a fresh profile, and the page's address; close() ends all three.
export async function openBrowser(viewport, answers = {}) {
  const server = await serve(answers);
  const url = `http://127.0.0.1:${server.address().port}/pawlish.html`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'pawlish-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // chromium refuses root otherwise
  const browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true, args, defaultViewport: viewport });
  const close = async () => {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  const origin = `http://127.0.0.1:${server.address().port}`;
  return { browser, server, url, origin, close };
}

// Loads the page and waits for its first frame; the frame's time from the start of the load.
export async function loadPage(page, url) {
  const started = Date.now();
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => window.Module && Module.pawlishFirstFrameMs !== undefined, { timeout: 30000 });
  const firstFrameMs = await page.evaluate(() => window.pawlish.firstFrameMs());
  return { firstFrameMs, waitedMs: Date.now() - started };
}

