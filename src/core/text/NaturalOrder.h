#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

namespace mw::text {

// Compares like a file manager orders file names: runs of ASCII digits are compared by their
// value (of any length, without overflow), other characters ignoring letter case, and a number
// sorts where its first digit would. Texts equal in that sense are then ordered by leading
// zeros, the run with more zeros first ("a01" before "a1"), and finally by their exact code
// units, so only identical texts compare equal. Returns <0, 0 or >0; a strict weak ordering.
int naturalCompare(QStringView a, QStringView b);

// A list of texts kept sorted by naturalCompare. Equal texts may appear more than once; a new
// one goes after those already present.
class TNatSortStringList {
public:
    void add(const QString& text);
    // Removes one occurrence of `text` (exact match); false when there was none.
    bool remove(const QString& text);
    bool contains(const QString& text) const;
    // The first text in natural order; nullopt when the list is empty.
    std::optional<QString> first() const;
    qsizetype count() const { return items_.size(); }
    bool isEmpty() const { return items_.isEmpty(); }
    // Precondition: 0 <= index < count().
    const QString& at(qsizetype index) const { return items_.at(index); }
    const QStringList& values() const { return items_; }
    void clear() { items_.clear(); }

private:
    QStringList items_;
};

} // namespace mw::text
