/*
 * Builds a menu row that is never enabled and is shown as a styled label, with the ampersands
 * removed from the caption so it cannot become a shortcut mnemonic.
 */
#include "gui/authoring/HeaderMenuRow.h"

#include <QLabel>

namespace mw::gui {

HeaderMenuRow::HeaderMenuRow(const QString& caption, QObject* parent)
    : QWidgetAction(parent), caption_(QString(caption).remove(u'&')) {
    setText(caption_);
    setEnabled(false);
}

QWidget* HeaderMenuRow::createWidget(QWidget* parent) {
    auto* bar = new QLabel(caption_, parent);
    bar->setObjectName(QStringLiteral("HeaderMenuRow"));
    bar->setAccessibleName(caption_);
    bar->setStyleSheet(QStringLiteral("QLabel { background: rgb(160, 160, 164); color: white; "
                                      "font-weight: bold; padding: 3px 3px 3px 3px; }"));
    return bar;
}

} // namespace mw::gui
