#include "keypad.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#ifdef Q_OS_WASM
#include <emscripten/bind.h>
#endif

void typeOnKeypad(QWidget *answerBox, QChar key)
{
    const bool erase = key == QLatin1Char('\b');
    if (!answerBox || !(erase || (key >= QLatin1Char('0') && key <= QLatin1Char('9')))
        || QApplication::activeModalWidget())
        return;
    const int code = erase ? int(Qt::Key_Backspace) : Qt::Key_0 + key.digitValue();
    const QString text(key);
    answerBox->setFocus(Qt::OtherFocusReason);
    QCoreApplication::postEvent(answerBox, new QKeyEvent(QEvent::KeyPress, code, Qt::NoModifier, text));
    QCoreApplication::postEvent(answerBox,
                                new QKeyEvent(QEvent::KeyRelease, code, Qt::NoModifier, text));
}

#ifdef Q_OS_WASM
static QPointer<QWidget> keypadAnswerBox;

static void keypadKey(int key)
{
    typeOnKeypad(keypadAnswerBox, QChar(key));
}

EMSCRIPTEN_BINDINGS(kidsum_keypad)
{
    emscripten::function("kidsumKeypad", &keypadKey);
}
#endif

void useThePagesKeypad([[maybe_unused]] QWidget *answerBox)
{
#ifdef Q_OS_WASM
    keypadAnswerBox = answerBox;
#endif
}
