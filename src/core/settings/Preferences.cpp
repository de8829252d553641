/*
 * Maps the settings dialog's list indices to and from the boolean and integer keys of the settings
 * file. The sort page's match kinds live in one static table that pairs each shown name with the
 * Yaml key storing its position. sortKindNames, sortKindOrder and writeSortOrder all walk that
 * table in the same order, so the names read back match the names written.
 */
#include "core/settings/Preferences.h"

#include "core/settings/IniFile.h"
#include "core/settings/SettingsSchema.h"

#include <array>

namespace mw::settings {

using namespace Qt::Literals::StringLiterals;

namespace {

struct SortKind {
    QString name;
    const IntKey* position;
};

const std::array<SortKind, 4>& sortKinds() {
    static const std::array<SortKind, 4> kinds = {
        {{u"Single-line matches"_s, &Keys::SortSingle},
         {u"Basic (standard) matches"_s, &Keys::SortBasic},
         {u"Multi-trigger matches"_s, &Keys::SortMulti},
         {u"Regex matches"_s, &Keys::SortRegex}}};
    return kinds;
}

} // namespace

int lineNumberEntry(bool showLineNumbers, bool numberEveryLine) {
    if (!showLineNumbers)
        return 0;
    return numberEveryLine ? 1 : 2;
}

// Entry 0 writes only ShowLineNum false and leaves LineNumEvery as stored, so the every-line
// choice comes back when numbering is turned on again. Entry 2 writes true and then false.
void writeLineNumberEntry(IniFile& ini, int entry) {
    ini.writeBool(Keys::ShowLineNum, entry != 0);
    if (entry != 0)
        ini.writeBool(Keys::LineNumEvery, entry == 1);
}

void writeWrapEntry(IniFile& ini, int entry) {
    ini.writeBool(Keys::WordWrapLines, entry != 0);
    ini.writeBool(Keys::WrapToWindow, entry == 2);
}

QString defaultFontName() {
    return Keys::EditorFontName.defaultText();
}

bool isDefaultStyle(const QString& fontName, int pointSize) {
    return fontName == defaultFontName() && pointSize == kDefaultFontSize;
}

QString styleSampleText(const QString& fontName, int pointSize) {
    return u"Sample - "_s + fontName + u' ' + QString::number(pointSize) + u" point size"_s;
}

QStringList sortKindNames() {
    QStringList names;
    for (const SortKind& kind : sortKinds())
        names.append(kind.name);
    return names;
}

// Moves run in table order, so when positions clash the later kind takes the slot. With all four
// stored as 0, the list ends Regex, Multi, Basic, Single.
QStringList sortKindOrder(const IniFile& ini) {
    QStringList names = sortKindNames();
    for (const SortKind& kind : sortKinds()) {
        const int position = ini.readInt(*kind.position);
        if (position >= 0 && position <= 3)
            names.move(names.indexOf(kind.name), position);
    }
    return names;
}

void writeSortOrder(IniFile& ini, const QStringList& order, bool sortAllTogether) {
    for (const SortKind& kind : sortKinds())
        if (const qsizetype at = order.indexOf(kind.name); at >= 0)
            ini.writeInt(*kind.position, static_cast<int>(at));
    ini.writeBool(Keys::SortTypes, !sortAllTogether);
}

} // namespace mw::settings
