#pragma once

#include <QByteArrayView>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace mw::workspace {

struct FileFindOptions {
    bool caseSensitive = false;
    // The characters before and after an occurrence are not letters or digits.
    bool wholeWord = false;
};

// Finds a phrase in file contents in three byte forms: Windows-1252, UTF-16 little endian and
// UTF-8. Without case sensitivity letters are compared in lower case: a text matches where its
// lower case is the phrase's.
//
// The files are never decoded as a whole. The phrase is encoded once per form, each character
// with every character whose lower case is its own (A for a, ẞ for ß), and the bytes are
// searched for all forms in one pass (a Wu-Manber search: the window over the text moves by a
// shift looked up from its last two bytes, over a set of patterns whose positions hold sets of
// bytes). Only a candidate is decoded, to check it where the byte sets alone could admit a mix
// of two characters' bytes, and for whole words.
class PhraseMatcher {
public:
    PhraseMatcher(const QString& phrase, const FileFindOptions& options);

    // Whether `bytes`, a whole file's content, holds the phrase.
    bool matches(QByteArrayView bytes) const;

    // One piece of a file searched on its own: whether an occurrence lies in it. The piece tells
    // whether it starts or ends the file; an occurrence that needs bytes beyond either edge is
    // left to the neighbouring piece, which must repeat the last overlap() bytes of this one.
    struct Piece {
        QByteArrayView bytes;
        bool fileStart = true;
        bool fileEnd = true;
    };
    bool matchesIn(const Piece& piece) const;
    qsizetype overlap() const { return overlap_; }

    enum class Form { Windows1252, Utf16, Utf8 };

private:
    using ByteSet = std::array<std::uint64_t, 4>;
    struct Pattern {
        Form form;
        std::vector<ByteSet> positions;
        bool needsZeroByte = false; // a position holds only 0: found only where the piece has one
        bool needsDecoding = false; // byte sets could combine two characters' bytes
    };
    // The patterns searched together in one pass, with their shift table: how far the window
    // (as long as the shortest pattern) may move on, by the last two bytes in it; 0 where a
    // pattern may end there.
    struct PatternSet {
        std::vector<std::size_t> patterns; // indexes into patterns_
        qsizetype shortest = 0;
        std::vector<std::uint8_t> shift; // 65,536 entries, by the pair of bytes
        void prepare(const std::vector<Pattern>& all);
    };

    void addForm(Form form);
    bool confirm(const Pattern& pattern, QByteArrayView bytes, qsizetype at) const;
    bool search(const PatternSet& set, const Piece& piece) const;

    QString phrase_; // lower-cased when case is ignored
    FileFindOptions options_;
    std::vector<Pattern> patterns_;
    PatternSet withoutZeroBytes_;
    PatternSet withZeroBytes_;
    qsizetype overlap_ = 0;
};

} // namespace mw::workspace
