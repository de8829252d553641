// The settings reader over arbitrary bytes, as `--settings FILE` and every start read it.
// - Every key of the settings table reads without fault, and so do the readers built on them.
// - Writing back keeps the file: a valid UTF-8 file comes back line for line (a byte order mark
//   added, CR LF line ends), and reading what was written gives the same values and the same
//   bytes again.
// - Writing one key (chosen and filled from the input) changes that key alone: the value reads
//   back, every other key of the table reads as before. A value that no settings line can hold
//   (a line break) leaves the store as it was.
#include "FuzzSupport.h"

#include "core/convert/Finishing.h"
#include "core/settings/EditorSettings.h"
#include "core/settings/IniFile.h"
#include "core/settings/Preferences.h"
#include "core/settings/SettingsSchema.h"
#include "core/transforms/SortMatches.h"

#include "core/text/Utf8.h"

#include <QLocale>

namespace {

using mw::fuzz::finding;
using mw::settings::IniFile;

// The raw value of every plain key of the table (numbered keys at their first number).
QStringList tableValues(const IniFile& ini) {
    QStringList values;
    for (const auto& entry : mw::settings::settingsSchema()) {
        const QString name = QString(entry.name).replace(QStringLiteral("%d"), QStringLiteral("1"));
        values.append(ini.value(entry.section, name).value_or(QStringLiteral("<absent>")));
    }
    return values;
}

void readEverything(const IniFile& ini) {
    for (const auto& entry : mw::settings::settingsSchema()) {
        const QString name = QString(entry.name).replace(QStringLiteral("%d"), QStringLiteral("1"));
        (void)ini.readText(entry.section, name, {});
        (void)ini.readBool(entry.section, name, false);
        (void)ini.readInt(entry.section, name, 0);
        (void)ini.readDate(entry.section, name, {});
    }
    (void)mw::settings::readEditorSettings(ini);
    (void)mw::settings::sortKindOrder(ini);
    (void)mw::convert::readConvertSwitches(ini);
    (void)mw::transforms::SortSettings::fromIni(ini);
}

bool isUtf8(const QByteArray& bytes) {
    return mw::text::decodeUtf8Strict(bytes).has_value();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes = mw::fuzz::bytesOf(data, size);
    const QLocale locale = QLocale::c();
    const IniFile ini = IniFile::fromBytes(bytes, locale);
    readEverything(ini);

    const QByteArray written = ini.toBytes();
    if (isUtf8(bytes)) {
        QByteArray body = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
        QList<QByteArray> lines = body.split('\n');
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        QByteArray expected("\xEF\xBB\xBF");
        for (QByteArray& line : lines) {
            if (line.endsWith('\r'))
                line.chop(1);
            expected += line + "\r\n";
        }
        if (written != expected)
            finding(QStringLiteral("writing back changed the file"), bytes);
    }
    const IniFile again = IniFile::fromBytes(written, locale);
    if (again.toBytes() != written || tableValues(again) != tableValues(ini))
        finding(QStringLiteral("a settings file written back reads otherwise"), bytes);

    // One write: the key chosen by the first byte, the value the input's last 24 bytes.
    const auto& schema = mw::settings::settingsSchema();
    if (schema.isEmpty() || size == 0)
        return 0;
    const qsizetype index = data[0] % schema.size();
    const auto& entry = schema[index];
    const QString name = QString(entry.name).replace(QStringLiteral("%d"), QStringLiteral("1"));
    const QString value = QString::fromUtf8(bytes.right(24));
    IniFile changed = IniFile::fromBytes(written, locale);
    const bool holdsBreak = value.contains(u'\n') || value.contains(u'\r');
    if (changed.writeText(entry.section, name, value) == holdsBreak)
        finding(QStringLiteral("a write of a value %1 a line break %2")
                    .arg(holdsBreak ? QStringLiteral("with") : QStringLiteral("without"),
                         holdsBreak ? QStringLiteral("was taken") : QStringLiteral("was refused")),
                bytes);
    const IniFile reread = IniFile::fromBytes(changed.toBytes(), locale);
    QStringList want = tableValues(ini);
    if (!holdsBreak)
        want[index] = value;
    const QStringList got = tableValues(reread);
    for (qsizetype i = 0; i < want.size(); ++i) {
        // A key the table names twice (under one spelling) follows the written one.
        if (i != index && schema[i].section.compare(entry.section, Qt::CaseInsensitive) == 0 &&
            schema[i].name.compare(entry.name, Qt::CaseInsensitive) == 0)
            continue;
        if (got[i] != want[i])
            finding(
                QStringLiteral("writing %1/%2 changed %3/%4 from \"%5\" to \"%6\"")
                    .arg(entry.section, name, schema[i].section, schema[i].name, want[i], got[i]),
                bytes);
    }
    return 0;
}
