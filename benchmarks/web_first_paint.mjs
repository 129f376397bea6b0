// SPDX-FileCopyrightText: 2026 The kidsum authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Start-up in the browser: headless Chromium, each load in a fresh browser
// context (an empty cache) with the cache turned off too, from a server on
// this machine. Loads the pages named in turn, round after round, and times
// from the navigation to the "first-frame" mark that
// benchmarks/quit_at_first_paint.cpp sets once the window is in its canvas.
// Also lists the files each page fetched. Prints one JSON object:
//   { "<name>": { "ms": [first frame of each round], "files": [paths] }, ... }
//
//   node benchmarks/web_first_paint.mjs URL ROUNDS NAME...
//     (each page at URL/NAME/)
import { createRequire } from 'node:module';

// puppeteer-core as the web tests install it (tests/web/browsers.sh).
const require = createRequire(new URL('../tests/web/package.json', import.meta.url));
const puppeteer = require('puppeteer-core');

const [url, rounds, ...names] = process.argv.slice(2);
if (!url || !(Number(rounds) > 0) || names.length === 0) {
    console.error('usage: node benchmarks/web_first_paint.mjs URL ROUNDS NAME...');
    process.exit(2);
}

async function load(browser, name) {
    const context = await browser.createBrowserContext();
    try {
        const page = await context.newPage();
        await page.setCacheEnabled(false);
        const files = [];
        const base = `${url}/${name}/`;
        page.on('response', response => {
            if (response.url().startsWith(base))
                files.push(response.url().slice(base.length) || 'index.html');
        });
        await page.goto(base);
        await page.waitForFunction(() => performance.getEntriesByName('first-frame').length > 0,
                                   { timeout: 60000, polling: 50 });
        const ms = await page.evaluate(() => performance.getEntriesByName('first-frame')[0].startTime);
        return { ms, files };
    } finally {
        await context.close();
    }
}

const browser = await puppeteer.launch({
    headless: true,
    executablePath: '/usr/bin/chromium',
    args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
});
const results = Object.fromEntries(names.map(name => [name, { ms: [], files: [] }]));
try {
    // One untimed load of each first: the browser's own start-up is in neither.
    for (const name of names)
        await load(browser, name);
    for (let round = 0; round < Number(rounds); ++round) {
        // Alternating which goes first, so that neither always follows the other.
        const order = round % 2 ? [...names].reverse() : names;
        for (const name of order) {
            const { ms, files } = await load(browser, name);
            results[name].ms.push(ms);
            results[name].files = files;
        }
    }
} finally {
    await browser.close();
}
console.log(JSON.stringify(results));
