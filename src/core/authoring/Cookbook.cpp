/*
 * Holds the fixed table of bundled example match files and gives access to it. cookbookItems hands
 * out the table in tab order, and findCookbookItem looks an item up by file name, by base name or
 * by number. cookbookText loads an item's file from the Qt resources and rejoins its lines with CR
 * LF. The table is a function-local static built once, so the span and the item pointers handed
 * out stay valid for the rest of the program.
 */
#include "core/authoring/Cookbook.h"

#include "core/text/Lines.h"

#include <QFile>
#include <array>

namespace mw::authoring {

namespace {

const std::array<CookbookItem, 12>& items() {
    // Order matters: cookbookItems shows the items in this order, and findCookbookItem returns the
    // first that matches.
    static const std::array<CookbookItem, 12> table = {{
        {QStringLiteral("1 - Essentials"), QStringLiteral("1.1 - Basic examples"),
         QStringLiteral("cb11.yml"), QStringLiteral("BtnCB11")},
        {QStringLiteral("1 - Essentials"), QStringLiteral("1.2 - Regex triggers"),
         QStringLiteral("cb12.yml"), QStringLiteral("BtnCB12")},
        {QStringLiteral("1 - Essentials"), QStringLiteral("1.3 - Tips and tricks"),
         QStringLiteral("cb13.yml"), QStringLiteral("BtnCB13")},
        {QStringLiteral("2 - Extensions"), QStringLiteral("2.1 - Choice"),
         QStringLiteral("cb21.yml"), QStringLiteral("BtnCB21")},
        {QStringLiteral("2 - Extensions"), QStringLiteral("2.2 - Date and time"),
         QStringLiteral("cb22.yml"), QStringLiteral("BtnCB22")},
        {QStringLiteral("2 - Extensions"), QStringLiteral("2.3 - Forms"),
         QStringLiteral("cb23.yml"), QStringLiteral("BtnCB23")},
        {QStringLiteral("3 - Web related"), QStringLiteral("3.1 - Email"),
         QStringLiteral("cb31.yml"), QStringLiteral("BtnCB31")},
        {QStringLiteral("3 - Web related"), QStringLiteral("3.2 - HTML and Markdown"),
         QStringLiteral("cb32.yml"), QStringLiteral("BtnCB32")},
        {QStringLiteral("3 - Web related"), QStringLiteral("3.3 - Outlook"),
         QStringLiteral("cb33.yml"), QStringLiteral("BtnCB33")},
        {QStringLiteral("4 - Script and Shell"), QStringLiteral("4.1 - PowerShell inline"),
         QStringLiteral("cb41.yml"), QStringLiteral("BtnCB41")},
        {QStringLiteral("4 - Script and Shell"), QStringLiteral("4.2 - PowerShell anchors"),
         QStringLiteral("cb42.yml"), QStringLiteral("BtnCB42")},
        {QStringLiteral("4 - Script and Shell"), QStringLiteral("4.3 - CMD batch files"),
         QStringLiteral("cb43.yml"), QStringLiteral("BtnCB43")},
    }};
    return table;
}

} // namespace

std::span<const CookbookItem> cookbookItems() {
    return items();
}

const CookbookItem* findCookbookItem(QStringView nameOrNumber) {
    for (const CookbookItem& item : items()) {
        // chopped(4) drops the ".yml" that every name here ends with, so "cb11.yml" gives "cb11".
        const QStringView base = QStringView(item.name).chopped(4);
        // File name and base name match without regard to case ("CB11" finds cb11.yml). The number
        // is the first three characters of the caption, "1.1" of "1.1 - Basic examples", and must
        // match exactly.
        if (nameOrNumber.compare(item.name, Qt::CaseInsensitive) == 0 ||
            nameOrNumber.compare(base, Qt::CaseInsensitive) == 0 ||
            nameOrNumber == QStringView(item.caption).left(3))
            return &item;
    }
    // No match gives a null pointer, which callers must test before use.
    return nullptr;
}

std::optional<QString> cookbookText(const CookbookItem& item) {
    // The ":/" prefix reads from the Qt resource system, under the cookbook folder.
    QFile file(QStringLiteral(":/cookbook/") + item.name);
    // A name with no resource behind it gives nothing instead of an empty text.
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QString text = QString::fromUtf8(file.readAll());
    // Splitting and rejoining puts CR LF between the lines, the line break the builder's texts
    // use.
    return text::joinLines(text::splitLines(text), text::LineBreak::CrLf);
}

} // namespace mw::authoring
