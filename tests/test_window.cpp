// SPDX-FileCopyrightText: 2026 The kidsum authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The window as created and after start-up: controls, texts, fonts, colours,
// geometry, tab order, menus and keys, background and icon.
#include "app/faces.h"
#include "app/layout.h"
#include "test_window.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include <memory>

// Qt Test runs each private slot below as one test and calls init before and cleanup after every
// one, so each test starts from a freshly made window; slotGeometry_data supplies rows and
// slotGeometry runs once per row.
class WindowTest : public QObject {
    Q_OBJECT
public:
#ifdef KIDSUM_OWN_FACES_DIR
    // Before the application, as main() adds the faces beside the program.
    static void initMain() { faces::addOwnFaces(QStringLiteral(KIDSUM_OWN_FACES_DIR)); }
#endif

private slots:
    // Every test gets a window of its own as created; those that need it
    // after start-up call load().
    void init() { t_ = std::make_unique<TestWindow>(); }
    // Resetting the pointer destroys the TestWindow before the next init makes a new one, so
    // nothing shown or changed by one test reaches the next.
    void cleanup() { t_.reset(); }

    void asCreated();
    void startUpSelectsListsInOrder();
    void listEntries();
    void toolTips();
    void slotGeometry_data();
    void slotGeometry();
    void controlsStandWhereTheTableSays();
    void questionBoxes();
    void fontsCoverEveryCharacterShown();
    void tabOrder();
    void menuBar();
    void functionKeys();
    void accessKeys();
    void escapePressesAnswerEnterDoesNot();
    void backgroundAtNaturalSizeNeverScaled();
    void resizingMovesNothing();
    void typedListTextSelectsOrReverts();
    void listPopupsAsEditableListsHaveThem();
    void exitEndsTheProgram();

private:
    // Set by init before every test, so the tests dereference it without a null check.
    std::unique_ptr<TestWindow> t_;
};

// Checks the window before load(). The lists report placeholder texts while their current index is
// -1; a combo box only reports text with no entry chosen when it is editable, which the loop below
// also verifies.
void WindowTest::asCreated()
{
    TestWindow &t = *t_;
    Window &w = t.w();
    QCOMPARE(t.form->windowTitle(), QStringLiteral("儿童加减法"));
    QCOMPARE(w.cbo1st->currentText(), QStringLiteral("第一位范围"));
    QCOMPARE(w.cboCode->currentText(), QStringLiteral("加减法"));
    QCOMPARE(w.cbo2nd->currentText(), QStringLiteral("第二位范围"));
    QCOMPARE(w.cboPic->currentText(), QStringLiteral("图案提示"));
    for (QComboBox *list : {w.cbo1st, w.cboCode, w.cbo2nd, w.cboPic}) {
        QCOMPARE(list->currentIndex(), -1);
        QVERIFY(list->isEditable());
    }
    QVERIFY(w.chkAuto->isChecked());
    QVERIFY(w.Pic1->isHidden());
    QVERIFY(w.lblpic->isHidden());
    QVERIFY(!w.fraPic->isHidden());
    QCOMPARE(w.lblCode->text(), QStringLiteral("+"));
    QCOMPARE(w.lblDeng1->text(), QStringLiteral("="));
    QVERIFY(w.lblCode2->text().isEmpty());
    QVERIFY(w.lblDeng2->text().isEmpty());
    QVERIFY(w.lblpic->text().isEmpty());
    for (QLineEdit *box : {w.txtTest1, w.txtTest2, w.txtAnswer})
        QVERIFY(box->text().isEmpty());
    // None of the three rows of hint slots reports a filled slot, so the sum is 0.
    QVERIFY(!w.ImgOk->hasPicture());
    QVERIFY(!w.Pic1->hasPicture());
    QCOMPARE(TestWindow::filled(w.img1) + TestWindow::filled(w.img2) + TestWindow::filled(w.img3), 0);
    QCOMPARE(w.fraControl->title(), QStringLiteral("控制面板"));
    QCOMPARE(w.fraDisplay->title(), QStringLiteral("题目"));
    QVERIFY(w.fraPic->title().isEmpty());
    QCOMPARE(w.cmdTest->text(), QStringLiteral("出题"));
    QCOMPARE(w.cmdAnswer->text(), QStringLiteral("答案"));
    QCOMPARE(w.chkAuto->text(), QStringLiteral("答对后自动换题"));
    QCOMPARE(w.Label3->text(), QStringLiteral("第一位"));
    QCOMPARE(w.Label4->text(), QStringLiteral("第二位"));
    QCOMPARE(w.Label5->text(), QStringLiteral("加减法"));
    QCOMPARE(w.Label6->text(), QStringLiteral("图案提示"));
    QVERIFY(t.messages.shown.isEmpty());
}

// Each list's handler is wrapped so that it logs where all four lists stand at the moment it runs,
// then calls the handler it replaced; start-up therefore behaves as it would without the wrapper.
void WindowTest::startUpSelectsListsInOrder()
{
    TestWindow &t = *t_;
    Window &w = t.w();
    // Record, for each list handler, the positions of all four lists when it ran.
    QStringList ran;
    for (QComboBox *list : {w.cbo1st, w.cboCode, w.cbo2nd, w.cboPic}) {
        // The handler is captured by value in the wrapper, so it stays callable after
        // setClickHandler replaces it on the list.
        auto original = w.clickHandler(list);
        QVERIFY(original);
        w.setClickHandler(list, [&w, &ran, list, original] {
            ran << QStringLiteral("%1:%2,%3,%4,%5")
                       .arg(list->objectName())
                       .arg(w.cbo1st->currentIndex())
                       .arg(w.cboCode->currentIndex())
                       .arg(w.cbo2nd->currentIndex())
                       .arg(w.cboPic->currentIndex());
            original();
        });
    }
    t.load();
    // Each entry reads name:index of cbo1st, cboCode, cbo2nd, cboPic. For example,
    // cboCode:0,0,-1,-1 shows that cboCode's handler ran once the first two lists were set and
    // while the last two were still unset. So start-up sets one list, runs its handler, then moves
    // on. cboPic ends on entry 1, not 0.
    QCOMPARE(ran, QStringList({"cbo1st:0,-1,-1,-1", "cboCode:0,0,-1,-1", "cbo2nd:0,0,0,-1",
                               "cboPic:0,0,0,1"}));
    // After load() the title is no longer the one checked in asCreated; it joins buildTitle, " V"
    // and buildVersion.
    QCOMPARE(t.form->windowTitle(), buildTitle + QStringLiteral(" V") + buildVersion);
    QCOMPARE(w.cbo1st->currentText(), QStringLiteral("不限定"));
    QCOMPARE(w.cboCode->currentText(), QStringLiteral("+(加法)"));
    QCOMPARE(w.cbo2nd->currentText(), QStringLiteral("不限定"));
    QCOMPARE(w.cboPic->currentText(), QStringLiteral("图案1提示"));
    // Start-up makes no question; the signs are mirrored into the hint frame.
    QVERIFY(w.txtTest1->text().isEmpty());
    QVERIFY(w.txtTest2->text().isEmpty());
    QCOMPARE(w.lblCode2->text(), QStringLiteral("+"));
    QCOMPARE(w.lblDeng2->text(), QStringLiteral("="));
    QVERIFY(!w.fraPic->isHidden());
    QVERIFY(w.lblpic->text().isEmpty());
    QVERIFY(w.chkAuto->isChecked());
    QVERIFY(t.messages.shown.isEmpty());
    // Start-up draws nothing from the random source, consistent with the empty operand boxes.
    QCOMPARE(t.random.used, 0);
}

void WindowTest::listEntries()
{
    TestWindow &t = *t_;
    Window &w = t.w();
    const auto entries = [](QComboBox *list) {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->itemText(i);
        return texts;
    };
    // Both operand lists share this 30-entry list: the unrestricted entry, the single values 0 to
    // 20, then eight ranges. Entry i+1 therefore holds the number i; for example "7" is at index
    // 8, as typedListTextSelectsOrReverts relies on.
    const QStringList ranges = QString::fromUtf16(
        u"不限定,0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,0～2,0～5,0～10,0～15,"
        u"0～20,5～10,10～15,15～20").split(',');
    QCOMPARE(entries(w.cbo1st), ranges);
    QCOMPARE(entries(w.cbo2nd), ranges);
    QCOMPARE(entries(w.cboCode), QStringList({"+(加法)", "-(减法)"}));
    QCOMPARE(entries(w.cboPic), QStringList({"无图案提示", "图案1提示", "图案2提示", "图案3提示"}));
}

void WindowTest::toolTips()
{
    TestWindow &t = *t_;
    Window &w = t.w();
    QCOMPARE(w.txtAnswer->toolTip(),
             QStringLiteral("输入计算结果，答对后则会提示正确并自动换题目（选中答对后自动换题时）；"
                            "答错后会出现错误提示图案。输入数字超过两位时，取最后两位。"));
    const QString operand = QStringLiteral("在控制面板中设置数字范围，然后点击“出题”");
    QCOMPARE(w.txtTest1->toolTip(), operand);
    QCOMPARE(w.txtTest2->toolTip(), operand);
    QCOMPARE(w.cbo1st->toolTip(), QStringLiteral("更好地限定范围，方便孩子学习"));
    QCOMPARE(w.cbo2nd->toolTip(), QStringLiteral("更好地限定范围，方便孩子学习"));
    QCOMPARE(w.cboCode->toolTip(), QStringLiteral("选择加法或减法"));
    QCOMPARE(w.cboPic->toolTip(), QStringLiteral("有图案提示时，可以帮助小朋友计算，数一数吧"));
    // No other control has one.
    int withTip = 0;
    for (const QWidget *child : t.form->findChildren<QWidget *>())
        withTip += child->toolTip().isEmpty() ? 0 : 1;
    // findChildren also walks inner widgets such as each editable list's edit field, so a count of
    // exactly 7, the seven checked above, also proves those inner widgets carry no tip of their
    // own.
    QCOMPARE(withTip, 7);
}

// Registering the types lets QTest::addColumn and QFETCH carry them in the data table.
Q_DECLARE_METATYPE(layout::Row)
Q_DECLARE_METATYPE(layout::Twips)

// The grid rule's examples: each slot in twips, and where the window puts it
// in logical pixels (twips / 15; 560 high rounds to 37 like 555).
void WindowTest::slotGeometry_data()
{
    QTest::addColumn<layout::Row>("row");
    QTest::addColumn<int>("index");
    QTest::addColumn<layout::Twips>("twips");
    QTest::addColumn<QRect>("pixels");
    using layout::Row;
    using layout::Twips;
    // 560/15 is about 37.3 and lands on the same 37 pixels as 555/15; only img1(0) and img2(1) are
    // 560 high.
    QTest::newRow("img1(0) is 560 high")
        << Row::img1 << 0 << Twips{240, 240, 450, 560} << QRect(16, 16, 30, 37);
    QTest::newRow("img1(4)")
        << Row::img1 << 4 << Twips{2160, 240, 450, 555} << QRect(144, 16, 30, 37);
    QTest::newRow("img1(5)")
        << Row::img1 << 5 << Twips{240, 840, 450, 555} << QRect(16, 56, 30, 37);
    QTest::newRow("img1(19)")
        << Row::img1 << 19 << Twips{2160, 2040, 450, 555} << QRect(144, 136, 30, 37);
    QTest::newRow("img2(0)")
        << Row::img2 << 0 << Twips{3240, 240, 450, 555} << QRect(216, 16, 30, 37);
    QTest::newRow("img2(1) is 560 high")
        << Row::img2 << 1 << Twips{3720, 240, 450, 560} << QRect(248, 16, 30, 37);
    QTest::newRow("img2(19)")
        << Row::img2 << 19 << Twips{5160, 2040, 450, 555} << QRect(344, 136, 30, 37);
    QTest::newRow("img3(4)")
        << Row::img3 << 4 << Twips{8400, 240, 450, 555} << QRect(560, 16, 30, 37);
    QTest::newRow("img3(19)")
        << Row::img3 << 19 << Twips{8400, 2040, 450, 555} << QRect(560, 136, 30, 37);
    QTest::newRow("img3(20)")
        << Row::img3 << 20 << Twips{9000, 240, 450, 555} << QRect(600, 16, 30, 37);
    QTest::newRow("img3(39)")
        << Row::img3 << 39 << Twips{10920, 2040, 450, 555} << QRect(728, 136, 30, 37);
}

void WindowTest::slotGeometry()
{
    QFETCH(layout::Row, row);
    QFETCH(int, index);
    QFETCH(layout::Twips, twips);
    QFETCH(QRect, pixels);
    // Checked field by field, so a failure names the coordinate that differs.
    const layout::Twips got = layout::slot(row, index);
    QCOMPARE(got.left, twips.left);
    QCOMPARE(got.top, twips.top);
    QCOMPARE(got.width, twips.width);
    QCOMPARE(got.height, twips.height);
    Window &w = t_->w();
    const auto i = static_cast<std::size_t>(index);
    const ImageBox *box = row == layout::Row::img1 ? w.img1[i]
        : row == layout::Row::img2                 ? w.img2[i]
                                                   : w.img3[i];
    // The position is mapped into fraPic through any frames in between, so it is compared in the
    // same space as the table's pixels.
    QCOMPARE(QRect(box->mapTo(w.fraPic, QPoint(0, 0)), box->size()), pixels);
}

void WindowTest::controlsStandWhereTheTableSays()
{
    TestWindow &t = *t_;
    Window &w = t.w();
    // Shown and exposed first, so the measured sizes and positions are those of the realised
    // window.
    t.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(t.form.get()));
    QCOMPARE(t.form->centralWidget()->size(), QSize(839, 526));
    const auto at = [](QWidget *control, QWidget *container) {
        return QRect(control->mapTo(container, QPoint(0, 0)), control->size());
    };
    QWidget *client = t.form->centralWidget();
    QCOMPARE(at(w.fraControl, client), QRect(24, 392, 793, 105));
    QCOMPARE(at(w.fraDisplay, client), QRect(24, 24, 793, 353));
    QCOMPARE(at(w.cbo1st, w.fraControl), QRect(48, 56, 81, 20));
    QCOMPARE(at(w.cmdAnswer, w.fraControl), QRect(704, 32, 65, 33));
    QCOMPARE(at(w.chkAuto, w.fraControl), QRect(544, 72, 121, 25));
    QCOMPARE(at(w.txtAnswer, w.fraDisplay), QRect(520, 24, 113, 81));
    QCOMPARE(at(w.ImgOk, w.fraDisplay), QRect(656, 48, 33, 41));
    QCOMPARE(at(w.fraPic, w.fraDisplay), QRect(8, 136, 777, 185));
    QCOMPARE(at(w.Pic1, w.fraPic), QRect(136, 16, 161, 161));
    QCOMPARE(at(w.lblCode2, w.fraPic).topLeft(), QPoint(184, 72));
    // lblCode2 stands exactly below lblCode, lblDeng2 below lblDeng1.
    QCOMPARE(w.lblCode2->mapTo(w.fraDisplay, QPoint()).x(), w.lblCode->mapTo(w.fraDisplay, QPoint()).x());
    QCOMPARE(w.lblDeng2->mapTo(w.fraDisplay, QPoint()).x(), w.lblDeng1->mapTo(w.fraDisplay, QPoint()).x());
    // Pic1 lies above the slots it covers.
    w.Pic1->show();
    QWidget *top = w.fraPic->childAt(at(w.img1[4], w.fraPic).center());
    QCOMPARE(top, static_cast<QWidget *>(w.Pic1));
}

void WindowTest::questionBoxes()
{
    TestWindow &t = *t_;
    Window &w = t.w();
    for (QLineEdit *box : {w.txtTest1, w.txtTest2, w.txtAnswer}) {
        QCOMPARE(box->palette().color(QPalette::Base), QColor(128, 255, 255));
        QCOMPARE(box->palette().color(QPalette::Text), QColor(255, 0, 0));
        QCOMPARE(box->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
        QCOMPARE(box->font().pointSize(), 42);
        QCOMPARE(box->font().weight(), QFont::Normal);
    }
    for (QLabel *label : {w.lblCode, w.lblDeng1, w.lblCode2, w.lblDeng2})
        QCOMPARE(label->font().pointSize(), 42);
    QCOMPARE(w.Label3->font().pointSize(), 9);
    QVERIFY(w.txtTest1->isReadOnly());
    QVERIFY(w.txtTest2->isReadOnly());
    QVERIFY(!w.txtAnswer->isReadOnly());
    // ClickFocus has no Tab bit, which is why tabOrder never lands on the operand boxes.
    QCOMPARE(w.txtTest1->focusPolicy(), Qt::ClickFocus);
    // Tested as a bit, so any policy that includes Tab, such as StrongFocus, passes.
    QVERIFY(w.txtAnswer->focusPolicy() & Qt::TabFocus);
    // Labels show the frames' colour, with no box of their own around the
    // text, and align left: beside the text, the label's pixel is the one
    // of the frame just right of it.
    t.load();
    const QImage window = t.form->grab().toImage();
    for (QLabel *label : {w.Label3, w.Label6, w.lblCode, w.lblDeng2}) {
        // Two pixels in from the label's right edge; 4 pixels further right is 2 pixels past that
        // edge, in the parent frame. Equal colours mean the label draws no background or border,
        // and left-aligned text does not reach that far.
        const QPoint inside = label->mapTo(t.form.get(), QPoint(label->width() - 2, 2));
        QCOMPARE(window.pixel(inside), window.pixel(inside + QPoint(4, 0)));
        QCOMPARE(label->alignment() & Qt::AlignLeft, Qt::AlignLeft);
    }
}

void WindowTest::fontsCoverEveryCharacterShown()
{
    TestWindow &t = *t_;
    Window &w = t.w();
    t.load();
    const QStringList texts = t.shownTexts();

    const QFontMetrics dialog(faces::dialog());
    const QString dialogFamily = QFontInfo(faces::dialog()).family();
    QVERIFY2(dialogFamily.contains("CJK") || dialogFamily.contains("Hei")
                 || dialogFamily.contains("YaHei") || dialogFamily.contains("SimSun"),
             qPrintable(dialogFamily));
    // Only characters above 0x7f are checked against the dialog font.
    for (const QString &text : texts)
        for (const QChar c : text)
            if (c.unicode() > 0x7f)
                QVERIFY2(dialog.inFontUcs4(c.unicode()),
                         qPrintable(QStringLiteral("%1 in \"%2\" not in %3").arg(c, text, dialogFamily)));

    const QFont large = w.txtTest1->font();
    const QString largeFamily = QFontInfo(large).family();
#ifdef KIDSUM_OWN_FACES_DIR
    // The own faces, added at start-up, are the ones the window draws with.
    QCOMPARE(QFontInfo(w.cmdTest->font()).family(), QStringLiteral("Kidsum Sans CJK SC"));
    QCOMPARE(largeFamily, QStringLiteral("Kidsum Serif CJK SC"));
#else
    QVERIFY2(largeFamily == "Noto Serif CJK SC" || largeFamily.contains("UMing")
                 || largeFamily.contains("SimSun") || largeFamily == QStringLiteral("宋体"),
             qPrintable(largeFamily));
#endif
    const QFontMetrics largeMetrics(large);
    // The characters the large boxes can show: digits, both signs, "=" and the "?" placed in the
    // answer box.
    for (const QChar c : QStringLiteral("0123456789+-=?"))
        QVERIFY(largeMetrics.inFont(c));
}

void WindowTest::tabOrder()
{
    TestWindow &t = *t_;
    Window &w = t.w();
    t.load();
    t.form->show();
    // Waiting for activation makes QApplication::focusWidget reflect real keyboard focus, and
    // start-up is expected to leave it on cbo1st.
    QVERIFY(QTest::qWaitForWindowActive(t.form.get()));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.cbo1st));

    // Tab goes to whichever widget actually holds focus after setFocus, not necessarily the widget
    // passed in.
    const auto tabFrom = [](QWidget *from) {
        from->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        return QApplication::focusWidget();
    };
    // The chain ends with cbo1st again, so the wrap from chkAuto back to the first list is also
    // checked: nine widgets, eight steps.
    QWidget *const chain[] = {w.cbo1st, w.cboCode, w.cbo2nd, w.cboPic, w.cmdTest,
                              w.txtAnswer, w.cmdAnswer, w.chkAuto, w.cbo1st};
    for (std::size_t i = 0; i + 1 < std::size(chain); ++i)
        QCOMPARE(tabFrom(chain[i])->objectName(), chain[i + 1]->objectName());

    // Pic1 is reached only while it is shown.
    w.Pic1->show();
    // A shown Pic1 joins the chain between cmdAnswer and chkAuto.
    QCOMPARE(tabFrom(w.cmdAnswer), static_cast<QWidget *>(w.Pic1));
    QCOMPARE(tabFrom(w.Pic1), static_cast<QWidget *>(w.chkAuto));
    w.Pic1->hide();

    // The operand boxes are never reached and take no typing.
    w.txtTest1->setText(QStringLiteral("7"));
    QTest::keyClicks(w.txtTest1, QStringLiteral("12"));
    QCOMPARE(w.txtTest1->text(), QStringLiteral("7"));
}

void WindowTest::menuBar()
{
    TestWindow &t = *t_;
    QStringList captions;
    // The & marks the access key of each entry; accessKeys presses two of them.
    for (const QAction *action : t.form->menuBar()->actions())
        captions << action->text();
    QCOMPARE(captions, QStringList({"出题测试(&C)", "使用帮助(&B)", "软件更新(&G)", "意见建议(&Y)",
                                    "作者网站(&W)", "退出软件(&T)"}));
    QStringList submenu;
    // The site submenu must hold exactly these eleven plain entries, with no checkable entry and
    // no separator.
    for (const QAction *action : t.form->site->actions()) {
        submenu << action->text();
        QVERIFY(!action->isCheckable());
        QVERIFY(!action->isSeparator());
    }
    QCOMPARE(submenu, QStringList({"五险一金", "查询工具", "视频搜索", "在线电视", "音乐搜索", "综合搜索",
                                   "电脑教程", "电脑书库", "学习资源", "彩票频道", "上网导航"}));
}

// F10 is the one function key without an entry: it opens nothing. The
// others open their entries' pages (test_menus presses each one).
void WindowTest::functionKeys()
{
    TestWindow &t = *t_;
    t.load();
    t.form->show();
    QVERIFY(QTest::qWaitForWindowActive(t.form.get()));
    // Focus sits in an editable box, so F10 is sent where typing normally goes.
    t.w().txtAnswer->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
    QVERIFY(t.pages.opened.isEmpty());
    QVERIFY(!t.form->site->isVisible());
}

void WindowTest::accessKeys()
{
    TestWindow &t = *t_;
    Window &w = t.w();
    t.load();
    t.form->show();
    QVERIFY(QTest::qWaitForWindowActive(t.form.get()));
    // Focus is in an editable list, so the Alt keys below must reach the menu bar past an edit
    // field.
    w.cbo1st->setFocus();

    // Alt+C makes a question at once.
    QTest::keyClick(t.form.get(), Qt::Key_C, Qt::AltModifier);
    // Alt+C has made a question, leaving "?" in the answer box.
    QCOMPARE(w.txtAnswer->text(), QStringLiteral("?"));
    QVERIFY(!w.txtTest1->text().isEmpty());
    QCOMPARE(t.random.reseeds, 1);

    // Alt+W opens the submenu of site.
    QTest::keyClick(t.form.get(), Qt::Key_W, Qt::AltModifier);
    // QTRY_VERIFY polls while events are processed, because the submenu opens through the event
    // loop.
    QTRY_VERIFY(t.form->site->isVisible());
    QTest::keyClick(t.form->site, Qt::Key_Escape);
    QTRY_VERIFY(!t.form->site->isVisible());
    // Opening and closing the submenu with Esc opens no page.
    QVERIFY(t.pages.opened.isEmpty());
}

void WindowTest::escapePressesAnswerEnterDoesNot()
{
    TestWindow &t = *t_;
    Window &w = t.w();
    t.load();
    t.form->show();
    QVERIFY(QTest::qWaitForWindowActive(t.form.get()));
    t.ask(7, 5);
    // Automatic moving on is switched off, so the typed answer stays in the box for the checks
    // below.
    w.chkAuto->setChecked(false);
    w.txtAnswer->setFocus();
    QTest::keyClick(w.txtAnswer, Qt::Key_Backspace); // clears "?"
    QTest::keyClicks(w.txtAnswer, QStringLiteral("3"));
    // Return does not press the answer button: the typed "3" stays.
    QTest::keyClick(w.txtAnswer, Qt::Key_Return);
    QCOMPARE(w.txtAnswer->text(), QStringLiteral("3"));
    // Esc on an open list only closes the list.
    for (QComboBox *list : {w.cbo1st, w.cboCode, w.cbo2nd, w.cboPic}) {
        // While a popup is open, Esc is consumed by the popup and does not reach the answer
        // button, so the box keeps "3" for each list.
        list->showPopup();
        QTRY_VERIFY(list->view()->isVisible());
        QTest::keyClick(list->view(), Qt::Key_Escape);
        QTRY_VERIFY2(!list->view()->isVisible(), qPrintable(list->objectName()));
        QCOMPARE(w.txtAnswer->text(), QStringLiteral("3"));
    }
    QVERIFY(t.messages.shown.isEmpty());
    QTest::keyClick(w.txtAnswer, Qt::Key_Escape);
    // Esc presses the answer button: 7 and 5 with the "+" chosen at start-up give 12.
    QCOMPARE(w.txtAnswer->text(), QStringLiteral("12"));
}

void WindowTest::backgroundAtNaturalSizeNeverScaled()
{
    TestWindow &t = *t_;
    // Larger than the 850×531 picture, so parts of the client area lie beyond it.
    t.form->resize(1100, 800);
    t.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(t.form.get()));
    const QImage background(QStringLiteral(":/kidsum/background.jpg"));
    QCOMPARE(background.size(), QSize(850, 531));
    const QImage shown = t.form->centralWidget()->grab().toImage();
    // The margin left of and above the frames shows the picture's own pixels.
    for (const QPoint p : {QPoint(5, 5), QPoint(12, 300), QPoint(400, 10), QPoint(830, 20)}) {
        const QColor want = background.pixelColor(p);
        const QColor got = shown.pixelColor(p);
        QVERIFY2(qAbs(want.red() - got.red()) < 3 && qAbs(want.green() - got.green()) < 3
                     && qAbs(want.blue() - got.blue()) < 3,
                 qPrintable(QStringLiteral("pixel %1,%2").arg(p.x()).arg(p.y())));
    }
    // Beyond the picture's natural size nothing of it is drawn.
    const QColor beyond = shown.pixelColor(1000, 700);
    QCOMPARE(beyond, t.form->centralWidget()->palette().color(QPalette::Window));
    // The icon has the title bar's, task bar's and task switcher's sizes, and
    // nothing larger than 128: on X11 every size is decoded and sent to the
    // window manager before the first frame.
    QCOMPARE(t.form->windowIcon().availableSizes(),
             QList<QSize>({{16, 16}, {32, 32}, {48, 48}, {64, 64}, {128, 128}}));
    QVERIFY(!t.form->windowIcon().pixmap(QSize(16, 16)).isNull());
}

void WindowTest::resizingMovesNothing()
{
    TestWindow &t = *t_;
    Window &w = t.w();
    // Geometry is taken before the window is first shown; showing, resizing and maximising must
    // leave it untouched.
    const QRect before = w.fraDisplay->geometry();
    const QRect answer = w.txtAnswer->geometry();
    t.form->resize(1400, 900);
    t.form->showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(t.form.get()));
    QCOMPARE(w.fraDisplay->geometry(), before);
    QCOMPARE(w.txtAnswer->geometry(), answer);
}

void WindowTest::typedListTextSelectsOrReverts()
{
    TestWindow &t = *t_;
    Window &w = t.w();
    t.load();
    int ran = 0;
    auto original = w.clickHandler(w.cbo1st);
    // The wrapper counts the handler's runs and still calls the handler it replaced.
    w.setClickHandler(w.cbo1st, [&ran, original] { ++ran; original(); });

    // "7" matches entry 8, so the list selects it and the handler runs once.
    w.cbo1st->lineEdit()->setText(QStringLiteral("7"));
    emit w.cbo1st->lineEdit()->editingFinished();
    QCOMPARE(w.cbo1st->currentIndex(), 8);
    QCOMPARE(ran, 1);

    // Text matching no entry reverts the field to the last selected entry's text, and the handler
    // does not run.
    w.cbo1st->lineEdit()->setText(QStringLiteral("许多"));
    emit w.cbo1st->lineEdit()->editingFinished();
    QCOMPARE(w.cbo1st->currentIndex(), 8);
    QCOMPARE(w.cbo1st->currentText(), QStringLiteral("7"));
    QCOMPARE(ran, 1);
}

// The lists' popups are made when first shown, not at start-up; each must come
// out as the popup of a list made editable by setEditable, in looks and in
// what it holds.
void WindowTest::listPopupsAsEditableListsHaveThem()
{
    TestWindow &t = *t_;
    t.load();
    t.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(t.form.get()));
    for (QComboBox *list : {t.w().cbo1st, t.w().cboCode, t.w().cbo2nd, t.w().cboPic}) {
        // A same-parent reference list, 60 pixels lower so the two do not overlap, filled with the
        // same entries and the same current index, so both popups should draw alike.
        QComboBox reference(list->parentWidget());
        reference.setGeometry(list->geometry().translated(0, 60));
        reference.setEditable(true);
        for (int i = 0; i < list->count(); ++i)
            reference.addItem(list->itemText(i));
        reference.setCurrentIndex(list->currentIndex());
        reference.show();
        // One after the other: a popup shown beside another would be inactive.
        list->showPopup();
        // The view's window is the popup container that holds the list view.
        QWidget *popup = list->view()->window();
        QVERIFY2(popup != t.form.get() && popup->isVisible(), qPrintable(list->objectName()));
        // The entries as drawn, and the popup's size; not the scroll bar,
        // which Qt 5's Windows style leaves partly undrawn in a grab under Wine.
        const QImage shown = list->view()->viewport()->grab().toImage();
        const QSize shownSize = popup->size();
        // This popup is closed before the reference opens, in line with the one-after-the-other
        // rule above.
        list->hidePopup();
        reference.showPopup();
        QCOMPARE(list->view()->verticalScrollBarPolicy(), reference.view()->verticalScrollBarPolicy());
        QCOMPARE(shownSize, reference.view()->window()->size());
        QCOMPARE(shown, reference.view()->viewport()->grab().toImage());
        reference.hidePopup();
    }
}

void WindowTest::exitEndsTheProgram()
{
    TestWindow &t = *t_;
    t.load();
    t.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(t.form.get()));
    // The event loop ends by itself once the entry is chosen.
    QTimer::singleShot(0, t.form.get(), [&t] { t.form->exitit->trigger(); });
    // If the loop has not ended within 5 seconds, exit(1) makes exec return 1, so the test fails
    // on the comparison instead of hanging.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
    watchdog.start(5000);
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!t.form->isVisible());
    QVERIFY(t.messages.shown.isEmpty());
}

// QTEST_MAIN supplies main(): it creates the QApplication the widget tests need and runs every
// test slot.
QTEST_MAIN(WindowTest)
#include "test_window.moc"
