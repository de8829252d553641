/*
 * Shows the update text in place of the find-in-files panel. The constructor parents the panel to
 * the find panel's parent and, when that parent's layout is a box layout, inserts it right after
 * the find panel, hidden. `showUpdate` stores the text and the theme, renders them, takes the find
 * panel's height and swaps the two widgets; `dismiss` swaps them back and clears the text.
 * `render` rebuilds the whole HTML from `text_` on each call, so a theme change redraws the same
 * text in new colours.
 */
#include "gui/settings/UpdatePanel.h"

#include "core/workspace/LinkFinder.h"
#include "gui/shell/HelpLinks.h"

#include <QBoxLayout>
#include <QGuiApplication>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>

namespace mw::gui {

using namespace Qt::Literals::StringLiterals;

UpdatePanel::UpdatePanel(Prompts& prompts, QWidget* findPanel)
    : QWidget(findPanel->parentWidget()), prompts_(prompts), findPanel_(findPanel),
      memoUp_(new QTextBrowser(this)), btnUpHide_(new QPushButton(u"Dismiss update"_s, this)) {
    setObjectName(u"PnlUp"_s);
    setAccessibleName(u"Update"_s);
    memoUp_->setObjectName(u"MemoUp"_s);
    memoUp_->setAccessibleName(u"Update information"_s);
    memoUp_->setReadOnly(true);
    // The browser does not follow links itself; `anchorClicked` opens a link only while Ctrl is
    // held.
    memoUp_->setOpenLinks(false);
    btnUpHide_->setObjectName(u"BtnUpHide"_s);
    btnUpHide_->setAccessibleName(btnUpHide_->text());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(memoUp_, 1);
    layout->addWidget(btnUpHide_, 0, Qt::AlignRight);
    if (auto* box = qobject_cast<QBoxLayout*>(findPanel->parentWidget()->layout()))
        box->insertWidget(box->indexOf(findPanel) + 1, this);
    hide();

    connect(btnUpHide_, &QPushButton::clicked, this, &UpdatePanel::dismiss);
    connect(memoUp_, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        if (QGuiApplication::keyboardModifiers() & Qt::ControlModifier)
            openLink(prompts_, url.toString(QUrl::FullyEncoded));
    });
}

void UpdatePanel::showUpdate(const QString& text, bool dark) {
    text_ = text;
    dark_ = dark;
    render();
    // The larger of the find panel's current height and its size hint, so the panel is no shorter
    // than either.
    setFixedHeight(std::max(findPanel_->height(), findPanel_->sizeHint().height()));
    findPanel_->hide();
    show();
}

void UpdatePanel::setDark(bool dark) {
    dark_ = dark;
    render();
}

void UpdatePanel::dismiss() {
    text_.clear();
    memoUp_->clear();
    hide();
    findPanel_->show();
}

QString UpdatePanel::text() const {
    return text_;
}

void UpdatePanel::render() {
    // Background, text and link colours are fixed per theme; the links get theirs through the
    // document's default style sheet.
    const QString background = dark_ ? u"#2B2B2B"_s : u"#FFFFFF"_s;
    const QString foreground = dark_ ? u"#FFFFFF"_s : u"#000000"_s;
    const QString linkColour = dark_ ? u"#A6CAF0"_s : u"#0000FF"_s;
    memoUp_->setStyleSheet(
        u"QTextBrowser { background: %1; color: %2; }"_s.arg(background, foreground));
    memoUp_->document()->setDefaultStyleSheet(u"a { color: %1; }"_s.arg(linkColour));
    // Addresses become links; everything else is shown as plain text.
    const auto escaped = [](QStringView part) {
        return part.toString().toHtmlEscaped().replace(u"\r\n"_s, u"<br>"_s);
    };
    QString html;
    qsizetype at = 0;
    // Links are taken in order: the text before each is escaped, the matched text becomes the
    // anchor body and its fully encoded URL the target; `at` then moves past the match, e.g. a
    // link at 4 of length 10 sets it to 14.
    for (const workspace::FoundLink& link : workspace::findLinks(text_)) {
        html += escaped(QStringView(text_).mid(at, link.start - at));
        html +=
            u"<a href=\"%1\">%2</a>"_s.arg(link.url.toString(QUrl::FullyEncoded).toHtmlEscaped(),
                                           text_.mid(link.start, link.length).toHtmlEscaped());
        at = link.start + link.length;
    }
    // The text after the last link, or all of it when none is found.
    html += escaped(QStringView(text_).mid(at));
    memoUp_->setHtml(html);
}

} // namespace mw::gui
