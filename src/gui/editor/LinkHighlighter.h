#pragma once

#include <QObject>
#include <QUrl>
#include <optional>

class QsciScintilla;

namespace mw::gui {

// Underlines the web, FTP and mail addresses of the lines in view and opens the one under the
// mouse on Ctrl+click (by emitting `activated`; the window passes it to the desktop).
class LinkHighlighter : public QObject {
    Q_OBJECT
public:
    explicit LinkHighlighter(QsciScintilla* editor);

    void setDark(bool dark);
    int indicator() const { return indicator_; }
    // The address covering a document position (bytes), if any.
    std::optional<QUrl> linkAt(qsizetype position) const;
    // Underlines the lines in view again.
    void refresh();

Q_SIGNALS:
    void activated(const QUrl& url);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QsciScintilla* editor_;
    int indicator_ = -1;
};

} // namespace mw::gui
