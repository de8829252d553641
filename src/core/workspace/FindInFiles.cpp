#include "core/workspace/FindInFiles.h"

#include "core/model/FileSets.h"
#include "core/platform/FolderFiles.h"
#include "core/platform/TwoCores.h"
#include "core/text/Trim.h"

#include <QDir>
#include <atomic>
#include <cstring>
#include <memory>
#include <vector>

namespace mw::workspace {

using namespace Qt::Literals::StringLiterals;

namespace {

// Read in blocks of this size: a match file is usually read in one.
constexpr qsizetype kBlockBytes = 64 * 1024;

// Which of `paths` hold the phrase, searched on two cores.
std::vector<char> filesHoldingPhrase(const QStringList& paths, const PhraseMatcher& matcher) {
    std::vector<char> hits(static_cast<std::size_t>(paths.size()), 0);
    std::atomic<qsizetype> next{0};
    const auto work = [&] {
        for (qsizetype i = next++; i < paths.size(); i = next++)
            hits[static_cast<std::size_t>(i)] = fileHoldsPhrase(paths[i], matcher) ? 1 : 0;
    };
    platform::runOnTwoCores(work, work);
    return hits;
}

} // namespace

bool fileHoldsPhrase(const QString& path, const PhraseMatcher& matcher) {
    platform::BlockReader reader(path);
    if (!reader.isOpen())
        return false;
    // One buffer per thread: a block and what the previous block left to look at again.
    thread_local std::unique_ptr<char[]> buffer;
    thread_local qsizetype capacity = 0;
    const qsizetype overlap = matcher.overlap();
    if (capacity < kBlockBytes + overlap) {
        capacity = kBlockBytes + overlap;
        buffer = std::make_unique<char[]>(static_cast<std::size_t>(capacity));
    }
    // The buffer holds what the last read brought, after what the previous search has to see
    // again. Each read is searched at once: a phrase near the start of a file ends the reading
    // there, as with grep. The empty read at the end of the file searches the held tail as the
    // end of the file.
    qsizetype kept = 0;
    qint64 offset = 0; // where in the file the buffer starts
    for (;;) {
        const qsizetype got = reader.read(buffer.get() + kept, capacity - kept);
        if (got < 0)
            return false;
        const qsizetype filled = kept + got;
        if (matcher.matchesIn({QByteArrayView(buffer.get(), filled), offset == 0, got == 0}))
            return true;
        if (got == 0)
            return false;
        const qsizetype keep = std::min(overlap, filled);
        std::memmove(buffer.get(), buffer.get() + filled - keep, static_cast<std::size_t>(keep));
        offset += filled - keep;
        kept = keep;
    }
}

bool excludedFromFind(const QString& path) {
    // The mask "*.*~*" on the path: a "~" somewhere after a ".". The "." appended to a name
    // without extension ends the path, so no "~" can follow it.
    const qsizetype dot = path.indexOf(u'.');
    return dot >= 0 && path.indexOf(u'~', dot + 1) >= 0;
}

QStringList findInFolder(const QString& folder, const QString& phrase,
                         const FileFindOptions& options,
                         const std::function<bool(const QString& name)>& onMatch) {
    QStringList found;
    if (phrase.isEmpty())
        return found;
    const PhraseMatcher matcher(phrase, options);
    const QString prefix = folder.endsWith(u'/') ? folder : folder + u'/';
    QStringList paths;
    QStringList names;
    for (const QString& name : platform::regularFilesNamed(folder, u".yml")) {
        QString path = prefix + name;
        if (excludedFromFind(path))
            continue;
        paths.append(std::move(path));
        names.append(name);
    }
    // The hits are reported in folder order.
    const std::vector<char> hits = filesHoldingPhrase(paths, matcher);
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (!hits[static_cast<std::size_t>(i)])
            continue;
        found.append(names[i]);
        if (onMatch && !onMatch(names[i]))
            break;
    }
    return found;
}

QStringList findInTree(const QString& folder, const QString& phrase,
                       const FileFindOptions& options) {
    QStringList found;
    if (phrase.isEmpty())
        return found;
    const PhraseMatcher matcher(phrase, options);
    const QDir root(folder);
    QStringList paths;
    for (const QString& path : model::folderTree(folder))
        if (!excludedFromFind(path))
            paths.append(path);
    const std::vector<char> hits = filesHoldingPhrase(paths, matcher);
    for (qsizetype i = 0; i < paths.size(); ++i)
        if (hits[static_cast<std::size_t>(i)])
            found.append(root.relativeFilePath(paths[i]));
    return found;
}

bool hasOuterSpace(const QString& text) {
    return text::trimText(text) != text;
}

} // namespace mw::workspace
