// The browser test of the web build (scripts/web --test): a server of its own on 127.0.0.1, headless
// Chromium with software WebGL, and the game played as a player would, with the mouse and with touch, at
// a phone's size. Usage: node web/browser-test.mjs BUILD_DIR [PICTURES_DIR]. Ends with "N passed, N failed".
import {mkdirSync, writeFileSync} from 'node:fs';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import {startServer} from './serve.mjs';

const buildDir = process.argv[2] || 'build-web';
const pictures = process.argv[3] || path.join(buildDir, 'browser-test');
mkdirSync(pictures, {recursive: true});
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
const phone = {width: 390, height: 844, deviceScaleFactor: 2};

let passed = 0, failed = 0;
function check(what, ok, detail = '') {
  if (ok) passed++;
  else failed++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ` (${detail})` : ''}`);
  return ok;
}
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// What the page shows and where, and the game's state as the runner's dump gives it.
const widgetMap = (page) => page.evaluate(() => JSON.parse(UTF8ToString(Module._web_widget_map())));
const stateDump = (page) => page.evaluate(() => JSON.parse(UTF8ToString(Module._web_state_dump())));
const money = async (page) => (await stateDump(page)).gameData.Player.Money;

async function waitFor(page, what, test, seconds) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    try { if (await test()) return true; } catch { /* the game is not up yet */ }
    if (Date.now() > until) return check(what, false, `not within ${seconds} s`);
    await sleep(100);
  }
}
const waitState = (page, state, seconds = 20) =>
  waitFor(page, `state ${state}`, async () => (await widgetMap(page)).state === state, seconds);
async function control(page, name) {
  return (await widgetMap(page)).controls.find((c) => c.name === name);
}
function centre(c) { return {x: c.rect[0] + c.rect[2] / 2, y: c.rect[1] + c.rect[3] / 2}; }

// The canvas as a picture, and the number of colours in it (counted by the page's own 2D canvas).
async function canvasShot(page, name) {
  const canvas = await page.$('#canvas');
  const png = await canvas.screenshot({type: 'png'});
  writeFileSync(path.join(pictures, name + '.png'), png);
  return {png, colours: await page.evaluate(async (b64) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + b64;
    await image.decode();
    const c = new OffscreenCanvas(image.width, image.height).getContext('2d');
    c.drawImage(image, 0, 0);
    const data = c.getImageData(0, 0, image.width, image.height).data;
    const seen = new Set();
    for (let i = 0; i < data.length; i += 4) seen.add((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]);
    return seen.size;
  }, Buffer.from(png).toString('base64'))};
}

// One way of pointing: the mouse, or a finger. Both tap, hold and drag at canvas points (CSS pixels).
function pointer(page, kind) {
  const at = async (p) => { const box = await (await page.$('#canvas')).boundingBox(); return {x: box.x + p.x, y: box.y + p.y}; };
  if (kind === 'mouse') return {
    async down(p) { const q = await at(p); await page.mouse.move(q.x, q.y); await page.mouse.down(); },
    async move(p) { const q = await at(p); await page.mouse.move(q.x, q.y, {steps: 8}); },
    async up() { await page.mouse.up(); },
  };
  let last = null;
  return {
    async down(p) { last = await at(p); await page.touchscreen.touchStart(last.x, last.y); },
    async move(p) {
      const q = await at(p);
      for (let i = 1; i <= 8; i++) {
        await page.touchscreen.touchMove(last.x + (q.x - last.x) * i / 8, last.y + (q.y - last.y) * i / 8);
        await sleep(16);
      }
      last = q;
    },
    async up() { await page.touchscreen.touchEnd(); },
  };
}
async function tap(hand, p) { await hand.down(p); await sleep(80); await hand.up(); await sleep(80); }

async function openPage(context, touch) {
  const page = await context.newPage();
  page.on('pageerror', (e) => console.log(`page error: ${e.message}`));
  page.on('console', (m) => { if (m.type() === 'error') console.log(`page: ${m.text()}`); });
  await page.setViewport({...phone, isMobile: touch, hasTouch: touch});
  return page;
}

// Start to play, the tutorial's first chef (the speed-up held with a double tap), then the tuning panel's
// 100K added and the panel closed (a save point). Returns the money and the camera rig after each step.
async function playOpening(page, hand, label) {
  await waitFor(page, `${label}: main menu drawn`, () => page.evaluate(() => window.gameMainMenuMs > 0), 30);
  const map = await widgetMap(page);
  const middle = {x: map.window[0] / 2, y: map.window[1] / 2};
  await tap(hand, middle);
  check(`${label}: a tap starts play`, await waitState(page, 'PLAYING'));
  // A quick second press held down speeds the game up; the first chef becomes affordable.
  const floor = {x: middle.x, y: map.window[1] * 0.55};
  await hand.down(floor);
  await sleep(40);
  await hand.up();
  await sleep(40);
  await hand.down(floor);
  let fast = 1;
  await waitFor(page, `${label}: speed-up`, async () => (fast = (await stateDump(page)).timeScale) > 1, 3);
  check(`${label}: a double tap held down speeds the game up`, fast > 1, `time scale ${fast}`);
  const affordable = await waitFor(page, `${label}: first chef affordable`,
                                   async () => (await control(page, 'addButton')).interactable, 90);
  await hand.up();
  if (!affordable) return null;
  await sleep(500);
  const chefs = (await stateDump(page)).gameData.currChefAmount;
  await tap(hand, centre(await control(page, 'addButton')));
  check(`${label}: the chef button buys a chef`, await waitFor(page, `${label}: chef bought`,
        async () => (await stateDump(page)).gameData.currChefAmount === chefs + 1, 10));
  // The camera pans with a drag over the restaurant.
  const rig = (await widgetMap(page)).freeRig;
  await hand.down({x: middle.x, y: map.window[1] * 0.45});
  await hand.move({x: middle.x + 80, y: map.window[1] * 0.45 + 120});
  await hand.up();
  await sleep(300);
  const moved = (await widgetMap(page)).freeRig;
  check(`${label}: a drag pans the camera`, JSON.stringify(moved) !== JSON.stringify(rig), `${rig} -> ${moved}`);
  // The tuning panel: +100K, then closed.
  await tap(hand, centre(await control(page, 'SettingsButton')));
  if (!check(`${label}: the settings button opens the tuning panel`, await waitState(page, 'SETTINGS'))) return null;
  await sleep(300);
  const before = await money(page);
  const add = (await widgetMap(page)).controls.find((c) => c.texts.some((t) => /100K/.test(t)) || /100K/.test(c.label));
  if (!check(`${label}: the panel has its +100K button`, !!add)) return null;
  await tap(hand, centre(add));
  await waitFor(page, `${label}: money added`, async () => (await money(page)) >= before + 100000, 5);
  const close = (await widgetMap(page)).controls.find((c) => /close/i.test(c.name) && c.interactable);
  if (!check(`${label}: the panel has a close button`, !!close)) return null;
  await tap(hand, centre(close));
  check(`${label}: closing the panel goes back to play`, await waitState(page, 'PLAYING', 10));
  // Sound: the page's first touch started Web Audio, and the game's cues play through it.
  const sound = await page.evaluate(() => ({state: WebAudio.context && WebAudio.context.state, voices: WebAudio.started}));
  check(`${label}: the first touch starts the sound, and cues play`, sound.state === 'running' && sound.voices > 0,
        JSON.stringify(sound));
  return {money: await money(page), chefs: (await stateDump(page)).gameData.currChefAmount};
}

// Plays from the main menu until the money has changed since the last save, then leaves the page in one
// of three ways: hidden (another tab comes to the front, and the page gets no frames from then on) and
// then reloaded or closed, or reloaded in view (pagehide with no hiding before it). The game that comes
// back has the money of the moment it was left, saved with that moment's stamp (where time away starts).
// Returns the page that plays on.
async function leaveMidPlay(context, page, url, how) {
  const label = {hiddenReload: 'hidden, then reloaded', hiddenClose: 'hidden, then closed', reload: 'reloaded in view'}[how];
  const hand = pointer(page, 'mouse');
  const map = await widgetMap(page);
  await tap(hand, {x: map.window[0] / 2, y: map.window[1] / 2});
  if (!check(`${label}: play starts`, await waitState(page, 'PLAYING'))) return page;
  // The speed-up held until a customer has paid since the last save (money only grows meanwhile: nothing is
  // bought), so the file holds less than the game has when the page is left.
  const floor = {x: map.window[0] / 2, y: map.window[1] * 0.55};
  await hand.down(floor);
  await sleep(40);
  await hand.up();
  await sleep(40);
  await hand.down(floor);
  let saved = (await stateDump(page)).gameData;
  const earned = await waitFor(page, `${label}: money earned since the last save`, async () => {
    const now = (await stateDump(page)).gameData;
    if (now.lastSaveWallClock !== saved.lastSaveWallClock) saved = now;  // an autosave: count from it
    return now.Player.Money > saved.Player.Money;
  }, 120);
  await hand.up();
  if (!earned) return page;
  let left, other = null;
  const before = Date.now() / 1000;
  if (how === 'reload') {
    left = (await stateDump(page)).gameData;
    await page.reload();
  } else {
    const copies = await page.evaluate(() => Module.webStorage ? Module.webStorage.synced : 0);
    if (how === 'hiddenClose') await page.evaluate(() => {
      // The storage refuses the next write (as a full one does): that copy writes nothing and is made again.
      const put = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function () {
        IDBObjectStore.prototype.put = put;
        throw new DOMException('refused by the test', 'QuotaExceededError');
      };
    });
    other = await context.newPage();
    await other.bringToFront();
    await waitFor(page, `${label}: page hidden`, () => page.evaluate(() => document.visibilityState === 'hidden'), 10);
    // A hidden page draws no frame: what it holds now is what the player left.
    left = (await stateDump(page)).gameData;
    check(`${label}: hiding the page saves at once, stamped with that moment`,
          left.lastSaveWallClock !== saved.lastSaveWallClock && left.lastSaveWallClock >= before - 1 &&
          left.lastSaveWallClock <= Date.now() / 1000 + 1,
          `stamp ${saved.lastSaveWallClock} -> ${left.lastSaveWallClock}, hidden from ${before}`);
    // A hidden tab has the time to finish writing to the browser's storage before it goes.
    await waitFor(page, `${label}: saved to the browser's storage`,
                  () => page.evaluate(() => Module.webStorage && !Module.webStorage.busy), 10);
    if (how === 'hiddenClose') {
      const storage = await page.evaluate(() => Module.webStorage || {});
      check(`${label}: a write the storage refused is made again`, storage.failed === 1 && storage.synced > copies,
            `${copies} copies before, then ${JSON.stringify(storage)}`);
    }
    if (how === 'hiddenReload') {
      await page.reload();
      await page.bringToFront();
    } else {
      await page.close();
      page = await openPage(context, false);
      await page.goto(url);
    }
  }
  const after = Date.now() / 1000;
  if (other) await other.close();
  await waitFor(page, `${label}: main menu again`, () => page.evaluate(() => window.gameMainMenuMs > 0), 30);
  await sleep(300);
  const back = (await stateDump(page)).gameData;
  const detail = `saved ${saved.Player.Money}, left ${left.Player.Money} at ${left.lastSaveWallClock}, ` +
                 `back ${back.Player.Money} at ${back.lastSaveWallClock}`;
  if (how === 'reload') {
    // Frames ran until the page went: at least the money read before the reload, saved as it went.
    check(`${label}: the game comes back with the money it had when it was left, stamped then`,
          back.Player.Money >= left.Player.Money && back.lastSaveWallClock >= before - 1 &&
          back.lastSaveWallClock <= after + 1, detail);
  } else {
    check(`${label}: the game comes back with the money and the stamp of the moment it was hidden`,
          back.Player.Money === left.Player.Money && back.lastSaveWallClock === left.lastSaveWallClock, detail);
  }
  return page;
}

const server = await startServer(buildDir);
const page0 = `http://127.0.0.1:${server.address().port}/`;
// The designers' build: the opening below adds money through the tuning panel.
const url = `${page0}?developer`;
const browser = await puppeteer.launch({
  executablePath: chromium, headless: 'new',
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
});
try {
  // The mouse, at a phone's size.
  const context = await browser.createBrowserContext();
  let page = await openPage(context, false);
  await page.goto(url);
  await waitFor(page, 'main menu drawn', () => page.evaluate(() => window.gameMainMenuMs > 0), 30);
  const firstFrame = await page.evaluate(() => window.gameMainMenuMs);
  console.log(`first main-menu frame ${firstFrame.toFixed(0)} ms after the page started`);
  await sleep(500);
  const menu = await canvasShot(page, 'main-menu');
  const box = await (await page.$('#canvas')).boundingBox();
  check('the canvas fills the phone\'s screen', Math.round(box.width) === phone.width && Math.round(box.height) === phone.height,
        `${box.width}x${box.height}`);
  check('the canvas is drawn at the device pixel ratio',
        await page.evaluate((r) => { const c = document.getElementById('canvas'); return c.width === c.clientWidth * r; }, phone.deviceScaleFactor));

  const mouse = await playOpening(page, pointer(page, 'mouse'), 'mouse');
  await sleep(3000);
  const restaurant = await canvasShot(page, 'restaurant');
  check('the restaurant shows at least 150 colours', restaurant.colours >= 150, `${restaurant.colours} colours`);
  check('the restaurant differs from the main menu', Buffer.compare(Buffer.from(restaurant.png), Buffer.from(menu.png)) !== 0);
  const plate = (await widgetMap(page)).moneyPlate;
  check('the money plate lies inside the canvas', plate && plate[0] >= 0 && plate[1] >= 0 &&
        plate[0] + plate[2] <= box.width && plate[1] + plate[3] <= box.height, JSON.stringify(plate));

  // A save made right before a reload (closing the panel saved) comes back with its money.
  if (mouse) {
    const saved = await money(page);
    await page.reload();
    await waitFor(page, 'main menu after a reload', () => page.evaluate(() => window.gameMainMenuMs > 0), 30);
    await sleep(300);
    const back = await money(page);
    check('a reload keeps the save', back >= mouse.money && back <= saved + 1000, `saved ${saved}, back ${back}`);
    // Saves are stamped with the browser's own calendar clock (what time away is counted against): the one
    // before the reload, and one made in play (the tuning panel's close) with the page's clock two hours ahead.
    const stamp = async () => (await stateDump(page)).gameData.lastSaveWallClock;
    const first = await stamp();
    check('the save is stamped with the browser\'s clock', Math.abs(first - Date.now() / 1000) < 600,
          `stamp ${first}, now ${Date.now() / 1000}`);
    await page.evaluateOnNewDocument(() => {
      const real = Date.now;
      Date.now = () => real() + 7200 * 1000;
    });
    await page.reload();
    await waitFor(page, 'main menu on the clock ahead', () => page.evaluate(() => window.gameMainMenuMs > 0), 30);
    await sleep(300);
    const hand = pointer(page, 'mouse');
    const map = await widgetMap(page);
    await tap(hand, {x: map.window[0] / 2, y: map.window[1] / 2});
    if (await waitState(page, 'PLAYING')) {
      await tap(hand, centre(await control(page, 'SettingsButton')));
      await waitState(page, 'SETTINGS');
      await sleep(300);
      const close = (await widgetMap(page)).controls.find((c) => /close/i.test(c.name) && c.interactable);
      if (close) await tap(hand, centre(close));
      await waitState(page, 'PLAYING', 10);
    }
    const ahead = await stamp();
    check('a save on a clock two hours ahead is stamped two hours ahead', Math.abs(ahead - first - 7200) < 600,
          `${first} -> ${ahead}`);
    // A second tab on the same save is told the game is open elsewhere.
    const second = await openPage(context, false);
    await second.goto(url);
    check('a second tab says the game is open elsewhere',
          await waitFor(second, 'second tab notice', () => second.evaluate(() => window.gameOpenElsewhere === true), 10));
    await sleep(500);
    check('the second tab does not start the game while the first plays',
          await second.evaluate(() => !(window.gameMainMenuMs > 0) && window.gameOpenElsewhere === true));
    await second.close();
    // A closed tab: a new one finds the save.
    await page.close();
    page = await openPage(context, false);
    await page.goto(url);
    await waitFor(page, 'main menu in a new tab', () => page.evaluate(() => window.gameMainMenuMs > 0), 30);
    await sleep(300);
    const reopened = await money(page);
    check('a closed tab keeps the save', reopened >= mouse.money, `saved ${saved}, back ${reopened}`);
    // Money earned after the last save is kept however the page is left mid-play.
    for (const how of ['hiddenReload', 'hiddenClose', 'reload']) page = await leaveMidPlay(context, page, url, how);
    // Installed: the service worker holds the build, and the page starts with no network.
    await page.evaluate(() => navigator.serviceWorker.ready);
    const cached = await page.evaluate(async () => {
      const names = await caches.keys();
      const cache = await caches.open(names.find((n) => n.startsWith('idle-restaurant-')));
      return (await cache.keys()).map((r) => new URL(r.url).pathname);
    });
    check('the service worker caches the whole build', ['game.js', 'game.wasm', 'game.data', 'index.html'].every(
      (f) => cached.includes('/' + f)), cached.join(' '));
    await page.setOfflineMode(true);
    await page.reload();
    check('the page starts offline', await waitFor(page, 'offline start', () => page.evaluate(() => window.gameMainMenuMs > 0), 30));
    await page.setOfflineMode(false);
  }
  await context.close();

  // The page as players get it: the player's build, without the designers' controls.
  const playerContext = await browser.createBrowserContext();
  const playerPage = await openPage(playerContext, true);
  await playerPage.goto(page0);
  await waitFor(playerPage, 'player\'s build: main menu', () => playerPage.evaluate(() => window.gameMainMenuMs > 0), 30);
  await tap(pointer(playerPage, 'touch'), {x: phone.width / 2, y: phone.height / 2});
  if (await waitState(playerPage, 'PLAYING')) {
    const names = (await widgetMap(playerPage)).controls.map((c) => c.name);
    check('the page is the player\'s build: no Win, Fail or tuning buttons', !names.includes('WinButton') &&
          !names.includes('FailButton') && !names.includes('SettingsButton') && names.includes('addButton'), names.join(' '));
  }
  await playerContext.close();

  // The same opening with a finger on a touch screen plays as with the mouse.
  const touchContext = await browser.createBrowserContext();
  const touchPage = await openPage(touchContext, true);
  await touchPage.goto(url);
  const touch = await playOpening(touchPage, pointer(touchPage, 'touch'), 'touch');
  check('touch plays the opening as the mouse does', mouse && touch && touch.chefs === mouse.chefs &&
        touch.money >= 100000 && mouse.money >= 100000, JSON.stringify({mouse, touch}));
  await canvasShot(touchPage, 'touch-restaurant');
  await touchContext.close();
} catch (error) {
  check('the browser test ran through', false, error && error.stack || String(error));
} finally {
  await browser.close();
  server.close();
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
