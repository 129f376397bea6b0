// SPDX-FileCopyrightText: 2026 The kidsum authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "draw_rule.h"

#include "core/runtime_failure.h"

#include <cmath>
#include <limits>

namespace quiz {

std::int32_t drawBetween(std::int32_t low, std::int32_t high, double r)
{
    // Working in double keeps high - low from overflowing int32. With low 1, high 10 and r 0.5,
    // the value is 1 + floor(4.5 + 0.5) = 6. With r 0.99 it is 1 + floor(8.91 + 0.5) = 10.
    const double value = double(low) + std::floor(r * (double(high) - double(low)) + 0.5);
    // The bounds test comes before the cast, because casting a double outside the int32 range is
    // undefined.
    if (value > std::numeric_limits<std::int32_t>::max()
        || value < std::numeric_limits<std::int32_t>::min())
        throw RuntimeFailure("drawn number out of range");
    return static_cast<std::int32_t>(value);
}

Operands correctForSubtraction(Operands drawn, OperandRange firstRange,
                               OperandRange secondRange, const NextRandom &next)
{
    auto [first, second] = drawn;
    // A pair already in order is returned without taking another random number.
    if (first >= second)
        return drawn;
    const std::int32_t lo2 = secondRange.lowest;
    const std::int32_t hi1 = firstRange.highest;
    // Example: first range 0..5, second range 3..9, drawn (4, 7). Because 4 >= 3, second is
    // redrawn from 3..4, which keeps it within its own range and at most first.
    if (first >= lo2) {
        second = drawBetween(lo2, first, next());
    } else if (hi1 == second) {
        first = second;
    } else if (hi1 > second) {
        first = drawBetween(second, hi1, next());
    } else {
        // Reached only when hi1 < lo2, which the range check keeps from
        // being in force under subtraction.
        first = drawBetween(lo2, hi1, next());
        if (first < second)
            second = drawBetween(lo2, first, next());
    }
    return {first, second};
}

Operands drawOperands(OperandRange firstRange, OperandRange secondRange, Operation operation,
                      const NextRandom &next)
{
    Operands drawn;
    // The first operand is always drawn before the second, so one sequence of random numbers
    // always gives the same pair.
    drawn.first = drawBetween(firstRange.lowest, firstRange.highest, next());
    drawn.second = drawBetween(secondRange.lowest, secondRange.highest, next());
    if (operation != Operation::Subtraction)
        return drawn;
    return correctForSubtraction(drawn, firstRange, secondRange, next);
}

int hintNumberForQuestion(double r)
{
    // r 0.5 gives floor(33.5) = 33; r just under 1 rounds 65.99 up to 66.
    return static_cast<int>(std::floor(r * 66 + 0.5));
}

int hintNumberForKindChange(double r)
{
    // r 0.99 gives floor(40.1) = 40, plus one gives 41; r 0 gives 1.
    return static_cast<int>(std::floor(r * 40 + 0.5)) + 1;
}

} // namespace quiz
