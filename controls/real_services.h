// SPDX-FileCopyrightText: 2026 The kidsum authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "services.h"

#include <QIcon>

#include <cstdint>
#include <random>
#include <utility>

// The services main() hands to the window; the page opener is the
// platform's (platform/platform.h).

// Modal QMessageBoxes. Each box's title bar shows titleBarIcon where it is
// not null, else the system's own.
class DialogMessages : public MessageSink {
public:
    explicit DialogMessages(QIcon titleBarIcon = {}) : titleBarIcon_(std::move(titleBarIcon)) {}
    void show(const QString &text, const QString &title, MessageIcon icon) override;

private:
    QIcon titleBarIcon_;
};

// Re-seeded from a nanosecond clock mixed with the generator's own state, so
// two presses within one clock tick still differ.
class ClockRandom : public RandomSource {
public:
    ClockRandom();
    void reseed() override;
    double next() override;

private:
    std::mt19937_64 engine_;
};
