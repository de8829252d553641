#pragma once

#include <QObject>

class QsciScintilla;

namespace mw::gui {

// Indents the line that Enter makes in a YAML document so that the next key typed is valid:
// under the first key of a sequence item, one indent deeper after a key that opens a block.
// Other documents keep the editor's plain auto-indent.
class YamlAutoIndent : public QObject {
    Q_OBJECT
public:
    explicit YamlAutoIndent(QsciScintilla* editor);

private:
    void charAdded(int character);
    QsciScintilla* editor_;
};

} // namespace mw::gui
