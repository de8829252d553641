/*
 * Builds a match's YAML text part by part for the builder. Each function turns one set of inputs
 * into CR LF text, and most return empty when their inputs are blank or off, so the caller can
 * join parts without checks. Match-level parts are written at four blanks under "  - ". Variable
 * parts sit at six blanks under "    vars:", end without a final line break, and are joined by
 * appendVariable. Values go through quotedScalar or plainOrQuoted. Multi-line text becomes a block
 * scalar unless some line cannot be held, in which case it becomes one quoted scalar.
 */
#include "core/authoring/BuildParts.h"

#include "core/authoring/BuildScalars.h"
#include "core/text/Lines.h"
#include "core/text/Trim.h"

#include <array>

namespace mw::authoring {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Blank means nothing is left after trimming, so a value of only spaces counts as unfilled.
bool isBlank(QStringView text) {
    return text::trimText(text).isEmpty();
}

// Drops trailing characters at or below U+0020, such as blanks, CR, LF and control characters.
// This is how a part loses the final line break of its last line.
QString trimmedEnd(QString text) {
    qsizetype end = text.size();
    while (end > 0 && text[end - 1].unicode() <= 32)
        --end;
    text.truncate(end);
    return text;
}

// A block of memo lines under `header`, each line trimmed and indented by `indent` blanks. A line
// that a block cannot hold turns the whole value into one double-quoted scalar of the same text.
QString block(const QString& key, QChar style, QStringView memo, int indent) {
    // Each memo line is trimmed. If any line fails blockCanHold, blockScalarValue (told whether
    // the style folds) makes one value that is quoted on the key line. Otherwise a memo of "a" and
    // "b" at indent 6 gives the key with "|", then "      a" and "      b".
    QStringList lines;
    for (const QString& line : text::splitLines(memo))
        lines.append(text::trimText(line));
    if (!std::all_of(lines.begin(), lines.end(), blockCanHold))
        return key + u' ' + quotedScalar(blockScalarValue(lines, style == u'>')) + kCrLf;
    QString out = key + u' ' + style + kCrLf;
    const QString margin(indent, u' ');
    for (const QString& line : lines)
        out += margin + line + kCrLf;
    return out;
}

QString listItems(const QString& margin, std::span<const QString> values) {
    // Blank values are skipped. Each item begins with its own CR LF, so the list continues the
    // line before it. For example, values a, "" and b give two items.
    QString out;
    for (const QString& value : values)
        if (!isBlank(value))
            out += kCrLf + margin + QStringLiteral("- ") + plainOrQuoted(value);
    return out;
}

bool anyFilled(std::span<const QString> values) {
    return std::any_of(values.begin(), values.end(), [](const QString& v) { return !isBlank(v); });
}

// The variable `output` of `type` whose parameter `key` lists the filled values; empty when
// none is filled.
QString outputListVariable(const char* type, const char* key, std::span<const QString> values) {
    // No filled value gives no variable. Otherwise the parameter key ends its line, the items
    // follow, and trimmedEnd removes the trailing break.
    if (!anyFilled(values))
        return {};
    return trimmedEnd(
        QStringLiteral("      - name: output\r\n        type: %1\r\n        params:\r\n"
                       "          %2:")
            .arg(QLatin1String(type), QLatin1String(key)) +
        listItems(QStringLiteral("            "), values));
}

} // namespace

std::span<const QString> builderShells() {
    // The shells offered by the builder. The returned span refers to this static array, so it
    // stays valid after the call.
    static const std::array<QString, 8> shells = {
        QStringLiteral("cmd"), QStringLiteral("powershell"), QStringLiteral("pwsh"),
        QStringLiteral("wsl"), QStringLiteral("bash"),       QStringLiteral("sh"),
        QStringLiteral("zsh"), QStringLiteral("nu")};
    return shells;
}

QString triggerPart(TriggerKind kind, QStringView trigger) {
    const QString trimmed = text::trimText(trigger);
    if (trimmed.isEmpty())
        return {};
    // Single and regex triggers are quoted. A multi trigger is put inside brackets exactly as
    // typed, so ':a', ':b' gives [':a', ':b'].
    switch (kind) {
    case TriggerKind::Single:
        return QStringLiteral("  - trigger: ") + quotedScalar(trimmed) + kCrLf;
    // Several triggers are written as typed; checking them is the YAML check's job.
    case TriggerKind::Multi:
        return QStringLiteral("  - triggers: [") + trimmed + u']' + kCrLf;
    case TriggerKind::Regex:
        return QStringLiteral("  - regex: ") + quotedScalar(trimmed) + kCrLf;
    }
    return {};
}

QString commentPart(QStringView comment) {
    const QString trimmed = text::trimText(comment);
    if (trimmed.isEmpty())
        return {};
    // A comment runs to the line end: further lines become comment lines of their own.
    QString out;
    // Each line of the trimmed comment becomes its own "    # " line, so a two-line comment gives
    // two comment lines.
    for (const QString& line : text::splitLines(trimmed))
        out += QStringLiteral("    # ") + text::trimText(line) + kCrLf;
    return out;
}

QString replacementPart(ReplaceKind kind, QStringView line, QStringView memo) {
    switch (kind) {
    // Line and image values are quoted untrimmed, and only an empty value gives nothing. The block
    // kinds put the memo at indent 6 under replace, markdown or html, and only Folded uses '>'.
    case ReplaceKind::Line:
        return line.isEmpty() ? QString()
                              : QStringLiteral("    replace: ") + quotedScalar(line) + kCrLf;
    case ReplaceKind::Image:
        return line.isEmpty() ? QString()
                              : QStringLiteral("    image_path: ") + quotedScalar(line) + kCrLf;
    case ReplaceKind::Folded:
    case ReplaceKind::Literal:
    case ReplaceKind::Markdown:
    case ReplaceKind::Html: {
        if (memo.isEmpty())
            return {};
        const QString key = kind == ReplaceKind::Markdown ? QStringLiteral("    markdown:")
                            : kind == ReplaceKind::Html   ? QStringLiteral("    html:")
                                                          : QStringLiteral("    replace:");
        return block(key, kind == ReplaceKind::Folded ? u'>' : u'|', memo, 6);
    }
    }
    return {};
}

QString labelPart(QStringView label) {
    const QString trimmed = text::trimText(label);
    return trimmed.isEmpty() ? QString()
                             : QStringLiteral("    label: ") + quotedScalar(trimmed) + kCrLf;
}

QString searchTermsPart(QStringView terms) {
    const QString trimmed = text::trimText(terms);
    if (trimmed.isEmpty())
        return {};
    QString out = QStringLiteral("    search_terms:");
    // All blanks are removed before splitting on commas. For example, "a b, c" gives the terms
    // "ab" and "c".
    QString joined = trimmed;
    joined.remove(u' ');
    for (const QString& term : joined.split(u','))
        out += kCrLf + QStringLiteral("      - ") + plainOrQuoted(term);
    return out + kCrLf;
}

QString wordPart(std::optional<WordKind> kind) {
    if (!kind)
        return {};
    // Writes exactly one of the three word keys, set to true.
    switch (*kind) {
    case WordKind::Whole:
        return QStringLiteral("    word: true") + kCrLf;
    case WordKind::Left:
        return QStringLiteral("    left_word: true") + kCrLf;
    case WordKind::Right:
        return QStringLiteral("    right_word: true") + kCrLf;
    }
    return {};
}

QString casePart(bool propagate) {
    return propagate ? QStringLiteral("    propagate_case: true") + kCrLf : QString();
}

QString stylePart(bool capitalizeWords) {
    return capitalizeWords ? QStringLiteral("    uppercase_style: capitalize_words") + kCrLf
                           : QString();
}

QString forcePart(std::optional<ForceKind> kind) {
    if (!kind)
        return {};
    // Writes force_mode as clipboard for Clipboard and as keys otherwise.
    return *kind == ForceKind::Clipboard ? QStringLiteral("    force_mode: clipboard") + kCrLf
                                         : QStringLiteral("    force_mode: keys") + kCrLf;
}

// Writes a replacement that takes the value of the variable named output, which is the variable
// the list and shell parts create.
QString outputReplacementPart() {
    return QStringLiteral("    replace: '{{output}}'") + kCrLf;
}

QString formPart(FormKind kind, QStringView line, QStringView memo,
                 std::span<const QString> values) {
    // The form_fields header shared by the Line, Folded and Literal forms. Each of them has one
    // text field.
    const QString fields =
        QStringLiteral("    form_fields:") + kCrLf + QStringLiteral("      text:") + kCrLf;
    switch (kind) {
    case FormKind::Line: {
        // A Line form is written unless both the line and the memo are blank. The form is the
        // trimmed line, with a single-line field.
        if (isBlank(line) && isBlank(memo))
            return {};
        return QStringLiteral("    form: ") + plainOrQuoted(text::trimText(line)) + kCrLf + fields +
               QStringLiteral("        multiline: false") + kCrLf;
    }
    case FormKind::Folded:
    case FormKind::Literal:
        if (isBlank(memo))
            return {};
        return block(QStringLiteral("    form:"), kind == FormKind::Folded ? u'>' : u'|', memo, 6) +
               fields + QStringLiteral("        multiline: true") + kCrLf;
    case FormKind::ChoiceBox:
    case FormKind::ListBox: {
        // Choice and list boxes always yield a part, even with no filled values. The form holds
        // [[choices]], with one field of type choice or list that lists the filled values.
        QString out = QStringLiteral("    form: |") + kCrLf + QStringLiteral("      [[choices]]") +
                      kCrLf + QStringLiteral("    form_fields:") + kCrLf +
                      QStringLiteral("      choices:") + kCrLf +
                      (kind == FormKind::ChoiceBox ? QStringLiteral("        type: choice")
                                                   : QStringLiteral("        type: list")) +
                      kCrLf + QStringLiteral("        values:");
        return out + listItems(QStringLiteral("          "), values) + kCrLf;
    }
    }
    return {};
}

QString choiceVariable(std::span<const QString> values) {
    return outputListVariable("choice", "values", values);
}

QString clipboardVariable(QStringView name) {
    if (isBlank(name))
        return {};
    // Writes a clipboard variable under the given name; a blank name gives nothing.
    return QStringLiteral("      - name: ") + plainOrQuoted(name) + kCrLf +
           QStringLiteral("        type: 'clipboard'");
}

QString dateVariable(QStringView name, QStringView format, QStringView locale) {
    // A date variable needs both a name and a format. The locale line is added only when it is
    // filled.
    if (isBlank(name) || isBlank(format))
        return {};
    QString out = QStringLiteral("      - name: ") + plainOrQuoted(name) + kCrLf +
                  QStringLiteral("        type: 'date'") + kCrLf +
                  QStringLiteral("        params:") + kCrLf + QStringLiteral("          format: ") +
                  quotedScalar(format);
    if (!isBlank(locale))
        out += kCrLf + QStringLiteral("          locale: ") + quotedScalar(locale);
    return out;
}

QString echoVariable(EchoKind kind, QStringView name, QStringView value, QStringView memo) {
    const QString trimmedName = text::trimText(name);
    const QString head = QStringLiteral("      - name: ") + plainOrQuoted(trimmedName) + kCrLf +
                         QStringLiteral("        type: echo") + kCrLf +
                         QStringLiteral("        params:") + kCrLf;
    // A Line echo quotes the trimmed value. The other kinds write the memo as a block at indent 12
    // under echo:, using '>' only for Folded. A blank name gives nothing in either case.
    if (kind == EchoKind::Line) {
        const QString trimmedValue = text::trimText(value);
        if (trimmedName.isEmpty() || trimmedValue.isEmpty())
            return {};
        return head + QStringLiteral("          echo: ") + quotedScalar(trimmedValue);
    }
    if (trimmedName.isEmpty() || isBlank(memo))
        return {};
    return trimmedEnd(head + block(QStringLiteral("          echo:"),
                                   kind == EchoKind::Folded ? u'>' : u'|', memo, 12));
}

QString randomVariable(std::span<const QString> choices) {
    return outputListVariable("random", "choices", choices);
}

QString scriptVariable(std::span<const QString> args) {
    return outputListVariable("script", "args", args);
}

QString shellVariable(QStringView command, QStringView shell, bool disableTrim) {
    const QString trimmed = text::trimText(command);
    // A shell variable needs a command and a shell name. The shell name is written unquoted, and
    // trim: false is added only when trimming is turned off.
    if (trimmed.isEmpty() || shell.isEmpty())
        return {};
    QString out = QStringLiteral("      - name: output\r\n"
                                 "        type: shell\r\n"
                                 "        params:\r\n"
                                 "          cmd: ") +
                  quotedScalar(trimmed) + kCrLf + QStringLiteral("          shell: ") +
                  shell.toString();
    if (disableTrim)
        out += kCrLf + QStringLiteral("          trim: false");
    return trimmedEnd(out);
}

QString appendVariable(const QString& variablesPart, const QString& item) {
    // The first item opens the vars: key. Later items are joined with CR LF, because every
    // variable part ends without a line break.
    if (variablesPart.isEmpty())
        return QStringLiteral("    vars:") + kCrLf + item;
    return variablesPart + kCrLf + item;
}

} // namespace mw::authoring
