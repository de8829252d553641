#include "core/transforms/EmittedDocument.h"

namespace mw::transforms {

std::size_t leadingBlanks(std::string_view line) {
    const std::size_t first = line.find_first_not_of(' ');
    return first == std::string_view::npos ? line.size() : first;
}

bool isDashLine(std::string_view line, std::size_t indent) {
    return indent < line.size() && line[indent] == '-' &&
           (indent + 1 == line.size() || line[indent + 1] == ' ');
}

QString assembleText(const QStringList& header, const std::vector<std::string>& lines,
                     bool finalBreak) {
    std::string out;
    std::size_t size = 0;
    for (const std::string& line : lines)
        size += line.size() + 2;
    out.reserve(size + 512);
    const QByteArray head = header.join(QStringLiteral("\r\n")).toUtf8();
    out.append(head.constData(), static_cast<std::size_t>(head.size()));
    for (const std::string& line : lines) {
        out += "\r\n";
        out += line;
    }
    if (finalBreak)
        out += "\r\n";
    return QString::fromUtf8(out.data(), static_cast<qsizetype>(out.size()));
}

std::expected<EmitOutcome, QString> emitLines(const yaml::YamlDocument& doc,
                                              yaml::EmitSettings settings, const QByteArray& source,
                                              const yaml::MappingRewrite* rewrite,
                                              bool findScalars) {
    settings.explicitDocumentStart = yaml::hasExplicitDocumentStart(
        std::string_view(source.constData(), static_cast<std::size_t>(source.size())));
    auto emitted = yaml::emitYaml(doc, settings, rewrite);
    if (!emitted)
        return std::unexpected(emitted.error());
    EmitOutcome outcome;
    outcome.text = std::make_shared<const std::string>(std::move(emitted->text));
    outcome.lines =
        yaml::splitEmittedLines(*outcome.text, findScalars && emitted->multiLineScalars);
    return outcome;
}

std::expected<EmitOutcome, QString> emitMatchesLines(const yaml::YamlDocument& doc,
                                                     yaml::YamlNode matches,
                                                     const yaml::MappingRewrite* rewrite) {
    auto emitted = yaml::emitYamlSection(doc, yaml::EmitSettings{}, "matches", matches, rewrite);
    if (!emitted)
        return std::unexpected(emitted.error());
    EmitOutcome outcome;
    outcome.text = std::make_shared<const std::string>(std::move(emitted->text));
    outcome.lines = yaml::splitEmittedLines(*outcome.text, emitted->multiLineScalars);
    return outcome;
}

std::string_view keyName(yaml::YamlNode mapping, int index) {
    const yaml::YamlNode key = mapping.keyAt(index).resolved();
    return key.kind() == yaml::NodeKind::Scalar ? key.utf8() : std::string_view();
}

} // namespace mw::transforms
