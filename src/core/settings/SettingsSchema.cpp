/*
 * Builds the settings table of record from the Keys constants. An overloaded entry() turns each
 * constant into a row with its section, name, type and written default, and table() expands a key
 * list into rows in argument order. The file also lists keys of earlier versions and deletes any
 * of them found in a store.
 */
#include "core/settings/SettingsSchema.h"

#include "core/settings/IniFile.h"
#include "core/settings/SettingsLocation.h"

namespace mw::settings {

using namespace Qt::Literals::StringLiterals;

QString defaultActiveFolder() {
    return userConfigFolder() + u"/espanso/match"_s;
}

namespace {

SchemaEntry entry(const BoolKey& key) {
    return {key.key.section, key.key.name, ValueType::Bool, key.defaultValue ? u"1"_s : u"0"_s};
}

SchemaEntry entry(const IntKey& key) {
    return {key.key.section, key.key.name, ValueType::Int, QString::number(key.defaultValue)};
}

// defaultText() runs once here, so a machine-dependent default such as ActiveFolder's is fixed in
// the static table when it is first built.
SchemaEntry entry(const TextKey& key) {
    return {key.key.section, key.key.name, ValueType::Text, key.defaultText()};
}

SchemaEntry entry(const DateKey& key) {
    return {key.key.section, key.key.name, ValueType::Date, QString()};
}

SchemaEntry entry(const NumberedKey& key) {
    return {key.section, QString(key.prefix) + u"%d"_s, ValueType::Text, QString()};
}

// Overload resolution picks the entry() matching each argument's type, and a key kind without an
// overload does not compile.
template <typename... K> QList<SchemaEntry> table(const K&... keys) {
    return {entry(keys)...};
}

} // namespace

const QList<SchemaEntry>& settingsSchema() {
    using namespace Keys;
    // A function-local static is initialised once, on the first call; later calls return the same
    // list.
    static const QList<SchemaEntry> schema =
        table(ActiveFolder, FilePanelWidth, AppTheme, TBCaptions, TBStdIcons, PortableFolder,
              PkgFolder, WordWrapLines, WrapToWindow, SaveZoom, ZoomLevel, LoadLastSet, ShowPath,
              ShowLineNum, LineNumEvery, ShowRtMargin, RtMarginPos, TabSize, IndentSize,
              HighlightLine, ShowHints, EditorFontName, EditorFontSize, MaxFileMB, EspansoExe,
              SwapCopies, SwapSeconds, SortSingle, SortBasic, SortMulti, SortRegex, SortTypes,
              ConvertSort, ConvertWord, ConvertCase, ConvertDeDup, ConvertLnSep, CheckInterval,
              LastDate, UpdateAddress, MRUFile, MRUFolder, LastFile, FavoritesCount, Favorite,
              WindowLeft, WindowTop, WindowWidth, WindowHeight, WindowStateValue);
    return schema;
}

const QList<SettingKey>& obsoleteKeys() {
    static const QList<SettingKey> keys = {
        {Sections::ComponentProps, QLatin1StringView("ActiveFlr")},
        {Sections::ComponentProps, QLatin1StringView("BgColor")},
        {Sections::ComponentProps, QLatin1StringView("SingleInstance")},
        {Sections::Yaml, QLatin1StringView("Indent")},
        {Sections::Yaml, QLatin1StringView("ShowNote")},
    };
    return keys;
}

bool removeObsoleteKeys(IniFile& ini) {
    bool removed = false;
    for (const SettingKey& key : obsoleteKeys()) {
        // Presence is tested first so that the result counts only real deletions. Per IniFile,
        // deleteKey drops every repeat of the key.
        if (ini.hasKey(key)) {
            ini.deleteKey(key);
            removed = true;
        }
    }
    return removed;
}

} // namespace mw::settings
