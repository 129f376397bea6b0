// SPDX-FileCopyrightText: 2026 The kidsum authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "range_check.h"

#include "controls/image_box.h"
#include "controls/window.h"
#include "core/numeric_text.h"
#include "core/runtime_failure.h"
#include "draw_rule.h"
#include "range_check_rule.h"
#include "range_table.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

void rangeCheck(Window &w)
{
    try {
        // The conflict depends on both list positions and the operation, so the same test serves
        // both lists and the change of operation.
        if (!quiz::rangesConflict(w.cbo1st->currentIndex(), w.cbo2nd->currentIndex(),
                                  w.operation()))
            return;
        w.message(QStringLiteral("与第二位设置的范围矛盾,请检查后重新设置"),
                  MessageIcon::Exclamation, QStringLiteral("错误提示"));
        // Setting the first list back to no limit after the message clears the conflict whichever
        // list was changed.
        w.setListIndex(w.cbo1st, quiz::positionNoLimit);
    } catch (const RuntimeFailure &) {
        w.message(QStringLiteral("出现异常错误,请与作者联系"), MessageIcon::Exclamation,
                  QStringLiteral("错误提示"));
    }
}

// Under the new operation a question with first < second would have a
// negative result: empty it. A text that cannot be converted leaves it alone.
void emptyQuestionIfFirstSmaller(Window &w)
{
    const QString first = w.txtTest1->text();
    const QString second = w.txtTest2->text();
    if (!numeric::isNumericText(first) || !numeric::isNumericText(second))
        return;
    try {
        // Only second > first empties the question. With 3 and 5 the question is emptied; with 5
        // and 5 it stays, since the result is zero.
        if (numeric::toInteger(second) <= numeric::toInteger(first))
            return;
    } catch (const RuntimeFailure &) {
        return;
    }
    w.txtTest1->clear();
    w.txtTest2->clear();
    // The first list goes back to no limit together with the emptied numbers and answer box.
    w.setListIndex(w.cbo1st, quiz::positionNoLimit);
    w.txtAnswer->clear();
}

} // namespace

void cbo1st_Click(Window &w)
{
    rangeCheck(w);
}

void cbo2nd_Click(Window &w)
{
    rangeCheck(w);
}

void cboCode_Click(Window &w)
{
    // Only subtraction shows "-"; every other operation shows "+".
    w.lblCode->setText(w.operation() == Operation::Subtraction ? QStringLiteral("-")
                                                                 : QStringLiteral("+"));

    // An empty first number means no question is on display, so there is nothing to empty or
    // redraw.
    if (!w.txtTest1->text().isEmpty()) {
        emptyQuestionIfFirstSmaller(w);
        // The result row is emptied whenever a question shows, even if its numbers stay, because
        // its pictures were drawn for the result under the old operation.
        for (ImageBox *slot : w.img3)
            slot->setPicture(QString());
    }

    // The second sign and equals labels copy the first ones, so both rows always show the same
    // operation.
    w.lblCode2->setText(w.lblCode->text());
    w.lblDeng2->setText(w.lblDeng1->text());

    // The range check runs last, after the sign and the question have followed the new operation
    // that the check itself reads.
    rangeCheck(w);
}
