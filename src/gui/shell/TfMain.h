#pragma once

#include <QMainWindow>

namespace mw::gui {

// The main window. For now an empty frame; panels, menus and documents are composed into it by
// their own controllers.
class TfMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TfMain(QWidget* parent = nullptr);
};

} // namespace mw::gui
