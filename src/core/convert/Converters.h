#pragma once

#include "core/convert/ConvertError.h"
#include "core/convert/ConvertedItem.h"
#include "core/convert/Finishing.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <expected>
#include <optional>

namespace mw::convert {

// The seven sources, in the order of the Convert menu.
enum class Source {
    ABreevy8,
    AText,
    AutoHotKey,
    Beeftext,
    PhraseExpander,
    TextBlaze,
    TextExpander
};

// What a window needs to offer one converter: its command, the intro message and the file
// dialog. `fileFilter` is in the form of Qt's name filters, "description (*.ext)".
struct ConverterInfo {
    Source source;
    QString commandId;   // "miCvAbv", ...
    QString cliName;     // "abreevy8", ...
    QString menuCaption; // "From aBreevy8", ...
    QString introTitle;
    QString introText; // lines joined by CR LF
    QString dialogTitle;
    QString fileFilter;
};

// All seven, in menu order.
const QList<ConverterInfo>& converters();
const ConverterInfo& converterInfo(Source source);
std::optional<Source> sourceFromCliName(const QString& name);

// The item builder of `source` over a file's bytes: items in source order, or the source's
// format error or reading error. `skipped`, when given, receives the number of source items left
// out for want of a trigger.
std::expected<ItemList, ConvertError> buildItems(Source source, QByteArrayView bytes,
                                                 qsizetype* skipped = nullptr);

// The conversion of a file's `bytes`: build the items, run the source's finishing steps and
// compose the result text, whose header names `shownPath`. A text that would not load is never
// a result: that fails with the parser's message.
std::expected<QString, ConvertError> convertBytes(Source source, QByteArrayView bytes,
                                                  const QString& shownPath,
                                                  const ConvertSwitches& switches);
// The whole conversion of the file at `path`: read it, build the items, run the source's
// finishing steps and compose the result text (CR LF line ends) for a new untitled tab. The
// header names `path` in its absolute, native form. A file that cannot be read fails with the
// system's message.
std::expected<QString, ConvertError> convertFile(Source source, const QString& path,
                                                 const ConvertSwitches& switches);
// The same with the switches read afresh from the settings file at `settingsPath`; a settings
// file that cannot be read gives the defaults.
std::expected<QString, ConvertError> convertFileWithSettings(Source source, const QString& path,
                                                             const QString& settingsPath);

} // namespace mw::convert
