/*
 * Runs the match builder window around a model (model_) that holds every field. A user change goes
 * through act, which applies it to the model, calls showModel to push all values back into the
 * widgets, then regenerates the preview from model_.build(). showModel raises the showing_ flag
 * while it writes, so the widgets' change signals do not loop back into the model. The preview can
 * be edited by hand, and New and Copy stay enabled only while it holds non-blank text. Showing the
 * window prepares the model and resets the focus, and closing it discards the build.
 */
#include "gui/authoring/MatchBuilderWindow.h"

#include "core/text/Lines.h"
#include "core/text/Trim.h"
#include "gui/editor/LexerFactory.h"
#include "gui/shell/Prompts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <Qsci/qscilexer.h>
#include <Qsci/qsciscintilla.h>

namespace mw::gui {

using authoring::BuilderCheck;
using authoring::VariablePage;

namespace {

// The height is fixed at 600, while the width can range from 748 to 1024.
constexpr int kMinimumWidth = 748;
constexpr int kMaximumWidth = 1024;
constexpr int kHeight = 600;
// The copy hint appears 500 ms after Copy is clicked and stays visible for 1500 ms.
constexpr int kHintDelayMs = 500;
constexpr int kHintShownMs = 1500;

// Checks only button i when kind holds the value i. An empty kind unchecks all of them. It returns
// early while the buttons do not exist yet.
template <std::size_t N, typename Kind>
void showKind(const std::array<QRadioButton*, N>& buttons, std::optional<Kind> kind) {
    if (buttons[0] == nullptr)
        return;
    QButtonGroup* group = buttons[0]->group();
    // An exclusive group cannot have all its buttons off.
    group->setExclusive(false);
    for (std::size_t i = 0; i < N; ++i)
        buttons[i]->setChecked(kind && static_cast<std::size_t>(*kind) == i);
    group->setExclusive(true);
}

// The small window that says the build was copied.
QWidget* makeCopyHint(QWidget* parent) {
    // A Qt::ToolTip frame floats above the window without taking the focus. It stays hidden until
    // copyBuild shows it.
    auto* hint = new QFrame(parent, Qt::ToolTip);
    hint->setObjectName(QStringLiteral("HintCopied"));
    hint->setAccessibleName(QStringLiteral("Build copied"));
    hint->setFrameShape(QFrame::Box);
    auto* layout = new QHBoxLayout(hint);
    auto* icon = new QLabel;
    icon->setPixmap(parent->style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    layout->addWidget(icon);
    layout->addWidget(new QLabel(QStringLiteral("<b>Build copied</b><br>Build copied to system "
                                                "clipboard")));
    hint->hide();
    return hint;
}

} // namespace

MatchBuilderWindow::MatchBuilderWindow(Prompts& prompts, bool dark, QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      prompts_(prompts) {
    setObjectName(QStringLiteral("TfBuilder"));
    setWindowTitle(QStringLiteral("Espanso match builder"));
    setAccessibleName(windowTitle());
    setMinimumSize(kMinimumWidth, kHeight);
    setMaximumSize(kMaximumWidth, kHeight);

    auto* left = new QWidget;
    auto* inputs = new QVBoxLayout(left);
    inputs->setContentsMargins(0, 0, 0, 0);
    inputs->addWidget(buildTriggerRow());
    inputs->addWidget(buildOptions());
    inputs->addWidget(buildMetaTabs());
    auto* main = new QTabWidget;
    main->setObjectName(QStringLiteral("PgCtrlBuild"));
    main->setAccessibleName(QStringLiteral("Replacement, form and variables"));
    main->addTab(buildReplaceTab(), QStringLiteral("Replace"));
    main->addTab(buildFormTab(), QStringLiteral("Form"));
    main->addTab(buildVariableTab(), QStringLiteral("Variable"));
    inputs->addWidget(main, 1);

    auto* layout = new QHBoxLayout(this);
    // The inputs and the preview share the width in a 3 to 2 ratio.
    layout->addWidget(left, 3);
    layout->addWidget(buildPreview(), 2);
    copyHint_ = makeCopyHint(this);

    // Wide enough for the seven variable tabs side by side.
    resize(920, kHeight);
    // Aligns the window's centre with the main window's centre.
    if (mainWindow != nullptr)
        move(mainWindow->geometry().center() - rect().center());
    // setDark comes before showModel, and updateButtons runs last so that New and Copy start
    // disabled for the empty preview.
    setDark(dark);
    showModel();
    updateButtons();
}

QString MatchBuilderWindow::previewText() const {
    return memoPre_->text();
}

void MatchBuilderWindow::setDark(bool dark) {
    dark_ = dark;
    QsciLexer* old = memoPre_->lexer();
    // The new lexer is parented to the preview. The old one is deleted only after setLexer has
    // replaced it, so the editor never holds a deleted lexer.
    QsciLexer* lexer = createLexer(workspace::LexerKind::Yaml, dark, memoPre_);
    const QColor paper = dark ? QColor(43, 43, 43) : palette().color(QPalette::Window);
    const QColor ink = dark ? QColor(0xDC, 0xDC, 0xDC) : palette().color(QPalette::WindowText);
    if (lexer != nullptr) {
        lexer->setDefaultPaper(paper);
        // Style -1 applies the background to every lexer style, not only the default style.
        lexer->setPaper(paper, -1);
    }
    memoPre_->setLexer(lexer);
    delete old;
    memoPre_->setPaper(paper);
    memoPre_->setColor(ink);
    memoPre_->setCaretForegroundColor(dark ? Qt::white : Qt::black);
    memoPre_->setMarginsBackgroundColor(paper);
}

void MatchBuilderWindow::act(const std::function<void()>& change) {
    change();
    showModel();
    // Any change of a field or an option replaces the preview, manual edits included.
    QString build = model_.build();
    // The model's CRLF breaks are replaced by the platform's own line break, matching the
    // preview's EOL mode.
    build.replace(QStringLiteral("\r\n"), text::lineBreakText(text::platformLineBreak()));
    memoPre_->setText(build);
}

void MatchBuilderWindow::showModel() {
    // setText, setChecked and setCurrentIndex below all emit change signals. The handlers ignore
    // them while this flag is set.
    showing_ = true;
    for (const TextBinding& binding : texts_) {
        const QString& value = model_.text(binding.field);
        if (auto* line = qobject_cast<QLineEdit*>(binding.widget)) {
            // Only values that differ are written, so the edit being typed into keeps its cursor.
            if (line->text() != value)
                line->setText(value);
        } else if (auto* memo = qobject_cast<QPlainTextEdit*>(binding.widget)) {
            if (memo->toPlainText() != value)
                memo->setPlainText(value);
        }
    }
    for (std::size_t i = 0; i < checks_.size(); ++i)
        if (checks_[i] != nullptr)
            checks_[i]->setChecked(model_.checked(static_cast<BuilderCheck>(i)));
    showKind(triggerKinds_, std::optional(model_.triggerKind()));
    showKind(wordKinds_, model_.wordKind());
    showKind(forceKinds_, model_.forceKind());
    showKind(replaceKinds_, model_.replaceKind());
    showKind(formKinds_, model_.formKind());
    showKind(echoKinds_, std::optional(model_.echoKind()));

    // The word match options, Propagate case and Capitalize words all follow one model flag.
    const bool words = model_.wordOptionsEnabled();
    for (QWidget* option :
         {static_cast<QWidget*>(checks_[static_cast<std::size_t>(BuilderCheck::WordMatch)]),
          static_cast<QWidget*>(checks_[static_cast<std::size_t>(BuilderCheck::PropagateCase)]),
          static_cast<QWidget*>(checks_[static_cast<std::size_t>(BuilderCheck::CapitalizeWords)]),
          static_cast<QWidget*>(wordKinds_[0]), static_cast<QWidget*>(wordKinds_[1]),
          static_cast<QWidget*>(wordKinds_[2])})
        option->setEnabled(words);
    editTrig_->setPlaceholderText(model_.triggerKind() == authoring::TriggerKind::Multi
                                      ? QStringLiteral("Enter triggers separated by a comma")
                                      : QString());

    btnAddForm_->setEnabled(model_.formAddEnabled());
    for (std::size_t i = 0; i < variableAdds_.size(); ++i)
        variableAdds_[i]->setEnabled(model_.variableAddEnabled(static_cast<VariablePage>(i)));
    pgCtrlVar_->setCurrentIndex(static_cast<int>(model_.variablePage()));
    // A shell the model has not chosen maps to -1, which clears the combo box.
    cmbShell_->setCurrentIndex(model_.shell().value_or(-1));
    showKinds();
    showing_ = false;
}

void MatchBuilderWindow::showKinds() {
    using authoring::FormKind;
    using authoring::ReplaceKind;
    // replaceKind is optional. With no kind chosen, the line edit, the image group and the memo
    // are all hidden.
    const auto replace = model_.replaceKind();
    editReplace_->setVisible(replace == ReplaceKind::Line);
    grpImage_->setVisible(replace == ReplaceKind::Image);
    memoReplace_->setVisible(replace && replace != ReplaceKind::Line &&
                             replace != ReplaceKind::Image);
    const auto form = model_.formKind();
    editForm_->setVisible(form == FormKind::Line);
    memoForm_->setVisible(form == FormKind::Folded || form == FormKind::Literal);
    formValues_->setVisible(form == FormKind::ChoiceBox || form == FormKind::ListBox);
    // Echo always has a kind, so exactly one of its two editors is visible.
    const bool echoLine = model_.echoKind() == authoring::EchoKind::Line;
    editEchoValue_->setVisible(echoLine);
    memoEcho_->setVisible(!echoLine);
}

void MatchBuilderWindow::updateButtons() {
    // Trimming the text means a preview that holds only whitespace counts as empty.
    const bool any = !text::trimText(memoPre_->text()).isEmpty();
    btnNew_->setEnabled(any);
    btnCopy_->setEnabled(any);
}

void MatchBuilderWindow::focusVariablePage() {
    QWidget* page = pgCtrlVar_->currentWidget();
    // The Shell page starts at its combo box. Every other page starts at its first line edit.
    QWidget* first = model_.variablePage() == VariablePage::Shell
                         ? static_cast<QWidget*>(cmbShell_)
                         : static_cast<QWidget*>(page->findChild<QLineEdit*>());
    if (first != nullptr)
        first->setFocus();
}

void MatchBuilderWindow::newBuild() {
    model_.reset();
    showModel();
    // showModel never touches the preview, so it is cleared here.
    memoPre_->clear();
    pgCtrlMeta_->setCurrentIndex(0);
    editTrig_->setFocus();
    updateButtons();
}

void MatchBuilderWindow::copyBuild() {
    prompts_.setClipboardText(previewText());
    // Both timers use copyHint_ as their context, so they are dropped if the hint is destroyed
    // first. The hint is placed 4 px above the Copy button, offset by its own height.
    QTimer::singleShot(kHintDelayMs, copyHint_, [this] {
        const QPoint at = btnCopy_->mapToGlobal(QPoint(0, -copyHint_->sizeHint().height() - 4));
        copyHint_->move(at);
        copyHint_->show();
        QTimer::singleShot(kHintShownMs, copyHint_, &QWidget::hide);
    });
}

void MatchBuilderWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The model is prepared before showModel syncs it, and the focus then returns to the first
    // meta tab and the trigger edit.
    model_.prepareShow();
    showModel();
    pgCtrlMeta_->setCurrentIndex(0);
    editTrig_->setFocus();
}

void MatchBuilderWindow::closeEvent(QCloseEvent* event) {
    // A reopened builder always starts empty.
    newBuild();
    copyHint_->hide();
    event->accept();
}

} // namespace mw::gui
