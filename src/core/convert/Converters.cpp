/*
 * Ties the converters together. A static table holds each source's menu, command-line and dialog
 * texts, indexed by Source. buildItems dispatches to the per-format builders. convertBytes runs
 * the chain: build items, apply the finishing steps, compose the result text, then parse that text
 * back as YAML. convertFileWithSettings reads the switches and calls convertFile, which reads the
 * bytes and calls convertBytes. Only a text that parses is returned.
 */
#include "core/convert/Converters.h"

#include "core/convert/ABreevy8Converter.h"
#include "core/convert/AhkConverter.h"
#include "core/convert/CsvSources.h"
#include "core/convert/TextBlazeConverter.h"
#include "core/settings/IniFile.h"
#include "core/text/FileRead.h"
#include "core/yaml/YamlLoader.h"

#include <QDir>
#include <QFileInfo>

namespace mw::convert {

const QList<ConverterInfo>& converters() {
    // Built once, on the first call. The entries must stay in the order of the Source enumerators,
    // because converterInfo indexes this list by enum value; for example, Source::TextBlaze (5) is
    // the sixth entry.
    static const QList<ConverterInfo> list{
        {Source::ABreevy8, QStringLiteral("miCvAbv"), QStringLiteral("abreevy8"),
         QStringLiteral("From aBreevy8"), QStringLiteral("Convert an aBreevy8 export file"),
         QStringLiteral("Conversion requires a standard aBreevy8 BVY export file.\r\n"
                        "This has 8 fields in double quotes for each text expansion.\r\n"
                        "The second field is for a label - it is optional and may be empty."),
         QStringLiteral("Select an aBreevy8 export file"),
         QStringLiteral("aBreevy8 export file (*.bvy)")},
        {Source::AText, QStringLiteral("miCvAtx"), QStringLiteral("atext"),
         QStringLiteral("From aText"), QStringLiteral("Convert an aText export file"),
         QStringLiteral("Conversion requires a standard aText CSV export file.\r\n"
                        "This has 31 comma-separated fields in double quotes per line.\r\n"
                        "The Label field is optional and may be empty."),
         QStringLiteral("Select an aText CSV export file"),
         QStringLiteral("CSV export file (*.csv)")},
        {Source::AutoHotKey, QStringLiteral("miCvAhk"), QStringLiteral("ahk"),
         QStringLiteral("From AutoHotKey"), QStringLiteral("Convert an AutoHotKey AHK file"),
         QStringLiteral("Conversion requires a standard AutoHotKey AHK file.\r\n"
                        "Single-line auto-replace hotstrings will be converted."),
         QStringLiteral("Select an AutoHotKey AHK file"),
         QStringLiteral("AutoHotKey file (*.ahk)")},
        {Source::Beeftext, QStringLiteral("miCvBtx"), QStringLiteral("beeftext"),
         QStringLiteral("From Beeftext"), QStringLiteral("Convert a Beeftext export file"),
         QStringLiteral("Conversion requires a standard Beeftext CSV export file.\r\n"
                        "This has 3 comma-separated fields in double quotes per line.\r\n"
                        "The third field is for a label - it is optional and may be empty."),
         QStringLiteral("Select a Beeftext CSV export file"),
         QStringLiteral("CSV export file (*.csv)")},
        {Source::PhraseExpander, QStringLiteral("miCvPxp"), QStringLiteral("phraseexpander"),
         QStringLiteral("From PhraseExpander"),
         QStringLiteral("Convert a PhraseExpander export file"),
         QStringLiteral("Conversion requires a standard PhraseExpander CSV export file.\r\n"
                        "This has 5 comma-separated fields per line.\r\n"
                        "The Label field is optional and may be empty."),
         QStringLiteral("Select a PhraseExpander CSV export file"),
         QStringLiteral("CSV export file (*.csv)")},
        {Source::TextBlaze, QStringLiteral("miCvTxb"), QStringLiteral("textblaze"),
         QStringLiteral("From TextBlaze"), QStringLiteral("Convert a TextBlaze export file"),
         QStringLiteral("Conversion requires a standard TextBlaze JSON export file.\r\n"
                        "This has 5 fields in double quotes for each text expansion.\r\n"
                        "The fourth field is for a label - it is optional and may be empty."),
         QStringLiteral("Select a TextBlaze snippets export file"),
         QStringLiteral("Snippets file (*.json)")},
        {Source::TextExpander, QStringLiteral("miCvTxp"), QStringLiteral("textexpander"),
         QStringLiteral("From TextExpander"), QStringLiteral("Convert a TextExpander export file"),
         QStringLiteral("Conversion requires a standard TextExpander CSV export file.\r\n"
                        "This has 3 comma-separated fields in double quotes per line.\r\n"
                        "The third field is for a label - it is optional and may be empty."),
         QStringLiteral("Select a TextExpander snippets export file"),
         QStringLiteral("Snippets file (*.csv)")},
    };
    return list;
}

const ConverterInfo& converterInfo(Source source) {
    // The cast relies on the list order above matching the enum declaration order.
    return converters().at(static_cast<qsizetype>(source));
}

std::optional<Source> sourceFromCliName(const QString& name) {
    // An exact, case-sensitive match against each cliName, in menu order. An unknown name gives
    // nullopt.
    for (const ConverterInfo& info : converters()) {
        if (info.cliName == name)
            return info.source;
    }
    return std::nullopt;
}

std::expected<ItemList, ConvertError> buildItems(Source source, QByteArrayView bytes,
                                                 qsizetype* skipped) {
    // The switch has no default. TextExpander breaks out to the shared return below, so every path
    // returns, and a value outside the enum also ends up in the TextExpander CSV reader.
    switch (source) {
    case Source::ABreevy8:
        return abreevy8Items(bytes, skipped);
    case Source::AText:
        return csvItems(bytes, CsvSource::AText, skipped);
    case Source::AutoHotKey:
        return ahkItems(bytes, skipped);
    case Source::Beeftext:
        return csvItems(bytes, CsvSource::Beeftext, skipped);
    case Source::PhraseExpander:
        return csvItems(bytes, CsvSource::PhraseExpander, skipped);
    case Source::TextBlaze:
        return textBlazeItems(bytes, skipped);
    case Source::TextExpander:
        break;
    }
    return csvItems(bytes, CsvSource::TextExpander, skipped);
}

std::expected<QString, ConvertError> convertFile(Source source, const QString& path,
                                                 const ConvertSwitches& switches) {
    const auto bytes = text::readFileBytes(path);
    // A reading failure carries the reader's message under the application's title.
    if (!bytes)
        return std::unexpected(ConvertError{applicationTitle(), bytes.error()});
    return convertBytes(source, *bytes,
                        QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()), switches);
}

std::expected<QString, ConvertError> convertBytes(Source source, QByteArrayView bytes,
                                                  const QString& shownPath,
                                                  const ConvertSwitches& switches) {
    // This counter is only read after a successful build, and each builder fills it in before it
    // succeeds.
    qsizetype skipped = 0;
    auto items = buildItems(source, bytes, &skipped);
    if (!items)
        return std::unexpected(items.error());
    // aBreevy8 items go through a finishing routine of their own; every other source shares
    // finishItems.
    ItemList finished = source == Source::ABreevy8
                            ? finishABreevy8Items(std::move(*items), switches)
                            : finishItems(std::move(*items), switches);
    QString result = composeResult(finished, shownPath, skipped);
    // Never present as converted a text that Espanso could not load.
    if (const auto loaded = yaml::parseYaml(result.toUtf8()); !loaded)
        return std::unexpected(ConvertError{
            applicationTitle(),
            QStringLiteral("The converted text is not valid YAML:\r\n") + loaded.error().message});
    return result;
}

std::expected<QString, ConvertError> convertFileWithSettings(Source source, const QString& path,
                                                             const QString& settingsPath) {
    const auto ini = settings::IniFile::open(settingsPath);
    // If the settings file cannot be opened, the default switches are used and the conversion
    // still proceeds.
    const ConvertSwitches switches = ini ? readConvertSwitches(*ini) : ConvertSwitches{};
    return convertFile(source, path, switches);
}

} // namespace mw::convert
