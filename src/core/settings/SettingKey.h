#pragma once

#include <QLatin1StringView>
#include <QString>

namespace mw::settings {

enum class ValueType { Bool, Int, Text, Date };

// A section and key of the settings file. Names are ASCII and compared ignoring letter case.
struct SettingKey {
    QLatin1StringView section;
    QLatin1StringView name;
};

struct BoolKey {
    SettingKey key;
    bool defaultValue;
};

struct IntKey {
    SettingKey key;
    int defaultValue;
};

// A text key's default is either a fixed text or, where it depends on the machine, computed when
// it is read.
struct TextKey {
    SettingKey key;
    QLatin1StringView defaultValue;
    QString (*computeDefault)() = nullptr;

    QString defaultText() const {
        return computeDefault ? computeDefault() : QString(defaultValue);
    }
};

// Dates default to the day they are read.
struct DateKey {
    SettingKey key;
};

// A family of keys told apart by a decimal number appended to the prefix ("MRUFile1").
struct NumberedKey {
    QLatin1StringView section;
    QLatin1StringView prefix;

    QString nameFor(int n) const { return QString(prefix) + QString::number(n); }
};

} // namespace mw::settings
