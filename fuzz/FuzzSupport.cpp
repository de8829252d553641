/*
 * Helpers shared by the fuzz targets. They turn raw fuzzer bytes into a QByteArray, report a
 * broken promise by printing it and aborting, and predict how text looks after a YAML write and
 * reload. A conversion runs through convertAndCheck: it builds the switches from the low five
 * bits, calls convertBytes, and passes a success to checkConverted. checkConverted loads the
 * result again and checks the header count, the keys of each match, the switch keys and, when
 * given a list of expected matches, their texts in order. Every failed check ends in finding, so
 * none of these checks returns after a failure.
 */
#include "FuzzSupport.h"

#include "core/model/MatchFile.h"
#include "core/yaml/YamlLoader.h"

#include <QRegularExpression>
#include <cstdio>
#include <cstdlib>

namespace mw::fuzz {

void finding(const QString& what, const QByteArray& input) {
    std::fprintf(stderr, "\n*** FINDING: %s\n", what.toUtf8().constData());
    if (!input.isEmpty()) {
        QByteArray shown;
        // Only the first 400 bytes are shown. Any byte outside printable ASCII, and the backslash
        // itself, becomes \x with two lowercase hex digits, so a newline prints as \x0a and a
        // backslash as \x5c, which keeps the shown form unambiguous.
        for (const char c : input.left(400)) {
            const auto u = static_cast<unsigned char>(c);
            if (u >= 0x20 && u < 0x7F && c != '\\')
                shown += c;
            else
                shown += "\\x" + QByteArray::number(u, 16).rightJustified(2, '0');
        }
        std::fprintf(stderr, "*** input: %s\n", shown.constData());
    }
    // Aborting, rather than returning, is what makes libFuzzer keep this input.
    std::abort();
}

QByteArray bytesOf(const std::uint8_t* data, std::size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

QString writable(const QString& text) {
    QString out = text;
    for (qsizetype i = 0; i < out.size(); ++i) {
        if (out[i].isHighSurrogate() && i + 1 < out.size() && out[i + 1].isLowSurrogate())
            ++i;
        else if (out[i].isSurrogate())
            out[i] = QChar(QChar::ReplacementCharacter);
    }
    return out;
}

namespace {

QString textAt(const yaml::YamlNode& match, const char* key) {
    return match.lookup(key).text();
}

} // namespace

void checkConverted(const QString& result, const convert::ConvertSwitches& switches,
                    const std::optional<QList<SourceMatch>>& expected, const QByteArray& input) {
    const auto doc = yaml::parseYaml(result.toUtf8());
    if (!doc)
        finding(QStringLiteral("a conversion presented as success does not load: ") +
                    doc.error().message,
                input);
    // Built once and shared by all calls. The count line must open the text and end with CR LF,
    // and both "1 match" and "3 matches" fit.
    static const QRegularExpression header(
        QStringLiteral("^# Converted (\\d+) match(es)? from file:\r\n"));
    const auto counted = header.match(result);
    if (!counted.hasMatch())
        finding(QStringLiteral("the converted text has no count line"), input);
    const qsizetype said = counted.captured(1).toLongLong();
    const auto matches = model::matchesOf(*doc);
    // A missing or non-sequence matches node is accepted only when the header counts zero.
    if (matches.kind() != yaml::NodeKind::Sequence && said != 0)
        finding(QStringLiteral("the converted text has no matches list"), input);
    // Treating a missing list as zero matches lets the header comparison below cover that case as
    // well.
    const int count = matches.kind() == yaml::NodeKind::Sequence ? matches.count() : 0;
    if (count != said)
        finding(
            QStringLiteral("the header says %1 matches, the text holds %2").arg(said).arg(count),
            input);
    // convertAndCheck supplies the expected list only when all switches are off.
    if (expected && expected->size() != count)
        finding(QStringLiteral("the source holds %1 matches with a trigger, the text %2")
                    .arg(expected->size())
                    .arg(count),
                input);
    for (int i = 0; i < count; ++i) {
        const auto match = matches.element(i).resolved();
        if (match.kind() != yaml::NodeKind::Mapping)
            finding(QStringLiteral("match %1 is no mapping").arg(i), input);
        const auto trigger = match.lookup("trigger");
        if (trigger.kind() != yaml::NodeKind::Scalar || trigger.text().isEmpty())
            finding(QStringLiteral("match %1 has no text trigger").arg(i), input);
        for (int k = 0; k < match.count(); ++k) {
            const std::string_view key = match.keyAt(k).resolved().utf8();
            // trigger, replace and label are always allowed. word and propagate_case are allowed
            // only when their switch is on, and the other three switches add no key.
            const bool allowed = key == "trigger" || key == "replace" || key == "label" ||
                                 (key == "word" && switches.word) ||
                                 (key == "propagate_case" && switches.cases);
            if (!allowed)
                finding(QStringLiteral("match %1 has the key %2")
                            .arg(i)
                            .arg(QString::fromUtf8(key.data(), qsizetype(key.size()))),
                        input);
        }
        // The value must read exactly "true", so "yes" or "True" is reported.
        if (switches.word && match.lookup("word").text() != QStringLiteral("true"))
            finding(QStringLiteral("match %1 lacks word: true").arg(i), input);
        if (switches.cases && match.lookup("propagate_case").text() != QStringLiteral("true"))
            finding(QStringLiteral("match %1 lacks propagate_case: true").arg(i), input);
        if (!expected)
            continue;
        const SourceMatch& want = expected->at(i);
        const QString gotTrigger = textAt(match, "trigger");
        const QString gotReplace = textAt(match, "replace");
        const QString gotLabel = textAt(match, "label");
        // Source texts are passed through writable, because a lone surrogate comes back as the
        // replacement character. Index i pairs the i-th written match with the i-th source match,
        // so a reordering is also reported.
        if (gotTrigger != writable(want.trigger) || gotReplace != writable(want.replace) ||
            gotLabel != writable(want.label))
            finding(
                QStringLiteral("match %1 changed: [%2|%3|%4] became [%5|%6|%7]")
                    .arg(i)
                    .arg(want.trigger, want.replace, want.label, gotTrigger, gotReplace, gotLabel),
                input);
    }
}

void convertAndCheck(convert::Source source, const QByteArray& bytes, std::uint8_t switchBits,
                     const std::optional<QList<SourceMatch>>& expected) {
    // Bits 0 to 4 fill the five switch fields in order, so a switchBits value of 6 turns on the
    // second and third.
    const convert::ConvertSwitches switches{(switchBits & 1) != 0, (switchBits & 2) != 0,
                                            (switchBits & 4) != 0, (switchBits & 8) != 0,
                                            (switchBits & 16) != 0};
    // Higher bits are ignored, so a switchBits value of 32 counts as all switches off.
    const bool allOff = (switchBits & 31) == 0;
    const auto result =
        convert::convertBytes(source, bytes, QStringLiteral("/fuzz/source"), switches);
    if (!result) {
        // Only the converter refusing its own output counts as a finding. Any other error is a
        // rejection of the input, which is allowed.
        if (result.error().text.startsWith(QStringLiteral("The converted text is not valid YAML")))
            finding(QStringLiteral("the converter wrote text that does not load: ") +
                        result.error().text,
                    bytes);
        return;
    }
    checkConverted(*result, switches, allOff ? expected : std::nullopt, bytes);
}

} // namespace mw::fuzz
