#pragma once

#include <QWidget>

class QCheckBox;
class QListWidget;
class QPlainTextEdit;
class QSpinBox;

namespace mw::settings {
class IniFile;
}

namespace mw::gui {

class Workbench;

// The settings dialog's "Style" page (`TabStyle`): the editor font from the installed fonts, its
// size, "Use default style" (Consolas at 11 points) and a sample. Every change writes
// `EditorFontName` and `EditorFontSize` at once.
class StylePage : public QWidget {
    Q_OBJECT
public:
    StylePage(Workbench& workbench, QWidget* parent = nullptr);

    // Sets the controls from `ini` without writing anything.
    void load(const settings::IniFile& ini);
    QString fontName() const { return fontName_; }
    int fontSize() const;
    QListWidget* fontList() const { return lbFont_; }

private:
    void fillFontList(const QString& storedName);
    void selectFont(const QString& name);
    void onFontChosen();
    void onSizeChanged();
    void onDefaultClicked(bool ticked);
    void showSample();
    void writeFont();
    void updateDefaultBox();

    Workbench& workbench_;
    QListWidget* lbFont_;
    QSpinBox* editFontSize_;
    QCheckBox* chkStyleDef_;
    QPlainTextEdit* memoSample_;
    QString fontName_;
    bool loading_ = false;
};

} // namespace mw::gui
