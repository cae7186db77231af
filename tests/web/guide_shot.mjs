// A screenshot of the newbie guide in the browser, for looking at: a new
// player holds a finger on the sea (continuous fire) until the level-up that
// unlocks the first skill shows the guide, then build/web/test-shots/guide.png
// is taken. Not a test: catches are chance, so it gives up after two minutes.
//   node tests/web/guide_shot.mjs
import fs from 'node:fs';
import path from 'node:path';
import {root, startBrowser} from './browser.mjs';

const browser = await startBrowser();
const page = await browser.context.newPage();
const cdp = await browser.context.newCDPSession(page);
await page.goto(browser.url);
await page.waitForFunction(() => window.deepSea && window.deepSea.frames > 10, null, {timeout: 60000});
const centre = (b) => ({x: b.x + b.width / 2, y: b.y + b.height / 2});
const tapNode = async (name) => {
  const list = await page.evaluate((n) => window.deepSea.nodes(n), name);
  if (list.length) await page.touchscreen.tap(centre(list[list.length - 1]).x, centre(list[list.length - 1]).y);
  return list.length > 0;
};
await tapNode('entry_btn');
await page.waitForFunction(() => window.deepSea.state().screen === 'sea', null, {timeout: 60000});
await page.waitForTimeout(1500);
await tapNode('buy_btn');  // the welcome gift
await page.waitForTimeout(1000);
const touch = (type, x, y) => cdp.send('Input.dispatchTouchEvent', {type, touchPoints: type === 'touchEnd' ? [] : [{x, y, id: 1}]});
const started = Date.now();
let shown = false;
let x = 200;
await touch('touchStart', x, 150);
while (!shown && Date.now() - started < 120000) {
  x = x > 600 ? 180 : x + 40;  // sweep the finger across the sea
  await touch('touchMove', x, 120 + (x % 120));
  await page.waitForTimeout(250);
  shown = await page.evaluate(() => window.deepSea.nodes('tip_back').length > 0);
}
await touch('touchEnd', x, 150);
if (shown) {
  await page.waitForTimeout(800);
  const dir = path.join(root, 'build/web/test-shots');
  fs.mkdirSync(dir, {recursive: true});
  await page.screenshot({path: path.join(dir, 'guide.png')});
  console.log('guide.png written; ' + JSON.stringify(await page.evaluate(() => window.deepSea.state())));
} else {
  console.log('no guide within two minutes: ' + JSON.stringify(await page.evaluate(() => window.deepSea.state())));
}
await browser.close();
process.exit(shown ? 0 : 1);
