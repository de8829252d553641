/*
 * Colours one line of a batch script at a time and carries the depth of open parentheses to the
 * next line as its state. styleLine first sets the whole line to Default. It then handles a
 * leading '@' and the three whole-line forms (:: comment, :label, rem). The rest of the line is
 * walked token by token with two flags: one turns the next word into a label after goto or call,
 * and one styles everything after echo as text until a separator or redirection. The helpers
 * measure variable references and IP addresses so each is coloured as one token. The word lists
 * choose between the keyword, command and comparison styles.
 */
#include "core/lexing/BatchLexer.h"

#include "core/lexing/ScanHelpers.h"

namespace mw::lexing {

namespace {

using namespace scan;
using namespace batchstyle;

const WordList kKeywords = {u"assoc",
                            u"break",
                            u"call",
                            u"cd",
                            u"chdir",
                            u"cls",
                            u"cmdextversion",
                            u"color",
                            u"con",
                            u"copy",
                            u"date",
                            u"defined",
                            u"del",
                            u"dir",
                            u"disabledelayedexpansion",
                            u"do",
                            u"echo",
                            u"else",
                            u"enabledelayedexpansion",
                            u"enableextensions",
                            u"endlocal",
                            u"erase",
                            u"errorlevel",
                            u"exist",
                            u"exit",
                            u"for",
                            u"ftype",
                            u"goto",
                            u"if",
                            u"in",
                            u"md",
                            u"mkdir",
                            u"mklink",
                            u"move",
                            u"not",
                            u"nul",
                            u"off",
                            u"on",
                            u"path",
                            u"pause",
                            u"popd",
                            u"prompt",
                            u"pushd",
                            u"rd",
                            u"rem",
                            u"ren",
                            u"rename",
                            u"rmdir",
                            u"set",
                            u"setlocal",
                            u"shift",
                            u"start",
                            u"time",
                            u"title",
                            u"type",
                            u"ver",
                            u"verify",
                            u"vol"};

const WordList kCommands = {
    u"arp",         u"at",         u"attrib",   u"bcdedit",   u"cacls",    u"certutil",
    u"chcp",        u"chkdsk",     u"choice",   u"cipher",    u"clip",     u"cmd",
    u"comp",        u"compact",    u"convert",  u"cscript",   u"diskpart", u"doskey",
    u"driverquery", u"expand",     u"fc",       u"find",      u"findstr",  u"format",
    u"fsutil",      u"ftp",        u"getmac",   u"gpresult",  u"hostname", u"icacls",
    u"ipconfig",    u"label",      u"makecab",  u"more",      u"msiexec",  u"net",
    u"netsh",       u"netstat",    u"nslookup", u"openfiles", u"ping",     u"powercfg",
    u"powershell",  u"print",      u"reg",      u"regsvr32",  u"replace",  u"robocopy",
    u"route",       u"runas",      u"sc",       u"schtasks",  u"shutdown", u"sort",
    u"subst",       u"systeminfo", u"taskkill", u"tasklist",  u"timeout",  u"tracert",
    u"tree",        u"where",      u"whoami",   u"wmic",      u"wscript",  u"xcopy"};

// The comparison words of if are styled as Symbol. They are checked before the keyword list.
const WordList kComparisons = {u"equ", u"geq", u"gtr", u"leq", u"lss", u"neq"};

// Nesting deeper than this is not counted. The incoming state is masked to this range before use.
constexpr LineState kMaxDepth = 255;

// The length of a variable reference at `i` (which holds '%' or '!'), or 0.
qsizetype variableLength(QStringView s, qsizetype i, qsizetype end) {
    // Examples: "%1" and "%*" give 2, "%~dp0" gives 5, "%%i" gives 3. "%~" or "%%" with no word
    // character after them gives 0, and the %name% form is not tried for them.
    if (i + 1 >= end)
        return 0;
    const char16_t next = s[i + 1].unicode();
    if (s[i] == u'%') {
        if (isDigit(next) || next == u'*')
            return 2;
        if (next == u'%' || next == u'~') {
            qsizetype j = i + 2;
            while (j < end && isWord(s[j].unicode()))
                ++j;
            return j > i + 2 ? j - i : 0;
        }
    }
    // %name% (or !name! with delayed expansion), substitutions such as %PATH:~0,5% included.
    const char16_t close = s[i].unicode();
    // The reference ends at the same character that opened it and may not contain blanks or be
    // empty. "%PATH%" gives 6, "!x!" gives 3, and "%a b%" and "%%" give 0.
    qsizetype j = i + 1;
    while (j < end && s[j] != close && !isBlank(s[j].unicode()))
        ++j;
    return j < end && s[j] == close && j > i + 1 ? j + 1 - i : 0;
}

// The length of an IP address x.x.x.x at `i`, or 0.
qsizetype ipAddressLength(QStringView s, qsizetype i, qsizetype end) {
    qsizetype j = i;
    for (int part = 0; part < 4; ++part) {
        const qsizetype digitsStart = j;
        while (j < end && isDigit(s[j].unicode()) && j - digitsStart < 3)
            ++j;
        if (j == digitsStart)
            return 0;
        if (part < 3) {
            if (j >= end || s[j] != u'.')
                return 0;
            ++j;
        }
    }
    return j < end && isWord(s[j].unicode()) ? 0 : j - i;
}

} // namespace

LineState BatchLexer::styleLine(QStringView line, LineStart start, quint8* styles,
                                int& foldLevel) const {
    const qsizetype end = contentEnd(line);
    // Styling the full line, not just up to `end`, leaves anything past the content end as
    // Default.
    fill(styles, 0, line.size(), Default);
    LineState depth = start.state & kMaxDepth;
    const LineState startDepth = depth;
    qsizetype i = 0;
    while (i < end && isBlank(line[i].unicode()))
        ++i;
    // A leading '@' is styled as a symbol on its own. A following ::, label or rem is still
    // recognised after it.
    if (i < end && line[i] == u'@')
        styles[i++] = Symbol;
    if (i + 1 < end && line[i] == u':' && line[i + 1] == u':') {
        fill(styles, i, end, Comment);
        i = end;
    } else if (i < end && line[i] == u':') {
        fill(styles, i, end, Label);
        i = end;
    } else if (hasWordAt(line, i, u"rem") && (i + 3 >= end || !isWord(line[i + 3].unicode()))) {
        fill(styles, i, end, Comment);
        i = end;
    }
    // Both flags are reset on every line, so neither carries over to the next line.
    bool labelNext = false; // after goto or call
    bool echoText = false;  // after echo: the rest of the line is text
    while (i < end) {
        const char16_t c = line[i].unicode();
        qsizetype n = 1;
        if (isBlank(c)) {
            // Blanks are Default except inside echoed text, so the echoed text is coloured without
            // gaps.
            if (echoText)
                styles[i] = Text;
            ++i;
            continue;
        }
        // Variables are tested first, so they keep their own style even inside echoed text. When
        // no reference is found, `n` is 0 and the later branches are tried.
        if ((c == u'%' || c == u'!') && (n = variableLength(line, i, end)) > 0) {
            fill(styles, i, i + n, Var);
        } else if (echoText && c != u'&' && c != u'|' && c != u'>' && c != u'<') {
            // The echoed text runs to the next command separator or redirection.
            n = 1;
            styles[i] = Text;
        } else if (c == u'"' || c == u'`') {
            qsizetype j = i + 1;
            while (j < end && line[j] != c)
                ++j;
            // A quote with no closing partner runs to the content end.
            n = (j < end ? j + 1 : end) - i;
            fill(styles, i, i + n, c == u'"' ? String : ExecBlock);
        } else if (isDigit(c) && (n = ipAddressLength(line, i, end)) > 0) {
            fill(styles, i, i + n, Number);
        } else if (isWord(c) || (labelNext && c == u':')) {
            qsizetype j = i + 1;
            while (j < end && (isWord(line[j].unicode()) || line[j] == u'-' || line[j] == u'.'))
                ++j;
            n = j - i;
            const QStringView word = line.mid(i, n);
            quint8 style = Default;
            if (labelNext) {
                style = Label;
                labelNext = false;
            } else if (kComparisons.contains(word)) {
                style = Symbol;
            } else if (kKeywords.contains(word)) {
                style = Keywords;
                // Every keyword sets both flags again. While echo text is on, words never reach
                // this branch, because the text branch catches them first.
                labelNext = word.compare(u"goto", Qt::CaseInsensitive) == 0 ||
                            word.compare(u"call", Qt::CaseInsensitive) == 0;
                echoText = word.compare(u"echo", Qt::CaseInsensitive) == 0;
            } else if (kCommands.contains(word)) {
                style = Commands;
            } else {
                // A word made only of digits, such as "10", is a Number. Digits with dots are
                // taken by the IP branch above only when they form four parts.
                bool number = true;
                for (QChar d : word)
                    number = number && isDigit(d.unicode());
                style = number ? Number : Default;
            }
            fill(styles, i, j, style);
        } else if (c == u'(' || c == u')' || c == u'<' || c == u'>' || c == u'|' || c == u'&' ||
                   c == u'=' || c == u',' || c == u';' || c == u'@') {
            styles[i] = Symbol;
            // A separator or redirection ends echoed text. Parentheses change the depth, which
            // stays within 0 to kMaxDepth.
            echoText = false;
            if (c == u'(' && depth < kMaxDepth)
                ++depth;
            else if (c == u')' && depth > 0)
                --depth;
        }
        // Some paths leave `n` at 0, for instance a '%' with no reference and no other branch
        // taken. The minimum of 1 makes the walk move on.
        i += std::max<qsizetype>(n, 1);
    }
    // The level reflects the depth at the start of the line, and the line is a fold header when it
    // ends deeper than it began. A line at depth 0 holding "if x (" gets kFoldBase with the header
    // flag, and the next line gets kFoldBase + 1.
    foldLevel = (kFoldBase + static_cast<int>(startDepth)) | (depth > startDepth ? kFoldHeader : 0);
    return depth;
}

} // namespace mw::lexing
