// SPDX-FileCopyrightText: 2026 The kidsum authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The range lists and the operation list on a real window: the range check
// under subtraction, and what picking an operation does to the signs, the
// question on display and the result row.
#include "test_window.h"

#include <QTest>

#include <memory>

// Exactly one message, the range conflict.
#define EXPECT_CONFLICT_MESSAGE(t)                                                         \
    EXPECT_MESSAGE((t).messages, QStringLiteral("与第二位设置的范围矛盾,请检查后重新设置"),    \
                   QStringLiteral("错误提示"), MessageIcon::Exclamation)

// Data-driven Qt Test cases that drive a loaded window through TestWindow::pick and then read back
// the two range lists, the operation list, the sign labels, the question boxes and the image rows.
// Every conflict is checked through the message log, which must hold exactly the range message and
// nothing else.
class RangeCheckTest : public QObject {
    Q_OBJECT
private slots:
    // Every test starts from a freshly loaded window of its own.
    void init() { t_ = std::make_unique<TestWindow>(); t_->load(); }
    // Qt Test calls init before and cleanup after each test function and each data row, so
    // dropping the window here means no row can see the lists or messages left by another.
    void cleanup() { t_.reset(); }

    void underSubtraction_data();
    void underSubtraction();
    void secondFromZeroAcceptsAnyFirst_data();
    void secondFromZeroAcceptsAnyFirst();
    void additionAcceptsEverything();
    void pickingSubtractionChecksTheRanges_data();
    void pickingSubtractionChecksTheRanges();
    void pickingSubtractionWithQuestionKeptAndConflict();
    void operationChangeWithQuestion_data();
    void operationChangeWithQuestion();
    void operationChangeWithoutQuestion();
    void operandOutOfRange_data();
    void operandOutOfRange();

private:
    // Owned window, rebuilt by init for every row.
    std::unique_ptr<TestWindow> t_;
};

// Index mapping, read from the row names: index 0 is 不限定, indices 1 to 21 are the single values 0
// to 20 (value + 1, so 3 is index 4), and index 22 onward holds the ranges, such as 23 for 0～5 and
// 29 for 15～20. In these rows a conflict appears only where the first list's top lies below the
// second list's bottom. A shared end passes: 0～5 first with 5～10 second meets at 5.
void RangeCheckTest::underSubtraction_data()
{
    QTest::addColumn<int>("p1");
    QTest::addColumn<int>("p2");
    QTest::addColumn<bool>("secondLast"); // which list is picked last
    QTest::addColumn<bool>("conflict");

    QTest::newRow("0～5, then 10～15 in the second") << 23 << 28 << true << true;
    QTest::newRow("5～10 second, then 0～5 in the first") << 23 << 27 << false << false;
    QTest::newRow("20, then 15～20 in the second") << 21 << 29 << true << false;
    QTest::newRow("15～20 second, then 20 in the first") << 21 << 29 << false << false;
    QTest::newRow("3, then 4 in the second") << 4 << 5 << true << true;
    QTest::newRow("3, then 3 in the second") << 4 << 4 << true << false;
    QTest::newRow("4 second, then 3 in the first") << 4 << 5 << false << true;
    QTest::newRow("15～20 second, then 5～10 in the first") << 27 << 29 << false << true;
    QTest::newRow("15～20 second, then 10～15 in the first: 15 meets 15") << 28 << 29 << false << false;
    QTest::newRow("0, then 1 in the second") << 1 << 2 << true << true;
    QTest::newRow("0～10, then 15 in the second") << 24 << 16 << true << true;
    QTest::newRow("10, then 5～10 in the second") << 11 << 27 << true << false;
    QTest::newRow("0～15, then 15～20 in the second") << 25 << 29 << true << false;
    QTest::newRow("19, then 20 in the second") << 20 << 21 << true << true;
}

// Subtraction is chosen before either range, so each later pick is checked against the other list.
// The order column decides which pick is the one that is checked.
void RangeCheckTest::underSubtraction()
{
    QFETCH(int, p1);
    QFETCH(int, p2);
    QFETCH(bool, secondLast);
    QFETCH(bool, conflict);
    TestWindow &t = *t_;
    Window &w = t.w();
    t.pick(w.cboCode, Operation::Subtraction);
    // -2 is below any index a combo box reports, even -1 for no entry, so it shows whether the
    // message box ever appeared.
    int firstWhileShown = -2;
    // Records the first list's index at the moment the box is shown, before any reset is applied.
    t.messages.onShow = [&](const ShownMessage &) { firstWhileShown = w.cbo1st->currentIndex(); };

    if (secondLast) {
        t.pick(w.cbo1st, p1);
        // The first pick of a pair must pass on its own. Only the pick that completes the pair can
        // raise the message.
        QVERIFY(t.messages.shown.isEmpty());
        t.pick(w.cbo2nd, p2);
    } else {
        t.pick(w.cbo2nd, p2);
        QVERIFY(t.messages.shown.isEmpty());
        t.pick(w.cbo1st, p1);
    }

    // In every row the second list keeps what was picked, with or without a conflict. Only the
    // first list is ever reset.
    QCOMPARE(w.cbo2nd->currentIndex(), p2);
    if (!conflict) {
        QVERIFY(t.messages.shown.isEmpty());
        QCOMPARE(w.cbo1st->currentIndex(), p1);
        return;
    }
    EXPECT_CONFLICT_MESSAGE(t);
    // The first list goes back only once the box is closed.
    QCOMPARE(firstWhileShown, p1);
    // The reset goes all the way back to index 0, the 不限定 entry, and not to the previous pick.
    QCOMPARE(w.cbo1st->currentIndex(), 0);
    QCOMPARE(w.cbo1st->currentText(), QStringLiteral("不限定"));
}

// Second-list entries whose range starts at 0, plus 不限定, none of which any first value can lie
// below.
void RangeCheckTest::secondFromZeroAcceptsAnyFirst_data()
{
    QTest::addColumn<int>("p2");
    QTest::newRow("0～2") << 22;
    QTest::newRow("不限定") << 0;
    QTest::newRow("0～20") << 26;
    QTest::newRow("0") << 1;
    QTest::newRow("0～15") << 25;
}

// Every one of the 30 first-list entries is tried against one second entry. The second is picked
// again after each first pick, so the check runs from both sides.
void RangeCheckTest::secondFromZeroAcceptsAnyFirst()
{
    QFETCH(int, p2);
    TestWindow &t = *t_;
    Window &w = t.w();
    t.pick(w.cboCode, Operation::Subtraction);
    t.pick(w.cbo2nd, p2);
    for (int p1 = 0; p1 < 30; ++p1) {
        t.pick(w.cbo1st, p1);
        QCOMPARE(w.cbo1st->currentIndex(), p1);
        t.pick(w.cbo2nd, p2);
        QCOMPARE(w.cbo1st->currentIndex(), p1);
    }
    QVERIFY(t.messages.shown.isEmpty());
}

// Under addition all 900 pairs are tried. The first list is picked again after the second, so the
// check is exercised in both orders and must never move either list.
void RangeCheckTest::additionAcceptsEverything()
{
    TestWindow &t = *t_;
    Window &w = t.w();
    t.pick(w.cboCode, Operation::Addition);
    for (int p1 = 0; p1 < 30; ++p1) {
        for (int p2 = 0; p2 < 30; ++p2) {
            t.pick(w.cbo1st, p1);
            t.pick(w.cbo2nd, p2);
            QCOMPARE(w.cbo1st->currentIndex(), p1);
            t.pick(w.cbo1st, p1);
            QCOMPARE(w.cbo1st->currentIndex(), p1);
            QCOMPARE(w.cbo2nd->currentIndex(), p2);
        }
    }
    QVERIFY(t.messages.shown.isEmpty());
}

void RangeCheckTest::pickingSubtractionChecksTheRanges_data()
{
    QTest::addColumn<int>("p1");
    QTest::addColumn<int>("p2");
    QTest::addColumn<bool>("conflict");
    QTest::newRow("0～5 with 10～15") << 23 << 28 << true;
    QTest::newRow("3 with 4") << 4 << 5 << true;
    QTest::newRow("0 with 15～20") << 1 << 29 << true;
    QTest::newRow("3 with 3") << 4 << 4 << false;
    QTest::newRow("0～5 with 5～10") << 23 << 27 << false;
    QTest::newRow("5～10 with 0～20") << 27 << 26 << false;
}

void RangeCheckTest::pickingSubtractionChecksTheRanges()
{
    // Ranges chosen under addition, no question on display, then "-(减法)".
    QFETCH(int, p1);
    QFETCH(int, p2);
    QFETCH(bool, conflict);
    TestWindow &t = *t_;
    Window &w = t.w();
    // These picks are made on the operation the window loads with, and none of them may raise a
    // message.
    t.pick(w.cbo1st, p1);
    t.pick(w.cbo2nd, p2);
    QVERIFY(t.messages.shown.isEmpty());

    // Switching the operation is what runs the range check on the pair already chosen.
    t.pick(w.cboCode, Operation::Subtraction);

    QCOMPARE(w.lblCode->text(), QStringLiteral("-"));
    QCOMPARE(w.lblCode2->text(), QStringLiteral("-"));
    QCOMPARE(w.cbo2nd->currentIndex(), p2);
    if (!conflict) {
        QVERIFY(t.messages.shown.isEmpty());
        QCOMPARE(w.cbo1st->currentIndex(), p1);
    } else {
        EXPECT_CONFLICT_MESSAGE(t);
        QCOMPARE(w.cbo1st->currentIndex(), 0);
    }

    // Whatever was in force, the next subtraction is never negative.
    t.random.fallback = 0.0;
    // Three draw levels, low, middle and high. The second scripted value mirrors r, so the draws
    // pull toward opposite ends. For example, r = 0.999 pairs with about 0.001, and any further
    // draws take the 0.0 fallback.
    for (const double r : {0.0, 0.5, 0.999}) {
        t.random.script({r, 1.0 - r - 1e-9, r, r, r});
        // Each click draws a new question under whatever ranges survived the switch.
        w.cmdTest->click();
        QVERIFY2(w.txtTest1->text().toInt() >= w.txtTest2->text().toInt(),
                 qPrintable(w.txtTest1->text() + " - " + w.txtTest2->text()));
    }

    // Going back to addition refuses nothing.
    t.messages.shown.clear();
    // After going back to addition, picking the conflicting first value again must be accepted
    // without a message.
    t.pick(w.cboCode, Operation::Addition);
    t.pick(w.cbo1st, p1);
    QVERIFY(t.messages.shown.isEmpty());
    QCOMPARE(w.cbo1st->currentIndex(), p1);
    QCOMPARE(w.lblCode->text(), QStringLiteral("+"));
}

void RangeCheckTest::pickingSubtractionWithQuestionKeptAndConflict()
{
    // 5 + 3 made, then ranges that conflict under subtraction picked while
    // addition is still in force.
    TestWindow &t = *t_;
    Window &w = t.w();
    // Puts 5 + 3 on display with "?" in the answer box.
    t.ask(5, 3);
    t.pick(w.cbo1st, 22); // 0～2
    t.pick(w.cbo2nd, 28); // 10～15
    QVERIFY(t.messages.shown.isEmpty());

    // 5 - 3 is not negative, so the question itself stays. The ranges still conflict, so the
    // message is shown and only the first list goes back to 不限定, while the second keeps 10～15.
    t.pick(w.cboCode, Operation::Subtraction);

    QCOMPARE(w.txtTest1->text(), QStringLiteral("5"));
    QCOMPARE(w.txtTest2->text(), QStringLiteral("3"));
    QCOMPARE(w.txtAnswer->text(), QStringLiteral("?"));
    EXPECT_CONFLICT_MESSAGE(t);
    QCOMPARE(w.cbo1st->currentIndex(), 0);
    QCOMPARE(w.cbo2nd->currentIndex(), 28);
}

// A question is emptied exactly when its first operand is below its second, because subtracting
// would go negative. Equal operands stay, giving 5 - 5.
void RangeCheckTest::operationChangeWithQuestion_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<bool>("emptied");
    QTest::newRow("3 + 5: emptied") << 3 << 5 << true;
    QTest::newRow("0 + 20: emptied") << 0 << 20 << true;
    QTest::newRow("5 + 3: stays as 5 - 3") << 5 << 3 << false;
    QTest::newRow("5 + 5: stays as 5 - 5") << 5 << 5 << false;
}

void RangeCheckTest::operationChangeWithQuestion()
{
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(bool, emptied);
    TestWindow &t = *t_;
    Window &w = t.w();
    // Relies on the picture list loading at index 1, with the hint rows filled.
    QCOMPARE(w.cboPic->currentIndex(), 1);
    t.ask(first, second);
    w.cmdAnswer->click(); // fills the result row, shows the right answer
    const QString result = QString::number(first + second);
    QCOMPARE(w.txtAnswer->text(), result);
    // The result row holds one filled slot per unit of the sum: 3 + 5 fills 8.
    QCOMPARE(TestWindow::filled(w.img3), first + second);
    // Snapshots taken before the switch, to compare with afterward.
    const QString picture = w.lblpic->text();
    const int firstList = w.cbo1st->currentIndex();

    t.pick(w.cboCode, Operation::Subtraction);

    // Emptied: both operand boxes and the answer are cleared, and the first list returns to index
    // 0.
    if (emptied) {
        QCOMPARE(w.txtTest1->text(), QString());
        QCOMPARE(w.txtTest2->text(), QString());
        QCOMPARE(w.txtAnswer->text(), QString());
        QCOMPARE(w.cbo1st->currentIndex(), 0);
    } else {
        QCOMPARE(w.txtTest1->text(), QString::number(first));
        QCOMPARE(w.txtTest2->text(), QString::number(second));
        QCOMPARE(w.txtAnswer->text(), result);
        QCOMPARE(w.cbo1st->currentIndex(), firstList);
    }
    // In both cases the result row is cleared and no slot keeps a pixmap.
    QCOMPARE(TestWindow::filled(w.img3), 0);
    for (const ImageBox *slot : w.img3)
        QVERIFY(slot->shownPixmap().isNull());
    QCOMPARE(w.lblCode->text(), QStringLiteral("-"));
    QCOMPARE(w.lblCode2->text(), QStringLiteral("-"));
    QCOMPARE(w.lblDeng2->text(), QStringLiteral("="));
    // The hint rows, their picture and the verdict are left alone.
    QCOMPARE(TestWindow::filled(w.img1), first);
    QCOMPARE(TestWindow::filled(w.img2), second);
    QCOMPARE(w.lblpic->text(), picture);
    // The verdict picture still points at the ok image after the switch.
    QCOMPARE(w.ImgOk->picturePath(), t.folder.file("img/ok.jpg"));
    // An emptied question resets the first list, so nothing is left to refuse.
    QVERIFY(t.messages.shown.isEmpty());
    // The second list sits on the single-value entry for the second operand, at index second + 1,
    // so 20 is index 21.
    QCOMPARE(w.cbo2nd->currentIndex(), second + 1);
}

void RangeCheckTest::operationChangeWithoutQuestion()
{
    TestWindow &t = *t_;
    Window &w = t.w();
    QCOMPARE(w.txtTest1->text(), QString());
    // The first five result slots are filled by hand, to see whether a switch without a question
    // clears them.
    for (int i = 0; i < 5; ++i)
        w.img3[i]->setPicture(t.folder.file("img/white.jpg"));
    w.txtTest2->setText(QStringLiteral("8")); // only the first box says whether a question is on display

    t.pick(w.cboCode, Operation::Subtraction);
    QCOMPARE(w.lblCode->text(), QStringLiteral("-"));
    QCOMPARE(w.lblCode2->text(), QStringLiteral("-"));
    QCOMPARE(w.lblDeng2->text(), QStringLiteral("="));
    QCOMPARE(TestWindow::filled(w.img3), 5);
    QCOMPARE(w.txtTest2->text(), QStringLiteral("8"));
    // With no question there is nothing to empty, yet the first list is still on index 0.
    QCOMPARE(w.cbo1st->currentIndex(), 0);

    // Switching back keeps the hand-filled slots as well, and neither switch raises a message.
    t.pick(w.cboCode, Operation::Addition);
    QCOMPARE(w.lblCode->text(), QStringLiteral("+"));
    QCOMPARE(w.lblCode2->text(), QStringLiteral("+"));
    QCOMPARE(TestWindow::filled(w.img3), 5);
    QVERIFY(t.messages.shown.isEmpty());
}

// Operand texts that cannot fit an int: too large, too negative, or 10,000 digits long.
void RangeCheckTest::operandOutOfRange_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::newRow("first 99999999999") << "99999999999" << "3";
    QTest::newRow("first -99999999999") << "-99999999999" << "3";
    QTest::newRow("second 99999999999") << "5" << "99999999999";
    QTest::newRow("first 10,000 digits") << QString(10000, u'9') << "3";
}

void RangeCheckTest::operandOutOfRange()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    TestWindow &t = *t_;
    Window &w = t.w();
    // 5 + 3 with the answer shown, so eight result slots are filled before the boxes are
    // overwritten.
    t.ask(5, 3);
    w.cmdAnswer->click();
    QCOMPARE(TestWindow::filled(w.img3), 8);
    // The boxes are overwritten directly, without making a new question.
    w.txtTest1->setText(first);
    w.txtTest2->setText(second);

    t.pick(w.cboCode, Operation::Subtraction);

    // The question is left as it is; the rest of the change goes on.
    QCOMPARE(w.txtTest1->text(), first);
    QCOMPARE(w.txtTest2->text(), second);
    QCOMPARE(w.txtAnswer->text(), QStringLiteral("8"));
    // Index 6 is the entry for 5, left unchanged because the unreadable operands stop the range
    // reset.
    QCOMPARE(w.cbo1st->currentIndex(), 6);
    QCOMPARE(TestWindow::filled(w.img3), 0);
    QCOMPARE(w.lblCode->text(), QStringLiteral("-"));
    QCOMPARE(w.lblCode2->text(), QStringLiteral("-"));
    QCOMPARE(w.lblDeng2->text(), QStringLiteral("="));
    QVERIFY(t.messages.shown.isEmpty());
}

// QTEST_MAIN builds the application object and runs every private slot of the class, wrapping each
// in init and cleanup.
QTEST_MAIN(RangeCheckTest)
#include "test_range_check.moc"
