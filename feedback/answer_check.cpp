// SPDX-FileCopyrightText: 2026 The kidsum authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "answer_check.h"

#include "answer_rules.h"
#include "controls/image_box.h"
#include "controls/window.h"
#include "core/numeric_text.h"
#include "core/runtime_failure.h"
#include "picture_paths.h"
#include "quiz/question_generation.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// An operand box read as a number, or the message that it is none.
bool readOperand(Window &w, const QLineEdit *box, const QString &complaint, int &value)
{
    const QString text = box->text();
    if (!numeric::isNumericText(text)) {
        w.message(complaint, MessageIcon::Stop, QStringLiteral("错误提示"));
        return false;
    }
    // The text is numeric here, yet toInteger can still throw RuntimeFailure for a value outside
    // 32 bits; it passes up to the catch in txtAnswer_Change.
    value = numeric::toInteger(text);
    return true;
}

void checkAnswer(Window &w)
{
    const feedback::TypedAnswer typed = feedback::readTypedAnswer(w.txtAnswer->text());
    switch (typed.kind) {
    case feedback::TypedAnswer::Kind::Nothing:
        return;
    case feedback::TypedAnswer::Kind::NotNumeric:
        feedback::showVerdict(w, feedback::Verdict::Wrong);
        return;
    // Returning here keeps this outer run from judging the longer text: "123" becomes "23", and
    // only the nested run judges that.
    case feedback::TypedAnswer::Kind::Rewrite:
        // The nested run checks the two characters left.
        w.txtAnswer->setText(typed.rewrite);
        return;
    case feedback::TypedAnswer::Kind::Number:
        break;
    }

    int first = 0;
    int second = 0;
    // The first operand is read first, so when both are bad only the first complaint is shown.
    if (!readOperand(w, w.txtTest1, QStringLiteral("第一位不是数字,请检查"), first))
        return;
    if (!readOperand(w, w.txtTest2, QStringLiteral("第二位不是数字,请检查"), second))
        return;
    // Throws RuntimeFailure when the sum or difference leaves 32 bits; the verdict on display then
    // stays.
    const int expected = feedback::expectedResult(first, second, w.operation());

    // A prefix of the result clears ImgOk instead of showing wrong: with 12 expected, a typed 1
    // gives StillTyping and no picture.
    const feedback::Verdict verdict = feedback::judge(typed.number, expected);
    feedback::showVerdict(w, verdict);
    // The next question is made only after the right-answer picture has been set.
    if (verdict == feedback::Verdict::Right && w.autoNextTicked())
        cmdTest_Click(w);
}

void clearPlaceholder(Window &w)
{
    // Only the exact placeholder is emptied; "? " or any other text stays as typed.
    if (w.txtAnswer->text() == feedback::placeholder)
        w.txtAnswer->clear();
}

} // namespace

void feedback::showVerdict(Window &w, std::optional<Verdict> verdict)
{
    const QString folder = w.appFolder();
    // An empty optional equals neither verdict and reaches the last branch.
    if (verdict == Verdict::Right) {
        // setPicture is called before the description is set, so when it throws, the description
        // still matches the picture that stays.
        w.ImgOk->setPicture(okPicture(folder));
        w.ImgOk->setAccessibleDescription(QStringLiteral("答对了"));
    } else if (verdict == Verdict::Wrong) {
        w.ImgOk->setPicture(errPicture(folder));
        w.ImgOk->setAccessibleDescription(QStringLiteral("答错了"));
    } else {
        w.ImgOk->setPicture(QString());
        w.ImgOk->setAccessibleDescription(QString());
    }
}

void txtAnswer_Change(Window &w)
{
    // Only RuntimeFailure is caught here.
    try {
        checkAnswer(w);
    } catch (const RuntimeFailure &) {
        // Ends the check; the picture on display stays.
    }
}

void txtAnswer_KeyDown(Window &w)
{
    clearPlaceholder(w);
}

void txtAnswer_MouseDown(Window &w)
{
    clearPlaceholder(w);
}
