// SPDX-FileCopyrightText: 2026 The kidsum authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "range_table.h"

namespace quiz {
namespace {

// Each span pairs a range with the text its list entry shows, so decoding a position and naming it
// use the same table row.
struct Span {
    OperandRange range;
    const char16_t *text;
};

// List order: position 22 is index 0, so position 26 is index 4, "0～20", which matches
// positionZeroToTwenty.
constexpr Span spans[] = {
    {{0, 2}, u"0～2"},   {{0, 5}, u"0～5"},    {{0, 10}, u"0～10"},   {{0, 15}, u"0～15"},
    {{0, 20}, u"0～20"}, {{5, 10}, u"5～10"}, {{10, 15}, u"10～15"}, {{15, 20}, u"15～20"},
};

constexpr const char16_t *singleTexts[] = {
    u"0",  u"1",  u"2",  u"3",  u"4",  u"5",  u"6",  u"7",  u"8",  u"9",  u"10",
    u"11", u"12", u"13", u"14", u"15", u"16", u"17", u"18", u"19", u"20",
};

// Positions 1 to 21 are the single numbers, so the spans start right after them.
constexpr int firstSpan = 22;

} // namespace

OperandRange rangeAt(int position)
{
    if (position == positionNoLimit)
        return {0, 20};
    if (position >= firstSpan && position < rangeEntryCount)
        return spans[position - firstSpan].range;
    // Single numbers lie one below their position: position 8 gives {7, 7}, and -1 gives {-2, -2}.
    return {position - 1, position - 1};
}

const char16_t *rangeEntryText(int position)
{
    if (position == positionNoLimit)
        return u"不限定";
    if (position >= firstSpan && position < rangeEntryCount)
        return spans[position - firstSpan].text;
    if (position >= 1 && position < firstSpan)
        return singleTexts[position - 1];
    return u"";
}

int rangePosition(std::u16string_view text)
{
    // Scans all 30 positions in order; the entry texts are distinct, so at most one can match.
    for (int position = 0; position < rangeEntryCount; ++position)
        if (text == rangeEntryText(position))
            return position;
    return -1;
}

} // namespace quiz
