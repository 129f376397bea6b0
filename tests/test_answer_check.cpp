// SPDX-FileCopyrightText: 2026 The kidsum authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The answer box on a real window: what the child types (key by key, through
// an input method, or pasted) and the picture, message or next question that
// follows.
#include "test_window.h"

#include "app/keypad.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QInputMethodEvent>
#include <QTest>

#include <memory>

namespace {

// Key presses for each character: ASCII as its key, anything else (the
// full-width forms of a Chinese input method) as a key that carries the
// character, the way a keyboard layout without a key code delivers it.
void type(QWidget *box, const QString &text)
{
    // Each character is sent as its own key click, so the window reacts to every character in turn
    // rather than once to the whole string; "9912" passes through "9", "99" and "991" before its
    // last key.
    for (const QChar c : text) {
        // Code points below 0x80 are ASCII, which toLatin1 turns into a char that QTest::keyClick
        // maps to a key ('7' becomes the 7 key); anything else, such as full-width '１' or the
        // ideographic space, goes as Key_unknown carrying the character as the event text.
        if (c.unicode() < 0x80)
            QTest::keyClick(box, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// The same characters on the page's keypad, delivered as its keys are.
void typeOnThePagesKeypad(QWidget *box, const QString &text)
{
    for (const QChar c : text)
        typeOnKeypad(box, c);
    // Events posted while the keypad typed are delivered here, so the caller's next comparison
    // reads the box after every character has arrived.
    QCoreApplication::sendPostedEvents();
}

// Stands in for an input method finishing a composition: the box receives the commit string as
// typed text, the same way a real commit reaches it.
void commit(QWidget *box, const QString &text)
{
    // An empty preedit string and no attributes, so only the commit string has any effect.
    QInputMethodEvent event(QString(), {});
    event.setCommitString(text);
    QApplication::sendEvent(box, &event);
}

// Stands in for a composition still in progress: QLineEdit shows preedit text but does not put it
// into text(), which is what preeditIsNotChecked relies on.
void preedit(QWidget *box, const QString &text)
{
    QInputMethodEvent event(text, {});
    QApplication::sendEvent(box, &event);
}

// The picture ImgOk should show: "ok", "err", "none" (blank), or "previous":
// the white picture each test puts there first, which the check itself
// never shows, so that "left alone" and "cleared" tell apart.
QString expectedPicture(const TestWindow &t, const QString &which)
{
    // The paths are built from the test folder so that they compare equal to ImgOk->picturePath();
    // "none" and any other word fall through to the empty string, which the tests expect from an
    // ImgOk the check cleared.
    if (which == QLatin1String("ok"))
        return t.folder.file("img/ok.jpg");
    if (which == QLatin1String("err"))
        return t.folder.file("img/err.jpg");
    if (which == QLatin1String("previous"))
        return t.folder.file("img/white.jpg");
    return QString();
}

// Run after setting up a question and before the action under test: with white.jpg already in
// ImgOk, a later "previous" proves the check left ImgOk alone and "none" proves it cleared it.
void showPrevious(TestWindow &t)
{
    t.w().ImgOk->setPicture(t.folder.file("img/white.jpg"));
}

// Expected both when the first operand box is emptied and when no question has been made yet,
// since both operand boxes are then empty and the first is reported.
const QString firstNotNumber = QStringLiteral("第一位不是数字,请检查");

} // namespace

// Data-driven QtTest cases: each test slot has a matching _data slot, and QtTest runs init()
// before and cleanup() after every data row, so each row gets a new window.
class AnswerCheckTest : public QObject {
    Q_OBJECT
private slots:
    // Every test starts from a freshly loaded window of its own, on screen
    // and active with the answer box holding the focus, so that keys, input
    // method events and pastes reach the box as the child's do.
    void init();
    // Destroying the window after each row keeps one row's text, pictures, focus and counters out
    // of the next.
    void cleanup() { t_.reset(); }

    void typedAnswers_data();
    void typedAnswers();
    void digitByDigit_data();
    void digitByDigit();
    void operationSwitchedAfterQuestion_data();
    void operationSwitchedAfterQuestion();
    void placeholderClearing_data();
    void placeholderClearing();
    void paste_data();
    void paste();
    void operandMessages_data();
    void operandMessages();
    void missingPicture_data();
    void missingPicture();
    void deletingEverythingKeepsThePicture_data();
    void deletingEverythingKeepsThePicture();
    void inputMethodCommits_data();
    void inputMethodCommits();
    void preeditIsNotChecked();
    void keypadIgnoredUnderAMessageBox();
    void operandOutOfRangeEndsSilently_data();
    void operandOutOfRangeEndsSilently();

private:
    // Created in init() and released in cleanup(); every test reaches the window through it.
    std::unique_ptr<TestWindow> t_;
};

void AnswerCheckTest::init()
{
    t_ = std::make_unique<TestWindow>();
    t_->load();
    t_->form->show();
    // A failed QVERIFY in init() fails the row before it runs; waiting for activation matters
    // because hasFocus() below only reports true for a widget in the active window.
    QVERIFY(QTest::qWaitForWindowActive(t_->form.get()));
    t_->w().txtAnswer->setFocus();
    QVERIFY(t_->w().txtAnswer->hasFocus());
}

// Rows with more than two numeric characters expect the box to keep its last two: "123" leaves
// "23" (wrong for 12), "512" leaves "12" (right), "-12" leaves "12", and "9912" is rewritten at
// its third key to "91" and at its fourth to "12".
void AnswerCheckTest::typedAnswers_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("picture");
    constexpr Operation plus = Operation::Addition;
    constexpr Operation minus = Operation::Subtraction;

    // "1" and "2" both occur in "12", so the test expects ImgOk to be cleared ("none") rather than
    // marked wrong.
    QTest::newRow("7+5: 1 occurs in 12") << 7 << 5 << plus << "1" << "1" << "none";
    QTest::newRow("7+5: 12 right") << 7 << 5 << plus << "12" << "12" << "ok";
    QTest::newRow("7+5: 2 alone occurs in 12") << 7 << 5 << plus << "2" << "2" << "none";
    QTest::newRow("7+5: 3 wrong") << 7 << 5 << plus << "3" << "3" << "err";
    QTest::newRow("7+5: 21 wrong") << 7 << 5 << plus << "21" << "21" << "err";
    QTest::newRow("7+5: 123 becomes 23, wrong") << 7 << 5 << plus << "123" << "23" << "err";
    QTest::newRow("7+5: 512 becomes 12, right") << 7 << 5 << plus << "512" << "12" << "ok";
    QTest::newRow("7+5: 9912 rewritten twice, right") << 7 << 5 << plus << "9912" << "12" << "ok";
    QTest::newRow("7+5: -12 becomes 12, right") << 7 << 5 << plus << "-12" << "12" << "ok";
    QTest::newRow("5-5: 0 right") << 5 << 5 << minus << "0" << "0" << "ok";
    QTest::newRow("9-4: 5 right") << 9 << 4 << minus << "5" << "5" << "ok";
    // 8+7 = 15 and "5" occurs in "15", though not at its start, so ImgOk is cleared as well.
    QTest::newRow("8+7: 5 occurs at the second place") << 8 << 7 << plus << "5" << "5" << "none";
    QTest::newRow("4+3: 17 wrong") << 4 << 3 << plus << "17" << "17" << "err";
    QTest::newRow("4+3: blank then 7, box as typed") << 4 << 3 << plus << " 7" << " 7" << "ok";
    QTest::newRow("4+3: 7 then blank") << 4 << 3 << plus << "7 " << "7 " << "ok";
    // ".5" counts as numeric text but reads as 0, and "0" occurs in "10", so ImgOk is cleared.
    QTest::newRow("6+4: .5 reads as 0, in 10") << 6 << 4 << plus << ".5" << ".5" << "none";
    QTest::newRow("letter") << 7 << 5 << plus << "a" << "a" << "err";
    QTest::newRow("digit then letter") << 7 << 5 << plus << "1a" << "1a" << "err";
    // A minus or a blank alone is not numeric text, so the test expects the wrong-answer picture
    // even though no digit was typed.
    QTest::newRow("minus alone") << 7 << 5 << plus << "-" << "-" << "err";
    QTest::newRow("blank alone") << 7 << 5 << plus << " " << " " << "err";
    // Typing "?" over the placeholder leaves "?" in the box, and the test expects ImgOk to keep
    // the white picture showShowPrevious put there.
    QTest::newRow("question mark typed: nothing") << 7 << 5 << plus << "?" << "?" << "previous";
    QTest::newRow("full-width 12 right")
        << 7 << 5 << plus << QString::fromUtf16(u"１２") << QString::fromUtf16(u"１２") << "ok";
    QTest::newRow("full-width 1 occurs in 12")
        << 7 << 5 << plus << QString::fromUtf16(u"１") << QString::fromUtf16(u"１") << "none";
    QTest::newRow("full-width 123 becomes its last two, wrong")
        << 7 << 5 << plus << QString::fromUtf16(u"１２３") << QString::fromUtf16(u"２３") << "err";
    // U+3000 is the ideographic space; like the ASCII blank in " 7", it is kept in the box and 7
    // is still read as the right answer to 4+3.
    QTest::newRow("ideographic space then 7")
        << 4 << 3 << plus << QString::fromUtf16(u"\u30007") << QString::fromUtf16(u"\u30007") << "ok";
}

void AnswerCheckTest::typedAnswers()
{
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(Operation, operation);
    QFETCH(QString, keys);
    QFETCH(QString, box);
    QFETCH(QString, picture);

    TestWindow &t = *t_;
    Window &w = t.w();
    t.ask(first, second, operation);
    // Unticked so that a right answer stays on screen; ticked, it would bring a new question and
    // the operand comparisons at the end would fail.
    w.chkAuto->setChecked(false);
    // ask() leaves the "?" placeholder in the answer box, which the first typed key has to
    // replace.
    QCOMPARE(w.txtAnswer->text(), QStringLiteral("?"));
    showPrevious(t);

    type(w.txtAnswer, keys);

    QCOMPARE(w.txtAnswer->text(), box);
    QCOMPARE(w.ImgOk->picturePath(), expectedPicture(t, picture));
    // messages.shown collects every message box the window raised; with two small numeric operands
    // no message is expected from typing.
    QVERIFY(t.messages.shown.isEmpty());
    // The operands still on display show that no new question was drawn.
    QCOMPARE(w.txtTest1->text(), QString::number(first));
    QCOMPARE(w.txtTest2->text(), QString::number(second));
}

void AnswerCheckTest::digitByDigit_data()
{
    // The four rows cover both settings of 答对后自动换题 with the keyboard and with the page's keypad.
    QTest::addColumn<bool>("autoNext");
    QTest::addColumn<bool>("keypad"); // the page's keypad instead of a keyboard
    QTest::newRow("答对后自动换题 not ticked") << false << false;
    QTest::newRow("答对后自动换题 ticked") << true << false;
    QTest::newRow("答对后自动换题 not ticked, keypad") << false << true;
    QTest::newRow("答对后自动换题 ticked, keypad") << true << true;
}

void AnswerCheckTest::digitByDigit()
{
    QFETCH(bool, autoNext);
    QFETCH(bool, keypad);
    TestWindow &t = *t_;
    Window &w = t.w();
    t.ask(7, 5);
    w.chkAuto->setChecked(autoNext);
    showPrevious(t);
    const auto enter = [&](const QString &keys) {
        keypad ? typeOnThePagesKeypad(w.txtAnswer, keys) : type(w.txtAnswer, keys);
    };

    if (keypad)
        w.cbo1st->setFocus(); // the keypad types into the answer box wherever the focus was
    enter("1");
    QCOMPARE(w.txtAnswer->text(), QStringLiteral("1"));
    QVERIFY(w.txtAnswer->hasFocus());
    // "1" is a digit of "12", so the check clears ImgOk instead of showing a picture.
    QVERIFY(!w.ImgOk->hasPicture());

    // A next question, if made, comes from wide ranges and these draws:
    // 10 + 5 with picture 0.
    w.setListIndex(w.cbo1st, 0);
    w.setListIndex(w.cbo2nd, 0);
    // Three scripted draws make the next question deterministic, 10 + 5 with picture 0 as the
    // comment above says; reseeds is sampled first so that a new question shows up as exactly one
    // more reseed.
    t.random.script({0.5, 0.25, 0.0});
    const int reseeds = t.random.reseeds;

    enter("2");
    QVERIFY(t.messages.shown.isEmpty());
    if (!autoNext) {
        QCOMPARE(w.txtAnswer->text(), QStringLiteral("12"));
        QCOMPARE(w.ImgOk->picturePath(), t.folder.file("img/ok.jpg"));
        QCOMPARE(w.txtTest1->text(), QStringLiteral("7"));
        QCOMPARE(w.txtTest2->text(), QStringLiteral("5"));
        // The reseed count is unchanged: without auto-next a right answer draws no new question.
        QCOMPARE(t.random.reseeds, reseeds);
        // The right-answer picture stays until the box changes again.
        enter("\b");
        QCOMPARE(w.txtAnswer->text(), QStringLiteral("1"));
        // The box now reads "1", again a digit of 12, so the right-answer picture is cleared
        // rather than kept.
        QVERIFY(!w.ImgOk->hasPicture());
        return;
    }
    // One reseed means exactly one new question was made, taking the scripted draws.
    QCOMPARE(t.random.reseeds, reseeds + 1);
    QCOMPARE(w.txtTest1->text(), QStringLiteral("10"));
    QCOMPARE(w.txtTest2->text(), QStringLiteral("5"));
    QCOMPARE(w.txtAnswer->text(), QStringLiteral("?"));
    QVERIFY(!w.ImgOk->hasPicture());
    // With auto-next the next question also brings its hint picture, the one t.folder.hint(1, 0)
    // names.
    QCOMPARE(w.lblpic->text(), t.folder.hint(1, 0));
    // The next question is answered the same way, its "?" going at the first key.
    enter("1");
    QCOMPARE(w.txtAnswer->text(), QStringLiteral("1"));
    QVERIFY(!w.ImgOk->hasPicture());
}

void AnswerCheckTest::operationSwitchedAfterQuestion_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<Operation>("madeWith");
    QTest::addColumn<Operation>("switchedTo");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("picture");
    constexpr Operation plus = Operation::Addition;
    constexpr Operation minus = Operation::Subtraction;
    // The check uses the operation list as it is when the answer is typed, not as it was when the
    // question was made: after 7+5, picking subtraction makes 7 - 5 = 2 right and 12 wrong.
    QTest::newRow("7+5 made, subtraction picked: 2 right") << 7 << 5 << plus << minus << "2" << "ok";
    QTest::newRow("7+5 made, subtraction picked: 12 wrong") << 7 << 5 << plus << minus << "12" << "err";
    // The other way round: 9-4 read as addition gives 13, so 5, the old difference, is now wrong.
    QTest::newRow("9-4 made, addition picked: 13 right") << 9 << 4 << minus << plus << "13" << "ok";
    QTest::newRow("9-4 made, addition picked: 5 wrong") << 9 << 4 << minus << plus << "5" << "err";
}

void AnswerCheckTest::operationSwitchedAfterQuestion()
{
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(Operation, madeWith);
    QFETCH(Operation, switchedTo);
    QFETCH(QString, keys);
    QFETCH(QString, picture);
    TestWindow &t = *t_;
    Window &w = t.w();
    t.ask(first, second, madeWith);
    w.chkAuto->setChecked(false);
    t.pick(w.cboCode, switchedTo);
    // Switching the operation keeps the operands and the "?" placeholder, so the same question is
    // answered under the new sign.
    QCOMPARE(w.txtTest1->text(), QString::number(first));
    QCOMPARE(w.txtAnswer->text(), QStringLiteral("?"));
    // The focus goes back to the answer box, as init() left it, before the keys are typed.
    w.txtAnswer->setFocus();

    type(w.txtAnswer, keys);
    QCOMPARE(w.txtAnswer->text(), keys);
    QCOMPARE(w.ImgOk->picturePath(), expectedPicture(t, picture));
}

void AnswerCheckTest::placeholderClearing_data()
{
    QTest::addColumn<QString>("typedFirst"); // after the placeholder went; "" keeps it
    QTest::addColumn<int>("key");            // 0: a left click instead
    QTest::addColumn<QString>("box");

    // With the placeholder in the box, navigation keys, Shift, Backspace, Delete and a click each
    // empty it, while a digit takes its place.
    QTest::newRow("? and Left arrow") << "" << int(Qt::Key_Left) << "";
    QTest::newRow("? and Shift") << "" << int(Qt::Key_Shift) << "";
    QTest::newRow("? and Home") << "" << int(Qt::Key_Home) << "";
    QTest::newRow("? and Backspace") << "" << int(Qt::Key_Backspace) << "";
    QTest::newRow("? and Delete") << "" << int(Qt::Key_Delete) << "";
    QTest::newRow("? and a digit stands alone") << "" << int(Qt::Key_4) << "4";
    QTest::newRow("? and a click") << "" << 0 << "";
    // A "?" typed by the child counts as the placeholder too, so a Left arrow after it empties the
    // box.
    QTest::newRow("? typed by the child, then Left") << "?" << int(Qt::Key_Left) << "";
    // Text the child typed, such as "3" or "-", stays whatever key or click follows.
    QTest::newRow("3 and Left arrow") << "3" << int(Qt::Key_Left) << "3";
    QTest::newRow("3 and Shift") << "3" << int(Qt::Key_Shift) << "3";
    QTest::newRow("3 and a click") << "3" << 0 << "3";
    QTest::newRow("- and Home") << "-" << int(Qt::Key_Home) << "-";
    QTest::newRow("- and a click") << "-" << 0 << "-";
    // Typing "?" twice leaves a single "?" in the box, which the click then clears as a
    // placeholder.
    QTest::newRow("?? typed leaves one ?, a click clears it") << "??" << 0 << "";
}

void AnswerCheckTest::placeholderClearing()
{
    QFETCH(QString, typedFirst);
    QFETCH(int, key);
    QFETCH(QString, box);
    TestWindow &t = *t_;
    Window &w = t.w();
    t.ask(7, 5);
    w.chkAuto->setChecked(false);
    // An empty typedFirst sends no keys, so the row starts from the placeholder that ask() left.
    type(w.txtAnswer, typedFirst);
    showPrevious(t);

    // Column value 0 stands for a left click; any other value is cast back to the key it was
    // stored from.
    if (key == 0)
        QTest::mouseClick(w.txtAnswer, Qt::LeftButton);
    else
        QTest::keyClick(w.txtAnswer, Qt::Key(key));

    QCOMPARE(w.txtAnswer->text(), box);
    // Emptying the box is no answer: the picture stays.
    if (box.isEmpty())
        QCOMPARE(w.ImgOk->picturePath(), expectedPicture(t, "previous"));
    QVERIFY(t.messages.shown.isEmpty());
}

void AnswerCheckTest::paste_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("typedFirst");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("picture");

    // 9,998 nines followed by "12": pasted numeric text is expected to shrink to its last two
    // characters, here the right answer.
    const QString longRight = QString(9998, u'9') + QStringLiteral("12");
    QTest::newRow("Ctrl+V over ?: 10,000 digits ending in 12")
        << "ctrl+v" << "" << longRight << "12" << "ok";
    QTest::newRow("paste() after a typed 3") << "paste" << "3" << longRight << "12" << "ok";
    // insert() of 10,000 sevens is expected to leave "77", which is wrong for 12.
    QTest::newRow("insert() of 10,000 sevens") << "insert" << "" << QString(10000, u'7') << "77"
                                               << "err";
    // Blanks around the digits do not count: "   4512   " is expected to leave "12".
    QTest::newRow("Ctrl+V of digits and blanks around")
        << "ctrl+v" << "" << QStringLiteral("   4512   ") << "12" << "ok";
    // A letter makes the text non-numeric, and the test expects such text to be kept whole, all
    // 5,001 characters, and marked wrong; the two-character cut is only expected for numeric text.
    const QString longWrong = QString(5000, u'1') + u'x';
    QTest::newRow("Ctrl+V of a long text with a letter")
        << "ctrl+v" << "" << longWrong << longWrong << "err";
}

void AnswerCheckTest::paste()
{
    QFETCH(QString, how);
    QFETCH(QString, typedFirst);
    QFETCH(QString, text);
    QFETCH(QString, box);
    QFETCH(QString, picture);
    TestWindow &t = *t_;
    Window &w = t.w();
    t.ask(7, 5);
    w.chkAuto->setChecked(false);
    type(w.txtAnswer, typedFirst);
    showPrevious(t);

    if (how == QLatin1String("insert")) {
        // insert() goes straight into the box, bypassing the clipboard; clearing first removes the
        // placeholder or the typed "3".
        w.txtAnswer->clear();
        w.txtAnswer->insert(text);
    } else {
        QGuiApplication::clipboard()->setText(text);
        // The row stops here if the platform clipboard did not take the text, so a paste failure
        // is not mistaken for a fault of the check.
        QCOMPARE(QGuiApplication::clipboard()->text(), text);
        // Ctrl+V goes through the box's key handling, while paste() calls the slot directly; both
        // are expected to give the same result.
        if (how == QLatin1String("ctrl+v"))
            QTest::keyClick(w.txtAnswer, Qt::Key_V, Qt::ControlModifier);
        else
            w.txtAnswer->paste();
    }

    QCOMPARE(w.txtAnswer->text(), box);
    QCOMPARE(w.ImgOk->picturePath(), expectedPicture(t, picture));
    QVERIFY(t.messages.shown.isEmpty());
}

void AnswerCheckTest::operandMessages_data()
{
    QTest::addColumn<bool>("question");     // a question made before
    QTest::addColumn<QString>("emptyBox");  // which operand box is emptied
    QTest::addColumn<QString>("message");

    // Without a question both operand boxes are empty, and only the first is reported.
    QTest::newRow("no question yet") << false << "" << firstNotNumber;
    QTest::newRow("first number empty") << true << "txtTest1" << firstNotNumber;
    QTest::newRow("second number empty") << true << "txtTest2" << "第二位不是数字,请检查";
}

void AnswerCheckTest::operandMessages()
{
    QFETCH(bool, question);
    QFETCH(QString, emptyBox);
    QFETCH(QString, message);
    TestWindow &t = *t_;
    Window &w = t.w();
    if (question)
        t.ask(7, 5);
    if (emptyBox == QLatin1String("txtTest1"))
        w.txtTest1->clear();
    if (emptyBox == QLatin1String("txtTest2"))
        w.txtTest2->clear();
    showPrevious(t);

    // Every message in this test carries this title and the Stop icon.
    const QString title = QStringLiteral("错误提示");

    // One box per change of the text, nothing else changing.
    type(w.txtAnswer, "1");
    // EXPECT_MESSAGES checks the running total, so each step must add exactly one message.
    EXPECT_MESSAGES(t.messages, 1, message, title, MessageIcon::Stop);
    type(w.txtAnswer, "2");
    EXPECT_MESSAGES(t.messages, 2, message, title, MessageIcon::Stop);
    type(w.txtAnswer, "3"); // 123 -> 23: the nested run complains, the outer one not
    QCOMPARE(w.txtAnswer->text(), QStringLiteral("23"));
    EXPECT_MESSAGES(t.messages, 3, message, title, MessageIcon::Stop);
    // Backspace leaves "2", a numeric text again, so the fourth message follows.
    QTest::keyClick(w.txtAnswer, Qt::Key_Backspace);
    EXPECT_MESSAGES(t.messages, 4, message, title, MessageIcon::Stop);
    // No operand message touches ImgOk, so it still holds the white picture.
    QCOMPARE(w.ImgOk->picturePath(), expectedPicture(t, "previous"));

    // A text that is no number is judged before the operands are read.
    type(w.txtAnswer, "a");
    // The total stays at 4: a non-numeric answer is marked wrong without the operands being read.
    EXPECT_MESSAGES(t.messages, 4, message, title, MessageIcon::Stop);
    QCOMPARE(w.ImgOk->picturePath(), expectedPicture(t, "err"));
}

void AnswerCheckTest::missingPicture_data()
{
    QTest::addColumn<QString>("removed");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("autoNext");
    QTest::newRow("ok.jpg missing, right answer, auto-next ticked")
        << "img/ok.jpg" << "7" << true;
    QTest::newRow("ok.jpg missing, right answer, auto-next not ticked")
        << "img/ok.jpg" << "7" << false;
    // 4+3 = 7 and "3" does not occur in "7", so this row would show err.jpg if it were present.
    QTest::newRow("err.jpg missing, wrong answer") << "img/err.jpg" << "3" << true;
    QTest::newRow("err.jpg missing, a letter") << "img/err.jpg" << "x" << true;
}

void AnswerCheckTest::missingPicture()
{
    QFETCH(QString, removed);
    QFETCH(QString, keys);
    QFETCH(bool, autoNext);
    TestWindow &t = *t_;
    Window &w = t.w();
    t.ask(4, 3);
    w.chkAuto->setChecked(autoNext);
    // remove() reports whether the file was deleted; the row stops if it was not, since nothing
    // missing would then be tested.
    QVERIFY(t.folder.remove(removed));
    showPrevious(t);
    const int reseeds = t.random.reseeds;

    type(w.txtAnswer, keys);

    QCOMPARE(w.txtAnswer->text(), keys);
    // The missing picture is not shown: ImgOk keeps its previous path, and the next line checks
    // that it still displays an image.
    QCOMPARE(w.ImgOk->picturePath(), expectedPicture(t, "previous"));
    QVERIFY(!w.ImgOk->shownPixmap().isNull());
    // No message box appears, not even the error-trap ones, and with auto-next ticked still no new
    // question is made.
    QVERIFY(t.messages.shown.isEmpty());
    QCOMPARE(t.random.reseeds, reseeds); // no next question
    QCOMPARE(w.txtTest1->text(), QStringLiteral("4"));
}

void AnswerCheckTest::deletingEverythingKeepsThePicture_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("selectAll"); // Ctrl+A and Delete instead of Backspace
    QTest::addColumn<QString>("picture");
    QTest::newRow("3 wrong, then Backspace") << "3" << false << "err";
    // "1" occurs in "12", so this row starts from a cleared ImgOk and must stay cleared.
    QTest::newRow("1 still typing, then Backspace") << "1" << false << "none";
    QTest::newRow("12 right, then select all and Delete") << "12" << true << "ok";
    QTest::newRow("letters, then select all and Delete") << "ab" << true << "err";
}

void AnswerCheckTest::deletingEverythingKeepsThePicture()
{
    QFETCH(QString, keys);
    QFETCH(bool, selectAll);
    QFETCH(QString, picture);
    TestWindow &t = *t_;
    Window &w = t.w();
    t.ask(7, 5);
    w.chkAuto->setChecked(false);
    type(w.txtAnswer, keys);
    QCOMPARE(w.ImgOk->picturePath(), expectedPicture(t, picture));

    if (selectAll) {
        QTest::keyClick(w.txtAnswer, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(w.txtAnswer, Qt::Key_Delete);
    } else {
        QTest::keyClick(w.txtAnswer, Qt::Key_Backspace);
    }

    QCOMPARE(w.txtAnswer->text(), QString());
    // Emptying the box is no answer, so whatever picture the last check left stays.
    QCOMPARE(w.ImgOk->picturePath(), expectedPicture(t, picture));
}

void AnswerCheckTest::inputMethodCommits_data()
{
    QTest::addColumn<QStringList>("commits");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("picture");
    QTest::newRow("１２ at once, over ?")
        << QStringList{QString::fromUtf16(u"１２")} << QString::fromUtf16(u"１２") << "ok";
    QTest::newRow("１ then ２")
        << QStringList{QString::fromUtf16(u"１"), QString::fromUtf16(u"２")}
        << QString::fromUtf16(u"１２") << "ok";
    QTest::newRow("１ alone occurs in 12")
        << QStringList{QString::fromUtf16(u"１")} << QString::fromUtf16(u"１") << "none";
    // The full-width minus makes three characters, so only the last two, "１２", are expected to
    // stay.
    QTest::newRow("full-width -12 becomes １２")
        << QStringList{QString::fromUtf16(u"－１２")} << QString::fromUtf16(u"１２") << "ok";
    QTest::newRow("ASCII 12 committed") << QStringList{QStringLiteral("12")} << "12" << "ok";
    QTest::newRow("full-width 3 wrong")
        << QStringList{QString::fromUtf16(u"３")} << QString::fromUtf16(u"３") << "err";
    // Chinese numerals are not numeric text, so they are marked wrong rather than read as 12.
    QTest::newRow("Chinese characters")
        << QStringList{QString::fromUtf16(u"十二")} << QString::fromUtf16(u"十二") << "err";
}

void AnswerCheckTest::inputMethodCommits()
{
    QFETCH(QStringList, commits);
    QFETCH(QString, box);
    QFETCH(QString, picture);
    TestWindow &t = *t_;
    Window &w = t.w();
    t.ask(7, 5);
    w.chkAuto->setChecked(false);
    showPrevious(t);

    for (const QString &text : std::as_const(commits))
        commit(w.txtAnswer, text);

    // The "?" went before the first committed character arrived.
    QCOMPARE(w.txtAnswer->text(), box);
    QCOMPARE(w.ImgOk->picturePath(), expectedPicture(t, picture));
    QVERIFY(t.messages.shown.isEmpty());
}

void AnswerCheckTest::preeditIsNotChecked()
{
    TestWindow &t = *t_;
    Window &w = t.w();
    // No question: every checked number would bring a message.
    preedit(w.txtAnswer, QString::fromUtf16(u"１"));
    QVERIFY(t.messages.shown.isEmpty());
    QCOMPARE(w.txtAnswer->text(), QString());
    // Once committed, "１" is real numeric text, and with no question the first-operand message
    // follows.
    commit(w.txtAnswer, QString::fromUtf16(u"１"));
    QCOMPARE(w.txtAnswer->text(), QString::fromUtf16(u"１"));
    EXPECT_MESSAGE(t.messages, firstNotNumber, QStringLiteral("错误提示"), MessageIcon::Stop);

    // Composing over the placeholder leaves it until the commit.
    t.ask(7, 5);
    w.chkAuto->setChecked(false);
    // Composing does not replace the placeholder; it stays "?" until a commit arrives.
    preedit(w.txtAnswer, QStringLiteral("shi'er"));
    QCOMPARE(w.txtAnswer->text(), QStringLiteral("?"));
    // Still only the one message from before: the preedit brought no check of its own.
    EXPECT_MESSAGE(t.messages, firstNotNumber, QStringLiteral("错误提示"), MessageIcon::Stop);
    commit(w.txtAnswer, QString::fromUtf16(u"１２"));
    QCOMPARE(w.txtAnswer->text(), QString::fromUtf16(u"１２"));
    // The commit replaces "?" and "１２" is read as 12, the right answer to 7+5.
    QCOMPARE(w.ImgOk->picturePath(), expectedPicture(t, "ok"));
}

// While a message box is open the keypad types nothing (a keyboard's keys
// would go to the box); it has no key but digits and delete.
void AnswerCheckTest::keypadIgnoredUnderAMessageBox()
{
    TestWindow &t = *t_;
    Window &w = t.w();
    t.ask(7, 5);
    // The keypad has no keys for letters, plus or point, so these characters type nothing and the
    // placeholder stays.
    typeOnThePagesKeypad(w.txtAnswer, QStringLiteral("a+."));
    QCOMPARE(w.txtAnswer->text(), QStringLiteral("?"));
    // A modal dialog parented to the window stands in for a message box.
    QDialog box(t.form.get());
    box.setModal(true);
    box.show();
    // QTRY_COMPARE waits until the dialog has become the active modal widget before the keypad is
    // tried.
    QTRY_COMPARE(QApplication::activeModalWidget(), &box);
    typeOnThePagesKeypad(w.txtAnswer, QStringLiteral("1"));
    QCOMPARE(w.txtAnswer->text(), QStringLiteral("?"));
    box.close();
    // Once the dialog is closed the keypad types again, and its digit replaces the placeholder.
    typeOnThePagesKeypad(w.txtAnswer, QStringLiteral("1"));
    QCOMPARE(w.txtAnswer->text(), QStringLiteral("1"));
}

void AnswerCheckTest::operandOutOfRangeEndsSilently_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    // 99999999999 lies beyond 2147483647, the largest 32-bit value, and so does -99999999999 below
    // the smallest.
    QTest::newRow("first beyond 32 bits") << "99999999999" << "5";
    QTest::newRow("second beyond 32 bits") << "7" << "-99999999999";
    // Each operand fits, but the sum, 2147483648, is one past the 32-bit range.
    QTest::newRow("sum beyond 32 bits") << "2147483647" << "1";
}

void AnswerCheckTest::operandOutOfRangeEndsSilently()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    TestWindow &t = *t_;
    Window &w = t.w();
    t.ask(7, 5);
    // Auto-next is ticked so that a silent end can be told apart from a new question drawn after a
    // right answer.
    w.chkAuto->setChecked(true);
    w.txtTest1->setText(first);
    w.txtTest2->setText(second);
    showPrevious(t);
    const int reseeds = t.random.reseeds;

    // "12" would be right for the 7+5 that ask() made, but the operands were replaced above.
    type(w.txtAnswer, "12");

    QCOMPARE(w.txtAnswer->text(), QStringLiteral("12"));
    // ImgOk keeps the white picture, no message appears and the reseed count is unchanged: nothing
    // follows the typed answer.
    QCOMPARE(w.ImgOk->picturePath(), expectedPicture(t, "previous"));
    QVERIFY(t.messages.shown.isEmpty());
    QCOMPARE(t.random.reseeds, reseeds);
}

// QTEST_MAIN supplies main(), which builds the application object and runs every test slot; the
// moc include is needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(AnswerCheckTest)
#include "test_answer_check.moc"
