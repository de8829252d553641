/*
 * Builds the editor configuration from the settings file key by key, each missing key giving its
 * schema default. Font size and tab size are stored as text and parsed here, so a stored value
 * that is not a positive whole number falls back to the key's default text.
 */
#include "core/settings/EditorSettings.h"

#include "core/settings/IniFile.h"
#include "core/settings/SettingsSchema.h"

namespace mw::settings {

namespace {
// Tab size and font size are stored as text; a value that is not a number gives the default.
int textAsInt(const QString& text, const QString& fallback) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    // " 8 " gives 8; "0", "-2" or "big" give fallback.toInt(), which is 0 if the default text is
    // not a number either.
    return ok && value > 0 ? value : fallback.toInt();
}
} // namespace

EditorSettings readEditorSettings(const IniFile& ini) {
    EditorSettings s;
    s.fontName = ini.readText(Keys::EditorFontName);
    s.fontSize = textAsInt(ini.readText(Keys::EditorFontSize), Keys::EditorFontSize.defaultText());
    s.showLineNumbers = ini.readBool(Keys::ShowLineNum);
    s.numberEveryLine = ini.readBool(Keys::LineNumEvery);
    s.wordWrap = ini.readBool(Keys::WordWrapLines);
    s.wrapToWindow = ini.readBool(Keys::WrapToWindow);
    s.showRightMargin = ini.readBool(Keys::ShowRtMargin);
    s.rightMarginColumn = ini.readInt(Keys::RtMarginPos);
    s.tabSize = textAsInt(ini.readText(Keys::TabSize), Keys::TabSize.defaultText());
    s.indentSize = ini.readInt(Keys::IndentSize);
    s.highlightLine = ini.readBool(Keys::HighlightLine);
    s.showHints = ini.readBool(Keys::ShowHints);
    return s;
}

} // namespace mw::settings
