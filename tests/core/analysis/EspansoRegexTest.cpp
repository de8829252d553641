/*
 * Checks checkEspansoRegex against a table of patterns, each marked fine, unsure or refused, and
 * checks regexGroupNames on one pattern. A refused pattern must yield a problem marked certain, an
 * unsure one a problem not marked certain, and a fine one no problem. A problem's message must
 * contain the case's message part.
 */
#include "core/analysis/EspansoRegex.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

using namespace mw::analysis;

namespace {

// Unsure and Refused both expect a problem; only its certain flag tells them apart.
enum class Verdict { Fine, Unsure, Refused };

struct RegexCase {
    const char16_t* pattern;
    Verdict verdict;
    const char* messagePart;
};

// What Rust's regex 1.5 (in Espanso) makes of a pattern, against what PCRE alone would say.
const RegexCase kCases[] = {
    {u"(?P<num>\\d+)/(?P<unit>\\w+ )", Verdict::Fine, ""},
    {u":cite:(?P<c>.*?):", Verdict::Fine, ""},
    {u"(?i)abc", Verdict::Fine, ""},
    {u"(?u)\\w+x{2,3}", Verdict::Fine, ""}, // u is Rust's, PCRE does not know it
    {u"[[:alpha:]]+\\z", Verdict::Fine, ""},
    {u"a[b-]c\\{", Verdict::Fine, ""},
    {u"a(b", Verdict::Refused, "does not compile"},
    {u"(?=a)b", Verdict::Refused, "look-around such as (?="},
    {u"a(?<!b)", Verdict::Refused, "look-around such as (?<!"},
    {u"(a)\\1", Verdict::Refused, "back-references"},
    {u"(?<n>a)", Verdict::Refused, "(?P<name>...)"},
    {u"(?>a+)b", Verdict::Refused, "atomic groups"},
    {u"a++", Verdict::Refused, "possessive"},
    {u"a{2}+", Verdict::Refused, "possessive"},
    {u"ab\\Z", Verdict::Refused, "\\Z is not an escape"},
    {u"\\Qa.b\\E", Verdict::Refused, "\\Q...\\E"},
    {u"a{", Verdict::Refused, "literal {"},
    {u"(?n)a", Verdict::Refused, "the flag n"},
    {u"a\\:b", Verdict::Unsure, "\\:"},
    {u"[a\\]]\\/", Verdict::Unsure, "\\/"},
};

class EspansoRegexTest : public testing::TestWithParam<RegexCase> {};

TEST_P(EspansoRegexTest, Verdict) {
    const RegexCase& c = GetParam();
    const auto problem = checkEspansoRegex(QString::fromUtf16(c.pattern));
    switch (c.verdict) {
    case Verdict::Fine:
        // The message is streamed only when the check fails, that is when a problem exists, so
        // problem holds a value whenever it is read here.
        EXPECT_FALSE(problem.has_value()) << problem->message.toStdString();
        return;
    case Verdict::Unsure:
    case Verdict::Refused:
        // ASSERT ends the case before problem is dereferenced below.
        ASSERT_TRUE(problem.has_value());
        EXPECT_EQ(problem->certain, c.verdict == Verdict::Refused);
        EXPECT_TRUE(problem->message.contains(QString::fromUtf8(c.messagePart)))
            << problem->message.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Patterns, EspansoRegexTest, testing::ValuesIn(kCases));

} // namespace

TEST(EspansoRegex, NamedGroupsAreTheMatchVariables) {
    // Only named groups come back, in pattern order; the unnamed (x) is left out.
    EXPECT_EQ(regexGroupNames(QStringLiteral(":(?P<hour>\\d{2})(?P<minute>\\d{2})(x)")),
              QStringList({QStringLiteral("hour"), QStringLiteral("minute")}));
}
