#pragma once

#include <QString>
#include <QStringView>
#include <optional>
#include <span>

// The twelve example match files the program carries.
namespace mw::authoring {

struct CookbookItem {
    QString group;    // "1 - Essentials"
    QString caption;  // "1.1 - Basic examples"
    QString name;     // "cb11.yml"
    QString buttonId; // "BtnCB11"
};

// In the order of the Cookbook tab: four groups of three.
std::span<const CookbookItem> cookbookItems();
// By item name ("cb11.yml", also "cb11"), or by number ("1.1").
const CookbookItem* findCookbookItem(QStringView nameOrNumber);
// The item's text with CR LF line ends; nothing when the program does not carry it.
std::optional<QString> cookbookText(const CookbookItem& item);

} // namespace mw::authoring
