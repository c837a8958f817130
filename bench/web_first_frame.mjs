// Loads the web page N times, each in a fresh browser profile (nothing cached, no save), and
// prints the time from the start of the load to the first frame drawn.
import { loadPage, openBrowser } from '../tests/web/page.mjs';

const runs = Number(process.argv[2] || 5);
const times = [];
for (let i = 0; i < runs; i++) {
  const { browser, url, close } = await openBrowser({ width: 1180, height: 820 });
  try {
    const page = await browser.newPage();
    times.push((await loadPage(page, url)).firstFrameMs);
  } finally {
    await close();
  }
}
times.sort((a, b) => a - b);
const median = times[Math.floor(times.length / 2)];
console.log(`first frame after the load: median ${Math.round(median)} ms of ${runs} (${times.map(Math.round).join(', ')}) (goal <= 2000 ms)`);
