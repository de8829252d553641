#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>
#include <span>

// The ten match templates: skeletons of one Espanso match, laid out as an item of a `matches:`
// list whose dash stands in column 3, with empty quoted values where the user is to type.
namespace mw::authoring {

enum class TemplateKind {
    Basic,
    Clipboard,
    Date,
    Choice,
    ListBox,
    Regex,
    Script,
    Shell,
    Variable,
    Word
};

// The three sets differ in a few lines: the context menu inserts or appends, the popup has its
// own set.
enum class TemplateSet { Insert, Append, Popup };

struct TemplateInfo {
    TemplateKind kind;
    QString caption;  // "Basic trigger": menu caption and popup description
    QChar popupName;  // 'a' to 'j'
    QString name;     // "basic": the command line's name
    QString insertId; // "iInsBasic"
    QString appendId; // "iAddBasic"
};

// The ten kinds in menu order (which is also the popup's order by name).
std::span<const TemplateInfo> templateInfos();
const TemplateInfo& templateInfo(TemplateKind kind);
// By command-line name ("basic" ... "word"), letter case ignored.
std::optional<TemplateKind> templateKindNamed(QStringView name);
// By popup name ("a" ... "j"), letter case ignored.
std::optional<TemplateKind> templateKindOfPopupName(QStringView name);

QStringList templateLines(TemplateKind kind, TemplateSet set);

// The address in the date template's comment: the date library's format reference.
inline constexpr const char* kStrftimeReference =
    "https://docs.rs/chrono/latest/chrono/format/strftime";

} // namespace mw::authoring
