// SPDX-FileCopyrightText: 2026 The kidsum authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QChar>

class QWidget;

// The page's keypad on a touch screen, beside the window in the browser
// (platform/browser.cpp): each of its keys types into the answer box as the
// same key of a keyboard does there. `key` is a digit, '0' to '9', or '\b'
// for its delete key, which is Backspace. The focus goes to the box first,
// as a child's tap on it would give it; the key comes through Qt's event
// loop, as a keyboard's does. While a message box is open the keypad does
// nothing: the keys of a keyboard would go to the box. Any other key is
// ignored.
void typeOnKeypad(QWidget *answerBox, QChar key);

