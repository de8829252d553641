#pragma once

#include <QWidgetAction>

namespace mw::gui {

// A heading inside a menu: a row that is never enabled, drawn as a grey bar (RGB 160, 160, 164)
// with its caption in bold white, 3 pixels in from the bar's left and top edges.
class HeaderMenuRow : public QWidgetAction {
    Q_OBJECT
public:
    HeaderMenuRow(const QString& caption, QObject* parent);

protected:
    QWidget* createWidget(QWidget* parent) override;

private:
    QString caption_;
};

} // namespace mw::gui
