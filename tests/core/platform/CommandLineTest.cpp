/*
 * Checks how start arguments become a file to open, a text to find and a read-only flag. The
 * switch "-fem" or "/fem", in any case and at any position, makes argument 2 the find text and
 * opens no file. Without the switch, argument 1 is the file. Argument 2 equal to "r" in either
 * case sets read-only in both modes, so "rw" does not.
 */
#include "core/platform/CommandLine.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace mw::platform;

TEST(ParseStartArguments, Table) {
    struct Case {
        QStringList arguments;
        StartArguments expected;
    };
    const Case cases[] = {
        {{}, {}},
        {{u"/m/base.yml"_s}, {u"/m/base.yml"_s, {}, false}},
        {{u"/m/base.yml"_s, u"r"_s}, {u"/m/base.yml"_s, {}, true}},
        {{u"/m/base.yml"_s, u"R"_s, u"extra"_s}, {u"/m/base.yml"_s, {}, true}},
        {{u"/m/base.yml"_s, u"rw"_s}, {u"/m/base.yml"_s, {}, false}},
        // "r" only counts as argument 2.
        {{u"r"_s}, {u"r"_s, {}, false}},
        {{u"-fem"_s, u"hello"_s}, {{}, u"hello"_s, false}},
        {{u"/FEM"_s, u"hello world"_s}, {{}, u"hello world"_s, false}},
        {{u"a.yml"_s, u"needle"_s, u"-Fem"_s}, {{}, u"needle"_s, false}},
        {{u"-fem"_s, u"r"_s}, {{}, u"r"_s, true}},
        {{u"-fem"_s}, {{}, QString(), false}},
        // Not the switch: a wrong prefix, a double hyphen, or more than "fem".
        {{u"fem"_s, u"x"_s}, {u"fem"_s, {}, false}},
        {{u"--fem"_s, u"x"_s}, {u"--fem"_s, {}, false}},
        {{u"\\fem"_s, u"x"_s}, {u"\\fem"_s, {}, false}},
        {{u"-femx"_s, u"x"_s}, {u"-femx"_s, {}, false}},
    };
    for (const Case& c : cases) {
        // On failure each row prints its arguments joined by spaces, to name the case.
        const StartArguments got = parseStartArguments(c.arguments);
        EXPECT_EQ(got.fileToOpen, c.expected.fileToOpen) << c.arguments.join(u' ').toStdString();
        EXPECT_EQ(got.findText, c.expected.findText) << c.arguments.join(u' ').toStdString();
        EXPECT_EQ(got.readOnly, c.expected.readOnly) << c.arguments.join(u' ').toStdString();
    }
}
