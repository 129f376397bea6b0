// SPDX-FileCopyrightText: 2026 The kidsum authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The browsers and the program's window in a page of theirs: where each
// control stands, clicks and keys at those places, screenshots read back,
// and a record of what the page asked for and said.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { Picture, difference } from './pixels.mjs';
import { WebKitBrowser } from './webdriver.mjs';

export class Failure extends Error {}

export function expect(condition, message) {
    if (!condition)
        throw new Failure(message);
}

export const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));

// The page's size, and the window with its menu bar centred in it on whole
// pixels.
export const VIEWPORT = { width: 1200, height: 800 };
export const WINDOW = { x: 180, y: 125, width: 839, height: 549 };
export const MENU_BAR = 23;
export const PAGE_BACKGROUND = [0x3f, 0xb4, 0xf5];

// Where the controls stand in the window's client area below the menu bar,
// in logical pixels (app/layout.cpp's twips / 15, frames' offsets added).
export const PLACES = {
    Label3: [88, 424, 41, 17],      // 第一位
    Label5: [200, 424, 41, 17],     // 加减法
    Label4: [312, 424, 49, 17],     // 第二位
    cbo1st: [72, 448, 81, 20],
    cboCode: [184, 448, 81, 20],
    cbo2nd: [296, 448, 81, 20],
    cboPic: [424, 448, 81, 20],
    cmdTest: [584, 424, 65, 33],    // 出题
    cmdAnswer: [728, 424, 65, 33],  // 答案
    chkAuto: [568, 464, 121, 25],   // 答对后自动换题
    chkAutoBox: [570, 471, 11, 11], // its indicator
    txtTest1: [72, 48, 113, 81],
    lblCode: [216, 64, 25, 49],
    txtTest2: [272, 48, 113, 81],
    txtAnswer: [544, 48, 113, 81],
    ImgOk: [680, 72, 33, 41],
    Pic1: [168, 176, 161, 161],     // the enlarged picture, in fraPic
};

// The hint slots: blocks of 5 by 4, 32 pixels apart across and 40 down,
// each 30 x 37; img1's block starts at (48, 176), img2's at (248, 176),
// img3's two at (464, 176) and (632, 176).
export function slot(row, index) {
    const left = { img1: 48, img2: 248, img3: index < 20 ? 464 : 632 }[row];
    const i = index % 20;
    return [left + 32 * (i % 5), 176 + 40 * Math.floor(i / 5), 30, 37];
}
export const SLOTS = { img1: 20, img2: 20, img3: 40 };

// The menu bar's entries: their middles, in the window (above the client
// area), as the program's faces lay them out.
export const MENU = {
    出题测试: 38,
    使用帮助: 114,
    软件更新: 190,
    意见建议: 266,
    作者网站: 343,
    退出软件: 421,
};

// An open list: a window of its own, 18 pixels a row within a 2-pixel
// border, at most 10 rows shown.
export const LIST_ROW = 18;
const LIST_BORDER = 2;
export const LISTS = {
    cbo1st: ['不限定', ...Array.from({ length: 21 }, (_, i) => String(i))],
    cboCode: ['+(加法)', '-(减法)'],
    cbo2nd: ['不限定', ...Array.from({ length: 21 }, (_, i) => String(i))],
    cboPic: ['无图案提示', '图案1提示', '图案2提示', '图案3提示'],
};

const CHROMIUM_ARGS = ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    // Pages the program opens elsewhere go nowhere (the loopback is never
    // proxied): the test asks nothing of the network.
    '--proxy-server=http://127.0.0.1:9'];

// Pages the program opens elsewhere go nowhere, as in Chromium. The canvas
// is drawn without the GPU: WebKitGTK 2.54 (Debian 13) compiles a shader for
// a GPU canvas's pixels now and then wrongly ("integer is too large: 255") and
// its web process aborts: in two runs of the cases of fourteen here, and in
// none of sixteen with this off.
const WEBKIT_ARGS = ['--proxy=http://127.0.0.1:9', '--ignore-host=127.0.0.1',
                     '--enable-2d-canvas-acceleration=false'];

const FIREFOX_PREFS = {
    // Puppeteer turns the popup blocker off; the program's new tabs must
    // get past it.
    'dom.disable_open_during_load': true,
    'network.proxy.type': 1,
    'network.proxy.http': '127.0.0.1',
    'network.proxy.http_port': 9,
    'network.proxy.ssl': '127.0.0.1',
    'network.proxy.ssl_port': 9,
};

// The page's own scripts report a policy violation on the console, where
// each engine's record of it differs.
function watchViolations() {
    document.addEventListener('securitypolicyviolation', event => {
        console.error(`policy violation: ${event.violatedDirective} blocked ${event.blockedURI}`);
    });
}

// One browser of an engine for all the cases, with what every page of the
// program asked for and said.
export class Session {
    static async start(engine, origin, shots) {
        const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), `kidsum-web-${engine}-`));
        const common = { headless: true, userDataDir, defaultViewport: VIEWPORT,
                         protocolTimeout: 60000 };
        fs.mkdirSync(path.join(shots, engine), { recursive: true });
        const log = path.join(shots, engine, 'browser.log');
        const browser = engine === 'webkit'
            ? await WebKitBrowser.launch({ viewport: VIEWPORT, args: WEBKIT_ARGS, log })
            : engine === 'firefox'
            ? await puppeteer.launch({ ...common, browser: 'firefox',
                                       executablePath: '/usr/bin/firefox-esr',
                                       extraPrefsFirefox: FIREFOX_PREFS })
            : await puppeteer.launch({ ...common, browser: 'chrome',
                                       executablePath: '/usr/bin/chromium', args: CHROMIUM_ARGS,
                                       ignoreDefaultArgs: ['--disable-popup-blocking'] });
        // The tabs a browser starts with are not the program's.
        const initial = new Set(await browser.targets());
        return new Session(engine, browser, userDataDir, origin, shots, initial, log);
    }

    constructor(engine, browser, userDataDir, origin, shots, initial, log) {
        this.engine = engine;
        this.log = log;       // the browser's own output, where it keeps one
        this.logFrom = fs.existsSync(log) ? fs.statSync(log).size : 0;  // this browser's part
        this.browser = browser;
        this.userDataDir = userDataDir;
        this.origin = origin;
        this.shots = shots;
        this.initial = initial;
        this.foreign = [];    // requests to anything but the page's origin
        this.errors = [];     // console errors, uncaught exceptions
        this.stored = [];     // what a page held when its case ended
    }

    // Whether the browser still runs the session's pages.
    async alive() {
        return this.engine === 'webkit' ? this.browser.alive() : this.browser.connected;
    }

    // The lines of this browser's output that tell why it went down.
    crash() {
        const said = fs.existsSync(this.log) ? fs.readFileSync(this.log).subarray(this.logFrom) : '';
        return String(said).split('\n').filter(line => /fatal|crash|abort|segmentation|signal/i.test(line));
    }

    // A new browser of the engine in place of this one, which went down,
    // keeping what the pages so far asked for, said and stored.
    async restart() {
        await this.close();
        const fresh = await Session.start(this.engine, this.origin, this.shots);
        Object.assign(fresh, { foreign: this.foreign, errors: this.errors, stored: this.stored });
        return fresh;
    }

    async close() {
        await this.browser.close().catch(() => {});
        fs.rmSync(this.userDataDir, { recursive: true, force: true });
    }

    // A fresh page with the program loaded, for one case; on a screen of
    // its own when `screen` is given (puppeteer's viewport: width, height,
    // deviceScaleFactor, and for a touch screen hasTouch and isMobile).
    async open(caseName, screen) {
        const page = await this.browser.newPage();
        if (screen)
            await page.setViewport(screen);
        const where = caseName;
        page.on('request', request => {
            const url = request.url();
            if (!url.startsWith(`${this.origin}/`) && !/^(data|blob):/.test(url))
                this.foreign.push(`${where}: ${url}`);
        });
        page.on('console', message => {
            if (message.type() === 'error')
                this.errors.push(`${where}: console: ${message.text()}`);
        });
        page.on('pageerror', error => this.errors.push(`${where}: exception: ${error.message}`));
        await page.evaluateOnNewDocument(watchViolations);
        const win = new Window(this, page, caseName, Boolean(screen?.hasTouch));
        await win.load();
        return win;
    }
}

// The address a tab was opened with: Firefox names a page that could not
// be reached by its error page, which carries the address.
function address(url) {
    const error = /^about:neterror\?(.*)$/.exec(url);
    return error ? new URLSearchParams(error[1]).get('u') : url;
}

export class Window {
    constructor(session, page, name, touch) {
        this.session = session;
        this.page = page;
        this.name = name;
        this.touch = touch;  // taps instead of clicks
        this.folder = path.join(session.shots, session.engine);
        this.corner = null;  // the window's top-left corner in the page
        this.scale = 1;      // page pixels per window pixel
        this.ratio = 1;      // screenshot pixels per page pixel
    }

    // Scrolls the page (a phone's, smaller than the window) to bring a
    // client-area box into view, and takes the window's new place.
    async scrollTo(place) {
        const [x, y, w, h] = this.box(place);
        this.corner = await this.page.evaluate((cx, cy) => {
            window.scrollBy(cx - window.innerWidth / 2, cy - window.innerHeight / 2);
            const box = document.getElementById('screen').getBoundingClientRect();
            return [box.x, box.y];
        }, x + w / 2, y + h / 2);
    }

    // The program loaded anew in a page of another screen.
    async reload(screen) {
        await this.page.setViewport(screen);
        this.touch = Boolean(screen.hasTouch);
        await this.load();
    }

    async load() {
        await this.page.goto(`${this.session.origin}/`, { waitUntil: 'load' });
        await this.page.waitForFunction(() => document.getElementById('notice').hidden,
                                        { timeout: 60000 });
        const r = await this.page.evaluate(() => {
            const box = document.getElementById('screen').getBoundingClientRect();
            return [box.x, box.y, box.width, box.height];
        });
        this.corner = r.slice(0, 2);
        this.screenRect = r;
        this.scale = r[2] / WINDOW.width;
        this.ratio = await this.page.evaluate(() => window.devicePixelRatio);
        // The first frame: the menu bar, grey where the page is sky blue
        // (above its texts, and within the page's width on a phone's).
        const across = Math.min(this.corner[0] + 800 * this.scale, this.page.viewport().width - 5);
        await this.until('loaded', shot => {
            const [r0, g0, b0] = shot.pixel(...this.inShot([across, this.corner[1] + 2 * this.scale]));
            return [r0 > 200 && Math.abs(r0 - b0) < 20 && Math.abs(g0 - b0) < 20,
                    'no menu bar drawn'];
        }, { save: false });
    }

    // A client-area box (below the menu bar, in the window's pixels) as a
    // box of the page.
    box([x, y, w, h]) {
        const s = this.scale;
        return [this.corner[0] + s * x, this.corner[1] + s * (MENU_BAR + y), s * w, s * h];
    }

    // Page pixels as whole screenshot pixels.
    inShot(values) {
        return values.map(v => Math.round(v * this.ratio));
    }

    async shot(label) {
        const bytes = await this.page.screenshot({ type: 'png' });
        if (label) {
            fs.mkdirSync(this.folder, { recursive: true });
            fs.writeFileSync(path.join(this.folder, `${this.name}-${label}.png`), bytes);
        }
        return Picture.fromPng(Buffer.from(bytes));
    }

    // What a client-area box shows, at the window's own pixels whatever
    // the scale, as the checks compare it with the program's pictures.
    region(shot, place) {
        const seen = shot.crop(this.inShot(this.box(place)));
        return this.scale * this.ratio === 1 || !seen.width ? seen : seen.resize(place[2], place[3]);
    }

    // Screenshots until probe(shot) says [true, ...]; the last one is kept
    // under the label. Returns that screenshot.
    async until(label, probe, { timeout = 8000, save = true } = {}) {
        const deadline = Date.now() + timeout;
        for (;;) {
            const bytes = await this.page.screenshot({ type: 'png' });
            const shot = Picture.fromPng(Buffer.from(bytes));
            const [ok, detail] = probe(shot);
            if (ok || Date.now() > deadline) {
                if (save) {
                    fs.mkdirSync(this.folder, { recursive: true });
                    fs.writeFileSync(path.join(this.folder, `${this.name}-${label}.png`), bytes);
                }
                if (!ok)
                    throw new Failure(`${label}: not seen within ${timeout / 1000} s (${detail})`);
                return shot;
            }
            await sleep(150);
        }
    }

    // A click, or a tap on a touch screen, at a page point.
    async press(x, y) {
        if (this.touch)
            await this.page.touchscreen.tap(x, y);
        else
            await this.page.mouse.click(x, y);
    }

    // At the middle of a client-area box, or dx, dy (window pixels) into it.
    async click(place, { dx, dy } = {}) {
        const [x, y] = this.box(place);
        await this.press(x + this.scale * (dx ?? Math.floor(place[2] / 2)),
                         y + this.scale * (dy ?? Math.floor(place[3] / 2)));
    }

    // The keys of the page's keypad that show: their names and page boxes.
    async keypadKeys() {
        return this.page.evaluate(() => [...document.querySelectorAll('#keypad:not([hidden]) button')]
            .map(button => {
                const r = button.getBoundingClientRect();
                return { key: button.dataset.key, box: [r.x, r.y, r.width, r.height] };
            }));
    }

    // A tap on the keypad's key: a digit or 'delete'.
    async tapKeypad(key) {
        const found = (await this.keypadKeys()).find(k => k.key === key);
        expect(found, `no keypad key ${key}`);
        const [x, y, w, h] = found.box;
        await this.page.touchscreen.tap(x + w / 2, y + h / 2);
        await sleep(60);
    }

    async clickMenu(entry) {
        await this.press(this.corner[0] + this.scale * MENU[entry], this.corner[1] + this.scale * 11);
    }

    async keys(...names) {
        for (const name of names) {
            await this.page.keyboard.press(name);
            await sleep(60);
        }
    }

    async alt(key) {
        await this.page.keyboard.down('Alt');
        await this.page.keyboard.press(key);
        await this.page.keyboard.up('Alt');
    }

    // The windows that Qt shows besides the main one (open lists and
    // menus, message boxes), as the page lays them out.
    async others() {
        return this.page.evaluate(() => {
            const root = document.querySelector('#screen > div').shadowRoot;
            return [...root.querySelectorAll('.qt-window')].slice(1).map(w => {
                const r = w.getBoundingClientRect();
                return { x: r.x, y: r.y, width: r.width, height: r.height,
                         title: w.classList.contains('has-title')
                             ? w.querySelector('.window-name')?.textContent ?? '' : null,
                         icon: w.querySelector('.title-bar img')?.src.replace(/,.*/, '') ?? null };
            }).filter(w => w.width > 0 && w.height > 0);
        });
    }

    // Waits for a message box (a titled window) and gives its place and title.
    async messageBox(timeout = 8000) {
        const deadline = Date.now() + timeout;
        for (;;) {
            const box = (await this.others()).find(w => w.title !== null);
            if (box || Date.now() > deadline)
                return box ?? null;
            await sleep(100);
        }
    }

    // The first click on a list's arrow opens it; the click on a row
    // chooses that entry. The open list is checked in a screenshot: the
    // band of its height above or below the list's field changes.
    async pick(list, entry) {
        const place = PLACES[list];
        const row = LISTS[list].indexOf(entry);
        expect(row >= 0, `no entry ${entry} in ${list}`);
        const before = await this.shot();
        await this.click(place, { dx: place[2] - 8 });
        const rows = Math.min(LISTS[list].length, 10);
        let popup = null;
        await this.until(`${list}-open`, shot => {
            const [x, y, w, h] = place;
            const height = 2 * LIST_BORDER + LIST_ROW * rows;
            const below = [x, y + h + 2, w, height - 4];
            const above = [x, y - height + 2, w, height - 4];
            const changed = Math.max(...[below, above].map(
                band => difference(this.region(before, band), this.region(shot, band))));
            return [changed > 8, `the band beside ${list} changed by ${changed.toFixed(1)}`];
        });
        popup = (await this.others()).find(w => w.title === null);
        expect(popup, `${list}: its open list is not among the page's windows`);
        const height = 2 * LIST_BORDER + LIST_ROW * rows;
        expect(Math.abs(popup.height - this.scale * height) < 1,
               `${list}: the open list is ${popup.height} pixels high, expected ${this.scale * height}`);
        expect(row < rows, `${entry} is not among the rows shown first`);
        await this.press(popup.x + this.scale * 30,
                         popup.y + this.scale * (LIST_BORDER + LIST_ROW * row + LIST_ROW / 2));
        const deadline = Date.now() + 5000;
        while ((await this.others()).some(w => w.title === null)) {
            expect(Date.now() < deadline, `${list}: the list stayed open after the click on ${entry}`);
            await sleep(100);
        }
        await sleep(150);
    }

    // The `count` pages the program opened, once they have an address; each
    // is closed again and this page brought back to the front.
    async tabsOpened(count, timeout = 8000) {
        const own = this.page.target();
        const deadline = Date.now() + timeout;
        let found = [];
        let urls = [];
        for (;;) {
            found = (await this.session.browser.targets()).filter(
                t => t.type() === 'page' && t !== own && !this.session.initial.has(t));
            urls = [];
            for (const t of found)
                urls.push(await t.url());
            if ((found.length >= count && urls.every(u => u && u !== 'about:blank'))
                || Date.now() > deadline)
                break;
            await sleep(100);
        }
        for (const t of found) {
            const page = await t.page().catch(() => null);
            await page?.close().catch(() => {});
        }
        // Back to the program's tab, as a person comes back, a moment before
        // the next click.
        await this.page.bringToFront();
        await sleep(500);
        return urls.map(address);
    }

    // What the page holds of the browser's storage now.
    async stored() {
        return this.page.evaluate(async () => ({
            cookie: document.cookie,
            localStorage: localStorage.length,
            sessionStorage: sessionStorage.length,
            indexedDB: typeof indexedDB.databases === 'function'
                ? (await indexedDB.databases()).map(d => d.name) : [],
            serviceWorkers: 'serviceWorker' in navigator
                ? (await navigator.serviceWorker.getRegistrations()).length : 0,
            caches: 'caches' in window ? (await caches.keys()).length : 0,
        }));
    }

    async close() {
        try {
            this.session.stored.push({ page: this.name, ...(await this.stored()) });
        } finally {
            await this.page.close().catch(() => {});
        }
    }
}
