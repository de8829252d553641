/*
 * Builds the text lines of each match template and looks templates up by kind, command-line name
 * or popup letter. One static table, indexed by the enum's value, holds each kind's caption,
 * letter, name and menu ids. menuLines gives the base lines, which the Insert set uses as they
 * are, while popupLines and the Append branch of templateLines patch a copy of them. The lookups
 * and line building keep no state besides that table.
 */
#include "core/authoring/MatchTemplates.h"

#include <array>

namespace mw::authoring {

namespace {

// The rows must stay in TemplateKind's declaration order, because templateInfo indexes this array
// by the enum's value; a row out of place makes templateInfo return another kind's data. The
// function-local static is built on the first call only.
const std::array<TemplateInfo, 10>& infos() {
    static const std::array<TemplateInfo, 10> table = {{
        {TemplateKind::Basic, QStringLiteral("Basic trigger"), u'a', QStringLiteral("basic"),
         QStringLiteral("iInsBasic"), QStringLiteral("iAddBasic")},
        {TemplateKind::Clipboard, QStringLiteral("Clipboard trigger"), u'b',
         QStringLiteral("clipboard"), QStringLiteral("iInsClip"), QStringLiteral("iAddClip")},
        {TemplateKind::Date, QStringLiteral("Date trigger"), u'c', QStringLiteral("date"),
         QStringLiteral("iInsDate"), QStringLiteral("iAddDate")},
        {TemplateKind::Choice, QStringLiteral("Form with choice box"), u'd',
         QStringLiteral("choice"), QStringLiteral("iInsChoice"), QStringLiteral("iAddChoice")},
        {TemplateKind::ListBox, QStringLiteral("Form with list box"), u'e',
         QStringLiteral("listbox"), QStringLiteral("iInsListBox"), QStringLiteral("iAddListBox")},
        {TemplateKind::Regex, QStringLiteral("Regex trigger"), u'f', QStringLiteral("regex"),
         QStringLiteral("iInsRegex"), QStringLiteral("iAddRegex")},
        {TemplateKind::Script, QStringLiteral("Script trigger"), u'g', QStringLiteral("script"),
         QStringLiteral("iInsScript"), QStringLiteral("iAddScript")},
        {TemplateKind::Shell, QStringLiteral("Shell trigger"), u'h', QStringLiteral("shell"),
         QStringLiteral("iInsShell"), QStringLiteral("iAddShell")},
        {TemplateKind::Variable, QStringLiteral("Variable trigger"), u'i',
         QStringLiteral("variable"), QStringLiteral("iInsVar"), QStringLiteral("iAddVar")},
        {TemplateKind::Word, QStringLiteral("Word trigger"), u'j', QStringLiteral("word"),
         QStringLiteral("iInsWord"), QStringLiteral("iAddWord")},
    }};
    return table;
}

// The lines shared by all three sets; the sets' differences are applied below.
QStringList menuLines(TemplateKind kind) {
    // Kinds that share a case differ only in single lines chosen by `kind`: Choice and ListBox in
    // the type line, Script and Shell in the type line and in "args:" versus "cmd:".
    switch (kind) {
    case TemplateKind::Basic:
        return {QStringLiteral("  - trigger: ''"), QStringLiteral("    replace: ''"),
                QStringLiteral("    label: ''")};
    case TemplateKind::Clipboard:
        // Index 4 of this list is the type line, which the Append set in templateLines replaces by
        // position.
        return {QStringLiteral("  - trigger: ''"), QStringLiteral("    replace: '{{clipb}}'"),
                QStringLiteral("    vars:"), QStringLiteral("      - name: 'clipb'"),
                QStringLiteral("        type: 'clipboard'")};
    // The reference line is put together at run time from kStrftimeReference. The offset line is
    // left with no value and no quotes, as its comment line asks.
    case TemplateKind::Date:
        return {QStringLiteral("  - trigger: ''"),
                QStringLiteral("    replace: '{{datetime}}'"),
                QStringLiteral("    vars:"),
                QStringLiteral("      - name: datetime"),
                QStringLiteral("        type: date"),
                QStringLiteral("        params:"),
                QStringLiteral("          # Ctrl-click on link for available formatting options:"),
                QStringLiteral("          # ") + QString::fromLatin1(kStrftimeReference),
                QStringLiteral("          format: ''"),
                QStringLiteral("          # Do not use quotes for offset"),
                QStringLiteral("          offset: "),
                QStringLiteral("          locale: ''")};
    case TemplateKind::Choice:
    case TemplateKind::ListBox:
        return {QStringLiteral("  - trigger: ''"),
                QStringLiteral("    form: |"),
                QStringLiteral("      [[]]"),
                QStringLiteral("    form_fields:"),
                QStringLiteral("      choices:"),
                kind == TemplateKind::Choice ? QStringLiteral("        type: choice")
                                             : QStringLiteral("        type: list"),
                QStringLiteral("        values:"),
                QStringLiteral("          - "),
                QStringLiteral("          - ")};
    case TemplateKind::Regex:
        return {QStringLiteral("  - regex: ''"), QStringLiteral("    replace: ''")};
    case TemplateKind::Script:
    case TemplateKind::Shell: {
        const bool script = kind == TemplateKind::Script;
        return {QStringLiteral("  - trigger: ''"),
                QStringLiteral("    replace: '{{output}}'"),
                QStringLiteral("    vars:"),
                QStringLiteral("      - name: 'output'"),
                script ? QStringLiteral("        type: 'script'")
                       : QStringLiteral("        type: 'shell'"),
                QStringLiteral("        params:"),
                script ? QStringLiteral("          args:") : QStringLiteral("          cmd:")};
    }
    case TemplateKind::Variable:
        return {QStringLiteral("  - trigger: ''"), QStringLiteral("    replace: ''"),
                QStringLiteral("    vars:"),       QStringLiteral("      - name:"),
                QStringLiteral("        type:"),   QStringLiteral("        params:")};
    case TemplateKind::Word:
        return {QStringLiteral("  - trigger: ''"), QStringLiteral("    replace: ''"),
                QStringLiteral("    word: ")};
    }
    // Reached only for a value outside the enumerators, such as a cast integer, and then the
    // template has no lines.
    return {};
}

QStringList popupLines(TemplateKind kind) {
    // The popup set starts from the menu lines and patches them per kind.
    QStringList lines = menuLines(kind);
    switch (kind) {
    case TemplateKind::Choice:
    case TemplateKind::ListBox:
        // The last value line loses its trailing blank: "          - " becomes "          -".
        lines.last() = QStringLiteral("          -");
        break;
    // Every line from index 3 (the "- name" line) on loses its first two characters, which are
    // blanks in all of them; "      - name: 'output'" becomes "    - name: 'output'".
    case TemplateKind::Script:
    case TemplateKind::Shell:
        // The variable's item sits two columns further left.
        for (qsizetype i = 3; i < lines.size(); ++i)
            lines[i].remove(0, 2);
        break;
    case TemplateKind::Word:
        // The word line gets its value filled in, where the menu sets leave it empty.
        lines.last() = QStringLiteral("    word: true");
        break;
    case TemplateKind::Regex:
        // Regex returns early with a line of four blanks and skips the closing line added below.
        lines.append(QStringLiteral("    "));
        return lines;
    default:
        break;
    }
    // Every other kind ends with one more line. When joined, that line gives the text a closing
    // line break, followed by a single blank for Date and ListBox.
    const bool blankLine = kind == TemplateKind::Date || kind == TemplateKind::ListBox;
    lines.append(blankLine ? QStringLiteral(" ") : QString());
    return lines;
}

} // namespace

// The span points into the static table, so it stays valid for the program's lifetime.
std::span<const TemplateInfo> templateInfos() {
    return infos();
}

// No bounds check is made, so `kind` must be one of the ten enumerators.
const TemplateInfo& templateInfo(TemplateKind kind) {
    return infos()[static_cast<std::size_t>(kind)];
}

// Linear scan that returns the first row whose name matches, so "BASIC" finds Basic.
std::optional<TemplateKind> templateKindNamed(QStringView name) {
    for (const TemplateInfo& info : infos())
        if (name.compare(info.name, Qt::CaseInsensitive) == 0)
            return info.kind;
    return std::nullopt;
}

// Only one-character names can match. The letter is lowered before comparing because the table
// holds lower-case letters only, so "C" finds Date.
std::optional<TemplateKind> templateKindOfPopupName(QStringView name) {
    if (name.size() != 1)
        return std::nullopt;
    const QChar letter = name[0].toLower();
    for (const TemplateInfo& info : infos())
        if (info.popupName == letter)
            return info.kind;
    return std::nullopt;
}

QStringList templateLines(TemplateKind kind, TemplateSet set) {
    switch (set) {
    case TemplateSet::Insert:
        return menuLines(kind);
    case TemplateSet::Popup:
        return popupLines(kind);
    // Append is the Insert set with double quotes instead of single ones around the type value of
    // Clipboard and Shell. In both lists index 4 is the type line. Every other kind gets the same
    // lines as Insert.
    case TemplateSet::Append: {
        QStringList lines = menuLines(kind);
        if (kind == TemplateKind::Clipboard)
            lines[4] = QStringLiteral("        type: \"clipboard\"");
        else if (kind == TemplateKind::Shell)
            lines[4] = QStringLiteral("        type: \"shell\"");
        return lines;
    }
    }
    return {};
}

} // namespace mw::authoring
