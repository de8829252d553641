#pragma once

#include "core/authoring/MatchBuilder.h"

#include <QWidget>
#include <array>
#include <functional>
#include <span>
#include <vector>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QsciScintilla;

namespace mw::gui {

class Prompts;

// The match builder: a modeless tool window in which the user puts one match together from
// fields and options while its YAML (the build) shows in an editable, highlighted preview. Copy
// takes the preview's text to the clipboard; nothing is written anywhere else. The rules live in
// the MatchBuilder model; the window passes each user action to it and shows the result.
class MatchBuilderWindow : public QWidget {
    Q_OBJECT
public:
    MatchBuilderWindow(Prompts& prompts, bool dark, QWidget* mainWindow);

    // The preview's highlighting: dark on RGB(43, 43, 43), or light on the window colour.
    void setDark(bool dark);
    bool isDark() const { return dark_; }
    const authoring::MatchBuilder& model() const { return model_; }
    QString previewText() const;

    // New: everything back to empty, without going through the fields' change handlers.
    void newBuild();
    void copyBuild();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Layout (MatchBuilderLayout.cpp).
    QWidget* buildTriggerRow();
    QWidget* buildOptions();
    QWidget* buildMetaTabs();
    QWidget* buildReplaceTab();
    QWidget* buildFormTab();
    QWidget* buildVariableTab();
    QWidget* buildPreview();
    QLineEdit* lineFor(authoring::BuilderText field, const QString& name, const QString& caption);
    QPlainTextEdit* memoFor(authoring::BuilderText field, const QString& name,
                            const QString& caption);
    struct RadioName {
        const char* name;
        const char* caption;
    };
    // The radio buttons of one group, made into `buttons`; a click reports the button's index.
    void radioGroup(std::span<QRadioButton*> buttons, std::span<const RadioName> names,
                    const std::function<void(std::size_t)>& clicked);
    QLabel* helpLink(const QString& name, const QString& caption, const QString& url);
    QPushButton* addButton(const QString& name);

    // Every action: the model first, then the widgets show the model and the preview is rebuilt.
    void act(const std::function<void()>& change);
    void showModel();
    void showKinds();
    void updateButtons();
    void focusVariablePage();

    Prompts& prompts_;
    authoring::MatchBuilder model_;
    bool dark_ = false;

    struct TextBinding {
        QWidget* widget;
        authoring::BuilderText field;
    };
    std::vector<TextBinding> texts_;

    std::array<QRadioButton*, 3> triggerKinds_{};
    std::array<QRadioButton*, 3> wordKinds_{};
    std::array<QRadioButton*, 2> forceKinds_{};
    std::array<QRadioButton*, 6> replaceKinds_{};
    std::array<QRadioButton*, 5> formKinds_{};
    std::array<QRadioButton*, 3> echoKinds_{};
    std::array<QPushButton*, authoring::kVariablePageCount> variableAdds_{};
    std::array<QCheckBox*, static_cast<std::size_t>(authoring::BuilderCheck::Count)> checks_{};

    QLineEdit* editTrig_ = nullptr;
    QLineEdit* editReplace_ = nullptr;
    QPlainTextEdit* memoReplace_ = nullptr;
    QGroupBox* grpImage_ = nullptr;
    QLineEdit* editForm_ = nullptr;
    QPlainTextEdit* memoForm_ = nullptr;
    QWidget* formValues_ = nullptr;
    QLineEdit* editEchoValue_ = nullptr;
    QPlainTextEdit* memoEcho_ = nullptr;
    QComboBox* cmbShell_ = nullptr;
    QPushButton* btnAddForm_ = nullptr;
    QTabWidget* pgCtrlMeta_ = nullptr;
    QTabWidget* pgCtrlVar_ = nullptr;
    QsciScintilla* memoPre_ = nullptr;
    QPushButton* btnNew_ = nullptr;
    QPushButton* btnCopy_ = nullptr;
    QPushButton* btnClose_ = nullptr;
    QWidget* copyHint_ = nullptr;
    bool showing_ = false; // inside showModel: the widgets' change signals are the model's own
};

} // namespace mw::gui
