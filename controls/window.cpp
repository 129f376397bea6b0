// SPDX-FileCopyrightText: 2026 The kidsum authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window.h"

#include "app_identity.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSignalBlocker>

void Window::setListIndex(QComboBox *list, int index)
{
    {
        // The handler runs below, exactly once, whether the index changed or not.
        const QSignalBlocker quiet(list);
        list->setCurrentIndex(index);
    }
    // The blocker's scope has already ended here, so signals that the handler itself causes on
    // this list are not held back.
    runClickHandler(list);
}

void Window::setClickHandler(QComboBox *list, std::function<void()> handler)
{
    // A second call for the same list replaces the first handler; an empty function may be stored,
    // and runClickHandler then does nothing.
    clickHandlers_[list] = std::move(handler);
}

std::function<void()> Window::clickHandler(QComboBox *list) const
{
    const auto found = clickHandlers_.find(list);
    // A copy of the handler, or an empty function when the list has none.
    return found == clickHandlers_.end() ? std::function<void()>() : found->second;
}

void Window::runClickHandler(QComboBox *list)
{
    const auto found = clickHandlers_.find(list);
    // A list with no entry, or with an empty handler, is skipped without error.
    if (found != clickHandlers_.end() && found->second)
        found->second();
}

void Window::message(const QString &text, MessageIcon icon, const QString &title)
{
    // identity::title is read as UTF-8.
    services.messages.show(text, title.isEmpty() ? QString::fromUtf8(identity::title) : title,
                           icon);
}

bool Window::autoNextTicked() const
{
    // A partially checked state counts as not ticked.
    return chkAuto->checkState() == Qt::Checked;
}

Operation Window::operation() const
{
    // An empty list gives index -1, which operationAt reads as addition.
    return operationAt(cboCode->currentIndex());
}

HintKind Window::hintKind() const
{
    return hintKindAt(cboPic->currentIndex());
}
