/*
 * Checks how the desktop portal's color-scheme value maps to a scheme: 1 is dark, 2 is light, and
 * any other number, a string or an empty value means no preference. A value wrapped in
 * QDBusVariant, even twice, is unwrapped first.
 */
#include "core/platform/DesktopPreference.h"

#include <QDBusVariant>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using mw::platform::ColorScheme;
using mw::platform::colorSchemeFromPortalValue;

TEST(DesktopPreference, ReadsThePortalsColorSchemeWrappedOrNot) {
    const auto wrapped = [](const QVariant& v) {
        return QVariant::fromValue(QDBusVariant(v));
    };
    const struct {
        QVariant value;
        ColorScheme expected;
    } cases[] = {
        {QVariant(1u), ColorScheme::Dark},
        {QVariant(2u), ColorScheme::Light},
        {QVariant(0u), ColorScheme::NoPreference},
        {QVariant(7u), ColorScheme::NoPreference},
        {wrapped(QVariant(1u)), ColorScheme::Dark},
        {wrapped(wrapped(QVariant(2u))), ColorScheme::Light},
        {QVariant(u"dark"_s), ColorScheme::NoPreference},
        {QVariant(), ColorScheme::NoPreference},
    };
    for (const auto& c : cases)
        EXPECT_EQ(colorSchemeFromPortalValue(c.value), c.expected) << c.value.typeName();
}
