#pragma once

#include <QDialog>

class QGroupBox;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;

namespace mw::gui {

class Prompts;

// The hex and Unicode converter (`TfHexUni`): text into \x or \u escapes in the bottom box, or
// escapes back into text in the top box, through the core conversions.
class HexUnicodeDialog : public QDialog {
    Q_OBJECT
public:
    enum class Mode { TextToHex, TextToUnicode, HexToText, UnicodeToText };

    explicit HexUnicodeDialog(Prompts& prompts, QWidget* parent = nullptr);

    Mode mode() const { return mode_; }
    QString statusText() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setMode(Mode mode);
    void BtnCnvClick();
    void BtnCpyClick();
    void BtnClrClick();
    bool toText() const { return mode_ == Mode::HexToText || mode_ == Mode::UnicodeToText; }

    Prompts& prompts_;
    Mode mode_ = Mode::TextToHex;
    QPlainTextEdit* memoTxt_;
    QPlainTextEdit* memoCode_;
    QGroupBox* grpCode_;
    QPushButton* btnCpy_;
    QStatusBar* statusBar_;
};

} // namespace mw::gui
