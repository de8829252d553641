/*
 * Shows a fixed-size dialog that turns text into hex or Unicode escapes and back, through the core
 * conversion functions. Four radio buttons pick the mode; setMode retitles the bottom box and the
 * copy button to match. Convert reads the top box and fills the bottom one in the text-to modes,
 * and the other way round in the to-text modes. The status bar reports an empty input, and its
 * message is cleared on a mode change, on Clear and whenever either box takes focus.
 */
#include "gui/settings/HexUnicodeDialog.h"

#include "core/text/EscapeConversions.h"
#include "core/text/Trim.h"
#include "gui/shell/Prompts.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace mw::gui {

using namespace Qt::Literals::StringLiterals;

namespace {

QPlainTextEdit* textArea(const char* name, const QString& accessibleName) {
    auto* memo = new QPlainTextEdit;
    memo->setObjectName(QString::fromLatin1(name));
    memo->setAccessibleName(accessibleName);
    return memo;
}

// The accessible name drops the accelerator marks. No button becomes default on focus, so Enter
// always triggers Convert, the only one set as default.
QPushButton* pushButton(const char* name, const QString& caption) {
    auto* button = new QPushButton(caption);
    button->setObjectName(QString::fromLatin1(name));
    button->setAccessibleName(QString(caption).remove(u'&'));
    button->setAutoDefault(false);
    return button;
}

} // namespace

HexUnicodeDialog::HexUnicodeDialog(Prompts& prompts, QWidget* parent)
    : QDialog(parent), prompts_(prompts), memoTxt_(textArea("MemoTxt", u"Text"_s)),
      memoCode_(textArea("MemoCode", u"Escapes"_s)), grpCode_(new QGroupBox),
      btnCpy_(pushButton("BtnCpy", u"Copy &Hex"_s)), statusBar_(new QStatusBar) {
    setObjectName(u"TfHexUni"_s);
    setWindowTitle(u"Hex and Unicode converter"_s);
    setAccessibleName(windowTitle());
    // CustomizeWindowHint keeps only the listed decorations: a title, the system menu and a close
    // button.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    auto* help = new QPlainTextEdit;
    help->setObjectName(u"MemoHelp"_s);
    help->setAccessibleName(u"How to use the converter"_s);
    help->setReadOnly(true);
    help->setFrameShape(QFrame::NoFrame);
    help->setPlainText(u"For text to Hex or text to Unicode:\n"
                       "Enter text in the top box and select Text to Hex or Text \n"
                       "to Unicode. Convert gives result in bottom box.\n"
                       "\n"
                       "For Hex to text or Unicode to text:\n"
                       "Enter Hex or Unicode in the bottom box and select Hex to \n"
                       "Text or Unicode to Text. Convert gives result in top box.\n"
                       "\n"
                       "Standard ASCII characters (0-127) are not converted."_s);
    // Ten lines of the help box's own font, tall enough for its nine text lines.
    help->setFixedHeight(help->fontMetrics().lineSpacing() * 10);

    auto* grpTxt = new QGroupBox(u" Text "_s);
    grpTxt->setObjectName(u"GrpTxt"_s);
    (new QVBoxLayout(grpTxt))->addWidget(memoTxt_);
    grpCode_->setObjectName(u"GrpCode"_s);
    (new QVBoxLayout(grpCode_))->addWidget(memoCode_);

    auto* modes = new QButtonGroup(this);
    auto* modeBox = new QVBoxLayout;
    // Each radio button's id is its Mode value, so idClicked can cast the id straight back to a
    // Mode.
    const std::tuple<const char*, const char*, Mode> choices[] = {
        {"RadTxtToHex", "Text to Hex", Mode::TextToHex},
        {"RadTxtToUni", "Text to Unicode", Mode::TextToUnicode},
        {"RadHexToTxt", "Hex to text", Mode::HexToText},
        {"RadUniToTxt", "Unicode to text", Mode::UnicodeToText}};
    for (const auto& [name, caption, mode] : choices) {
        auto* radio = new QRadioButton(QString::fromLatin1(caption));
        radio->setObjectName(QString::fromLatin1(name));
        radio->setAccessibleName(radio->text());
        // Text to Hex starts checked, matching the setMode call at the end of the constructor.
        radio->setChecked(mode == Mode::TextToHex);
        modes->addButton(radio, static_cast<int>(mode));
        modeBox->addWidget(radio);
    }
    auto* btnCnv = pushButton("BtnCnv", u"&Convert"_s);
    btnCnv->setDefault(true);
    auto* btnClr = pushButton("BtnClr", u"C&lear"_s);
    auto* btnClose = pushButton("BtnClose", u"&Cl&ose"_s);
    modeBox->addSpacing(8);
    for (QPushButton* button : {btnCnv, btnCpy_, btnClr, btnClose})
        modeBox->addWidget(button);
    modeBox->addStretch();

    auto* boxes = new QVBoxLayout;
    boxes->addWidget(grpTxt);
    boxes->addWidget(grpCode_);
    auto* middle = new QHBoxLayout;
    middle->addLayout(boxes, 1);
    middle->addLayout(modeBox);
    statusBar_->setObjectName(u"StatusBar"_s);
    statusBar_->setSizeGripEnabled(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(help);
    layout->addLayout(middle, 1);
    layout->addWidget(statusBar_);
    // The dialog cannot be resized; the size grip is off to match.
    setFixedSize(520, 560);

    connect(modes, &QButtonGroup::idClicked, this,
            [this](int id) { setMode(static_cast<Mode>(id)); });
    connect(btnCnv, &QPushButton::clicked, this, &HexUnicodeDialog::BtnCnvClick);
    connect(btnCpy_, &QPushButton::clicked, this, &HexUnicodeDialog::BtnCpyClick);
    connect(btnClr, &QPushButton::clicked, this, &HexUnicodeDialog::BtnClrClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    // The filters only watch for focus entering either box; see eventFilter.
    memoTxt_->installEventFilter(this);
    memoCode_->installEventFilter(this);
    setMode(Mode::TextToHex);
}

QString HexUnicodeDialog::statusText() const {
    return statusBar_->currentMessage();
}

void HexUnicodeDialog::setMode(Mode mode) {
    mode_ = mode;
    // Both Unicode modes title the bottom box "Unicode", both hex modes "Hex".
    const bool unicode = mode == Mode::TextToUnicode || mode == Mode::UnicodeToText;
    grpCode_->setTitle(unicode ? u" Unicode "_s : u" Hex "_s);
    // Copy &Hex in Text to Hex, Copy &Uni in Text to Unicode, and Copy &text in both to-text
    // modes.
    btnCpy_->setText(mode == Mode::TextToHex       ? u"Copy &Hex"_s
                     : mode == Mode::TextToUnicode ? u"Copy &Uni"_s
                                                   : u"Copy &text"_s);
    btnCpy_->setAccessibleName(btnCpy_->text().remove(u'&'));
    // A message from the previous mode would no longer fit the boxes' roles.
    statusBar_->clearMessage();
}

void HexUnicodeDialog::BtnCnvClick() {
    // In the to-text modes the bottom box is the input and the top box the output; otherwise the
    // reverse.
    QPlainTextEdit* input = toText() ? memoCode_ : memoTxt_;
    QPlainTextEdit* output = toText() ? memoTxt_ : memoCode_;
    const QString text = input->toPlainText();
    // Input of only whitespace counts as empty, and the output box is left unchanged.
    if (text::trimText(text).isEmpty()) {
        statusBar_->showMessage(toText() ? u"Bottom box is empty - nothing to convert"_s
                                         : u"Top box is empty - nothing to convert"_s);
        return;
    }
    QString result;
    switch (mode_) {
    case Mode::TextToHex:
        result = text::textToHex(text);
        break;
    case Mode::TextToUnicode:
        result = text::textToUnicode(text);
        break;
    case Mode::HexToText:
        result = text::hexToText(text);
        break;
    case Mode::UnicodeToText:
        result = text::unicodeToText(text);
        break;
    }
    // The output box's earlier contents are replaced entirely.
    output->setPlainText(result);
}

void HexUnicodeDialog::BtnCpyClick() {
    // The button copies what its caption names: the escapes in the text-to modes, the text
    // otherwise.
    prompts_.setClipboardText(toText() ? memoTxt_->toPlainText() : memoCode_->toPlainText());
}

// Empties both boxes regardless of mode.
void HexUnicodeDialog::BtnClrClick() {
    memoTxt_->clear();
    memoCode_->clear();
    statusBar_->clearMessage();
}

bool HexUnicodeDialog::eventFilter(QObject* watched, QEvent* event) {
    // Focus entering either box clears the status message.
    if ((watched == memoTxt_ || watched == memoCode_) && event->type() == QEvent::FocusIn)
        statusBar_->clearMessage();
    // The base result is returned, so the event still reaches the box.
    return QDialog::eventFilter(watched, event);
}

} // namespace mw::gui
