#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace mw::workspace {

struct FileFindOptions {
    bool caseSensitive = false;
    // The characters before and after an occurrence are not letters or digits.
    bool wholeWord = false;
};

// Finds a phrase in file contents in three byte forms: Windows-1252, UTF-16 little endian and
// UTF-8. Without case sensitivity letters are compared in lower case.
class PhraseMatcher {
public:
    PhraseMatcher(const QString& phrase, const FileFindOptions& options);
    bool matches(const QByteArray& bytes) const;

private:
    enum class Form { Ansi, Utf16, Utf8 };
    struct Pattern {
        Form form;
        QByteArray bytes;
    };
    bool matchesBytes(const QByteArray& haystack, const Pattern& pattern) const;
    bool matchesDecoded(const QByteArray& bytes) const;

    QString phrase_;
    FileFindOptions options_;
    bool asciiPhrase_ = true;
    std::vector<Pattern> patterns_;
};

// True when `path` matches the exclusion mask "*.*~*" (a name without extension gets a "."
// appended first): backup copies such as "base.yml~".
bool excludedFromFind(const QString& path);

// The `*.yml` files directly in `folder` whose content holds `phrase`, in name order (case
// ignored), skipping excluded and unreadable files. `onMatch` is told each file as it is found;
// returning false from it stops the search.
QStringList findInFolder(const QString& folder, const QString& phrase,
                         const FileFindOptions& options,
                         const std::function<bool(const QString& name)>& onMatch = {});

// The same search in `folder` and all its subfolders; paths relative to `folder`, in the
// folder tree's order.
QStringList findInTree(const QString& folder, const QString& phrase,
                       const FileFindOptions& options);

// Whether the find text asks the leading-or-trailing-space question: it differs from its trimmed
// form.
bool hasOuterSpace(const QString& text);

} // namespace mw::workspace
