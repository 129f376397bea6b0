// SPDX-FileCopyrightText: 2026 The kidsum authors
// SPDX-License-Identifier: GPL-3.0-or-later

// A program that takes a function Windows 7 lacks, for the Windows 7 import
// check to refuse. The mingw-w64 headers declare it whatever _WIN32_WINNT.
#include <windows.h>

int main()
{
    FILETIME now;
    GetSystemTimePreciseAsFileTime(&now);
    return int(now.dwLowDateTime & 1);
}
