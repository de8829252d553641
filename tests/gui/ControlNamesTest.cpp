// Every control of the main window has a name a screen reader can say: a button its caption or
// accessible name, a list, tree or text field its accessible name. A panel that adds a control
// and forgets to name it fails here.
#include "MainWindowHarness.h"
#include "gui/editor/DocumentTabs.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabBar>
#include <QTextEdit>
#include <Qsci/qsciscintilla.h>
#include <gtest/gtest.h>

using mw::test::MainWindowHarness;

namespace {

bool isControl(const QWidget* widget) {
    if (qobject_cast<const QTabBar*>(widget->parentWidget()) != nullptr ||
        widget->objectName().startsWith(QLatin1String("qt_")))
        return false; // Qt's own parts: tab strip arrows, toolbar and menu bar extensions
    if (qobject_cast<const QHeaderView*>(widget) != nullptr)
        return false; // spoken through its columns' captions
    return qobject_cast<const QAbstractButton*>(widget) != nullptr ||
           qobject_cast<const QAbstractItemView*>(widget) != nullptr ||
           qobject_cast<const QLineEdit*>(widget) != nullptr ||
           qobject_cast<const QComboBox*>(widget) != nullptr ||
           qobject_cast<const QAbstractSpinBox*>(widget) != nullptr ||
           qobject_cast<const QTextEdit*>(widget) != nullptr ||
           qobject_cast<const QPlainTextEdit*>(widget) != nullptr ||
           qobject_cast<const QsciScintilla*>(widget) != nullptr;
}

QString spokenName(QWidget* widget) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face != nullptr ? face->text(QAccessible::Name).trimmed() : QString();
}

} // namespace

TEST(ControlNames, EveryControlOfTheMainWindowHasAName) {
    MainWindowHarness h;
    const QString path = h.writeMatchFile(QStringLiteral("base.yml"),
                                          "matches:\n  - trigger: \":hi\"\n    replace: Hello\n");
    h.window->documents().openFile(path);
    QStringList unnamed;
    for (QWidget* widget : h.window->findChildren<QWidget*>()) {
        if (qobject_cast<QScrollBar*>(widget) != nullptr || !isControl(widget))
            continue;
        if (spokenName(widget).isEmpty())
            unnamed.append(QStringLiteral("%1 '%2' in %3")
                               .arg(QString::fromLatin1(widget->metaObject()->className()),
                                    widget->objectName(),
                                    widget->parentWidget() != nullptr
                                        ? widget->parentWidget()->objectName()
                                        : QString()));
    }
    EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(u'\n').toStdString();
}
