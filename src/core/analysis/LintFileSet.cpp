/*
 * Checks the triggers and variables of a whole set of linted documents against each other.
 * TriggerIndex is built once from every loaded document. Plain triggers go into buckets keyed by
 * the hash of their case-folded text, regexes are keyed by their exact pattern, and the distinct
 * folded lengths are kept sorted. lintFileSet then walks the target documents and asks the index
 * for exact duplicates first; only when there are none does it look for a shorter trigger that
 * fires inside the longer one. Last, it reports each unresolved {{name}} that no loaded document
 * lists among its global variables. The index keeps pointers into the caller's span, so those
 * documents must outlive it.
 */
#include "core/analysis/LintFileSet.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <optional>
#include <unordered_map>

namespace mw::analysis {

namespace {

// Locates one trigger by its document's index in the set and its index in that document's
// triggers, so the index stores no copies of TriggerUse.
struct Ref {
    std::size_t document;
    std::size_t trigger;
};

// A trigger's text with letter case folded, when folding keeps its length (so a slice of the
// folded text is the fold of the same slice of the original).
QString folded(const QString& text) {
    // When folding changes the length, the unfolded text is kept instead. Slices taken by position
    // then still line up with the original, but that trigger's key keeps its own letter case.
    QString out = text.toCaseFolded();
    return out.size() == text.size() ? out : text;
}

// Names where the other trigger sits: just "line N" when it is in the same file, otherwise the
// bare file name and line, such as "base.yml:12".
QString where(const DocumentLint& from, const DocumentLint& other, int line) {
    if (from.file == other.file)
        return QStringLiteral("line %1").arg(line);
    return QStringLiteral("%1:%2").arg(QFileInfo(other.file).fileName()).arg(line);
}

QString code(const QString& text) {
    return u'`' + text + u'`';
}

// Lookup structure over all loaded documents of a set, answering which triggers repeat a given one
// and which shorter trigger completes inside it while it is being typed.
class TriggerIndex {
public:
    // Null and unloaded documents are skipped, so their triggers are never reported and never
    // duplicate or shadow others. Regexes go only into regexes_, so they take no part in
    // shadowing.
    explicit TriggerIndex(std::span<const DocumentLint* const> set)
        : set_(set), folded_(set.size()) {
        for (std::size_t d = 0; d < set.size(); ++d) {
            if (set[d] == nullptr || !set[d]->loaded)
                continue;
            const auto& triggers = set[d]->triggers;
            for (std::size_t t = 0; t < triggers.size(); ++t) {
                const TriggerUse& use = triggers[t];
                if (use.regex) {
                    regexes_[use.text].push_back({d, t});
                    continue;
                }
                const QString key = folded(use.text);
                // Buckets are keyed by the hash alone, so different texts with equal hashes can
                // share one; every lookup compares the text afterwards for that reason.
                byFolded_[qHash(QStringView(key))].push_back({d, t});
                lengths_.push_back(key.size());
                // Sized to all of the document's triggers so it can be indexed with the same
                // trigger index; entries of regexes stay empty and are never read, since regexes
                // are not in byFolded_.
                folded_[d].resize(triggers.size());
                folded_[d][t] = key;
            }
        }
        // Sorted ascending and without repeats, so shadowOf tries each length once and can stop at
        // the first length longer than the typed prefix.
        std::ranges::sort(lengths_);
        lengths_.erase(std::unique(lengths_.begin(), lengths_.end()), lengths_.end());
    }

    const TriggerUse& use(Ref ref) const { return set_[ref.document]->triggers[ref.trigger]; }
    const DocumentLint& document(Ref ref) const { return *set_[ref.document]; }

    // Other triggers with exactly this text (regexes among regexes).
    std::vector<Ref> duplicatesOf(Ref self) const {
        // The self check excludes only this exact trigger, so a second copy in the same document
        // still counts.
        const TriggerUse& mine = use(self);
        std::vector<Ref> out;
        auto consider = [&](const std::vector<Ref>& refs) {
            for (const Ref& ref : refs)
                if ((ref.document != self.document || ref.trigger != self.trigger) &&
                    use(ref).text == mine.text)
                    out.push_back(ref);
        };
        // A plain trigger's bucket is found through its folded text, but consider compares exact
        // text, so "Hi" and "hi" are not duplicates; a regex is compared only with regexes of the
        // very same pattern.
        if (mine.regex) {
            if (const auto found = regexes_.find(mine.text); found != regexes_.end())
                consider(*found);
        } else if (const auto found = byFolded_.find(qHash(QStringView(folded(mine.text))));
                   found != byFolded_.end()) {
            consider(found->second);
        }
        return out;
    }

    // The trigger that fires first while `self` is typed, if any: one that occurs inside it
    // and is complete before its last character.
    std::optional<Ref> shadowOf(Ref self) const {
        const TriggerUse& longer = use(self);
        if (longer.regex)
            return std::nullopt;
        const QString& text = longer.text;
        const QString key = folded(text);
        const qsizetype length = text.size();
        // Each `end` stands for the characters typed so far, always fewer than the whole trigger;
        // each known length that fits gives a slice ending exactly there. For "hello" and a
        // trigger "ell", end 4 and size 3 give start 1 and the slice "ell", complete one character
        // before "hello" is.
        for (qsizetype end = 1; end < length; ++end) {
            for (const qsizetype size : lengths_) {
                if (size > end)
                    break;
                const qsizetype start = end - size;
                const QStringView slice = QStringView(key).sliced(start, size);
                const auto found = byFolded_.find(qHash(slice));
                if (found == byFolded_.end())
                    continue;
                for (const Ref& ref : found->second) {
                    const TriggerUse& shorter = use(ref);
                    // Skips a trigger with the same text, which the duplicate rule handles, and
                    // hash collisions whose folded text differs from the slice.
                    if (shorter.text == text || folded_[ref.document][ref.trigger] != slice)
                        continue;
                    // A trigger without propagate_case must match the typed characters in their
                    // own case; one with it already matched through the folded comparison above.
                    if (!shorter.caseInsensitive &&
                        QStringView(text).sliced(start, size) != shorter.text)
                        continue;
                    // word / left_word: a separator must come before it.
                    if (shorter.leftWord && start > 0 && !isWordSeparator(text[start - 1]))
                        continue;
                    // word / right_word: it fires at the separator after it, which must be
                    // typed before the longer trigger is complete.
                    if (shorter.rightWord && (!isWordSeparator(text[end]) || end + 1 >= length))
                        continue;
                    // The first hit wins: the one completed earliest while typing, and among those
                    // the shortest.
                    return ref;
                }
            }
        }
        return std::nullopt;
    }

private:
    std::span<const DocumentLint* const> set_;
    std::unordered_map<std::size_t, std::vector<Ref>> byFolded_;
    std::vector<std::vector<QString>> folded_; // [document][trigger]
    QHash<QString, std::vector<Ref>> regexes_;
    std::vector<qsizetype> lengths_;
};

} // namespace

// Membership in a fixed list of spaces, punctuation and control characters; letters, digits and
// underscore are never separators.
bool isWordSeparator(QChar c) {
    return QStringView(u" ,;:.?!(){}[]<>'\"\r\t\n\f").contains(c);
}

std::vector<LintFinding> lintFileSet(std::span<const DocumentLint* const> set,
                                     std::span<const std::size_t> targets) {
    // An empty `targets` is pointed at `all`, which holds every index of the set; `all` must stay
    // alive while the span refers to it.
    std::vector<std::size_t> all;
    if (targets.empty()) {
        for (std::size_t d = 0; d < set.size(); ++d)
            all.push_back(d);
        targets = all;
    }
    const TriggerIndex index(set);
    // Globals come from every loaded document, not only the targets, since a global_vars entry in
    // any file of the set resolves a name used in another.
    QSet<QString> globals;
    for (const DocumentLint* document : set)
        if (document != nullptr && document->loaded)
            for (const QString& name : document->globalVars)
                globals.insert(name);

    std::vector<LintFinding> findings;
    auto add = [&findings](const DocumentLint& document, int line, int column, const char* rule,
                           Severity severity, const QString& message) {
        findings.push_back(
            {document.file, line, column, QString::fromLatin1(rule), severity, message});
    };
    // Out-of-range, null and unloaded targets are skipped without a finding.
    for (const std::size_t d : targets) {
        if (d >= set.size() || set[d] == nullptr || !set[d]->loaded)
            continue;
        const DocumentLint& document = *set[d];
        for (std::size_t t = 0; t < document.triggers.size(); ++t) {
            const Ref self{d, t};
            const TriggerUse& use = document.triggers[t];
            const std::vector<Ref> twins = index.duplicatesOf(self);
            if (!twins.empty()) {
                // The same expansion again is a leftover; different expansions make Espanso
                // offer a choice, which some packages do on purpose.
                const auto repeat = std::ranges::find_if(twins, [&](const Ref& ref) {
                    return index.use(ref).expansion == use.expansion;
                });
                // The place shown is that of a twin with the same expansion fingerprint when there
                // is one, otherwise the first twin. Triggers whose match had no usable content all
                // carry fingerprint 0 and so compare as the same expansion.
                const Ref other = repeat != twins.end() ? *repeat : twins.front();
                const QString what = QStringLiteral("%1 %2").arg(
                    use.regex ? QStringLiteral("regex") : QStringLiteral("trigger"),
                    code(use.text));
                const QString at = where(document, index.document(other), index.use(other).line);
                // Every copy of a repeated trigger gets its own finding, each pointing at one
                // other copy; the count adds one for this trigger, so two twins read "defined 3
                // times".
                if (repeat != twins.end())
                    add(document, use.line, use.column, "duplicate-trigger", Severity::Warning,
                        QStringLiteral("%1 is defined again with the same expansion (also at "
                                       "%2): Espanso offers both; remove one")
                            .arg(what, at));
                else
                    add(document, use.line, use.column, "ambiguous-trigger", Severity::Info,
                        QStringLiteral("%1 is defined %2 times with different expansions (also "
                                       "at %3): Espanso asks which one to use")
                            .arg(what)
                            .arg(twins.size() + 1)
                            .arg(at));
                // A trigger that has duplicates is not also checked for shadowing.
                continue;
            }
            if (const auto shadow = index.shadowOf(self)) {
                const TriggerUse& shorter = index.use(*shadow);
                // When the shorter trigger already fires only at a following separator, `word:
                // true` would not help, so only renaming is suggested.
                add(document, use.line, use.column, "shadowed-trigger", Severity::Warning,
                    QStringLiteral("trigger %1 can never expand: %2 (%3) expands first, while "
                                   "%1 is typed; %4")
                        .arg(code(use.text), code(shorter.text),
                             where(document, index.document(*shadow), shorter.line),
                             shorter.rightWord
                                 ? QStringLiteral("rename one of them")
                                 : QStringLiteral("rename one, or give %1 `word: true`")
                                       .arg(code(shorter.text))));
            }
        }
        // These come after the trigger findings of the same document; lintFiles sorts each file's
        // findings afterwards.
        for (const VariableUse& variable : document.unresolved)
            if (!globals.contains(variable.name))
                add(document, variable.line, variable.column, "undefined-variable",
                    Severity::Warning,
                    QStringLiteral("{{%1}}: no variable of the match and no global variable is "
                                   "called %2, so the expansion fails; define it under `vars:` "
                                   "or `global_vars:`")
                        .arg(variable.name, code(variable.name)));
    }
    return findings;
}

} // namespace mw::analysis
