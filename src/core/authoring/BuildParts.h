#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>
#include <span>

// The texts the match builder puts together: one match as an item of a `matches:` list (dash in
// column 3, keys in column 5), every line ended by CR LF. Each function writes one build part
// or one variable item from the builder's inputs.
namespace mw::authoring {

enum class TriggerKind { Single, Multi, Regex };
enum class ReplaceKind { Line, Folded, Literal, Markdown, Html, Image };
enum class WordKind { Whole, Left, Right };
enum class ForceKind { Clipboard, Keys };
enum class FormKind { Line, Folded, Literal, ChoiceBox, ListBox };
enum class EchoKind { Line, Folded, Literal };

// The shells of the shell variable's list: Windows' four, then the ones Espanso runs on Linux
// and macOS.
std::span<const QString> builderShells();

QString triggerPart(TriggerKind kind, QStringView trigger);
QString commentPart(QStringView comment);
// `line` is the one-line box (Line), the image path (Image); `memo` the memo text.
QString replacementPart(ReplaceKind kind, QStringView line, QStringView memo);
QString labelPart(QStringView label);
QString searchTermsPart(QStringView terms);
QString wordPart(std::optional<WordKind> kind);
QString casePart(bool propagate);
QString stylePart(bool capitalizeWords);
QString forcePart(std::optional<ForceKind> kind);
// The replacement that the output variables (choice, random, script, shell) set.
QString outputReplacementPart();

// The form part for the Form tab's inputs; empty when the inputs give no form.
QString formPart(FormKind kind, QStringView line, QStringView memo,
                 std::span<const QString> values);

// Variable items, without a line break after the last line; empty when the inputs give none.
QString choiceVariable(std::span<const QString> values);
QString clipboardVariable(QStringView name);
QString dateVariable(QStringView name, QStringView format, QStringView locale);
QString echoVariable(EchoKind kind, QStringView name, QStringView value, QStringView memo);
QString randomVariable(std::span<const QString> choices);
QString scriptVariable(std::span<const QString> args);
QString shellVariable(QStringView command, QStringView shell, bool disableTrim);

// The variables part after appending `item`: "    vars:" and the items separated by CR LF.
QString appendVariable(const QString& variablesPart, const QString& item);

} // namespace mw::authoring
