#pragma once

#include <QString>

namespace mw::settings {

class IniFile;

// How every new editor is configured, read from the settings file at once.
struct EditorSettings {
    QString fontName;
    int fontSize = 11;
    bool showLineNumbers = true;
    bool numberEveryLine = true;
    bool wordWrap = true;
    bool wrapToWindow = true;
    bool showRightMargin = true;
    int rightMarginColumn = 80;
    int tabSize = 4;
    int indentSize = 2;
    bool highlightLine = true;
    bool showHints = true;
};

EditorSettings readEditorSettings(const IniFile& ini);

} // namespace mw::settings
