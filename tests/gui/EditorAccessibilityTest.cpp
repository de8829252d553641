#include <QAccessible>
#include <QAccessibleTextInterface>
#include <Qsci/qsciscintilla.h>
#include <gtest/gtest.h>

// What a screen reader sees of the editor: character offsets (one per character, whatever its
// UTF-8 length) for the caret and for text ranges, in both directions, on any line.
TEST(EditorAccessibility, CaretAndTextOffsetsCountCharactersOnEveryLine) {
    QsciScintilla editor;
    editor.setUtf8(true);
    const QString text = QStringLiteral("a: é\n😀 b: ü\r\nlast line ñ");
    editor.setText(text);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&editor);
    ASSERT_NE(accessible, nullptr);
    QAccessibleTextInterface* textInterface = accessible->textInterface();
    ASSERT_NE(textInterface, nullptr);

    const QList<QString> characters = [&text] {
        QList<QString> list;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const bool pair = text[i].isHighSurrogate();
            list.append(text.mid(i, pair ? 2 : 1));
            i += pair ? 1 : 0;
        }
        return list;
    }();
    EXPECT_EQ(textInterface->characterCount(), characters.size());
    // "ü" on the second line, "ñ" at the end of the last.
    for (const QString& wanted : {QStringLiteral("ü"), QStringLiteral("ñ"), QStringLiteral("b")}) {
        const int offset = static_cast<int>(characters.indexOf(wanted));
        ASSERT_GE(offset, 0);
        EXPECT_EQ(textInterface->text(offset, offset + 1), wanted);
        textInterface->setCursorPosition(offset);
        const QByteArray utf8 = text.toUtf8();
        EXPECT_EQ(editor.SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS),
                  utf8.indexOf(wanted.toUtf8()))
            << wanted.toStdString();
    }
    EXPECT_EQ(textInterface->text(0, textInterface->characterCount()), text);
}
