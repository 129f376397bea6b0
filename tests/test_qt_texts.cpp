// SPDX-FileCopyrightText: 2026 The kidsum authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Qt's own texts in Chinese: where the catalogue is looked for, what happens
// without it, and what the real message box and the real edit fields show
// once it is installed.

#include "app/qt_texts.h"
#include "controls/real_services.h"
#include "test_window.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

#include <memory>

namespace {

// The text of an action without its access key "(&X)" and shortcut part.
QString bareText(QString text)
{
    // Everything from the first tab on is dropped, so a text such as "撤消(&U)\tCtrl+Z" first
    // becomes "撤消(&U)".
    text = text.section(u'\t', 0, 0);
    // The pattern is an opening bracket, an ampersand, any one character and a closing bracket, so
    // "撤消(&U)" becomes "撤消". It runs before the plain ampersand removal, which would otherwise
    // leave "(U)" behind.
    text.remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
    // An inline access key such as "&Copy" loses only its ampersand and gives "Copy".
    text.remove(u'&');
    return text;
}

// Unless an installed translator has this context and source text, translate returns the source
// "OK" itself. Comparing the result with "OK" or "确定" therefore shows whether Qt's Chinese
// catalogue is active.
QString qtOk()
{
    return QCoreApplication::translate("QPlatformTheme", "OK");
}

// QVERIFY and QCOMPARE inside this void helper return only from the helper. A failed open skips
// the write, and the calling test carries on, already marked failed.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// What a real modal box shows, read while it is open, then closed with `key`.
struct OpenBox {
    QString title;
    // The button texts, in the order QMessageBox::buttons returns them.
    QStringList buttons;
    // This is set only after the key was sent to a real QMessageBox. It stays false when the timer
    // found no such box open.
    bool closedByKey = false;
};

// A zero-delay timer can fire only once an event loop runs, so the lambda reads the box from
// inside the loop the open box runs. The captures by reference stay valid because that loop ends
// before this function returns seen.
OpenBox showRealMessage(MessageIcon icon, Qt::Key key)
{
    OpenBox seen;
    QTimer::singleShot(0, [&] {
        // Any other modal widget, or none at all, makes the cast null and leaves seen empty, which
        // the test's comparisons then catch.
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        seen.title = box->windowTitle();
        for (QAbstractButton *button : box->buttons())
            seen.buttons.append(button->text());
        // The key goes straight to the box, so Return, Enter and Escape are tried on the box
        // itself, not on whatever holds focus.
        QTest::keyClick(box, key);
        seen.closedByKey = true;
    });
    // A stuck box must fail the test, not hang it.
    QTimer guard;
    // The guard is destroyed at return, which stops it if the box closed in time. If it fires, it
    // closes the modal widget so the call below returns, and closedByKey stays false.
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (QWidget *box = QApplication::activeModalWidget())
            box->close();
    });
    guard.start(5000);
    DialogMessages().show(QStringLiteral("出现异常错误,请与作者联系!"), QString(), icon);
    return seen;
}

} // namespace

// The Chinese texts come from a translator on qApp. Cleanup takes it away after each test
// function, so the order of the cases does not matter.
class TestQtTexts : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void foldersBesideTheProgramFirst_data();
    void foldersBesideTheProgramFirst();

    void noCatalogueLeavesQtsEnglish();
    void aBrokenCopyDoesNotHideAGoodOne();
    void theCopyBesideTheProgramWins();

    void messageBoxHasOneChineseButtonAndKeysStillCloseIt_data();
    void messageBoxHasOneChineseButtonAndKeysStillCloseIt();
    void editFieldMenusAreChinese();
    void windowWorksWithoutTheCatalogue();
    void helpPageNamesWhatTheWindowShows();

private:
    std::unique_ptr<QTemporaryDir> makeFolders(QString &withCatalogue, QString &empty);
    void installRealCatalogue();
};

// Installed translators are found as children of qApp. The closing check proves Qt's English is
// back before the next case.
void TestQtTexts::cleanup()
{
    // Each case starts from Qt's English texts.
    for (QTranslator *t : qApp->findChildren<QTranslator *>()) {
        // The translator is taken out of the application before it is deleted.
        QCoreApplication::removeTranslator(t);
        delete t;
    }
    QCOMPARE(qtOk(), QStringLiteral("OK"));
}

// The expected lists put the program's folder first and drop a trailing separator. A folder that
// both arguments name, once that separator is gone, is listed once. An empty Qt folder is left
// out.
void TestQtTexts::foldersBesideTheProgramFirst_data()
{
    QTest::addColumn<QString>("appFolder");
    QTest::addColumn<QString>("qtFolder");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("both, program first") << "/opt/kidsum" << "/usr/share/qt6/translations"
                                         << QStringList{"/opt/kidsum", "/usr/share/qt6/translations"};
    QTest::newRow("trailing separator dropped") << "/opt/kidsum/" << "/usr/share/qt6/translations/"
                                                << QStringList{"/opt/kidsum", "/usr/share/qt6/translations"};
    QTest::newRow("same folder once") << "/usr/share/qt6/translations/" << "/usr/share/qt6/translations"
                                      << QStringList{"/usr/share/qt6/translations"};
    QTest::newRow("Qt gives no folder") << "/opt/kidsum" << "" << QStringList{"/opt/kidsum"};
    QTest::newRow("folder with blank and Chinese") << "/home/a b/乐乐" << "/q"
                                                   << QStringList{"/home/a b/乐乐", "/q"};
}

void TestQtTexts::foldersBesideTheProgramFirst()
{
    QFETCH(QString, appFolder);
    QFETCH(QString, qtFolder);
    QFETCH(QStringList, expected);
    QCOMPARE(qtCatalogueFolders(appFolder, qtFolder), expected);
}

// Both paths point into the returned temporary folder and exist only while the caller keeps the
// pointer. Only withCatalogue gets a copy of the catalogue, under the name qtCatalogueFile, and
// its name holds a blank and a Chinese character.
std::unique_ptr<QTemporaryDir> TestQtTexts::makeFolders(QString &withCatalogue, QString &empty)
{
    auto root = std::make_unique<QTemporaryDir>();
    withCatalogue = root->filePath(QStringLiteral("with catalogue 乐"));
    empty = root->filePath(QStringLiteral("empty"));
    QDir().mkpath(withCatalogue);
    QDir().mkpath(empty);
    QFile::copy(QStringLiteral(KIDSUM_QT_CATALOGUE), QDir(withCatalogue).filePath(qtCatalogueFile));
    return root;
}

void TestQtTexts::installRealCatalogue()
{
    // The folder given is the one holding the file at KIDSUM_QT_CATALOGUE. A non-empty return
    // names the catalogue that was loaded.
    QVERIFY(!installQtChineseTexts(*qApp, {QFileInfo(QStringLiteral(KIDSUM_QT_CATALOGUE)).path()})
                 .isEmpty());
}

// An empty folder, a folder that does not exist and an empty list all yield an empty string. Each
// leaves OK in English and adds no translator to qApp.
void TestQtTexts::noCatalogueLeavesQtsEnglish()
{
    QString with, empty;
    const auto root = makeFolders(with, empty);
    QCOMPARE(installQtChineseTexts(*qApp, {empty, root->filePath("missing")}), QString());
    QCOMPARE(installQtChineseTexts(*qApp, {}), QString());
    QCOMPARE(qtOk(), QStringLiteral("OK"));
    QVERIFY(qApp->findChildren<QTranslator *>().isEmpty());
}

// Folders are tried in order. empty holds a directory named like the catalogue, broken holds a
// file of plain text, and only with holds a catalogue. The single translator shows that the failed
// attempts left nothing installed.
void TestQtTexts::aBrokenCopyDoesNotHideAGoodOne()
{
    QString with, empty;
    const auto root = makeFolders(with, empty);
    const QString broken = root->filePath("broken");
    QDir().mkpath(broken);
    writeFile(QDir(broken).filePath(qtCatalogueFile), "not a catalogue");
    // A folder named like the catalogue is not a catalogue either.
    QDir().mkpath(QDir(empty).filePath(qtCatalogueFile));

    QCOMPARE(installQtChineseTexts(*qApp, {empty, broken, with}),
             QDir(with).filePath(qtCatalogueFile));
    QCOMPARE(qtOk(), QStringLiteral("确定"));
    QCOMPARE(qApp->findChildren<QTranslator *>().size(), 1);
}

// Both folders hold a real copy. qtCatalogueFolders puts with first, so its copy is used and the
// one in second is not installed as well.
void TestQtTexts::theCopyBesideTheProgramWins()
{
    QString with, empty;
    const auto root = makeFolders(with, empty);
    const QString second = root->filePath("qt");
    QDir().mkpath(second);
    QFile::copy(QStringLiteral(KIDSUM_QT_CATALOGUE), QDir(second).filePath(qtCatalogueFile));
    QCOMPARE(installQtChineseTexts(*qApp, qtCatalogueFolders(with, second)),
             QDir(with).filePath(qtCatalogueFile));
    QCOMPARE(qApp->findChildren<QTranslator *>().size(), 1);
}

// The enums go in as int columns. Each row pairs an icon with one of Return, Escape and Enter.
void TestQtTexts::messageBoxHasOneChineseButtonAndKeysStillCloseIt_data()
{
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("key");
    QTest::newRow("exclamation, Return") << int(MessageIcon::Exclamation) << int(Qt::Key_Return);
    QTest::newRow("stop, Esc") << int(MessageIcon::Stop) << int(Qt::Key_Escape);
    QTest::newRow("information, Enter") << int(MessageIcon::Information) << int(Qt::Key_Enter);
}

void TestQtTexts::messageBoxHasOneChineseButtonAndKeysStillCloseIt()
{
    QFETCH(int, icon);
    QFETCH(int, key);
    // The catalogue goes in before the box opens, so its one button already reads 确定.
    installRealCatalogue();
    const OpenBox seen = showRealMessage(MessageIcon(icon), Qt::Key(key));
    QCOMPARE(seen.buttons, QStringList{QStringLiteral("确定")});
    QVERIFY(seen.closedByKey);
    // No modal widget may be left once the call has returned.
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

// Each field's standard context menu is built fresh and owned here. For a read-only line edit Qt
// leaves out the editing actions, so only 复制 and 全选 are expected when txtTest1 is read-only.
void TestQtTexts::editFieldMenusAreChinese()
{
    installRealCatalogue();
    TestWindow t;
    t.load();
    const QStringList editable{"撤消", "重做", "剪切", "复制", "粘贴", "删除", "全选"};
    const QStringList readOnly{"复制", "全选"};
    const QList<std::pair<QLineEdit *, QStringList>> fields{
        {t.w().txtAnswer, editable}, {t.w().cbo1st->lineEdit(), editable},
        {t.w().txtTest1, t.w().txtTest1->isReadOnly() ? readOnly : editable}};
    // Separators are skipped, and bareText strips access keys and shortcuts, so only the words and
    // their order are compared.
    for (const auto &[field, expected] : fields) {
        QVERIFY(field);
        std::unique_ptr<QMenu> menu(field->createStandardContextMenu());
        QStringList texts;
        for (const QAction *action : menu->actions()) {
            if (!action->isSeparator())
                texts.append(bareText(action->text()));
        }
        QCOMPARE(texts, expected);
    }
}

void TestQtTexts::windowWorksWithoutTheCatalogue()
{
    // With an empty folder list nothing is installed. The window must still ask, take a typed
    // answer and raise no message box.
    QCOMPARE(installQtChineseTexts(*qApp, {}), QString());
    TestWindow t;
    t.load();
    t.ask(7, 5);
    QCOMPARE(t.w().txtTest1->text(), QStringLiteral("7"));
    QTest::keyClicks(t.w().txtAnswer, QStringLiteral("12"));
    QCOMPARE(t.w().txtAnswer->text(), QStringLiteral("?"));  // right: the next question
    QVERIFY(t.messages.shown.isEmpty());
}

// The help page marks the words a parent reads on screen; each must be one
// the window (or a box it opens) shows, or a number the child types.
void TestQtTexts::helpPageNamesWhatTheWindowShows()
{
    installRealCatalogue();
    TestWindow t;
    t.load();
    // 确定 is added by hand because it appears only on a box the window opens. The window's texts
    // lose their ampersands and outer blanks so they match the page's words.
    QSet<QString> shown{qtOk()};
    for (QString text : t.shownTexts())
        shown.insert(text.remove(u'&').trimmed());

    QFile page(QStringLiteral(KIDSUM_HELP_PAGE));
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(page.readAll());
    // This captures the plain text of each span of class ui; a span with a tag inside does not
    // match.
    static const QRegularExpression ui(QStringLiteral("<span class=\"ui\">([^<]*)</span>"));
    // The pattern is anchored, so it takes exactly the numbers 0 to 20: 1?[0-9] covers 0 to 19,
    // and the alternative adds 20.
    static const QRegularExpression number(QStringLiteral("^(1?[0-9]|20)$"));
    int named = 0;
    for (QRegularExpressionMatchIterator it = ui.globalMatch(html); it.hasNext();) {
        const QString word = it.next().captured(1);
        ++named;
        QVERIFY2(shown.contains(word) || number.match(word).hasMatch(),
                 qPrintable(QStringLiteral("the help page names \"%1\", which the window never shows")
                                .arg(word)));
    }
    // More than 20 marked words must be found, so a page whose markup stops matching the pattern
    // fails instead of passing with nothing checked.
    QVERIFY2(named > 20, "the help page marks no words of the window");
    QVERIFY(html.contains(QStringLiteral("<span class=\"ui\">确定</span>")));
}

// QTEST_MAIN builds a QApplication, which the widgets, the message boxes and qApp need.
QTEST_MAIN(TestQtTexts)
#include "test_qt_texts.moc"
