// SPDX-FileCopyrightText: 2026 The kidsum authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "resident_memory.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include <windows.h>
#include <psapi.h>

long long residentKiB()
{
    PROCESS_MEMORY_COUNTERS counters{};
    // The structure's own size must be set in cb before the call.
    counters.cb = sizeof counters;
    if (!K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters))
        return -1;
    // WorkingSetSize is in bytes: 4096000 bytes gives 4000.
    return static_cast<long long>(counters.WorkingSetSize / 1024);
}

#else
#include <QFile>
#include <QRegularExpression>

// From the kernel's account of this process.
long long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // MultilineOption lets ^ match at the start of the VmRSS line anywhere in the file; the kernel
    // already reports that value in kB.
    const QRegularExpression line(QStringLiteral("^VmRSS:\\s*(\\d+) kB"),
                                  QRegularExpression::MultilineOption);
    const auto match = line.match(QString::fromLatin1(status.readAll()));
    // -1 if the file has no VmRSS line.
    return match.hasMatch() ? match.captured(1).toLongLong() : -1;
}
#endif
