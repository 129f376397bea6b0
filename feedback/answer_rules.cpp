// SPDX-FileCopyrightText: 2026 The kidsum authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "answer_rules.h"

#include "core/numeric_text.h"
#include "core/runtime_failure.h"

#include <limits>

namespace feedback {

TypedAnswer readTypedAnswer(QStringView text)
{
    if (!numeric::isNumericText(text)) {
        // Of the non-numeric texts, only the empty text and "?" count as nothing; a lone blank is
        // NotNumeric and shows the wrong picture.
        if (text.isEmpty() || text == placeholder)
            return {TypedAnswer::Kind::Nothing, {}};
        return {TypedAnswer::Kind::NotNumeric, {}};
    }
    const QStringView answer = numeric::trimBlanks(text);
    // Length is measured after trimming, so " 12 " stays a Number while "123" is rewritten to
    // "23".
    if (answer.size() > 2)
        return {TypedAnswer::Kind::Rewrite, answer.right(2).toString()};
    // At most two characters give a magnitude of at most 99, so toInteger cannot throw here.
    return {TypedAnswer::Kind::Number, {}, numeric::toInteger(answer)};
}

std::int32_t expectedResult(std::int32_t first, std::int32_t second, Operation operation)
{
    // Widening to 64 bits before adding or subtracting means no two 32-bit operands can overflow
    // before the range check.
    const std::int64_t result = operation == Operation::Addition ? std::int64_t(first) + second
                                               : std::int64_t(first) - second;
    if (result > std::numeric_limits<std::int32_t>::max()
        || result < std::numeric_limits<std::int32_t>::min())
        throw RuntimeFailure("result out of range");
    return static_cast<std::int32_t>(result);
}

Verdict judge(std::int32_t typed, std::int32_t expected)
{
    if (typed == expected)
        return Verdict::Right;
    // The typed text may sit anywhere in the result's text: with 15 expected, both 1 and 5 give
    // StillTyping, while 6 is wrong.
    if (numeric::toText(expected).contains(numeric::toText(typed)))
        return Verdict::StillTyping;
    return Verdict::Wrong;
}

QString countingExplanation(std::int32_t b)
{
    // The message shows b + 1, which would overflow at the 32-bit maximum, so that value throws
    // before the text is built.
    if (b == std::numeric_limits<std::int32_t>::max())
        throw RuntimeFailure("count out of range");
    return QStringLiteral("第一位的图案先数出") + numeric::toText(b)
        + QStringLiteral("个不要了，以第") + numeric::toText(b + 1)
        + QStringLiteral("个做为第1个，开始数第一位余下的图案数量，就可以得到结果了！");
}

} // namespace feedback
