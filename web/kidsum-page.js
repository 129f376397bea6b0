// SPDX-FileCopyrightText: 2026 The kidsum authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Starts the program in the page: fetches kidsum.wasm showing its progress
// while Qt's loader and the program's script arrive (deferred), then hands
// it to the loader, which runs it in #screen. A browser without
// WebAssembly, a failed download and the program's end each get a plain
// Chinese message instead.
//
// Written as ES5 with promises, not async functions: a browser too old for
// WebAssembly would not parse newer syntax, and would show nothing but the
// loading message for good.
(function () {
    'use strict';
    var program = document.getElementById('program');
    var screen = document.getElementById('screen');
    var notice = document.getElementById('notice');
    var message = document.getElementById('message');
    var progress = document.getElementById('progress');
    var restart = document.getElementById('restart');
    var keypad = document.getElementById('keypad');
    var instance = null;  // the running program, once loaded

    // A touch screen gets the keypad: its main pointer is a finger. A
    // computer with a mouse or touchpad has a keyboard too, and gets none,
    // even when its screen also takes touches.
    var touch = typeof window.matchMedia === 'function'
        && window.matchMedia('(pointer: coarse)').matches;
    keypad.hidden = !touch;

    // The window's size with its menu bar, in its own pixels (the program
    // sets the exact size of #screen when it starts), and the page's margin
    // around it, as kidsum-page.css gives them; the keypad's size and its
    // gap to the window as laid out.
    var sheet = window.getComputedStyle(document.documentElement);
    var WINDOW_WIDTH = parseFloat(sheet.getPropertyValue('--window-width'));
    var WINDOW_HEIGHT = parseFloat(sheet.getPropertyValue('--window-height'));
    var MARGIN = parseFloat(sheet.getPropertyValue('--margin'));
    var KEYPAD_WIDTH = keypad.offsetWidth;
    var KEYPAD_HEIGHT = keypad.offsetHeight;
    var GAP = parseFloat(window.getComputedStyle(program).columnGap);

    // On a page smaller than the window, Qt draws the window smaller (its
    // scale factor), sharp at the screen's own resolution and with clicks
    // mapped by Qt itself; never larger, as its pictures are made for its
    // own size. The keypad lies beside the window, or under it on a page
    // that stands upright. Chosen once, at start, as Qt takes it when it
    // starts: on a touch screen the scale fits both ways of holding it.
    function fitScale(width, height) {
        var room = { width: width - 2 * MARGIN, height: height - 2 * MARGIN };
        if (touch && width < height)
            room.height -= KEYPAD_HEIGHT + GAP;
        else if (touch)
            room.width -= KEYPAD_WIDTH + GAP;
        return Math.min(1, room.width / WINDOW_WIDTH, room.height / WINDOW_HEIGHT);
    }
    var pageWidth = document.documentElement.clientWidth;
    var pageHeight = document.documentElement.clientHeight;
    var scale = fitScale(pageWidth, pageHeight);
    if (touch)
        scale = Math.min(scale, fitScale(pageHeight, pageWidth));
    // A page under 768 pixels both ways (a phone's) would make the window
    // too small to read and tap: it stays at its own size, the page scrolls,
    // and a line above it says so.
    var NARROW = 768;
    if (Math.max(pageWidth, pageHeight) < NARROW) {
        scale = 1;
        program.classList.add('narrow');
        document.getElementById('narrow').hidden = false;
    }
    screen.style.maxWidth = 'none';
    screen.style.width = WINDOW_WIDTH * scale + 'px';
    screen.style.height = WINDOW_HEIGHT * scale + 'px';

    // Centred on whole device pixels: a canvas placed between two pixels is
    // drawn blurred by some browsers. A page smaller than the window scrolls.
    function snap(value) {
        var ratio = window.devicePixelRatio || 1;
        return Math.floor(Math.max(0, value) * ratio) / ratio;
    }
    function place() {
        program.classList.toggle('upright', window.innerWidth < window.innerHeight
                                 || program.classList.contains('narrow'));
        program.style.left = snap((window.innerWidth - program.offsetWidth) / 2) + 'px';
        program.style.top = snap((window.innerHeight - program.offsetHeight) / 2) + 'px';
    }
    place();
    window.addEventListener('resize', place);
    if (typeof ResizeObserver === 'function')
        new ResizeObserver(place).observe(program);

    // F1 to F12 belong to the program (they open its pages), not to the
    // browser, which would open its help for F1 or reload the page, ending
    // the program, for F5. Taken before Qt's window sees them (it stops them
    // there), in every state of the page, and still handed on to Qt.
    window.addEventListener('keydown', function (event) {
        if (/^F([1-9]|1[0-2])$/.test(event.key))
            event.preventDefault();
    }, true);

    // A key of the keypad types into the answer box, at the touch: the
    // button takes no focus, so none moves from the window.
    keypad.addEventListener('pointerdown', function (event) {
        var key = event.target.closest('button');
        event.preventDefault();
        if (!key || !instance || ended)
            return;
        instance.kidsumKeypad(key.dataset.key === 'delete' ? 8 : key.dataset.key.charCodeAt(0));
    });

    var ended = false;
    function say(text, withRestart) {
        message.textContent = text;
        message.hidden = false;
        progress.hidden = true;
        restart.hidden = !withRestart;
        notice.hidden = false;
        // Keys go to the button now, no longer to the ended program.
        if (withRestart)
            restart.focus();
    }
    restart.addEventListener('click', function () { location.reload(); });

    if (typeof WebAssembly !== 'object' || typeof WebAssembly.compile !== 'function'
        || typeof fetch !== 'function') {
        say('这个浏览器不能运行本程序：它不支持 WebAssembly。' +
            '请用新版的 Chrome、Edge、Firefox 或 Safari 打开这个网页。', false);
        return;
    }

    // The bytes of url; the bar follows them when the server gives their
    // number (a compressed answer's length is not that of the bytes read).
    function fetchShowingProgress(url) {
        return fetch(url).then(function (response) {
            if (!response.ok)
                throw new Error(url + ': ' + response.status);
            var total = response.headers.get('Content-Encoding')
                ? 0 : Number(response.headers.get('Content-Length'));
            if (!response.body || !total) {
                progress.removeAttribute('value');
                return response.arrayBuffer();
            }
            var reader = response.body.getReader();
            var bytes = new Uint8Array(total);
            var received = 0;
            function next(chunk) {
                if (chunk.done)
                    return bytes.subarray(0, received);
                if (received + chunk.value.length > total)
                    throw new Error(url + ': longer than its Content-Length');
                bytes.set(chunk.value, received);
                received += chunk.value.length;
                progress.value = received / total;
                return reader.read().then(next);
            }
            return reader.read().then(next);
        });
    }

    // The deferred scripts have run by the time the document is loaded.
    function loaderReady() {
        return new Promise(function (resolve) {
            if (document.readyState === 'loading')
                document.addEventListener('DOMContentLoaded', resolve);
            else
                resolve();
        });
    }

    message.hidden = false;
    progress.value = 0;
    progress.hidden = false;
    Promise.all([fetchShowingProgress('kidsum.wasm'), loaderReady()]).then(function (got) {
        return qtLoad({
            qt: {
                entryFunction: window.kidsum_entry,
                environment: { QT_SCALE_FACTOR: String(scale) },
                containerElements: [screen],
                module: WebAssembly.compile(got[0]),
                // The program brings its own faces; the page asks the
                // browser for none.
                localFonts: { familiesCollection: 'NoFontFamilies' },
                onLoaded: function () { notice.hidden = true; },
                onExit: function (exit) {
                    ended = true;
                    keypad.hidden = true;
                    say(exit.crashed ? '程序出错，已经停止。' : '程序已经结束。要再做题，请点“重新开始”。', true);
                },
            },
        });
    }).then(function (loaded) {
        instance = loaded;
        // Qt types through a hidden text field of its own, which would raise
        // the system's keyboard over the window; with the keypad there, the
        // field asks for none. (The page has no text field of its own.)
        if (touch) {
            var root = screen.firstElementChild && screen.firstElementChild.shadowRoot;
            var fields = Array.prototype.slice.call(document.querySelectorAll('input, textarea'))
                .concat(root ? Array.prototype.slice.call(root.querySelectorAll('input, textarea')) : []);
            fields.forEach(function (field) { field.inputMode = 'none'; });
        }
    }).catch(function (error) {
        console.error(error);
        // (After a crash the loader throws too; the crash's message stays.)
        if (!ended)
            say('程序没能载入。请检查网络，再试一次。', true);
    });
}());
