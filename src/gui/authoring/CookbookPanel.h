#pragma once

#include <QWidget>
#include <functional>

class QToolButton;

namespace mw::gui {

// The Cookbook tab: four collapsible groups, all closed at start; a group gets its three buttons
// when it is first opened. A button hands its item's name to `open`.
class CookbookPanel : public QWidget {
    Q_OBJECT
public:
    CookbookPanel(std::function<void(const QString& name)> open, QWidget* parent = nullptr);

private:
    void toggle(QToolButton* header, QWidget* body, const QString& group);

    std::function<void(const QString&)> open_;
};

} // namespace mw::gui
