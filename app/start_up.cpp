#include "start_up.h"

#include "app_identity.h"
#include "caption.h"
#include "controls/window.h"
#include "core/runtime_failure.h"

#include <QApplication>
#include <QComboBox>
#include <QMainWindow>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionViewItem>

void Form_Load(Window &w)
{
    try {
        w.setListIndex(w.cbo1st, 0);
        w.setListIndex(w.cboCode, 0);
        w.setListIndex(w.cbo2nd, 0);
        // Picture hints are on from the start.
        w.setListIndex(w.cboPic, 1);
        w.Form1->setWindowTitle(applicationCaption(QString::fromUtf8(identity::title),
                                                   identity::major, identity::minor,
                                                   identity::revision));
    } catch (const RuntimeFailure &) {
        w.message(QStringLiteral("出现异常错误,请与作者联系!"), MessageIcon::Exclamation);
    }
}

// The first selected entry that Qt 6.8's "windowsvista" style draws makes it
// create a hidden helper window for the theme. Under Wine, that window then
// takes the keyboard focus from the list that has just opened, which closes
// the list at once, so a child's first click on a list opened nothing. Drawn
// here, before any window shows, the helper is made while nothing is open.
#ifdef Q_OS_WIN
void drawOneListEntry()
{
    QStyleOptionViewItem option;
    option.state = QStyle::State_Enabled | QStyle::State_Selected | QStyle::State_Active;
    option.rect = QRect(0, 0, 16, 16);
    QPixmap pixmap(option.rect.size());
    QPainter painter(&pixmap);
    QApplication::style()->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, &painter);
}
#endif

void exitit_Click(Window &w)
{
    w.Form1->close();
}

