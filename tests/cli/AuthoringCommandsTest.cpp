/*
 * Runs the command-line tool's authoring commands as a child process through runCli and checks
 * their exact standard output, exit codes and error text. template prints a snippet for a named
 * kind, shaped by --group. build assembles one match from options and either prints it or, with
 * --append, adds it to an existing file. date-format previews a strftime-style pattern at a given
 * moment and locale, and cookbook lists and prints bundled examples. Usage mistakes are expected
 * to exit 2 and runtime refusals to exit 1.
 */
#include "CliRun.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using mw::test::runCli;
using mw::test::TempDir;

TEST(TemplateCommand, PrintsTheTemplateOfItsGroup) {
    const auto insert = runCli({u"template"_s, u"clipboard"_s});
    EXPECT_EQ(insert.exitCode, 0);
    // With no --group the default form uses single-quoted YAML scalars and names the variable
    // 'clipb', so the replace text refers to {{clipb}}.
    EXPECT_EQ(insert.out, QByteArray("  - trigger: ''\n    replace: '{{clipb}}'\n    vars:\n"
                                     "      - name: 'clipb'\n        type: 'clipboard'\n"));
    const auto append = runCli({u"template"_s, u"clipboard"_s, u"--group"_s, u"append"_s});
    // The append group quotes with double quotes instead, so only the tail of its output is
    // compared.
    EXPECT_TRUE(append.out.endsWith("        type: \"clipboard\"\n"));
    // --crlf is a global option placed before the command name; every line ending, including the
    // trailing blank line of the popup form, is expected as CRLF.
    const auto popup = runCli({u"--crlf"_s, u"template"_s, u"word"_s, u"--group"_s, u"popup"_s});
    EXPECT_EQ(popup.out,
              QByteArray("  - trigger: ''\r\n    replace: ''\r\n    word: true\r\n\r\n"));
    // A missing kind, an unknown kind and an unknown group are each expected to be usage errors,
    // with exit 2 and a stderr message that mentions usage.
    for (const QStringList& bad :
         {QStringList{u"template"_s}, QStringList{u"template"_s, u"nope"_s},
          QStringList{u"template"_s, u"basic"_s, u"--group"_s, u"x"_s}}) {
        const auto result = runCli(bad);
        EXPECT_EQ(result.exitCode, 2) << bad.join(u' ').toStdString();
        EXPECT_TRUE(result.err.contains("usage")) << result.err.toStdString();
    }
}

TEST(BuildCommand, PrintsTheBuild) {
    const auto result =
        runCli({u"build"_s,     u"--trigger"_s,      u"it's"_s,     u"--replace"_s,
                u"Hello"_s,     u"--label"_s,        u"Greeting"_s, u"--word"_s,
                u"left"_s,      u"--search-terms"_s, u"a b, c"_s,   u"--date"_s,
                u"now"_s,       u"--date-format"_s,  u"%H:%M"_s,    u"--echo"_s,
                u"who=a # b"_s, u"--shell"_s,        u"ls"_s,       u"--shell-name"_s,
                u"bash"_s,      u"--no-trim"_s});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    // Traced from the options: the trigger it's is single-quoted with its apostrophe doubled, "a
    // b, c" splits at the comma into terms with spaces removed, --word left becomes left_word, and
    // --no-trim adds trim: false. The shell variable named output takes over the replace text as
    // {{output}}, so Hello does not appear.
    EXPECT_EQ(result.out, QByteArray("  - trigger: 'it''s'\n"
                                     "    replace: '{{output}}'\n"
                                     "    label: 'Greeting'\n"
                                     "    search_terms:\n      - ab\n      - c\n"
                                     "    left_word: true\n"
                                     "    vars:\n"
                                     "      - name: now\n        type: 'date'\n        params:\n"
                                     "          format: '%H:%M'\n"
                                     "      - name: who\n        type: echo\n        params:\n"
                                     "          echo: 'a # b'\n"
                                     "      - name: output\n        type: shell\n        params:\n"
                                     "          cmd: 'ls'\n          shell: bash\n"
                                     "          trim: false\n"));
}

TEST(BuildCommand, UsageErrorsAreExitTwo) {
    // Each entry is one refusal: no trigger, a replace alone, trigger with regex, --word with a
    // regex or an unknown side, a repeated clipboard, a shell without --shell-name or with fish, a
    // bare date, an echo with no '=', six choices, a blank form, an option missing its value and
    // an unknown option.
    const QStringList cases[] = {
        {u"build"_s},
        {u"build"_s, u"--replace"_s, u"x"_s},
        {u"build"_s, u"--trigger"_s, u"a"_s, u"--regex"_s, u"b"_s},
        {u"build"_s, u"--regex"_s, u"a"_s, u"--word"_s, u"whole"_s},
        {u"build"_s, u"--trigger"_s, u"a"_s, u"--word"_s, u"middle"_s},
        {u"build"_s, u"--trigger"_s, u"a"_s, u"--clipboard"_s, u"x"_s, u"--clipboard"_s, u"y"_s},
        {u"build"_s, u"--trigger"_s, u"a"_s, u"--shell"_s, u"ls"_s},
        {u"build"_s, u"--trigger"_s, u"a"_s, u"--shell"_s, u"ls"_s, u"--shell-name"_s, u"fish"_s},
        {u"build"_s, u"--trigger"_s, u"a"_s, u"--date"_s, u"d"_s},
        {u"build"_s, u"--trigger"_s, u"a"_s, u"--echo"_s, u"novalue"_s},
        {u"build"_s, u"--trigger"_s, u"a"_s, u"--choice"_s, u"1"_s, u"--choice"_s, u"2"_s,
         u"--choice"_s, u"3"_s, u"--choice"_s, u"4"_s, u"--choice"_s, u"5"_s, u"--choice"_s,
         u"6"_s},
        {u"build"_s, u"--trigger"_s, u"a"_s, u"--form"_s, u" "_s},
        {u"build"_s, u"--trigger"_s, u"a"_s, u"--label"_s},
        {u"build"_s, u"--trigger"_s, u"a"_s, u"--bogus"_s, u"x"_s},
    };
    for (const QStringList& args : cases) {
        const auto result = runCli(args);
        EXPECT_EQ(result.exitCode, 2) << args.join(u' ').toStdString();
        // Every refusal is expected to start with the command name and to leave standard output
        // empty.
        EXPECT_TRUE(result.err.startsWith("build: ")) << result.err.toStdString();
        EXPECT_TRUE(result.out.isEmpty());
    }
}

TEST(BuildCommand, AppendAddsTheMatchOrLeavesTheFileUntouched) {
    TempDir dir;
    const QString file =
        dir.write(u"base.yml"_s, "matches:\n  - trigger: ':a'\n    replace: b\n\n");
    // The folded replace with an embedded newline is expected as a '>' block scalar, one indented
    // line per input line, placed after the file's existing blank line.
    const auto added = runCli(
        {u"build"_s, u"--trigger"_s, u":x"_s, u"--folded"_s, u"one\ntwo"_s, u"--append"_s, file});
    EXPECT_EQ(added.exitCode, 0) << added.err.toStdString();
    EXPECT_TRUE(added.out.isEmpty());
    const QByteArray expected = "matches:\n  - trigger: ':a'\n    replace: b\n\n"
                                "  - trigger: ':x'\n    replace: >\n      one\n      two\n";
    EXPECT_EQ(mw::test::readAll(file), expected);

    // Multi triggers are written as typed; this one would break the file.
    const auto refused = runCli(
        {u"build"_s, u"--triggers"_s, u"[:y"_s, u"--replace"_s, u"z"_s, u"--append"_s, file});
    // Exit 1 here means the new text was checked and rejected before writing, since the file still
    // compares equal to expected afterwards.
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains("would not load")) << refused.err.toStdString();
    EXPECT_EQ(mw::test::readAll(file), expected);

    const auto missing =
        runCli({u"build"_s, u"--trigger"_s, u"a"_s, u"--append"_s, dir.filePath(u"missing.yml"_s)});
    // A missing target file is a runtime failure with exit 1, not a usage error.
    EXPECT_EQ(missing.exitCode, 1);
}

TEST(DateFormatCommand, PreviewsAtTheGivenMoment) {
    struct Case {
        QStringList args;
        QByteArray out;
    };
    // An explicit offset in --at is used as given, so %z gives +0530 for +05:30 and %l pads the
    // hour with a space, as in " 1". The '--' case ends option parsing so that --%Y is taken as
    // the pattern, leaving a literal "--" before the year.
    const Case cases[] = {
        {{u"%d/%m/%Y %H:%M %z"_s, u"--at"_s, u"2025-03-05T14:07:00+05:30"_s},
         "05/03/2025 14:07 +0530\n"},
        {{u"%l:%M %p|%Z"_s, u"--at"_s, u"2025-03-05T13:05:00Z"_s}, " 1:05 PM|+00:00\n"},
        {{u"%A %B"_s, u"--at"_s, u"2025-03-05T13:05:00Z"_s, u"--locale"_s, u"de-DE"_s},
         "Mittwoch M\xC3\xA4rz\n"},
        {{u"--"_s, u"--%Y"_s, u"--at"_s, u"2025-03-05T13:05:00Z"_s}, "--2025\n"},
    };
    for (const Case& c : cases) {
        const auto result = runCli(QStringList{u"date-format"_s} + c.args);
        EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
        EXPECT_EQ(result.out, c.out) << c.args.join(u' ').toStdString();
    }
    // Without an offset the local zone's applies.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A POSIX zone rule needs no zone database: five and a half hours ahead of UTC.
    environment.insert(u"TZ"_s, u"IST-5:30"_s);
    const auto local = runCli({u"date-format"_s, u"%H:%M %:z"_s, u"--at"_s, u"2025-03-05T14:07"_s},
                              {}, environment);
    // %:z writes the offset with a colon, unlike %z in the cases above.
    EXPECT_EQ(local.out, QByteArray("14:07 +05:30\n"));
}

TEST(DateFormatCommand, RefusalsAndUnknownLocales) {
    const auto refused = runCli({u"date-format"_s, u"%H%::z"_s});
    EXPECT_EQ(refused.exitCode, 1);
    // An unsupported specifier exits 1 and names that specifier in the message.
    EXPECT_TRUE(refused.err.contains("%::z")) << refused.err.toStdString();
    EXPECT_TRUE(refused.out.isEmpty());

    const auto unknown = runCli({u"date-format"_s, u"%A"_s, u"--at"_s, u"2025-03-05T13:05:00Z"_s,
                                 u"--locale"_s, u"xx-XX"_s});
    EXPECT_EQ(unknown.exitCode, 0);
    // An unknown locale is not fatal: output falls back to English names and stderr mentions
    // en-US.
    EXPECT_EQ(unknown.out, QByteArray("Wednesday\n"));
    EXPECT_TRUE(unknown.err.contains("en-US"));

    for (const QStringList& bad :
         {QStringList{u"date-format"_s},
          QStringList{u"date-format"_s, u"%Y"_s, u"--at"_s, u"yesterday"_s}})
        EXPECT_EQ(runCli(bad).exitCode, 2) << bad.join(u' ').toStdString();
}

TEST(CookbookCommand, ListsAndPrintsItems) {
    const auto list = runCli({u"cookbook"_s});
    EXPECT_EQ(list.exitCode, 0);
    // Twelve listed items, one per line, each giving file name, number, title and chapter.
    EXPECT_EQ(list.out.count('\n'), 12);
    EXPECT_TRUE(list.out.startsWith("cb11.yml  1.1 - Basic examples  (1 - Essentials)\n"));
    const auto item = runCli({u"cookbook"_s, u"2.2"_s});
    EXPECT_EQ(item.exitCode, 0);
    EXPECT_TRUE(item.out.startsWith("# Matchwright 2.0.0.0 Cookbook - 2.2 - Date and time\n"));
    // Printed items are expected to carry no carriage returns.
    EXPECT_FALSE(item.out.contains('\r'));
    // An unknown item name exits 2.
    EXPECT_EQ(runCli({u"cookbook"_s, u"cb99"_s}).exitCode, 2);
}
