// SPDX-FileCopyrightText: 2026 The kidsum authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The menus: the address each entry opens, chosen from the menu and by its
// key; the help page's file URL in awkward folders; the test menu entry
// against the button; and that no menu choice touches the window.
#include "menus/addresses.h"
#include "menus/web_entries.h"
#include "site_bases.h"
#include "test_window.h"

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QTest>

#include <memory>

namespace {

// Put in the address column of the help row, because the help page's address depends on each
// window's folder; expectedAddress turns it into that folder's file URL.
const QString helpMarker = QStringLiteral("<help>");

// The very QAction the window wires for an entry.
QAction *entry(TestWindow &t, const QString &name)
{
    // Help is a direct member of the form; every other name is looked up through webAction, so
    // entryOpensItsAddress checks that the result is not null before triggering it.
    return name == QLatin1String("help") ? t.form->help : t.form->webAction(name.toStdString());
}

// "main:/path" and "second:/path" on the bases this build was configured
// with, the help marker as the help page's file URL.
QString expectedAddress(TestWindow &t, const QString &address)
{
    // Builds the expected string from a row's address: "main:/tools/" drops its 5-character prefix
    // and becomes KIDSUM_MAIN_BASE + "/tools/", and "second:/gs/" drops 7 characters onto
    // KIDSUM_SECOND_BASE.
    if (address == helpMarker)
        return QUrl::fromLocalFile(t.folder.file("help.htm")).toString();
    // The bases as the build gives them, written once in the top CMakeLists.txt.
    if (address.startsWith(QLatin1String("second:")))
        return QStringLiteral(KIDSUM_SECOND_BASE) + address.mid(7);
    // Every row uses one of the two prefixes; any other prefix stops the test only in builds where
    // Q_ASSERT is compiled in.
    Q_ASSERT(address.startsWith(QLatin1String("main:")));
    return QStringLiteral(KIDSUM_MAIN_BASE) + address.mid(5);
}

// Everything a handler could change, as readable lines, with the folder
// replaced so two windows in different folders compare equal.
QStringList snapshot(TestWindow &t)
{
    // The lines are compared whole, so any change a handler makes to a box, a list, the title or a
    // picture makes two snapshots differ.
    Window &w = t.w();
    const QString folder = t.folder.path();
    // Takes the path by value and replaces every occurrence of the window's folder with "<app>",
    // so windows in different temporary folders give equal lines.
    const auto rel = [&folder](QString path) {
        return path.replace(folder, QStringLiteral("<app>"));
    };
    QStringList lines;
    // The question parts are joined without separators, giving lines such as "question 6+2=?", the
    // form testMenuMatchesButton searches for.
    lines << "caption " + t.form->windowTitle()
          << "question " + w.txtTest1->text() + w.lblCode->text() + w.txtTest2->text() + "="
                 + w.txtAnswer->text()
          << "signs " + w.lblCode2->text() + w.lblDeng2->text()
          << QStringLiteral("lists %1 %2 %3 %4")
                 .arg(w.cbo1st->currentIndex())
                 .arg(w.cboCode->currentIndex())
                 .arg(w.cbo2nd->currentIndex())
                 .arg(w.cboPic->currentIndex())
          << QStringLiteral("auto %1").arg(w.chkAuto->isChecked())
          << "feedback " + rel(w.ImgOk->picturePath())
          << "lblpic " + rel(w.lblpic->text())
          << QStringLiteral("frame %1 big %2 %3")
                 .arg(w.fraPic->isVisibleTo(t.form.get()))
                 .arg(w.Pic1->isVisibleTo(t.form.get()))
                 .arg(rel(w.Pic1->picturePath()));
    // Works on any container of ImageBox pointers and joins one path per slot with '|', so empty
    // slots still leave their field and the slot count stays visible.
    const auto row = [&rel](const char *name, const auto &boxes) {
        QStringList shown;
        for (const ImageBox *box : boxes)
            shown << rel(box->picturePath());
        return QString::fromLatin1(name) + u' ' + shown.join(u'|');
    };
    // The three rows of hint slots are recorded in full, so a handler that redraws or clears any
    // single slot shows up.
    lines << row("img1", w.img1) << row("img2", w.img2) << row("img3", w.img3);
    // isVisibleTo above is measured against the form, so the frame and big-picture lines mean the
    // same whether or not the form is on screen.
    return lines;
}

} // namespace

// Each slot gets the window made by init and dropped by cleanup; tests that need other folders or
// a second window build their own TestWindow locally.
class MenusTest : public QObject {
    Q_OBJECT
private slots:
    // Every test starts from a freshly loaded window of its own; those that
    // need another folder, or two windows, make their own.
    void init() { t_ = std::make_unique<TestWindow>(); t_->load(); }
    // Destroys the window before the next test's init makes another, so no state carries from one
    // test to the next.
    void cleanup() { t_.reset(); }

    // The helpAddress and besideThePage pairs call the menus functions directly, without a window.
    void helpAddress_data();
    void helpAddress();
    void besideThePage_data();
    void besideThePage();

    // The entry and key tests share the rows from addressRows, so each address is checked both
    // ways.
    void entryOpensItsAddress_data();
    void entryOpensItsAddress();
    void keyOpensTheSameAddress_data();
    void keyOpensTheSameAddress();
    void helpInAwkwardFolder_data();
    void helpInAwkwardFolder();
    void sameEntryTwiceOpensTwice();
    void missingHelpPageStillOpens();
    void menusLeaveTheWindowAlone();

    // Compares the test menu entry with the test button across several starting states.
    void testMenuMatchesButton_data();
    void testMenuMatchesButton();

private:
    // Owned here so each test's window is released even when a check fails partway through.
    std::unique_ptr<TestWindow> t_;
};

void MenusTest::helpAddress_data()
{
    // The folder is given as typed, with or without a separator at the end; path is the plain file
    // name expected back and encoded is the URL as bytes.
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("encoded");
    QTest::newRow("no separator at the end")
        << "/opt/kidsum" << "/opt/kidsum/help.htm" << QByteArray("file:///opt/kidsum/help.htm");
    // A separator at the end must not double: "/opt/kidsum/" gives "/opt/kidsum/help.htm", the
    // same as the row without it.
    QTest::newRow("separator at the end")
        << "/opt/kidsum/" << "/opt/kidsum/help.htm" << QByteArray("file:///opt/kidsum/help.htm");
    QTest::newRow("root folder")
        << "/" << "/help.htm" << QByteArray("file:///help.htm");
    QTest::newRow("spaces")
        << "/home/lele/my programs" << "/home/lele/my programs/help.htm"
        << QByteArray("file:///home/lele/my%20programs/help.htm");
    // Non-ASCII names are percent-encoded as their UTF-8 bytes, three bytes per Chinese character
    // here, and the space becomes %20.
    QTest::newRow("Chinese and a space, separator at the end")
        << "/home/乐乐/儿童 加减法/" << "/home/乐乐/儿童 加减法/help.htm"
        << QByteArray("file:///home/%E4%B9%90%E4%B9%90/"
                      "%E5%84%BF%E7%AB%A5%20%E5%8A%A0%E5%87%8F%E6%B3%95/help.htm");
    // A literal % in the folder is encoded as %25, so it is never read back as the start of an
    // escape.
    QTest::newRow("a percent sign stays a percent sign")
        << "/srv/100%" << "/srv/100%/help.htm" << QByteArray("file:///srv/100%25/help.htm");
}

void MenusTest::helpAddress()
{
    QFETCH(QString, folder);
    QFETCH(QString, path);
    QFETCH(QByteArray, encoded);
    // helpPath gives the plain file name; the URL checks that follow must agree with it.
    QCOMPARE(menus::helpPath(folder), path);
    const QUrl url = menus::helpUrl(folder);
    QVERIFY(url.isValid());
    QVERIFY(url.isLocalFile());
    // Decoding the URL back to a local file must give exactly the same path.
    QCOMPARE(url.toLocalFile(), path);
    // The encoded bytes are what a browser's command line receives, so they are compared exactly.
    QCOMPARE(url.toEncoded(), encoded);
    // What the browser is handed decodes back to the same file.
    QCOMPARE(QUrl::fromEncoded(encoded).toLocalFile(), path);
}

// In the browser the help page's file address becomes the page's
// neighbour; website addresses and files elsewhere pass unchanged.
void MenusTest::besideThePage_data()
{
    // The folder is the one whose help.htm is moved next to the page; page is the address of the
    // page in the browser.
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QByteArray>("address");
    QTest::addColumn<QByteArray>("opened");
    QTest::newRow("help, page at a folder")
        << "/kidsum" << "https://school.example/kidsum/" << QByteArray("file:///kidsum/help.htm")
        << QByteArray("https://school.example/kidsum/help.htm");
    // A folder of the program's resources gives a "file::" address, which must also be recognised
    // as the help page.
    QTest::newRow("help, the folder of the program's resources")
        << ":/kidsum" << "https://school.example/kidsum/" << QByteArray("file::/kidsum/help.htm")
        << QByteArray("https://school.example/kidsum/help.htm");
    // The page's last path segment, query and fragment are all dropped: "/index.html?x=1#top"
    // becomes "/help.htm" on the same host and port.
    QTest::newRow("help, page at index.html with a query and a fragment")
        << "/kidsum" << "http://127.0.0.1:8000/index.html?x=1#top"
        << QByteArray("file:///kidsum/help.htm") << QByteArray("http://127.0.0.1:8000/help.htm");
    // The folder's separator at the end makes no difference, and the page's Chinese folder stays
    // percent-encoded in the result.
    QTest::newRow("help, folder with a separator at the end, page in a Chinese folder")
        << "/kidsum/" << "https://school.example/乐乐 加减法/"
        << QByteArray("file:///kidsum/help.htm")
        << QByteArray("https://school.example/%E4%B9%90%E4%B9%90%20%E5%8A%A0%E5%87%8F%E6%B3%95/help.htm");
    QTest::newRow("a website entry")
        << "/kidsum" << "https://school.example/kidsum/"
        << QByteArray("https://www.lele.example/music/") << QByteArray("https://www.lele.example/music/");
    // "/kidsumx" starts with the characters "/kidsum" but is another folder, so the file is not
    // treated as the help page and passes unchanged.
    QTest::newRow("a file outside the folder")
        << "/kidsum" << "https://school.example/kidsum/" << QByteArray("file:///kidsumx/help.htm")
        << QByteArray("file:///kidsumx/help.htm");
}

void MenusTest::besideThePage()
{
    QFETCH(QString, folder);
    QFETCH(QString, page);
    QFETCH(QByteArray, address);
    QFETCH(QByteArray, opened);
    // Arguments in order: the address to open, the program's folder and the page's URL; only the
    // encoded result is compared.
    QCOMPARE(menus::besideThePage(QUrl::fromEncoded(address), folder, QUrl(page)).toEncoded(), opened);
}

namespace {
// key holds a Qt::Key as int for the data table, and alt says whether Alt is held with it; the
// address uses the main: or second: prefix, or the help marker.
void addressRows()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("alt");
    QTest::addColumn<QString>("address");
    QTest::newRow("help, Alt+B") << "help" << int(Qt::Key_B) << true << helpMarker;
    QTest::newRow("update, Alt+G")
        << "update" << int(Qt::Key_G) << true << "main:/tools/kidsum.htm";
    QTest::newRow("yijian, Alt+Y")
        << "yijian" << int(Qt::Key_Y) << true << "main:/ly/";
    QTest::newRow("sb, F1")
        << "sb" << int(Qt::Key_F1) << false << "main:/www/5x1j/index.html";
    QTest::newRow("tools, F2")
        << "tools" << int(Qt::Key_F2) << false << "main:/tools/";
    QTest::newRow("vod, F3")
        << "vod" << int(Qt::Key_F3) << false << "main:/vod/";
    QTest::newRow("tv, F4") << "tv" << int(Qt::Key_F4) << false << "main:/tv/";
    QTest::newRow("music, F5")
        << "music" << int(Qt::Key_F5) << false << "main:/music/";
    QTest::newRow("kso, F6")
        << "kso" << int(Qt::Key_F6) << false << "main:/kso/";
    // Two entries may open the same address: pc and tools both go to "/tools/".
    QTest::newRow("pc, F7, the same page as tools")
        << "pc" << int(Qt::Key_F7) << false << "main:/tools/";
    QTest::newRow("ebook, F8")
        << "ebook" << int(Qt::Key_F8) << false << "main:/home.htm";
    QTest::newRow("so, F9") << "so" << int(Qt::Key_F9) << false << "main:/so/";
    // The only row that checks the second base from the build.
    QTest::newRow("cp, F11, the only one on the second base")
        << "cp" << int(Qt::Key_F11) << false << "second:/gs/";
    QTest::newRow("wz, F12") << "wz" << int(Qt::Key_F12) << false << "main:/wz/";
}
} // namespace

void MenusTest::entryOpensItsAddress_data()
{
    addressRows();
}

void MenusTest::entryOpensItsAddress()
{
    QFETCH(QString, name);
    QFETCH(QString, address);
    TestWindow &t = *t_;
    QAction *action = entry(t, name);
    QVERIFY(action);
    // The action's object name must be the entry name itself, so looking it up by name and the
    // action's own name agree.
    QCOMPARE(action->objectName(), name);
    action->trigger();
    // Exactly one page per trigger; a second open or none at all fails here.
    QCOMPARE(t.pages.opened.size(), 1);
    QCOMPARE(t.pages.opened.first().toString(), expectedAddress(t, address));
    // Opening a page shows no message box.
    QVERIFY(t.messages.shown.isEmpty());
}

void MenusTest::keyOpensTheSameAddress_data()
{
    addressRows();
}

void MenusTest::keyOpensTheSameAddress()
{
    QFETCH(QString, name);
    QFETCH(int, key);
    QFETCH(bool, alt);
    QFETCH(QString, address);
    TestWindow &t = *t_;
    // Shortcuts only reach a window that is shown and active, so the test waits until it is.
    t.form->show();
    QVERIFY(QTest::qWaitForWindowActive(t.form.get()));
    // From the answer box, where a child's keys land.
    t.w().txtAnswer->setFocus();
    // The key goes to whatever widget has focus, as a real key press would.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key),
                    alt ? Qt::AltModifier : Qt::NoModifier);
    QCOMPARE(t.pages.opened.size(), 1);
    QCOMPARE(t.pages.opened.first().toString(), expectedAddress(t, address));
    // The shortcut must not make the site widget visible.
    QVERIFY(!t.form->site->isVisible());
    // The shortcut takes the key, so no character is typed into the answer box.
    QCOMPARE(t.w().txtAnswer->text(), QString());
}

void MenusTest::helpInAwkwardFolder_data()
{
    QTest::addColumn<QString>("subfolder");
    QTest::addColumn<bool>("trailingSeparator");
    QTest::newRow("plain") << QString() << false;
    QTest::newRow("plain, separator at the end") << QString() << true;
    QTest::newRow("spaces") << "my kid sum" << false;
    QTest::newRow("Chinese") << "乐乐 儿童加减法" << false;
    QTest::newRow("Chinese, separator at the end") << "乐乐 儿童加减法" << true;
}

void MenusTest::helpInAwkwardFolder()
{
    QFETCH(QString, subfolder);
    QFETCH(bool, trailingSeparator);
    // The window is made in a subfolder with the row's name, with or without a separator at the
    // end, instead of the default one from init.
    TestWindow t(subfolder, trailingSeparator);
    t.load();
    t.form->help->trigger();
    QCOMPARE(t.pages.opened.size(), 1);
    const QUrl url = t.pages.opened.first();
    QVERIFY(url.isLocalFile());
    const QString file = url.toLocalFile();
    QCOMPARE(file, t.folder.file("help.htm"));
    // A folder given with a separator at the end must not yield "//" before help.htm.
    QVERIFY(!file.contains(QStringLiteral("//")));
    // The help page is present in the folder, so the path points at a real file.
    QVERIFY(QFile::exists(file));
    // The encoded form is what a browser's command line receives.
    const QByteArray encoded = url.toEncoded();
    QVERIFY(encoded.startsWith("file:///"));
    // Spaces are percent-encoded, so the browser gets a single argument.
    QVERIFY(!encoded.contains(' '));
    QCOMPARE(QUrl::fromEncoded(encoded).toLocalFile(), file);
}

void MenusTest::sameEntryTwiceOpensTwice()
{
    TestWindow &t = *t_;
    // Repeated triggers are not merged: each one opens again, five in all here.
    t.form->webAction("tools")->trigger();
    t.form->webAction("tools")->trigger();
    t.form->help->trigger();
    t.form->help->trigger();
    t.form->webAction("pc")->trigger();
    QCOMPARE(t.pages.opened.size(), 5);
    // The two string literals join at compile time into the base followed by "/tools/".
    const QUrl tools(QStringLiteral(KIDSUM_MAIN_BASE "/tools/"));
    const QUrl help = QUrl::fromLocalFile(t.folder.file("help.htm"));
    QCOMPARE(t.pages.opened, QList<QUrl>({tools, tools, help, help, tools}));
}

void MenusTest::missingHelpPageStillOpens()
{
    TestWindow &t = *t_;
    Window &w = t.w();
    // A question is on display, so the check below also shows that it survives the help entry.
    t.ask(6, 2);
    QVERIFY(t.folder.remove("help.htm"));
    const QStringList before = snapshot(t);
    // The help address is opened even though the file was removed, and no error is shown.
    t.form->help->trigger();
    QCOMPARE(t.pages.opened.size(), 1);
    QCOMPARE(t.pages.opened.first().toLocalFile(), t.folder.file("help.htm"));
    QCOMPARE(snapshot(t), before);
    QVERIFY(t.messages.shown.isEmpty());
    // The answer box keeps its "?" placeholder, and no answer is filled in.
    QCOMPARE(w.txtAnswer->text(), QStringLiteral("?"));
}

void MenusTest::menusLeaveTheWindowAlone()
{
    TestWindow &t = *t_;
    Window &w = t.w();
    // Set 2, subtraction and a wrong answer give a window with hints, blanks and the wrong
    // picture, so any redraw would change the snapshot.
    t.pick(w.cboPic, HintKind::Set2);
    t.ask(9, 4, Operation::Subtraction);
    w.chkAuto->setChecked(false);
    w.txtAnswer->setText(QStringLiteral("3")); // a wrong answer: the wrong picture shows
    QCOMPARE(w.ImgOk->picturePath(), t.folder.file("img/err.jpg"));
    const QStringList before = snapshot(t);
    // The random-number counters are noted so that no menu choice can be seen to draw or reseed.
    const int reseeds = t.random.reseeds;
    const int used = t.random.used;
    t.form->help->trigger();
    // Every web entry from the table is triggered once, along with help.
    for (const menus::WebEntry &row : menus::webEntries())
        t.form->webAction(row.name)->trigger();
    // One page per trigger: help plus each web entry.
    QCOMPARE(t.pages.opened.size(), 1 + int(menus::webEntries().size()));
    QCOMPARE(snapshot(t), before);
    QCOMPARE(t.random.reseeds, reseeds);
    QCOMPARE(t.random.used, used);
    QVERIFY(t.messages.shown.isEmpty());
}

void MenusTest::testMenuMatchesButton_data()
{
    // first and second are the operands, operation is plus or minus, and hints is the cboPic
    // position, where 0 is no hints.
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<int>("hints"); // position of cboPic
    // With the right answer typed and auto-next off, the right picture is on display before the
    // new question is asked.
    QTest::addColumn<bool>("rightAnswerFirst");
    // Removes img/1/33.jpg, the file set 1 reads for the scripted 0.5, so the drawing fails on its
    // first hint.
    QTest::addColumn<bool>("pictureMissing");
    constexpr Operation plus = Operation::Addition;
    constexpr Operation minus = Operation::Subtraction;
    QTest::newRow("8 + 3, set 1") << 8 << 3 << plus << 1 << false << false;
    QTest::newRow("8 + 3, set 1, right answer on display") << 8 << 3 << plus << 1 << true << false;
    QTest::newRow("9 - 4, set 3, right answer on display") << 9 << 4 << minus << 3 << true << false;
    // The smallest and largest operands, with no hint pictures at all.
    QTest::newRow("0 + 20, no hints") << 0 << 20 << plus << 0 << false << false;
    // A difference of zero with hints from set 2.
    QTest::newRow("20 - 20, set 2") << 20 << 20 << minus << 2 << true << false;
    // Only this row removes a picture, so only this row expects a message.
    QTest::newRow("hint picture missing: the same message") << 5 << 2 << plus << 1 << false << true;
}

void MenusTest::testMenuMatchesButton()
{
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(Operation, operation);
    QFETCH(int, hints);
    QFETCH(bool, rightAnswerFirst);
    QFETCH(bool, pictureMissing);

    // Two windows in the same state, the same random numbers; one is asked
    // by the button, the other by the menu entry.
    struct Run {
        // Whether the right picture showed before asking; it shows that the row's setup took
        // effect.
        bool rightShownBefore;
        // The window's snapshot after the new question.
        QStringList state;
        // The message boxes shown while asking, and only those, since the list is cleared first.
        QList<ShownMessage> shown; // the message boxes
        // Reseeds and draws counted from zero just before asking, so only the asking step is
        // measured.
        int reseeds;
        int used;
    };
    // Each call builds and loads its own window, so the two runs share nothing but the row's
    // values.
    const auto run = [&](bool byMenu) {
        TestWindow t;
        Window &w = t.w();
        t.load();
        t.pick(w.cboPic, hints);
        t.ask(first, second, operation); // a first question, so there is one to replace
        if (rightAnswerFirst) {
            w.chkAuto->setChecked(false);
            const int result = operation == Operation::Addition ? first + second : first - second;
            w.txtAnswer->setText(QString::number(result));
        }
        // Read before the file is removed and the counters reset, so it reflects only the first
        // question and the typed answer.
        const bool rightShown = w.ImgOk->picturePath() == t.folder.file("img/ok.jpg");
        if (pictureMissing)
            t.folder.remove("img/1/33.jpg");
        // Everything from the setup question is forgotten; the Run records only what asking the
        // new question did.
        t.messages.shown.clear();
        t.random.reseeds = 0;
        t.random.used = 0;
        t.question(first, second, 0.5); // picture 0.5 * 66 + 0.5 -> 33
        // The only difference between the two runs is which control asks the question.
        if (byMenu)
            t.form->test_word->trigger();
        else
            w.cmdTest->click();
        return Run{rightShown, snapshot(t), t.messages.shown, t.random.reseeds, t.random.used};
    };
    // The button run comes first and is the reference the menu run must match.
    const Run button = run(false);
    const Run menu = run(true);
    QCOMPARE(menu.rightShownBefore, rightAnswerFirst);
    QCOMPARE(button.rightShownBefore, rightAnswerFirst);

    // The menu leaves the window exactly as the button does, down to every slot and picture.
    QCOMPARE(menu.state, button.state);
    // Asking reseeds the generator exactly once.
    QCOMPARE(menu.reseeds, 1);
    QCOMPARE(menu.used, button.used);
    // A missing picture gives the same message boxes, in the same order, from either control.
    QCOMPARE(menu.shown, button.shown);
    // And it is a fresh question, not the old state left alone.
    QVERIFY(menu.state.contains(QStringLiteral("question %1%2%3=?")
                                    .arg(first)
                                    .arg(operation == Operation::Addition ? "+" : "-")
                                    .arg(second)));
    // "feedback " with nothing after it means an empty picture path: the right or wrong picture
    // from before is cleared.
    QVERIFY(menu.state.contains(QStringLiteral("feedback ")));
    // With the hint file gone, the run must record the error; otherwise it must show no message at
    // all.
    if (pictureMissing)
        EXPECT_ERROR_TRAP(menu);
    else
        QVERIFY(menu.shown.isEmpty());
}

// The full main with an application object, needed for the windows, focus and key shortcuts used
// here.
QTEST_MAIN(MenusTest)
#include "test_menus.moc"
