/*
 * Drives the Hex and Unicode converter through the miHexUni command, acting on it from inside its
 * modal loop with whenModal. Controls collects the dialog's boxes and buttons by object name. In
 * each mode the convert button reads one box and overwrites the other, and the copy button puts
 * the output on the harness clipboard. The tests also cover the status messages for blank input
 * and the Clear button.
 */
#include "gui/settings/HexUnicodeDialog.h"
#include "GuiWaits.h"
#include "MainWindowHarness.h"

#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using mw::gui::HexUnicodeDialog;
using mw::test::MainWindowHarness;
using mw::test::whenModal;
using namespace Qt::Literals::StringLiterals;

namespace {

// top is the text box and bottom the code box, whose group box title names the code kind.
struct Controls {
    QPlainTextEdit* top;
    QPlainTextEdit* bottom;
    QGroupBox* bottomBox;
    QPushButton* convert;
    QPushButton* copy;
    QPushButton* clear;
};

Controls controlsOf(HexUnicodeDialog& dialog) {
    return {dialog.findChild<QPlainTextEdit*>(u"MemoTxt"_s),
            dialog.findChild<QPlainTextEdit*>(u"MemoCode"_s),
            dialog.findChild<QGroupBox*>(u"GrpCode"_s),
            dialog.findChild<QPushButton*>(u"BtnCnv"_s),
            dialog.findChild<QPushButton*>(u"BtnCpy"_s),
            dialog.findChild<QPushButton*>(u"BtnClr"_s)};
}

} // namespace

TEST(HexUnicodeDialog, EachModeConvertsItsBoxIntoTheOther) {
    MainWindowHarness h;
    whenModal<HexUnicodeDialog>([&h](HexUnicodeDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), u"Hex and Unicode converter"_s);
        EXPECT_EQ(dialog.objectName(), u"TfHexUni"_s);
        const Controls c = controlsOf(dialog);
        EXPECT_EQ(dialog.mode(), HexUnicodeDialog::Mode::TextToHex);
        EXPECT_TRUE(dialog.findChild<QRadioButton*>(u"RadTxtToHex"_s)->isChecked());

        struct Case {
            const char* radio;
            const char* title;
            const char* copyCaption;
            QString input; // into the mode's input box
            QString output;
        };
        const Case cases[] = {
            {"RadTxtToHex", " Hex ", "Copy &Hex", u"caf\u00e9 au"_s, u"caf\\xE9  au"_s},
            {"RadTxtToUni", " Unicode ", "Copy &Uni", u"\u20ac\t"_s, u"\\u20ac\\u0009"_s},
            {"RadHexToTxt", " Hex ", "Copy &text", u"\\xE9 \\xZZ"_s, u"\u00e9 \\xZZ"_s},
            {"RadUniToTxt", " Unicode ", "Copy &text", u"\\u20AC \\U0001F600 \\u12"_s,
             u"\u20ac \U0001F600 \\u12"_s},
        };
        for (const Case& m : cases) {
            SCOPED_TRACE(m.radio);
            dialog.findChild<QRadioButton*>(QString::fromLatin1(m.radio))->click();
            EXPECT_EQ(c.bottomBox->title(), QString::fromLatin1(m.title));
            EXPECT_EQ(c.copy->text(), QString::fromLatin1(m.copyCaption));
            // In the two to-text modes the bottom box is the input and the top box the output.
            const bool toText = dialog.mode() == HexUnicodeDialog::Mode::HexToText ||
                                dialog.mode() == HexUnicodeDialog::Mode::UnicodeToText;
            QPlainTextEdit* input = toText ? c.bottom : c.top;
            QPlainTextEdit* output = toText ? c.top : c.bottom;
            input->setPlainText(m.input);
            // Prefilled so that the check shows the output is replaced, not appended to.
            output->setPlainText(u"old"_s);
            c.convert->click();
            EXPECT_EQ(output->toPlainText(), m.output);
            EXPECT_EQ(input->toPlainText(), m.input);
            // The copy button copies what its caption names.
            c.copy->click();
            EXPECT_EQ(h.prompts.clipboard, m.output);
        }
    });
    // whenModal is scheduled before the trigger, because the trigger blocks in the dialog's event
    // loop until the callback rejects it.
    ASSERT_TRUE(h.trigger(u"miHexUni"_s));
}

TEST(HexUnicodeDialog, AnEmptyInputBoxIsReportedAndNothingChanges) {
    MainWindowHarness h;
    whenModal<HexUnicodeDialog>([](HexUnicodeDialog& dialog) {
        const Controls c = controlsOf(dialog);
        // Text made only of blanks and line breaks counts as empty. Conversion is refused with a
        // status message, and the other box keeps its text.
        c.top->setPlainText(u"  \n\t "_s);
        c.bottom->setPlainText(u"kept"_s);
        c.convert->click();
        EXPECT_EQ(dialog.statusText(), u"Top box is empty - nothing to convert"_s);
        EXPECT_EQ(c.bottom->toPlainText(), u"kept"_s);

        // A mode change clears the status bar; so does Clear, with both boxes.
        dialog.findChild<QRadioButton*>(u"RadUniToTxt"_s)->click();
        EXPECT_EQ(dialog.statusText(), QString());
        c.bottom->setPlainText(u"\n\n"_s);
        c.top->setPlainText(u"kept"_s);
        c.convert->click();
        EXPECT_EQ(dialog.statusText(), u"Bottom box is empty - nothing to convert"_s);
        EXPECT_EQ(c.top->toPlainText(), u"kept"_s);
        c.clear->click();
        EXPECT_EQ(dialog.statusText(), QString());
        EXPECT_EQ(c.top->toPlainText(), QString());
        EXPECT_EQ(c.bottom->toPlainText(), QString());
        // Leading and trailing blanks are converted with the rest.
        c.bottom->setPlainText(u" \\u00e9 "_s);
        c.convert->click();
        EXPECT_EQ(c.top->toPlainText(), u" \u00e9 "_s);
    });
    ASSERT_TRUE(h.trigger(u"miHexUni"_s));
}
