// The browser build played in real headless Chromium, as a phone held
// sideways with touches: the title draws, sound starts with the first touch,
// PLAY enters the sea, two fingers are two touches, taps fire and cost coins, the HTML payment dialog grants exactly its offer (and a decline
// nothing), the record survives a reload, a lost and restored WebGL context
// draws the sea as before, a hidden page pauses the game, the back key asks
// to leave, and the console stays free of errors. The steps build on one
// another in one browser, as one player's visit would.
// Screenshots go to build/web/test-shots/.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {after, before, describe, test} from 'node:test';
import {root, startBrowser} from './browser.mjs';

const shots = path.join(root, 'build/web/test-shots');
const shop = JSON.parse(fs.readFileSync(path.join(root, 'assets/gres/dat/shop.dat'), 'utf8'));
const wait = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

let browser;
let page;
const problems = [];  // console errors and uncaught exceptions

async function state() {
  return page.evaluate(() => window.deepSea.state());
}

/// Waits until `check(state)` holds; fails with the last state seen.
async function until(what, check, timeout = 60000) {
  const started = Date.now();
  let last = null;
  while (Date.now() - started < timeout) {
    last = await state().catch(() => null);
    if (last && check(last)) return last;
    await wait(50);
  }
  assert.fail('waited ' + timeout + ' ms for ' + what + '; last state ' + JSON.stringify(last));
}

async function frames(n) {
  const start = await page.evaluate(() => window.deepSea.frames);
  // Slow machines draw a few frames a second: the wait is generous, a pass is not slower.
  await page.waitForFunction((target) => window.deepSea.frames >= target, start + n, {timeout: 60000 + n * 500});
}

/// The shown nodes called `name`, in CSS pixels (last on top).
async function nodes(name) {
  return page.evaluate((n) => window.deepSea.nodes(n), name);
}

async function touch(box) {
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
}

async function touchNode(name, pick = (list) => list[list.length - 1]) {
  const list = await until('a shown "' + name + '"', () => true).then(() => nodes(name));
  assert.ok(list.length > 0, 'no shown node "' + name + '"');
  await touch(pick(list));
}

/// Mean RGBA of a rectangle of the canvas (drawing-buffer pixels, from the top left).
async function meanColour(x, y, width, height) {
  const px = await page.evaluate(([a, b, c, d]) => window.deepSea.readPixels(a, b, c, d), [x, y, width, height].map(Math.round));
  const sum = [0, 0, 0, 0];
  for (let i = 0; i < px.length; i += 4) for (let k = 0; k < 4; ++k) sum[k] += px[i + k];
  return sum.map((v) => v / (px.length / 4));
}

async function pixelsOf(box) {
  // CSS pixels -> drawing-buffer pixels (the page runs at a pixel ratio of 2).
  const ratio = await page.evaluate(() => document.getElementById('game').width / window.innerWidth);
  return page.evaluate(([a, b, c, d]) => window.deepSea.readPixels(a, b, c, d),
                       [box.x * ratio, box.y * ratio, box.width * ratio, box.height * ratio].map(Math.round));
}

function meanDifference(a, b) {
  assert.equal(a.length, b.length);
  let total = 0;
  for (let i = 0; i < a.length; ++i) if (i % 4 !== 3) total += Math.abs(a[i] - b[i]);
  return total / (a.length * 0.75);
}

async function screenshot(name) {
  fs.mkdirSync(shots, {recursive: true});
  await page.screenshot({path: path.join(shots, name + '.png')});
}

/// Sets the page hidden or shown as the browser does when the player
/// switches tabs or locks the phone (headless Chromium keeps every page
/// visible, so the page is told through the same properties and event).
async function setHidden(hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', {configurable: true, get: () => h});
    Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => (h ? 'hidden' : 'visible')});
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

// Inside CTest's limit, so a stuck step still closes the browser (after()).
describe('the game in a phone-sized browser', {timeout: 540000}, () => {
  before(async () => {
    browser = await startBrowser();
    page = await browser.context.newPage();
    page.on('console', (m) => {
      if (m.type() === 'error') problems.push('console: ' + m.text());
    });
    page.on('pageerror', (e) => problems.push('exception: ' + e.message));
    await page.goto(browser.url);
    await page.waitForFunction(() => window.deepSea && window.deepSea.frames > 10, null, {timeout: 60000});
  });

  after(async () => {
    if (browser) await browser.close();
  });

  test('the canvas fills the page at the device pixel ratio and the title draws', async () => {
    const size = await page.evaluate(() => {
      const c = document.getElementById('game');
      return [c.width, c.height, getComputedStyle(document.getElementById('loading')).display];
    });
    assert.deepEqual(size, [1560, 720, 'none'], 'a 1560 x 720 canvas, the loading bar gone');
    assert.equal((await state()).screen, 'title');
    await frames(20);
    await screenshot('title');
    // The PLAY button is orange; the water around it is light and blue-green.
    const [button] = await nodes('entry_btn');
    assert.ok(button, 'the title shows its entry button');
    const ratio = 2;
    const orange = await meanColour((button.x + button.width * 0.12) * ratio, (button.y + button.height * 0.5) * ratio - 4, 8, 8);
    assert.ok(orange[0] > 180 && orange[1] > 70 && orange[1] < 200 && orange[2] < 90, 'orange button: ' + orange);
    const water = await meanColour(40, 360, 32, 32);
    assert.ok(water[2] > water[0] + 30 && water[1] > water[0] + 30 && water[2] > 150, 'blue-green water: ' + water);
  });

  test('system-font labels are drawn by the page\'s canvas, wrapped in a box', async () => {
    const line = await page.evaluate(() => window.deepSea.text('Deep Sea Hunter', 24, 0));
    assert.equal(line.drawn, true);
    assert.ok(line.width > 120 && line.width < 320, 'one line of 15 letters at 24 px: ' + JSON.stringify(line));
    assert.ok(line.height >= 24 && line.height < 48, 'one line high: ' + JSON.stringify(line));
    assert.ok(line.ink > 300, 'the letters are drawn: ' + JSON.stringify(line));
    const wrapped = await page.evaluate(() => window.deepSea.text('Deep Sea Hunter', 24, 90));
    assert.equal(wrapped.width, 90, 'a box width is the picture\'s width');
    assert.ok(wrapped.height >= 2 * line.height, 'the words wrap onto more lines: ' + JSON.stringify(wrapped));
    const empty = await page.evaluate(() => window.deepSea.text('', 24, 0));
    assert.equal(empty.drawn, false, 'no text, no picture');
  });

  test('a phone held upright is asked to turn sideways', async () => {
    const shown = () => page.evaluate(() => getComputedStyle(document.getElementById('rotate')).display);
    assert.equal(await shown(), 'none');
    await page.setViewportSize({width: 360, height: 780});
    assert.equal(await shown(), 'flex');
    await page.setViewportSize({width: 780, height: 360});
    assert.equal(await shown(), 'none');
    await frames(3);
  });

  test('a touch resumes the silent sound, then the title music plays', async () => {
    // Browsers keep an audio context silent until the page is touched.
    // Headless Chromium counts the page as touched already, so the context
    // is silenced here as a browser would start it.
    await page.evaluate(() => window.deepSeaAudioContext.suspend());
    assert.equal(await page.evaluate(() => window.deepSeaAudioContext.state), 'suspended');
    await page.touchscreen.tap(60, 300);  // the water: a ripple, no button
    await page.waitForFunction(() => window.deepSeaAudioContext.state === 'running', null, {timeout: 10000});
    // The title's track is decoded by the browser from the pack's MP3 and sounding.
    await page.waitForFunction(() => {
      const audio = window.deepSeaAudio;
      return audio.music && !audio.music.paused && audio.music.source && audio.sounds[audio.music.sound].buffer;
    }, null, {timeout: 60000});
  });

  test('a touch on PLAY enters the sea', async () => {
    await touchNode('entry_btn');
    await until('the sea', (s) => s.screen === 'sea');
    await frames(60);
  });

  test('taps on the sea fire and cost coins', async () => {
    // A new player is offered a free welcome gift first: it is granted at
    // once, without the payment dialog.
    const gift = await nodes('buy_btn');
    if (gift.length) {
      await screenshot('gift');
      const before = await state();
      await touch(gift[gift.length - 1]);
      await until('the gift granted', (s) => s.coins > before.coins);
      assert.equal(await page.evaluate(() => window.deepSea.dialogOpen), false, 'a free gift asks no payment');
      // The items it gave are shown to the newcomer by the guide.
      const guide = await page.waitForFunction(() => window.deepSea.nodes('tip_back').length > 0, null, {timeout: 5000})
        .then(() => true, () => false);
      if (guide) {
        await frames(30);
        await screenshot('guide');
      }
      await frames(30);
    }
    // Two fingers at once are two touches.
    const cdp = await browser.context.newCDPSession(page);
    const points = [{x: 300, y: 120, id: 1}, {x: 500, y: 140, id: 2}];
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: points});
    await until('two touches down', (s) => s.touches === 2);
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
    await until('both touches up', (s) => s.touches === 0);
    await cdp.detach();
    await frames(30);

    const before = await state();
    const sea = {x: 390, y: 130, width: 1, height: 1};
    for (let i = 0; i < 3; ++i) {
      await touch(sea);
      await frames(6);
    }
    // The ledger's bets, not the purse: coins of an earlier catch may land
    // while the taps are paid for.
    const after = await until('shots paid', (s) => s.ledger.shot < before.ledger.shot);
    assert.ok(after.ledger.shot < before.ledger.shot, 'coins bet ' + before.ledger.shot + ' -> ' + after.ledger.shot);
    await screenshot('sea');
  });

  test('a payment answered in the HTML dialog grants exactly its offer, a declined one nothing', async () => {
    await touchNode('shop_btn');
    await until('the shop', () => true);
    await page.waitForFunction(() => window.deepSea.nodes('buy_btn').length > 0, null, {timeout: 60000});
    await frames(30);  // the shop's opening movement
    const rows = await nodes('buy_btn');
    const onScreen = rows.filter((r) => r.x > 0 && r.x + r.width < 780 && r.y > 0 && r.y + r.height < 360);
    assert.ok(onScreen.length > 0, 'the shop shows buy buttons');

    // Pay.
    const before = await state();
    await touch(onScreen[0]);
    await page.waitForSelector('#pay-dialog[open]', {timeout: 60000});
    await screenshot('dialog');
    const point = Number(await page.getAttribute('#pay-dialog', 'data-pay-point'));
    const offer = shop.find((o) => o.pay === point);
    assert.ok(offer, 'the dialog names a payment point of the shop: ' + point);
    assert.match(await page.textContent('#pay-message'), new RegExp((offer.price / 100).toFixed(2).replace('.', '\\.')));
    await page.tap('#pay-dialog button[value="1"]');
    const expected = {coins: before.coins, items: {...before.items}};
    offer.item_id.forEach((id, i) => {
      if (id === 'coin') expected.coins += offer.num[i];
      else expected.items[id] += offer.num[i];
    });
    // Coins of catches still landing behind the shop are left out.
    const purse = (s) => s.coins - (s.ledger.catch - before.ledger.catch);
    const paid = await until('the offer granted', (s) => purse(s) !== before.coins || JSON.stringify(s.items) !== JSON.stringify(before.items));
    await frames(10);
    const settled = await state();
    assert.equal(purse(settled), expected.coins, 'coins after paying offer ' + point);
    assert.deepEqual(settled.items, expected.items, 'items after paying offer ' + point);
    assert.ok(paid);

    // Decline: nothing changes, and the shop takes touches again.
    await touch(onScreen[0]);
    await page.waitForSelector('#pay-dialog[open]', {timeout: 60000});
    await page.tap('#pay-dialog button[value="0"]');
    await page.waitForSelector('#pay-dialog', {state: 'hidden'});
    await frames(20);
    const declined = await state();
    assert.equal(purse(declined), purse(settled));
    assert.deepEqual(declined.items, settled.items);
    await touch(onScreen[0]);
    await page.waitForSelector('#pay-dialog[open]', {timeout: 60000});
    await page.keyboard.press('Escape');  // Escape declines too
    await page.waitForSelector('#pay-dialog', {state: 'hidden'});
    await frames(10);
    assert.equal(purse(await state()), purse(settled));
    await touchNode('return_btn');
    await frames(30);
  });

  test('a hidden page pauses the game and the record is written', async () => {
    const shown = await state();
    await setHidden(true);
    const hidden = await state();
    assert.equal(hidden.running, false, 'the game stops while hidden');
    await wait(300);
    assert.equal((await state()).frames, hidden.frames, 'no game frames while hidden');
    const stored = await page.evaluate(() => window.localStorage.getItem('deepseahunter:game'));
    assert.ok(stored && stored.includes('"res"'), 'the record is in the page storage');
    await setHidden(false);
    await until('the game running again', (s) => s.running && s.frames > hidden.frames);
    assert.equal((await state()).screen, shown.screen);
  });

  test('a forced WebGL context loss and restore leaves the sea drawing as before', async () => {
    // The settings dialog stands the sea still, so the picture holds still too.
    await touchNode('set_btn');
    await page.waitForFunction(() => window.deepSea.nodes('menu_btn').length > 0, null, {timeout: 60000});
    await frames(90);
    const regions = [];
    for (let x = 0; x < 4; ++x) for (let y = 0; y < 3; ++y) regions.push([60 + x * 380, 40 + y * 240, 48, 48]);
    const picture = () => Promise.all(regions.map(([x, y, w, h]) => page.evaluate(([a, b, c, d]) => window.deepSea.readPixels(a, b, c, d), [x, y, w, h])));
    const before = await picture();
    await page.evaluate(() => {
      window.loseContextForTest = document.getElementById('game').getContext('webgl').getExtension('WEBGL_lose_context');
      window.loseContextForTest.loseContext();
    });
    await page.waitForFunction(() => document.getElementById('game').getContext('webgl').isContextLost());
    const lostAt = await page.evaluate(() => window.deepSea.frames);
    await wait(300);
    assert.equal(await page.evaluate(() => window.deepSea.frames), lostAt, 'no frames while the context is lost');
    await page.evaluate(() => window.loseContextForTest.restoreContext());
    await frames(30);
    const after = await picture();
    let brightness = 0;
    regions.forEach((region, i) => {
      const difference = meanDifference(before[i], after[i]);
      assert.ok(difference < 4, 'region ' + region + ' draws as before the loss (mean difference ' + difference.toFixed(1) + ')');
      brightness += after[i].reduce((sum, v, k) => (k % 4 === 3 ? sum : sum + v), 0) / (after[i].length * 0.75);
    });
    assert.ok(brightness / regions.length > 30, 'the sea and the dialog are drawn, not black');
    assert.equal((await state()).screen, 'sea', 'the game went on in the sea');
    await screenshot('sea-after-context-loss');
    // The title's rippling water draws from client memory through the GL
    // library's own buffers, which went with the old context.
    await touchNode('menu_btn');
    await until('the title', (s) => s.screen === 'title');
    await frames(30);
    const water = await meanColour(40, 360, 32, 32);
    assert.ok(water[2] > water[0] + 30 && water[1] > water[0] + 30 && water[2] > 150, 'the title\'s water after the loss: ' + water);
  });

  test('the record survives a page reload', async () => {
    const before = await state();
    await frames(5);
    await page.reload();
    await page.waitForFunction(() => window.deepSea && window.deepSea.frames > 5, null, {timeout: 60000});
    const after = await state();
    assert.equal(after.screen, 'title');
    assert.equal(after.coins, before.coins);
    assert.deepEqual(after.items, before.items);
    assert.equal(after.level, before.level);
  });

  test('Escape and the browser back ask to leave; Stay plays on, Quit ends the game', async () => {
    await page.keyboard.press('Escape');
    await page.waitForSelector('#exit-dialog[open]', {timeout: 60000});
    assert.ok((await page.textContent('#exit-title')).length > 0, 'the exit dialog has the game\'s title text');
    await page.tap('#exit-dialog button[value="0"]');
    await page.waitForSelector('#exit-dialog', {state: 'hidden'});
    await frames(10);
    assert.equal((await state()).screen, 'title', 'Stay keeps the game');
    await page.goBack();
    await page.waitForSelector('#exit-dialog[open]', {timeout: 60000});
    await page.tap('#exit-dialog button[value="1"]');
    await page.waitForSelector('#ended:not([hidden])', {timeout: 60000});
  });

  test('the console shows no error', () => {
    assert.deepEqual(problems, []);
  });
});
