// SPDX-FileCopyrightText: 2026 The kidsum authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "keypad.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

void typeOnKeypad(QWidget *answerBox, QChar key)
{
    const bool erase = key == QLatin1Char('\b');
    // A null box or any key other than a digit or '\b' returns at once, and so does a call while a
    // modal widget is open.
    if (!answerBox || !(erase || (key >= QLatin1Char('0') && key <= QLatin1Char('9')))
        || QApplication::activeModalWidget())
        return;
    // Qt's digit keys are consecutive, so '7' gives Qt::Key_0 + 7, which is Qt::Key_7.
    const int code = erase ? int(Qt::Key_Backspace) : Qt::Key_0 + key.digitValue();
    const QString text(key);
    answerBox->setFocus(Qt::OtherFocusReason);
    // The events are posted, not sent, so the press and the release reach the box in order through
    // the event loop.
    QCoreApplication::postEvent(answerBox, new QKeyEvent(QEvent::KeyPress, code, Qt::NoModifier, text));
    QCoreApplication::postEvent(answerBox,
                                new QKeyEvent(QEvent::KeyRelease, code, Qt::NoModifier, text));
}
