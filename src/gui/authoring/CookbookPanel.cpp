/*
 * Builds the cookbook panel as a column of checkable header buttons, each followed by a hidden
 * body widget, one pair per group of cookbook items. Toggling a header calls toggle. On the first
 * opening, toggle fills the body with one button per item of that group, and on every toggle it
 * shows or hides the body. An item button passes the item's name to the callback given to the
 * constructor.
 */
#include "gui/authoring/CookbookPanel.h"

#include "core/authoring/Cookbook.h"

#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace mw::gui {

CookbookPanel::CookbookPanel(std::function<void(const QString&)> open, QWidget* parent)
    : QWidget(parent), open_(std::move(open)) {
    setObjectName(QStringLiteral("PnlCookbook"));
    setAccessibleName(QStringLiteral("Cookbook"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(2);
    QString previous;
    int number = 0;
    for (const authoring::CookbookItem& item : authoring::cookbookItems()) {
        // Groups are found by comparing each item with the one just before it, so a group's items
        // must be consecutive. For groups A, A, B the headers are CBGroup1 for A and CBGroup2 for
        // B; a later A would get a third header.
        if (item.group == previous)
            continue;
        previous = item.group;
        ++number;
        auto* header = new QToolButton;
        header->setObjectName(QStringLiteral("CBGroup%1").arg(number));
        header->setAccessibleName(item.group);
        header->setText(item.group);
        header->setCheckable(true);
        header->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        header->setArrowType(Qt::RightArrow);
        header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        header->setStyleSheet(
            QStringLiteral("QToolButton { font-weight: bold; text-align: left; }"));
        auto* body = new QWidget;
        body->setObjectName(QStringLiteral("CBGroupBody%1").arg(number));
        new QVBoxLayout(body);
        body->layout()->setContentsMargins(12, 0, 0, 4);
        body->hide();
        // The group name is captured by value, so each header's lambda keeps its own group after
        // the loop moves on.
        connect(header, &QToolButton::toggled, this,
                [this, header, body, group = item.group] { toggle(header, body, group); });
        layout->addWidget(header);
        layout->addWidget(body);
    }
    // The stretch keeps the headers packed at the top when the groups are closed.
    layout->addStretch();
}

void CookbookPanel::toggle(QToolButton* header, QWidget* body, const QString& group) {
    const bool open = header->isChecked();
    header->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
    // Buttons are built only when the body is opened while still empty; later openings reuse them.
    if (open && body->layout()->count() == 0) {
        for (const authoring::CookbookItem& item : authoring::cookbookItems()) {
            if (item.group != group)
                continue;
            auto* button = new QPushButton(item.caption);
            button->setObjectName(item.buttonId);
            button->setAccessibleName(item.caption);
            button->setStyleSheet(
                QStringLiteral("QPushButton { text-align: left; padding: 4px; }"));
            connect(button, &QPushButton::clicked, this, [this, name = item.name] { open_(name); });
            body->layout()->addWidget(button);
        }
    }
    body->setVisible(open);
}

} // namespace mw::gui
