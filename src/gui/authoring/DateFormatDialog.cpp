/*
 * Builds the date and time string builder and keeps its preview in step with the format string.
 * Clicking or activating an entry in either list inserts that entry's specifier, stored under
 * kSpecifierRole, into the format field. Every text change re-runs updatePreview, which formats
 * the text with clock_ and locale_ and shows either the result or a described error in red.
 * setPreviewSource replaces the moment and the locale and refreshes the preview at once. The
 * helpers in the anonymous namespace build named, accessible group boxes, lists, links and
 * buttons.
 */
#include "gui/authoring/DateFormatDialog.h"

#include "core/authoring/DateSpecifiers.h"
#include "gui/authoring/HelpLinks.h"
#include "gui/shell/Prompts.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace mw::gui {

namespace {

constexpr int kSize = 560;
// Each list item shows its caption and keeps the specifier under this role; the tooltip shows the
// specifier too.
constexpr int kSpecifierRole = Qt::UserRole;

QGroupBox* group(const QString& name, const QString& caption, QWidget* content) {
    auto* box = new QGroupBox(caption);
    box->setObjectName(name);
    // The group captions carry a space on each side for the frame title; the accessible name drops
    // those spaces.
    box->setAccessibleName(caption.trimmed());
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(content);
    return box;
}

QListWidget* specifierList(const QString& name, const QString& caption,
                           const std::vector<authoring::DateSpecifierEntry>& entries) {
    auto* list = new QListWidget;
    list->setObjectName(name);
    list->setAccessibleName(caption);
    for (const authoring::DateSpecifierEntry& entry : entries) {
        auto* item = new QListWidgetItem(entry.caption, list);
        item->setData(kSpecifierRole, entry.specifier);
        item->setToolTip(entry.specifier);
    }
    return list;
}

QLabel* link(Prompts& prompts, const QString& name, const QString& caption, const QString& url,
             const QString& hint) {
    auto* label = new QLabel(QStringLiteral("<a href=\"%1\">%2</a>").arg(url, caption));
    label->setObjectName(name);
    label->setAccessibleName(caption);
    label->setToolTip(hint.isEmpty() ? url : hint);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // The lambda holds prompts by reference, so the Prompts object must outlive the label. The
    // label itself is the connection's context.
    QObject::connect(label, &QLabel::linkActivated, label,
                     [&prompts](const QString& target) { prompts.openUrl(target); });
    return label;
}

QPushButton* button(const QString& name, const QString& caption, const QString& hint) {
    auto* b = new QPushButton(caption);
    b->setObjectName(name);
    // The ampersand only marks the mnemonic, so "C&lear" gets the accessible name "Clear".
    b->setAccessibleName(QString(caption).remove(u'&'));
    b->setToolTip(hint);
    // With auto-default off, none of these buttons becomes the default, so Enter in the format
    // field presses none of them.
    b->setAutoDefault(false);
    return b;
}

} // namespace

DateFormatDialog::DateFormatDialog(Prompts& prompts, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      prompts_(prompts), editFormat_(new QLineEdit), editPreview_(new QLineEdit),
      clock_(authoring::currentLocalMoment),
      locale_(authoring::espansoDateLocale(std::nullopt, authoring::espansoSystemLocaleName())) {
    setObjectName(QStringLiteral("TfTime"));
    setWindowTitle(QStringLiteral("Date and time string builder"));
    setAccessibleName(windowTitle());
    setFixedSize(kSize, kSize);

    auto* dates = specifierList(QStringLiteral("LBDate"), QStringLiteral("Date specifiers"),
                                authoring::dateSpecifierEntries());
    auto* times = specifierList(QStringLiteral("LBTime"), QStringLiteral("Time specifiers"),
                                authoring::timeSpecifierEntries());
    for (QListWidget* list : {dates, times}) {
        connect(list, &QListWidget::itemClicked, this, &DateFormatDialog::insertSpecifier);
        connect(list, &QListWidget::itemActivated, this, &DateFormatDialog::insertSpecifier);
    }
    auto* lists = new QHBoxLayout;
    lists->addWidget(group(QStringLiteral("GrpDate"), QStringLiteral(" Date specifiers "), dates));
    lists->addWidget(group(QStringLiteral("GrpTime"), QStringLiteral(" Time specifiers "), times));

    editFormat_->setObjectName(QStringLiteral("EditFormat"));
    editFormat_->setAccessibleName(QStringLiteral("Date and time string"));
    // textChanged fires for typing, for insertions from the lists and for clear, so the preview
    // follows each of them.
    connect(editFormat_, &QLineEdit::textChanged, this, &DateFormatDialog::updatePreview);
    editPreview_->setObjectName(QStringLiteral("EditPreview"));
    editPreview_->setAccessibleName(QStringLiteral("Replacement preview"));
    editPreview_->setReadOnly(true);

    auto* copy = button(QStringLiteral("BtnCopy"), QStringLiteral("&Copy"),
                        QStringLiteral("Copy date and time string"));
    auto* clear = button(QStringLiteral("BtnClear"), QStringLiteral("C&lear"),
                         QStringLiteral("Clear date and time string"));
    auto* close = button(QStringLiteral("BtnClose"), QStringLiteral("Cl&ose"), QString());
    connect(copy, &QPushButton::clicked, this,
            [this] { prompts_.setClipboardText(editFormat_->text()); });
    connect(clear, &QPushButton::clicked, this, [this] {
        editFormat_->clear();
        // This runs after clearing the format, which has already refreshed the preview through
        // textChanged, so the preview ends empty whatever the empty format produced.
        editPreview_->clear();
    });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(link(prompts, QStringLiteral("LblHelpDate"), QStringLiteral("Help on Date"),
                            links::espanso("/docs/matches/extensions/#date-extension"), {}));
    buttons->addWidget(link(prompts, QStringLiteral("LblHelpChrono"),
                            QStringLiteral("Help on Chrono"), links::strftimeReference(),
                            QStringLiteral("Date and time format options")));
    buttons->addStretch();
    buttons->addWidget(copy);
    buttons->addWidget(clear);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addWidget(
        group(QStringLiteral("GrpFormat"), QStringLiteral(" Date and time string "), editFormat_));
    layout->addWidget(
        group(QStringLiteral("GrpPreview"), QStringLiteral(" Replacement preview "), editPreview_));
    layout->addLayout(buttons);
    editFormat_->setFocus();
}

void DateFormatDialog::setPreviewSource(std::function<authoring::LocalMoment()> clock,
                                        const authoring::DateLocale& locale) {
    clock_ = std::move(clock);
    locale_ = locale;
    // The preview is refreshed at once, so it never shows a result from the previous clock or
    // locale.
    updatePreview();
}

QString DateFormatDialog::formatText() const {
    return editFormat_->text();
}

QString DateFormatDialog::previewText() const {
    return editPreview_->text();
}

void DateFormatDialog::insertSpecifier(QListWidgetItem* item) {
    // Replaces the selection, or goes in at the caret.
    editFormat_->insert(item->data(kSpecifierRole).toString());
    editFormat_->setFocus();
}

void DateFormatDialog::updatePreview() {
    // formatDate gives either the formatted text or an error. The error is turned into a message
    // that uses the same locale.
    const auto written = authoring::formatDate(editFormat_->text(), clock_(), locale_);
    editPreview_->setText(written ? *written
                                  : authoring::describeDateFormatError(written.error(), locale_));
    // A refusal reads as a message, not as text Espanso would insert: red that stays readable on
    // the box of a light or a dark theme.
    const bool darkBox = editPreview_->palette().color(QPalette::Base).lightness() < 128;
    // A successful result sets an empty style sheet, which drops any red left from an earlier
    // error.
    editPreview_->setStyleSheet(
        written ? QString()
                : QStringLiteral("QLineEdit { color: %1; }")
                      .arg(darkBox ? QStringLiteral("#FF7070") : QStringLiteral("#C00000")));
}

} // namespace mw::gui
