// SPDX-FileCopyrightText: 2026 The kidsum authors
// SPDX-License-Identifier: GPL-3.0-or-later

// WebKit for the web tests: Debian's WebKitGTK MiniBrowser, driven through
// its WebDriver (WebKitWebDriver, classic W3C WebDriver over HTTP), behind
// the part of puppeteer's browser and page that the tests use. Needs an X
// display: MiniBrowser has no headless mode (tests/web/run.sh starts Xvfb).
//
// What classic WebDriver cannot give, this stands in for from inside the
// page, once it has loaded: scripts "on a new document" run then, and the
// page's console errors, uncaught exceptions and the addresses it fetched
// are read when it closes. Each page is a window of its own, since a tab
// behind another is never drawn and its screenshot never comes; one blank
// window stays open for the session's life, since closing the last one ends
// it. The pixel ratio is the screen's (1 in Xvfb), and there is no touch
// screen: WebKitGTK hands a touch action to the page as a mouse.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';

const DRIVER = '/usr/bin/WebKitWebDriver';
// libwebkit2gtk-4.1-0 has it there, in Debian 12 and 13.
const MINIBROWSER = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
// The driver answers a request it cannot serve (no display, capabilities
// it does not take) by never answering: every request has a deadline.
const REQUEST_TIMEOUT = 90000;

const KEYS = {
    Alt: '\uE00A', ArrowDown: '\uE015', ArrowUp: '\uE013', Backspace: '\uE003', Enter: '\uE007',
    Escape: '\uE00C', Tab: '\uE004', F1: '\uE031', F5: '\uE035',
};
const key = name => KEYS[name] ?? (name.length === 1 ? name : null);

const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));

function freePort() {
    return new Promise((resolve, reject) => {
        const server = net.createServer();
        server.once('error', reject);
        server.listen(0, '127.0.0.1', () => {
            const { port } = server.address();
            server.close(() => resolve(port));
        });
    });
}

// Runs in the page after it loads: keeps what puppeteer hears by events.
function recordErrors() {
    window.kidsumRecord = [];
    const keep = (type, text) => window.kidsumRecord.push({ type, text });
    const error = console.error;
    console.error = (...args) => {
        keep('console', args.map(String).join(' '));
        error.apply(console, args);
    };
    // With the stack: a trap in the program names its WebAssembly frames.
    window.addEventListener('error', event => keep('pageerror', event.error?.stack
        ? `${event.message}\n${event.error.stack}` : event.message));
    window.addEventListener('unhandledrejection', event => keep('pageerror', event.reason?.stack
        ? `${event.reason}\n${event.reason.stack}` : String(event.reason)));
}

class Driver {
    constructor(base) {
        this.base = base;
        this.session = null;
        this.current = null;  // the window handle commands go to
    }

    async request(method, where, body) {
        const url = `${this.base}${this.session ? `/session/${this.session}` : ''}${where}`;
        const response = await fetch(url, {
            method,
            headers: body === undefined ? {} : { 'content-type': 'application/json; charset=utf-8' },
            body: body === undefined ? undefined : JSON.stringify(body),
            signal: AbortSignal.timeout(REQUEST_TIMEOUT),
        }).catch(error => {
            throw new Error(`WebDriver ${method} ${where}: ${error.message}`);
        });
        const answer = await response.json();
        if (!response.ok)
            throw new Error(`WebDriver ${method} ${where}: ${answer.value?.error}: ${answer.value?.message}`);
        return answer.value;
    }

    async to(handle) {
        if (this.current !== handle) {
            await this.request('POST', '/window', { handle });
            this.current = handle;
        }
    }
}

export class WebKitBrowser {
    // The driver's output, MiniBrowser's among it, goes to the file `log`:
    // where the browser's web process dies, it says why there.
    static async launch({ viewport, args = [], log }) {
        const port = await freePort();
        const out = fs.openSync(log, 'a');
        const child = spawn(DRIVER, [`--port=${port}`], { stdio: ['ignore', out, out] });
        fs.closeSync(out);
        const driver = new Driver(`http://127.0.0.1:${port}`);
        const deadline = Date.now() + 10000;
        for (;;) {
            const ready = await driver.request('GET', '/status').then(s => s.ready, () => false);
            if (ready)
                break;
            if (Date.now() > deadline || child.exitCode !== null) {
                child.kill();
                throw new Error(`${DRIVER} did not start`);
            }
            await sleep(100);
        }
        const browser = new WebKitBrowser(driver, child, viewport);
        try {
            const created = await driver.request('POST', '/session', { capabilities: { alwaysMatch: {
                'webkitgtk:browserOptions': { binary: MINIBROWSER, args: ['--automation', ...args] } } } });
            driver.session = created.sessionId;
            await driver.request('POST', '/timeouts', { script: 60000, pageLoad: 60000 });
            browser.home = await driver.request('GET', '/window');
        } catch (error) {
            await browser.close();
            throw error;
        }
        driver.current = browser.home;
        return browser;
    }

    constructor(driver, child, viewport) {
        this.driver = driver;
        this.child = child;
        this.defaultViewport = viewport;
        this.targetsByHandle = new Map();
    }

    target(handle) {
        if (!this.targetsByHandle.has(handle))
            this.targetsByHandle.set(handle, new Target(this, handle));
        return this.targetsByHandle.get(handle);
    }

    async newPage() {
        const { handle } = await this.driver.request('POST', '/window/new', { type: 'window' });
        const page = this.target(handle).pageObject = new Page(this, handle);
        await page.setViewport(this.defaultViewport);
        return page;
    }

    // Whether the session still answers: a crash of the web process ends it.
    async alive() {
        return this.driver.request('GET', '/window/handles').then(() => true, () => false);
    }

    // Every window but the one kept for the session.
    async targets() {
        const handles = await this.driver.request('GET', '/window/handles');
        for (const gone of [...this.targetsByHandle.keys()].filter(h => !handles.includes(h)))
            this.targetsByHandle.delete(gone);
        return handles.filter(h => h !== this.home).map(h => this.target(h));
    }

    async close() {
        if (this.driver.session)
            await this.driver.request('DELETE', '').catch(() => {});
        this.child.kill();
    }
}

class Target {
    constructor(browser, handle) {
        this.browser = browser;
        this.handle = handle;
        this.pageObject = null;
    }

    type() { return 'page'; }

    async url() {
        await this.browser.driver.to(this.handle);
        return this.browser.driver.request('GET', '/url');
    }

    async page() {
        return this.pageObject ??= new Page(this.browser, this.handle);
    }
}

class Page {
    constructor(browser, handle) {
        this.browser = browser;
        this.handle = handle;
        this.size = null;
        this.listeners = { request: [], console: [], pageerror: [] };
        this.onNewDocument = [recordErrors];
        this.mouse = new Mouse(this);
        this.keyboard = new Keyboard(this);
    }

    async request(method, where, body) {
        await this.browser.driver.to(this.handle);
        return this.browser.driver.request(method, where, body);
    }

    target() { return this.browser.target(this.handle); }
    on(event, listener) { this.listeners[event]?.push(listener); }
    evaluateOnNewDocument(fn) { this.onNewDocument.push(fn); }
    viewport() { return this.size; }
    title() { return this.request('GET', '/title'); }
    bringToFront() { return this.browser.driver.to(this.handle); }

    async cookies() {
        return (await this.request('GET', '/cookie')).map(({ name, value }) => ({ name, value }));
    }

    // The window's rectangle holds MiniBrowser's toolbar too: set it, then
    // add what the page lacks. The page learns its new size a moment after
    // the driver answers, so it is read only once it holds still: read at
    // once, it could be the old one, and the window would grow past the
    // size by the toolbar. The pixel ratio stays the screen's.
    async setViewport({ width, height }) {
        const settled = async () => {
            let last = null;
            for (let still = 0, deadline = Date.now() + 3000; still < 3 && Date.now() < deadline;) {
                await sleep(50);
                const now = String(await this.evaluate(() => [window.innerWidth, window.innerHeight]));
                still = now === last ? still + 1 : 0;
                last = now;
            }
            return last.split(',').map(Number);
        };
        let rect = { width, height };
        for (let attempt = 0; ; ++attempt) {
            await this.request('POST', '/window/rect', rect);
            const [w, h] = await settled();
            if (w === width && h === height)
                break;
            if (attempt === 3)
                throw new Error(`the page stays ${w} x ${h}, not ${width} x ${height}`);
            rect = { width: rect.width + width - w, height: rect.height + height - h };
        }
        this.size = { width, height };
    }

    async goto(url) {
        await this.request('POST', '/url', { url });
        for (const fn of this.onNewDocument)
            await this.evaluate(fn);
    }

    // Runs fn(...args) in the page, awaiting what it returns.
    async evaluate(fn, ...args) {
        const result = await this.request('POST', '/execute/async', {
            script: `const done = arguments[arguments.length - 1];
                     Promise.resolve().then(() => (${fn}).apply(null, [...arguments].slice(0, -1)))
                         .then(value => done({ value }), error => done({ error: String(error) }));`,
            args,
        });
        if ('error' in result)
            throw new Error(`in the page: ${result.error}`);
        return result.value;
    }

    async waitForFunction(fn, { timeout = 30000 } = {}) {
        const deadline = Date.now() + timeout;
        while (!(await this.evaluate(fn))) {
            if (Date.now() > deadline)
                throw new Error(`waited ${timeout} ms for ${fn}`);
            await sleep(100);
        }
    }

    async screenshot() {
        return Buffer.from(await this.request('GET', '/screenshot'), 'base64');
    }

    async actions(source) {
        await this.request('POST', '/actions', { actions: [source] });
    }

    // The page's record (recordErrors) and what it fetched, as puppeteer's
    // events, then the window closed.
    async close() {
        const seen = await this.evaluate(() => ({
            record: window.kidsumRecord ?? [],
            fetched: [location.href, ...performance.getEntriesByType('resource').map(e => e.name)],
        })).catch(() => ({ record: [], fetched: [] }));
        for (const url of seen.fetched)
            this.listeners.request.forEach(listener => listener({ url: () => url }));
        for (const { type, text } of seen.record)
            this.listeners[type].forEach(listener => type === 'console'
                ? listener({ type: () => 'error', text: () => text })
                : listener(new Error(text)));
        await this.request('DELETE', '/window');
        const driver = this.browser.driver;
        driver.current = null;
        await driver.to(this.browser.home);
    }
}

class Mouse {
    constructor(page) {
        this.page = page;
    }

    pointer(actions) {
        return this.page.actions({ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions });
    }

    static to(x, y) {
        return { type: 'pointerMove', duration: 0, origin: 'viewport', x: Math.round(x), y: Math.round(y) };
    }

    move(x, y) { return this.pointer([Mouse.to(x, y)]); }
    down() { return this.pointer([{ type: 'pointerDown', button: 0 }]); }
    up() { return this.pointer([{ type: 'pointerUp', button: 0 }]); }

    click(x, y) {
        return this.pointer([Mouse.to(x, y), { type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 }]);
    }
}

class Keyboard {
    constructor(page) {
        this.page = page;
    }

    keys(actions) {
        return this.page.actions({ type: 'key', id: 'keyboard', actions });
    }

    value(name) {
        const value = key(name);
        if (!value)
            throw new Error(`no WebDriver key for ${name}`);
        return value;
    }

    down(name) { return this.keys([{ type: 'keyDown', value: this.value(name) }]); }
    up(name) { return this.keys([{ type: 'keyUp', value: this.value(name) }]); }
    press(name) { return this.keys([{ type: 'keyDown', value: this.value(name) },
                                    { type: 'keyUp', value: this.value(name) }]); }

    async type(text, { delay = 0 } = {}) {
        for (const ch of text) {
            await this.press(ch);
            await sleep(delay);
        }
    }
}
