// SPDX-FileCopyrightText: 2026 The kidsum authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The program in a browser page, driven as a person does: clicks and keys
// at the window's places, screenshots read back.
//
//   node cases.mjs --engine chromium|firefox|webkit --url http://127.0.0.1:PORT
//                  --shots DIR [--only CASE ...]
//
// The build's title, version and website base come in KIDSUM_TITLE,
// KIDSUM_VERSION and KIDSUM_MAIN_BASE (tests/web/run.sh reads them from the
// build). Prints PASS or FAIL for each case; exits 1 when any failed.
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { Failure, MENU_BAR, PAGE_BACKGROUND, PLACES, SLOTS, Session, VIEWPORT, WINDOW,
         expect, sleep, slot } from './page.mjs';
import { Picture, dark, difference, red, spread } from './pixels.mjs';

const HERE = path.dirname(fileURLToPath(import.meta.url));
const ASSETS = path.join(HERE, '..', '..', 'assets');
const TITLE = process.env.KIDSUM_TITLE;
const VERSION = process.env.KIDSUM_VERSION;
const MAIN_BASE = process.env.KIDSUM_MAIN_BASE;
const CAPTION = `${TITLE} V${VERSION}`;

// ---- what the screen shows ---------------------------------------------

const asset = name => Picture.fromFile(path.join(ASSETS, name));
const VERDICTS = { ok: asset('img/ok.jpg').resize(33, 41), err: asset('img/err.jpg').resize(33, 41) };

// Every hint picture of the three sets, at a slot's size and at its own.
const HINTS = [1, 2, 3].flatMap(set => fs.readdirSync(path.join(ASSETS, 'img', String(set)))
    .filter(name => name.endsWith('.jpg'))
    .map(name => {
        const full = asset(`img/${set}/${name}`);
        return { set, name, full, small: full.resize(30, 37) };
    }));

// The hint picture a slot shows: the closest of them all, and how close.
function hintIn(win, shot, place) {
    const seen = win.region(shot, place);
    let best = null;
    for (const hint of HINTS) {
        const d = difference(seen, hint.small);
        if (!best || d < best.d)
            best = { ...hint, d };
    }
    return best;
}

// A slot shows a picture where its colours vary; an empty one is flat.
const showsPicture = (win, shot, place) => spread(win.region(shot, place)) > 10;

// How many slots of a row show a picture, and whether they are the first
// ones, as the program fills them.
function rowCount(win, shot, row) {
    const shown = Array.from({ length: SLOTS[row] }, (_, i) => showsPicture(win, shot, slot(row, i)));
    const n = shown.filter(Boolean).length;
    return { n, leading: shown.slice(0, n).every(Boolean) };
}

function rowsRead(win, shot, expected) {
    const got = Object.fromEntries(Object.keys(expected).map(row => [row, rowCount(win, shot, row)]));
    const ok = Object.entries(expected).every(([row, n]) => got[row].n === n && got[row].leading);
    return [ok, Object.entries(got).map(([row, c]) => `${row} ${c.n}${c.leading ? '' : ' (gaps)'}`)
        .join(', ') + `; expected ${JSON.stringify(expected)}`];
}

// The result row of a subtraction revealed: `blanks` white slots, then
// `pictures` hint pictures, then nothing.
function resultRow(win, shot, blanks, pictures) {
    const seen = Array.from({ length: SLOTS.img3 }, (_, i) => {
        const region = win.region(shot, slot('img3', i));
        if (region.count((r, g, b) => r > 248 && g > 248 && b > 248) > 0.95 * 30 * 37)
            return 'blank';
        return spread(region) > 10 ? 'picture' : 'empty';
    });
    const expected = Array.from({ length: SLOTS.img3 }, (_, i) =>
        i < blanks ? 'blank' : i < blanks + pictures ? 'picture' : 'empty');
    const shown = row => ['blank', 'picture'].map(k => `${row.filter(s => s === k).length} ${k}`).join(', ');
    return [seen.every((s, i) => s === expected[i]),
            `result row: ${shown(seen)} (${seen.slice(0, blanks + pictures + 1).join(' ')}); `
            + `expected ${blanks} blank, then ${pictures} pictures`];
}

// The verdict picture: 'ok' (the tick), 'err' (the cross) or 'none'.
function verdict(win, shot) {
    const seen = win.region(shot, PLACES.ImgOk);
    const d = { ok: difference(seen, VERDICTS.ok), err: difference(seen, VERDICTS.err) };
    if (spread(seen) < 4)
        return { name: 'none', d };
    return { name: d.ok < d.err ? 'ok' : 'err', close: Math.min(d.ok, d.err) < 20, d };
}

function verdictIs(win, shot, name) {
    const v = verdict(win, shot);
    return [v.name === name && (name === 'none' || v.close),
            `verdict picture ${v.name} (difference ${v.d.ok.toFixed(1)} from ok.jpg, `
            + `${v.d.err.toFixed(1)} from err.jpg), expected ${name}`];
}

// Red digits in a question box: its text is not empty.
const hasText = (win, shot, place) => win.region(shot, place).count(red) > 20;

// The check box's indicator holds its tick mark, dark on white.
const ticked = (win, shot) => win.region(shot, PLACES.chkAutoBox).count(dark) > 6;

const same = (a, b) => difference(a, b) < 1;

// The same red text in two looks of a question box (its caret is dark red,
// its focus frame blue: neither counts).
function sameRedText(a, b) {
    let differ = 0;
    for (let i = 0; i < a.rgb.length; i += 3)
        if (red(a.rgb[i], a.rgb[i + 1], a.rgb[i + 2]) !== red(b.rgb[i], b.rgb[i + 1], b.rgb[i + 2]))
            ++differ;
    return a.rgb.length === b.rgb.length && differ < 5;
}

// Sets single-number ranges with the lists, then presses 出题 (or Alt+C):
// the question is then certain, and its hint rows show it.
async function ask(win, first, second, { operation, byKey = false } = {}) {
    if (operation)
        await win.pick('cboCode', operation);
    await win.pick('cbo1st', first);
    await win.pick('cbo2nd', second);
    if (byKey)
        await win.alt('c');
    else
        await win.click(PLACES.cmdTest);
    return win.until(`question-${first}-${second}${byKey ? '-alt-c' : ''}`,
                     shot => rowsRead(win, shot, { img1: Number(first), img2: Number(second) }));
}

async function typeAnswer(win, text) {
    await win.page.keyboard.type(text, { delay: 60 });
}

// The one button of a message box, by its place in the box: bottom middle.
function okButton(win, box) {
    const s = win.scale;
    return [box.x + box.width / 2 - 38 * s, box.y + box.height - 41 * s, 76 * s, 26 * s];
}

// The box is gone and the window is no longer blocked.
async function closed(win, what) {
    const deadline = Date.now() + 5000;
    while ((await win.others()).some(w => w.title !== null)) {
        expect(Date.now() < deadline, `${what} stayed open`);
        await sleep(100);
    }
    await sleep(200);
}

// ---- the cases ----------------------------------------------------------

async function windowAtItsPlaces(win) {
    const title = await win.page.title();
    expect(title === CAPTION, `the page's title is ${JSON.stringify(title)}, expected ${JSON.stringify(CAPTION)}`);
    const [x, y, w, h] = win.screenRect;
    expect(x === WINDOW.x && y === WINDOW.y && w === WINDOW.width && h === WINDOW.height,
           `the window's screen is ${w} x ${h} at (${x}, ${y}), expected ${WINDOW.width} x `
           + `${WINDOW.height} at (${WINDOW.x}, ${WINDOW.y}) in a ${VIEWPORT.width} x `
           + `${VIEWPORT.height} page`);
    const shot = await win.shot('start-up');
    // The window's edges in the screenshot: the page's sky just outside,
    // the window just inside, on each side.
    const sky = (px, py) => shot.pixel(px, py).every((c, i) => Math.abs(c - PAGE_BACKGROUND[i]) < 8);
    const edges = [
        ['left', sky(x - 1, y + 500), !sky(x, y + 500)],
        ['right', sky(x + w, y + 500), !sky(x + w - 1, y + 500)],
        ['top', sky(x + 400, y - 1), !sky(x + 400, y)],
        ['bottom', sky(x + 400, y + h), !sky(x + 400, y + h - 1)],
    ].filter(([, outside, inside]) => !(outside && inside)).map(([side]) => side);
    expect(edges.length === 0, `the window's ${edges.join(', ')} edge is not where the page's `
           + 'sky ends');
    // The background picture at its natural size right below the 23-pixel
    // menu bar, where no control covers it.
    const background = asset('background.jpg');
    const d = difference(win.region(shot, [100, 0, 600, 20]), background.crop([100, 0, 600, 20]));
    expect(d < 6, `the background picture is not at the client area's corner below a `
           + `${MENU_BAR}-pixel menu bar (difference ${d.toFixed(1)})`);
    // Chinese drawn, not boxes: 第一位 and 第二位 share their first and last
    // letters and differ in the middle one; missing letters would all be the
    // same box.
    const label3 = win.region(shot, PLACES.Label3);
    const label4 = win.region(shot, PLACES.Label4);
    expect(label3.count(dark) > 30, `no letters drawn in 第一位's label`);
    const part = (place, i) => win.region(shot, [place[0] + 14 * i, place[1], 13, 17]);
    const firstSame = difference(part(PLACES.Label3, 0), part(PLACES.Label4, 0));
    const middleDiffers = difference(part(PLACES.Label3, 1), part(PLACES.Label4, 1));
    expect(firstSame < 1 && middleDiffers > 5,
           `第一位 and 第二位 are not drawn as Chinese letters (first letters differ by `
           + `${firstSame.toFixed(1)}, middle ones by ${middleDiffers.toFixed(1)})`);
    expect(ticked(win, shot), '答对后自动换题 is not ticked at start-up');
    // The focus starts in the first list, as on the desktop: Down moves its
    // entry on (不限定 to 0) and no other list's.
    await win.keys('ArrowDown');
    const moved = await win.until('start-up-down', s => {
        const changed = difference(win.region(shot, PLACES.cbo1st), win.region(s, PLACES.cbo1st));
        return [changed > 5, `第一位 did not change at Down (the focus is not in it): ${changed.toFixed(1)}`];
    });
    for (const list of ['cboCode', 'cbo2nd', 'cboPic']) {
        const changed = difference(win.region(shot, PLACES[list]), win.region(moved, PLACES[list]));
        expect(changed < 1, `${list} changed at Down at start-up (by ${changed.toFixed(1)})`);
    }
}

async function listsOpenAndChoose(win) {
    const start = await win.shot();
    // Each list's first click opens it; a click on a row chooses that entry.
    await win.pick('cbo1st', '7');
    await win.pick('cboCode', '-(减法)');
    let shot = await win.shot('operation-chosen');
    // The sign shows minus: no upright stroke above its middle.
    const sign = shot => win.region(shot, [...PLACES.lblCode.slice(0, 2), 25, 20]).count(dark);
    expect(sign(start) > 5 && sign(shot) === 0,
           `after -(减法) the sign still has its upright stroke (${sign(start)} dark pixels at `
           + `start, ${sign(shot)} now)`);
    await win.pick('cbo2nd', '5');
    await win.pick('cboPic', '图案2提示');
    await win.click(PLACES.cmdTest);
    shot = await win.until('question', s => rowsRead(win, s, { img1: 7, img2: 5 }));
    const hint = hintIn(win, shot, slot('img1', 0));
    expect(hint.set === 2 && hint.d < 25, `the hint pictures are not of set 2: closest is `
           + `img/${hint.set}/${hint.name} (difference ${hint.d.toFixed(1)})`);
}

async function questionByButtonAndKey(win) {
    const start = await win.shot();
    expect(!hasText(win, start, PLACES.txtTest1), 'the first number shows something at start-up');
    let shot = await ask(win, '7', '5');
    for (const box of ['txtTest1', 'txtTest2', 'txtAnswer'])
        expect(hasText(win, shot, PLACES[box]), `${box} is empty after 出题`);
    shot = await ask(win, '3', '4', { byKey: true });
    expect(hasText(win, shot, PLACES.txtAnswer), 'the answer box is empty after Alt+C');
}

// On a screen smaller than the window, the window is scaled down to fit,
// whole, with the page's 8-pixel margin at its limiting side: `size` is the
// width and height it must take. The keypad, when `keypad`, lies whole in
// the page beside the window, each key at least 48 pixels each way.
async function wholeInThePage(win, size, keypad) {
    const [x, y, w, h] = win.screenRect;
    const viewport = win.page.viewport();
    expect(Math.abs(w - size[0]) <= 1 && Math.abs(h - size[1]) <= 1,
           `the window is ${w} x ${h} in a ${viewport.width} x ${viewport.height} page, `
           + `expected ${size[0]} x ${size[1]}`);
    const inside = ([left, top, width, height]) => left >= 0 && top >= 0
        && left + width <= viewport.width && top + height <= viewport.height;
    expect(inside(win.screenRect), `the window at (${x}, ${y}) is not whole in the page`);
    const keys = await win.keypadKeys();
    if (!keypad) {
        expect(keys.length === 0, `a keypad of ${keys.length} keys shows`);
        return;
    }
    expect(keys.length === 11, `the keypad has ${keys.length} keys, expected 11`);
    for (const { key, box } of keys) {
        const apart = box[0] >= x + w || box[1] >= y + h;
        expect(box[2] >= 48 && box[3] >= 48 && inside(box) && apart,
               `keypad key ${key} is ${box[2]} x ${box[3]} at (${box[0]}, ${box[1]}): under 48 `
               + 'pixels, not whole in the page or on the window');
    }
}

// Nothing of what Qt draws anew at a fractional scale leaves a line in the
// empty result row: it stays the frame's colour.
function noLinesInTheEmptyResultRow(win, shot) {
    const frame = [239, 239, 239];
    const empty = shot.crop(win.inShot(win.box([464, 176, 32 * 5 + 32 * 5 + 8, 160])));
    const off = empty.count((r, g, b) => [r, g, b].some((c, i) => Math.abs(c - frame[i]) > 2));
    expect(off === 0, `${off} pixels of the empty result row are not the frame's colour`);
}

// Screens of their own: a tablet upright and lying (touch, Chromium's
// emulation: Firefox has none) and a small laptop's page at twice the
// pixels.
const TABLET_UPRIGHT = { width: 768, height: 1024, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const TABLET_LYING = { ...TABLET_UPRIGHT, width: 1024, height: 768 };
const SMALL_SCREEN = { width: 960, height: 540, deviceScaleFactor: 2 };

// The screens a child meets, each with the size the window takes there and
// whether a keypad shows: in each, the window is whole (or, on a phone's
// page, at its own size under a line saying it needs a larger screen, the
// page scrolling to it) and 出题, clicked or tapped where it is drawn, asks
// a question, drawn without lines in the empty result row.
const SCREENS = [
    ['Chromebook', { width: 1366, height: 768 }, [839, 549], false],
    ['small screen at twice the pixels', SMALL_SCREEN, [801, 524], false],
    ['large screen at twice the pixels', { width: 1920, height: 1080, deviceScaleFactor: 2 }, [839, 549], false],
    ['Android tablet lying', { width: 1280, height: 800, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
     [784, 513], true],
    ['phone', { width: 375, height: 667, deviceScaleFactor: 2, isMobile: true, hasTouch: true }, [839, 549], true],
];

async function everyScreen(win) {
    const touchScreens = win.session.engine === 'chromium';
    for (const [name, screen, size, keypad] of SCREENS) {
        if (screen.hasTouch && !touchScreens)
            continue;
        await win.reload(screen);
        const phone = screen.width < 768 && screen.height < 768;
        if (phone) {
            const line = await win.page.evaluate(() => {
                const p = document.getElementById('narrow');
                const r = p.getBoundingClientRect();
                return p.hidden ? null : { text: p.textContent, top: r.top, bottom: r.bottom, right: r.right };
            });
            expect(line && line.text === '这个程序需要更大的屏幕：请用平板或电脑。' && line.right <= screen.width
                   && line.bottom <= win.screenRect[1],
                   `${name}: no line above the window saying it needs a larger screen (${JSON.stringify(line)})`);
            expect(win.screenRect[2] === size[0] && win.screenRect[3] === size[1],
                   `${name}: the window is ${win.screenRect[2]} x ${win.screenRect[3]}, expected its own size`);
        } else {
            await wholeInThePage(win, size, keypad);
        }
        const see = async place => phone && await win.scrollTo(place);
        await see(PLACES.txtTest1);
        expect(!hasText(win, await win.shot(), PLACES.txtTest1), `${name}: a question before 出题`);
        await see(PLACES.cmdTest);
        await win.click(PLACES.cmdTest);
        await see(PLACES.txtTest1);
        const asked = await win.until(`${name.replaceAll(' ', '-')}-question`,
                                      s => [hasText(win, s, PLACES.txtTest1), `${name}: no question after 出题`]);
        if (!phone)
            noLinesInTheEmptyResultRow(win, asked);
    }
}

// A tablet, with taps only and no keyboard: the lists, 出题 and the check
// box answer taps; no text field that raises the system's keyboard takes
// the focus; the keypad types the wrong digit, deletes it and
// types the right answer, each with its picture; a hint picture held shows
// enlarged until the finger lifts; 图案提示 changes the pictures; 答案 shows
// its message, whose 确定 a tap closes; every entry of the menu bar does its
// work: 作者网站 opens its menu, and its entry a new tab; 出题测试 asks anew;
// the pages' entries open theirs; 退出软件 ends the program.
async function tabletByTouch(win, size) {
    await wholeInThePage(win, size, true);
    const asked = await ask(win, '8', '3', { operation: '-(减法)' });
    noLinesInTheEmptyResultRow(win, asked);
    await win.click(PLACES.chkAuto, { dx: 8 });
    await win.until('auto-next-off', s => [!ticked(win, s), 'the box is still ticked']);
    await win.click(PLACES.txtAnswer);
    // A text field with the focus raises the system's keyboard, unless it
    // asks for none.
    const focused = await win.page.evaluate(() => {
        let element = document.activeElement;
        while (element?.shadowRoot?.activeElement)
            element = element.shadowRoot.activeElement;
        const typing = element && (/^(INPUT|TEXTAREA)$/.test(element.tagName) || element.isContentEditable);
        return typing && element.inputMode !== 'none' ? element.tagName : '';
    });
    expect(!focused, `a tap on the answer box focused an ${focused} that raises the system's keyboard`);
    await win.tapKeypad('3');
    await win.until('keypad-wrong', s => verdictIs(win, s, 'err'));
    await win.tapKeypad('delete');
    await win.until('keypad-deleted', s => [!hasText(win, s, PLACES.txtAnswer), 'the answer box still shows text']);
    await win.tapKeypad('5');
    await win.until('keypad-right', s => verdictIs(win, s, 'ok'));
    const first = hintIn(win, asked, slot('img1', 0));
    const [x, y, w, h] = win.box(slot('img1', 2));
    await win.page.touchscreen.touchStart(x + w / 2, y + h / 2);
    await win.until('held-img1', s => {
        const seen = win.region(s, [PLACES.Pic1[0] + 1, PLACES.Pic1[1] + 1, 159, 159]);
        const d = difference(seen, first.full.crop([0, 0, 159, 159]));
        return [d < 12, `the enlarged picture differs from img/${first.set}/${first.name} by ${d.toFixed(1)}`];
    });
    await win.page.touchscreen.touchEnd();
    await win.until('released-img1', s => [same(win.region(s, PLACES.Pic1), win.region(asked, PLACES.Pic1)),
                                           'the enlarged picture stayed after the finger lifted']);
    await win.pick('cboPic', '图案2提示');
    await win.until('pictures-2', s => {
        const hint = hintIn(win, s, slot('img1', 0));
        return [hint.set === 2 && hint.d < 25, `img1 shows img/${hint.set}/${hint.name}, not set 2`];
    });
    await win.click(PLACES.cmdAnswer);
    const box = await win.messageBox();
    expect(box?.title === '提示', `no 提示 box after 答案 (${JSON.stringify(box)})`);
    const button = okButton(win, box);
    await win.press(button[0] + button[2] / 2, button[1] + button[3] / 2);
    await closed(win, 'the message box after a tap on 确定');
    await toolsFromTheSiteMenu(win);
    await win.clickMenu('出题测试');
    await win.until('menu-question', s => verdictIs(win, s, 'none'));
    for (const [entry, address] of [['使用帮助', `${win.session.origin}/help.htm`],
                                    ['软件更新', `${MAIN_BASE}/tools/kidsum.htm`],
                                    ['意见建议', `${MAIN_BASE}/ly/`]]) {
        await win.clickMenu(entry);
        const tabs = await win.tabsOpened(1);
        expect(tabs.length === 1 && tabs[0] === address, `${entry} opened ${JSON.stringify(tabs)}, expected [${address}]`);
    }
    await win.clickMenu('退出软件');
    await win.page.waitForFunction(() => !document.getElementById('notice').hidden, { timeout: 8000 })
        .catch(() => { throw new Failure('the program did not end at a tap on 退出软件'); });
}

async function answersAndTheirPictures(win) {
    const asked = await ask(win, '7', '5');
    const questionMark = win.region(asked, PLACES.txtAnswer);
    let shot = await win.until('no-verdict-yet', s => verdictIs(win, s, 'none'));
    await win.click(PLACES.txtAnswer);
    await typeAnswer(win, '3');
    await win.until('wrong', s => verdictIs(win, s, 'err'));
    // A first digit of the result: no picture yet.
    await win.keys('Backspace');
    await typeAnswer(win, '1');
    await win.until('partial', s => verdictIs(win, s, 'none'));
    // The right answer, with 答对后自动换题 ticked: the next question at once,
    // its answer box back to "?" and no picture.
    await typeAnswer(win, '2');
    shot = await win.until('next-question', s => {
        const [none, detail] = verdictIs(win, s, 'none');
        const back = sameRedText(win.region(s, PLACES.txtAnswer), questionMark);
        return [none && back, `${detail}; answer box ${back ? 'shows "?"' : 'not back to "?"'}`];
    });
    const [ok, detail] = rowsRead(win, shot, { img1: 7, img2: 5 });
    expect(ok, `the next question is not 7 + 5: ${detail}`);
    // Unticked, the tick stays after a right answer.
    await win.click(PLACES.chkAuto, { dx: 8 });
    await win.until('auto-next-off', s => [!ticked(win, s), 'the box is still ticked']);
    await win.click(PLACES.txtAnswer);
    await typeAnswer(win, '3');
    await win.until('wrong', s => verdictIs(win, s, 'err'));
}

async function revealSubtraction(win) {
    await ask(win, '8', '3', { operation: '-(减法)' });
    await win.click(PLACES.cmdAnswer);
    let box = await win.messageBox();
    expect(box, 'no message box after 答案');
    expect(box.title === '提示', `the message box is titled ${JSON.stringify(box.title)}, expected "提示"`);
    // Its title bar's icon is the program's picture (a PNG), not Qt's logo
    // (an SVG).
    expect(box.icon === 'data:image/png;base64', `the message box's title bar shows ${box.icon}, not the `
           + 'program\'s icon');
    const open = await win.until('explanation', s => {
        const [right, detail] = verdictIs(win, s, 'ok');
        return [right && hasText(win, s, PLACES.txtAnswer), detail];
    });
    // Its button's 确定: two letters drawn, two different ones.
    let button = okButton(win, box);
    const left = open.crop([button[0] + 20, button[1] + 5, 20, 16]);
    const right = open.crop([button[0] + 40, button[1] + 5, 20, 16]);
    expect(left.count(dark) > 10 && right.count(dark) > 10 && difference(left, right) > 5,
           'the message box\'s button shows no two letters (确定)');
    // Modal: a click on 出题 under the box changes nothing.
    await win.click(PLACES.cmdTest);
    await sleep(600);
    const still = await win.shot('click-under-the-box');
    expect(same(win.region(still, PLACES.txtAnswer), win.region(open, PLACES.txtAnswer))
           && (await win.messageBox(0)),
           'a click on 出题 reached the window under the message box');
    // The box, dragged by its title down below the result row, shows that
    // row: blank slots for the number taken away, then the pictures left.
    await win.page.mouse.move(box.x + 80, box.y + 12);
    await win.page.mouse.down();
    for (let step = 1; step <= 10; ++step)
        await win.page.mouse.move(box.x + 80, box.y + 12 + 25 * step);
    await win.page.mouse.up();
    await sleep(300);
    box = await win.messageBox(0);
    expect(box && box.y > win.box(slot('img3', 19))[1] + 40,
           `the message box did not move below the result row when dragged (${JSON.stringify(box)})`);
    await win.until('dragged-box', s => resultRow(win, s, 3, 5));
    button = okButton(win, box);
    await win.page.mouse.click(button[0] + 40, button[1] + 13);
    await closed(win, 'the message box after a click on 确定');
    const after = await win.until('after-ok', s => resultRow(win, s, 3, 5));
    expect(!ticked(win, after), '答对后自动换题 is still ticked after 答案');
    const [ok, detail] = verdictIs(win, after, 'ok');
    expect(ok, detail);
}

async function rangeConflict(win) {
    const start = await win.shot();
    // Where the field shows 限定 of 不限定, and a one-letter entry with its
    // caret shows nothing.
    const middle = [PLACES.cbo1st[0] + 16, PLACES.cbo1st[1] + 3, 18, 14];
    const blank = shot => win.region(shot, middle).count(dark) === 0;
    expect(!blank(start), 'the first list does not show 不限定 at start-up');
    await win.pick('cboCode', '-(减法)');
    await win.pick('cbo1st', '3');
    expect(blank(await win.shot()), 'the first list still shows 不限定 after 3 was chosen');
    // 5 cannot be taken from 3.
    await win.pick('cbo2nd', '5');
    const box = await win.messageBox();
    expect(box, 'no message box after a second number above the first');
    expect(box.title === '错误提示', `the message box is titled ${JSON.stringify(box.title)}, expected "错误提示"`);
    expect(blank(await win.shot('conflict')), 'the first list changed before the message was closed');
    await win.keys('Enter');
    await closed(win, 'the message box after Enter');
    await win.until('first-reset', s => [same(win.region(s, middle), win.region(start, middle)),
                                         'the first list does not show 不限定 again']);
}

async function hintPictures(win) {
    const asked = await ask(win, '7', '5');
    const first = hintIn(win, asked, slot('img1', 0));
    expect(first.set === 1 && first.d < 25, `img1's first slot does not show a picture of set 1 `
           + `(closest img/${first.set}/${first.name}, difference ${first.d.toFixed(1)})`);
    const second = hintIn(win, asked, slot('img2', 4));
    expect(second.name === first.name && second.set === first.set,
           `the two rows show different pictures (${first.name}, ${second.name})`);
    for (const [row, index] of [['img1', 6], ['img2', 0]]) {
        const [x, y, w, h] = win.box(slot(row, index));
        await win.page.mouse.move(x + w / 2, y + h / 2);
        await win.page.mouse.down();
        // The enlarged picture, at its own size, while the button is held.
        const held = await win.until(`held-${row}`, s => {
            const seen = win.region(s, [PLACES.Pic1[0] + 1, PLACES.Pic1[1] + 1, 159, 159]);
            const d = difference(seen, first.full.crop([0, 0, 159, 159]));
            return [d < 12, `the enlarged picture differs from img/1/${first.name} by ${d.toFixed(1)}`];
        });
        await sleep(400);
        const still = await win.shot();
        expect(same(win.region(still, PLACES.Pic1), win.region(held, PLACES.Pic1)),
               'the enlarged picture went while the button was still held');
        await win.page.mouse.up();
        await win.until(`released-${row}`, s => [same(win.region(s, PLACES.Pic1),
                                                      win.region(asked, PLACES.Pic1)),
                                                 'the enlarged picture stayed after the release']);
    }
}

async function helpAndWebsite(win) {
    await win.clickMenu('使用帮助');
    let tabs = await win.tabsOpened(1);
    const help = `${win.session.origin}/help.htm`;
    expect(tabs.length === 1 && tabs[0] === help, `使用帮助 opened ${JSON.stringify(tabs)}, expected [${help}]`);
    await win.alt('b');
    tabs = await win.tabsOpened(1);
    expect(tabs.length === 1 && tabs[0] === help, `Alt+B opened ${JSON.stringify(tabs)}, expected [${help}]`);
    await toolsFromTheSiteMenu(win);
}

// 作者网站's second entry, 查询工具, clicked or tapped in its menu, opens
// its address in a new tab.
async function toolsFromTheSiteMenu(win) {
    await win.clickMenu('作者网站');
    let menu = null;
    const deadline = Date.now() + 5000;
    while (!(menu = (await win.others()).find(w => w.title === null))) {
        if (Date.now() > deadline) {
            await win.clickMenu('作者网站');
            await sleep(1000);
            const second = (await win.others()).find(w => w.title === null);
            throw new Failure(`作者网站 opened no menu (a second click: ${second ? 'opened it' : 'neither'})`);
        }
        await sleep(100);
    }
    const s = win.scale;
    const entries = win.inShot([menu.x + 20 * s, menu.y + 30 * s, 60 * s, 20 * s]);
    await win.until('site-menu', shot => [spread(shot.crop(entries)) > 10, 'the menu shows no entries']);
    await win.press(menu.x + 50 * s, menu.y + (12 + 25) * s);
    const tabs = await win.tabsOpened(1);
    const tools = `${MAIN_BASE}/tools/`;
    expect(tabs.length === 1 && tabs[0] === tools, `查询工具 opened ${JSON.stringify(tabs)}, expected [${tools}]`);
}

async function functionKeys(win) {
    await ask(win, '7', '5');
    // Whether the page kept each key from the browser, read once the key
    // has gone through every handler.
    await win.page.evaluate(() => {
        window.kidsumKeys = [];
        window.addEventListener('keydown', event => {
            setTimeout(() => window.kidsumKeys.push([event.key, event.defaultPrevented]));
        }, true);
    });
    for (const [key, address] of [['F1', `${MAIN_BASE}/www/5x1j/index.html`],
                                  ['F5', `${MAIN_BASE}/music/`]]) {
            await win.keys(key);
        const tabs = await win.tabsOpened(1);
        expect(tabs.length === 1 && tabs[0] === address,
               `${key} opened ${JSON.stringify(tabs)}, expected [${address}]`);
    }
    const keys = await win.page.evaluate(() => window.kidsumKeys);
    expect(JSON.stringify(keys) === JSON.stringify([['F1', true], ['F5', true]]),
           `the keys and whether the page kept them from the browser: ${JSON.stringify(keys)}, `
           + 'expected F1 and F5 both kept');
    await win.until('after-keys', s => rowsRead(win, s, { img1: 7, img2: 5 }));
}

async function exitAndRestart(win) {
    const ended = async label => {
        await win.page.waitForFunction(() => !document.getElementById('notice').hidden,
                                       { timeout: 8000 }).catch(() => {});
        const state = await win.page.evaluate(() => ({
            message: document.getElementById('message').textContent,
            restart: !document.getElementById('restart').hidden,
            notice: !document.getElementById('notice').hidden,
        }));
        expect(state.notice && state.message.startsWith('程序已经结束。') && state.restart,
               `${label}: the page does not say the program has ended with a button to start it `
               + `again: ${JSON.stringify(state)}`);
        // The message shows where the window was: no longer the window.
        await win.until(label, s => {
            const window = win.region(s, [0, 0, 839, 526]);
            return [window.count((r, g, b) => r > 250 && g > 250 && b > 250) > 0.8 * 839 * 526,
                    'the window still shows'];
        });
    };
    await win.clickMenu('退出软件');
    await ended('ended-by-menu');
    const button = await win.page.evaluate(() => {
        const r = document.getElementById('restart').getBoundingClientRect();
        return [r.x + r.width / 2, r.y + r.height / 2];
    });
    await win.page.evaluate(() => { window.kidsumBeforeRestart = true; });
    await win.page.mouse.click(...button);
    // A new page, and the program in it.
    const deadline = Date.now() + 60000;
    for (;;) {
        const state = await win.page.evaluate(() => !window.kidsumBeforeRestart
                                              && document.getElementById('notice').hidden)
            .catch(() => false);
        if (state)
            break;
        expect(Date.now() < deadline, '重新开始 did not start the program again');
        await sleep(200);
    }
    await win.until('restarted', s => [win.region(s, PLACES.cmdTest).count(dark) > 10,
                                       'the window is not drawn again']);
    await ask(win, '2', '3');
    await win.alt('t');
    await ended('ended-by-alt-t');
}

async function nothingStoredOrSent(win) {
    // A session of use in this page too, then what every page of the run
    // held, asked for and said.
    await ask(win, '8', '6', { operation: '-(减法)' });
    await win.click(PLACES.txtAnswer);
    await typeAnswer(win, '2');
    await win.click(PLACES.cmdAnswer);
    expect(await win.messageBox(), 'no message box after 答案');
    await win.keys('Enter');
    await closed(win, 'the message box after Enter');
    const cookies = await win.page.cookies();
    expect(cookies.length === 0, `cookies: ${JSON.stringify(cookies)}`);
    const session = win.session;
    session.stored.push({ page: win.name, ...(await win.stored()) });
    const held = session.stored.filter(s => s.cookie !== '' || s.localStorage || s.sessionStorage
                                            || s.indexedDB.length || s.serviceWorkers || s.caches);
    expect(held.length === 0, `stored by the page: ${JSON.stringify(held)}`);
    expect(session.foreign.length === 0, `requests to other addresses: ${session.foreign.join('; ')}`);
    expect(session.errors.length === 0, `errors in the console: ${session.errors.join('; ')}`);
}

// name, case: each in a fresh page of the program; the last one reads
// what the run left behind.
const CASES = [
    ['window', windowAtItsPlaces],
    ['lists', listsOpenAndChoose],
    ['question', questionByButtonAndKey],
    ['answers', answersAndTheirPictures],
    ['reveal', revealSubtraction],
    ['range-conflict', rangeConflict],
    ['hints', hintPictures],
    ['help-and-website', helpAndWebsite],
    ['function-keys', functionKeys],
    ['exit', exitAndRestart],
    // The same scale both ways: it fits the tablet however it is held.
    ['tablet-upright', win => tabletByTouch(win, [752, 492]), { screen: TABLET_UPRIGHT, engines: ['chromium'] }],
    ['tablet-lying', win => tabletByTouch(win, [752, 492]), { screen: TABLET_LYING, engines: ['chromium'] }],
    ['every-screen', everyScreen],
    ['nothing-stored-or-sent', nothingStoredOrSent],
];

function options(argv) {
    const got = { only: [] };
    for (let i = 0; i < argv.length; ++i) {
        const name = argv[i].replace(/^--/, '');
        if (name === 'only')
            while (argv[i + 1] && !argv[i + 1].startsWith('--'))
                got.only.push(argv[++i]);
        else
            got[name] = argv[++i];
    }
    return got;
}

// One case in a page of its own: null when it passed, else what failed.
async function runCase(session, name, run, screen) {
    let win = null;
    try {
        win = await session.open(name, screen);
        await run(win);
        return null;
    } catch (error) {
        if (win)
            await win.shot('FAILED').catch(() => {});
        return error instanceof Failure ? error.message : `${error.name}: ${error.message}`;
    } finally {
        await win?.close().catch(() => {});
    }
}

async function main() {
    const args = options(process.argv.slice(2));
    for (const [name, value] of [['KIDSUM_TITLE', TITLE], ['KIDSUM_VERSION', VERSION],
                                 ['KIDSUM_MAIN_BASE', MAIN_BASE]])
        if (!value)
            throw new Error(`${name} is not set`);
    const chosen = CASES.filter(([name, , { engines } = {}]) =>
        (!args.only.length || args.only.includes(name)) && (!engines || engines.includes(args.engine)));
    let session = await Session.start(args.engine, args.url, args.shots);
    let failed = 0;
    try {
        for (const [name, run, { screen } = {}] of chosen) {
            const label = `${name} (${args.engine})`;
            // No page can bring a browser down: where it goes down, that is
            // the browser's own fault. It is started anew and says why, and
            // the case runs once more; down twice, the case fails.
            for (let attempt = 1; ; ++attempt) {
                const began = Date.now();
                const why = await runCase(session, name, run, screen);
                const down = !(await session.alive());
                if (down) {
                    console.log(`     the browser went down in ${label}; what it said of it:`);
                    for (const line of session.crash())
                        console.log(`     ${line}`);
                    session = await session.restart();
                }
                if (why === null) {
                    console.log(`PASS ${label} (${((Date.now() - began) / 1000).toFixed(1)} s)`);
                    break;
                }
                if (!down || attempt === 2) {
                    ++failed;
                    console.log(`FAIL ${label}: ${why}`);
                    break;
                }
                console.log(`     ${label} runs again in the new browser, after: ${why}`);
            }
        }
    } finally {
        await session.close();
    }
    return failed;
}

main().then(failed => process.exit(failed ? 1 : 0), error => {
    console.log(`FAIL ${error.stack}`);
    process.exit(1);
});
