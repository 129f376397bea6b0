// SPDX-FileCopyrightText: 2026 The kidsum authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "real_services.h"

#include <QApplication>
#include <QMessageBox>

#include <chrono>

// The default of Warning only matters for an icon value outside the three named ones; each of
// those maps to its own QMessageBox icon below.
void DialogMessages::show(const QString &text, const QString &title, MessageIcon icon)
{
    QMessageBox::Icon boxIcon = QMessageBox::Warning;
    switch (icon) {
    case MessageIcon::Exclamation: boxIcon = QMessageBox::Warning; break;
    case MessageIcon::Stop: boxIcon = QMessageBox::Critical; break;
    case MessageIcon::Information: boxIcon = QMessageBox::Information; break;
    }
    // The box is parented to the window that is active at that moment, so it opens over it; with
    // no active window it has no parent.
    QMessageBox box(boxIcon, title, text, QMessageBox::Ok, QApplication::activeWindow());
    if (!titleBarIcon_.isNull())
        box.setWindowIcon(titleBarIcon_);
    box.exec();
}

ClockRandom::ClockRandom()
{
    reseed();
}

void ClockRandom::reseed()
{
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    // The generator's next output is mixed into the clock count, so two reseeds that read the same
    // count still give different seeds.
    engine_.seed(static_cast<std::uint64_t>(now) ^ engine_());
}

double ClockRandom::next()
{
    // 53 random bits: uniform in [0, 1), never 1.
    return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}
