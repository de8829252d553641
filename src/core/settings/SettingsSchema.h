#pragma once

#include "core/settings/SettingKey.h"
#include "core/text/FileRead.h"

#include <QList>
#include <QString>

namespace mw::settings {

class IniFile;

// The roaming configuration folder + "/espanso/match": where Espanso keeps its match files.
QString defaultActiveFolder();

namespace Sections {
inline constexpr QLatin1StringView ComponentProps("ComponentProps");
inline constexpr QLatin1StringView Yaml("Yaml");
inline constexpr QLatin1StringView Convert("Convert");
inline constexpr QLatin1StringView Update("Update");
inline constexpr QLatin1StringView MRUFiles("MRUFiles");
inline constexpr QLatin1StringView MRUFolders("MRUFolders");
inline constexpr QLatin1StringView LastFileSet("LastFileSet");
inline constexpr QLatin1StringView Favorites("Favorites");
inline constexpr QLatin1StringView WindowState("WindowState");
} // namespace Sections

// Every key of the settings file with its type and default. Readers take defaults from here only.
namespace Keys {
// ComponentProps
inline constexpr TextKey ActiveFolder{{Sections::ComponentProps, QLatin1StringView("ActiveFolder")},
                                      QLatin1StringView(""),
                                      &defaultActiveFolder};
inline constexpr IntKey FilePanelWidth{
    {Sections::ComponentProps, QLatin1StringView("FilePanelWidth")}, 256};
inline constexpr IntKey AppTheme{{Sections::ComponentProps, QLatin1StringView("AppTheme")}, 0};
inline constexpr BoolKey TBCaptions{{Sections::ComponentProps, QLatin1StringView("TBCaptions")},
                                    true};
inline constexpr BoolKey TBStdIcons{{Sections::ComponentProps, QLatin1StringView("TBStdIcons")},
                                    true};
inline constexpr BoolKey PortableFolder{
    {Sections::ComponentProps, QLatin1StringView("PortableFolder")}, false};
// Absent when no packages folder was found; the empty default stands for "none".
inline constexpr TextKey PkgFolder{{Sections::ComponentProps, QLatin1StringView("PkgFolder")},
                                   QLatin1StringView("")};
inline constexpr BoolKey WordWrapLines{
    {Sections::ComponentProps, QLatin1StringView("WordWrapLines")}, true};
inline constexpr BoolKey WrapToWindow{{Sections::ComponentProps, QLatin1StringView("WrapToWindow")},
                                      true};
inline constexpr BoolKey SaveZoom{{Sections::ComponentProps, QLatin1StringView("SaveZoom")}, false};
// Index of the zoom menu item; 2 is 100 %.
inline constexpr IntKey ZoomLevel{{Sections::ComponentProps, QLatin1StringView("ZoomLevel")}, 2};
inline constexpr BoolKey LoadLastSet{{Sections::ComponentProps, QLatin1StringView("LoadLastSet")},
                                     false};
inline constexpr BoolKey ShowPath{{Sections::ComponentProps, QLatin1StringView("ShowPath")}, true};
inline constexpr BoolKey ShowLineNum{{Sections::ComponentProps, QLatin1StringView("ShowLineNum")},
                                     true};
// Number every line; false: every fifth. Only meaningful while ShowLineNum is on.
inline constexpr BoolKey LineNumEvery{{Sections::ComponentProps, QLatin1StringView("LineNumEvery")},
                                      true};
inline constexpr BoolKey ShowRtMargin{{Sections::ComponentProps, QLatin1StringView("ShowRtMargin")},
                                      true};
inline constexpr IntKey RtMarginPos{{Sections::ComponentProps, QLatin1StringView("RtMarginPos")},
                                    80};
// Stored as text holding a decimal integer.
inline constexpr TextKey TabSize{{Sections::ComponentProps, QLatin1StringView("TabSize")},
                                 QLatin1StringView("4")};
inline constexpr IntKey IndentSize{{Sections::ComponentProps, QLatin1StringView("IndentSize")}, 2};
inline constexpr BoolKey HighlightLine{
    {Sections::ComponentProps, QLatin1StringView("HighlightLine")}, true};
inline constexpr BoolKey ShowHints{{Sections::ComponentProps, QLatin1StringView("ShowHints")},
                                   true};
inline constexpr TextKey EditorFontName{
    {Sections::ComponentProps, QLatin1StringView("EditorFontName")}, QLatin1StringView("Consolas")};
// Stored as text holding a decimal integer (points).
inline constexpr TextKey EditorFontSize{
    {Sections::ComponentProps, QLatin1StringView("EditorFontSize")}, QLatin1StringView("11")};
// The largest file any reader opens, in MB; zero or less reads as the default.
inline constexpr IntKey MaxFileMB{{Sections::ComponentProps, QLatin1StringView("MaxFileMB")},
                                  text::kDefaultMaxFileMB};
// The Espanso executable the user chose; empty: found on PATH or where Espanso installs itself.
inline constexpr TextKey EspansoExe{{Sections::ComponentProps, QLatin1StringView("EspansoExe")},
                                    QLatin1StringView("")};
// Copies of unsaved edits are kept in swap files, written this many seconds after typing pauses.
inline constexpr BoolKey SwapCopies{{Sections::ComponentProps, QLatin1StringView("SwapCopies")},
                                    true};
inline constexpr IntKey SwapSeconds{{Sections::ComponentProps, QLatin1StringView("SwapSeconds")},
                                    2};

// Yaml: sort settings
inline constexpr IntKey SortSingle{{Sections::Yaml, QLatin1StringView("SortSingle")}, 0};
inline constexpr IntKey SortBasic{{Sections::Yaml, QLatin1StringView("SortBasic")}, 1};
inline constexpr IntKey SortMulti{{Sections::Yaml, QLatin1StringView("SortMulti")}, 2};
inline constexpr IntKey SortRegex{{Sections::Yaml, QLatin1StringView("SortRegex")}, 3};
inline constexpr BoolKey SortTypes{{Sections::Yaml, QLatin1StringView("SortTypes")}, false};

// Convert: conversion switches
inline constexpr BoolKey ConvertSort{{Sections::Convert, QLatin1StringView("Sort")}, true};
inline constexpr BoolKey ConvertWord{{Sections::Convert, QLatin1StringView("Word")}, false};
inline constexpr BoolKey ConvertCase{{Sections::Convert, QLatin1StringView("Case")}, false};
inline constexpr BoolKey ConvertDeDup{{Sections::Convert, QLatin1StringView("DeDup")}, true};
inline constexpr BoolKey ConvertLnSep{{Sections::Convert, QLatin1StringView("LnSep")}, false};

// Update: the whole section is absent while automatic checks are off.
// Days between automatic checks (3, 7 or 28); 0: never.
inline constexpr IntKey CheckInterval{{Sections::Update, QLatin1StringView("CheckInterval")}, 0};
inline constexpr DateKey LastDate{{Sections::Update, QLatin1StringView("LastDate")}};
// Where the update check reads the product-information page. Only an override is ever stored;
// it survives "Never", which removes the schedule alone.
inline constexpr TextKey UpdateAddress{
    {Sections::Update, QLatin1StringView("Address")},
    QLatin1StringView("https://matchwright.github.io/update/mwu.htm")};

// Recent lists, numbered 1 (newest) to 9.
inline constexpr NumberedKey MRUFile{Sections::MRUFiles, QLatin1StringView("MRUFile")};
inline constexpr NumberedKey MRUFolder{Sections::MRUFolders, QLatin1StringView("MRUFolder")};

// Last file set: numbered 1 to n in tab order; an empty value is a tab without a file.
inline constexpr NumberedKey LastFile{Sections::LastFileSet, QLatin1StringView("LastFile")};

// Favorites: numbered 0 to Favorites_Count - 1 in menu order.
inline constexpr IntKey FavoritesCount{{Sections::Favorites, QLatin1StringView("Favorites_Count")},
                                       0};
inline constexpr NumberedKey Favorite{Sections::Favorites, QLatin1StringView("Favorite")};

// WindowState: main window placement in pixels; State 0 normal, 1 minimised, 2 maximised.
// Placement has no meaningful default: callers test hasSection(WindowState) first.
inline constexpr IntKey WindowLeft{{Sections::WindowState, QLatin1StringView("Left")}, 0};
inline constexpr IntKey WindowTop{{Sections::WindowState, QLatin1StringView("Top")}, 0};
inline constexpr IntKey WindowWidth{{Sections::WindowState, QLatin1StringView("Width")}, 0};
inline constexpr IntKey WindowHeight{{Sections::WindowState, QLatin1StringView("Height")}, 0};
inline constexpr IntKey WindowStateValue{{Sections::WindowState, QLatin1StringView("State")}, 0};
} // namespace Keys

// One row of the table of record: numbered keys appear once with "%d" in place of the number,
// and the default is shown in its written form (dates: empty, meaning today).
struct SchemaEntry {
    QString section;
    QString name;
    ValueType type;
    QString defaultText;
};

// Every key above, in the order of the settings file's description.
const QList<SchemaEntry>& settingsSchema();

// Keys of earlier versions that are dropped at start.
const QList<SettingKey>& obsoleteKeys();

// Deletes the obsolete keys present in `ini`, nothing else; returns whether any was there, so the
// caller writes back only when something changed.
bool removeObsoleteKeys(IniFile& ini);

} // namespace mw::settings
