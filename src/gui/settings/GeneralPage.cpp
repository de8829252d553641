/*
 * Builds the settings dialog's general page, a form of combo boxes, check boxes and spin boxes for
 * editor and startup options. load fills the controls from a settings file with loading_ set, so
 * the change signals fired by filling them write nothing. connectWrites ties every control to a
 * write of its key through changeSettings, which happens as soon as the user changes it.
 * wrapEntry, editorSettings and showPath read the current control values back for the caller. The
 * spin boxes limit the right margin to 18-126, tab and indent sizes to 2-8 and the swap pause to
 * 1-30 seconds.
 */
#include "gui/settings/GeneralPage.h"

#include "core/settings/IniFile.h"
#include "core/settings/Preferences.h"
#include "core/settings/SettingsSchema.h"
#include "gui/settings/SettingsWidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace mw::gui {

using namespace Qt::Literals::StringLiterals;
namespace k = settings::Keys;

namespace {

// The box shows no caption of its own, so the label is given as its accessible name; the object
// name comes from a Latin-1 literal.
QComboBox* comboBox(const char* name, const QStringList& entries, const QString& label) {
    auto* box = new QComboBox;
    box->setObjectName(QString::fromLatin1(name));
    box->addItems(entries);
    box->setAccessibleName(label);
    return box;
}

// The buddy pairs the label with its control for focus and accessibility.
QLabel* labelFor(QWidget* control, const QString& caption) {
    auto* label = new QLabel(caption);
    label->setBuddy(control);
    return label;
}

} // namespace

// Members are built in the initializer list in declaration order, before the layout below places
// them.
GeneralPage::GeneralPage(Workbench& workbench, QWidget* parent)
    : QWidget(parent), workbench_(workbench),
      comboLnNum_(comboBox("ComboLnNum",
                           {u"Do not show line numbers"_s, u"Show number of every line"_s,
                            u"Show number every 5 lines"_s},
                           u"Line numbers"_s)),
      chkLastSet_(settingsCheckBox("ChkLastSet", u"At startup load files open on last exit"_s)),
      chkRtMargin_(settingsCheckBox("ChkRtMargin", u"Show vertical marker at right margin"_s)),
      editRtMargin_(settingsSpinBox("EditRtMargin", 18, 126, u"Range 18-126"_s,
                                    u"Position of right margin"_s)),
      comboWdWrap_(
          comboBox("ComboWdWrap",
                   {u"Do not wrap lines"_s, u"Wrap at right margin"_s, u"Wrap at window edge"_s},
                   u"Word wrap setting"_s)),
      editTabSp_(settingsSpinBox("EditTabSp", 2, 8, u"Range 2-8"_s, u"Tab size in spaces"_s)),
      editIndentSp_(
          settingsSpinBox("EditIndentSp", 2, 8, u"Range 2-8"_s, u"Indent size in spaces"_s)),
      chkHints_(settingsCheckBox("ChkHints", u"Show Espanso hints"_s)),
      chkLnBg_(settingsCheckBox("ChkLnBg", u"Highlight current line"_s)),
      chkZoom_(settingsCheckBox("ChkZoom", u"Save editor zoom level on exit"_s)),
      chkPath_(settingsCheckBox("ChkPath", u"Show path of current file in titlebar"_s)),
      chkSwap_(settingsCheckBox("ChkSwap", u"Keep swap copies of unsaved edits"_s)),
      editSwapSec_(settingsSpinBox("EditSwapSec", 1, 30, u"Range 1-30"_s,
                                   u"Seconds of pause before a swap copy"_s)) {
    setObjectName(u"TabGen"_s);
    setAccessibleName(u"General"_s);
    auto* form = new QFormLayout;
    // Fields keep their natural width instead of stretching across the page.
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    form->addRow(labelFor(comboLnNum_, u"Line numbers"_s), comboLnNum_);
    form->addRow(chkLastSet_);
    form->addRow(chkRtMargin_);
    form->addRow(labelFor(editRtMargin_, u"Position of right margin"_s), editRtMargin_);
    form->addRow(labelFor(comboWdWrap_, u"Word wrap setting"_s), comboWdWrap_);
    form->addRow(labelFor(editTabSp_, u"Tab size in spaces"_s), editTabSp_);
    form->addRow(labelFor(editIndentSp_, u"Indent size in spaces"_s), editIndentSp_);
    form->addRow(chkHints_);
    form->addRow(chkLnBg_);
    form->addRow(chkZoom_);
    form->addRow(chkPath_);
    form->addRow(chkSwap_);
    form->addRow(labelFor(editSwapSec_, u"Seconds of pause before a swap copy"_s), editSwapSec_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    // The stretch keeps the form at the top when the page is taller than it.
    layout->addStretch();
    // Connected last, after every control exists; load is what later fills them without writing.
    connectWrites();
}

void GeneralPage::load(const settings::IniFile& ini, int wrapEntry) {
    // Opening writes nothing: the controls show what the file holds.
    loading_ = true;
    // Two stored flags become one combo index; editorSettings reads index 0 as hidden, 1 as every
    // line and 2 as every fifth line.
    comboLnNum_->setCurrentIndex(
        settings::lineNumberEntry(ini.readBool(k::ShowLineNum), ini.readBool(k::LineNumEvery)));
    chkLastSet_->setChecked(ini.readBool(k::LoadLastSet));
    chkRtMargin_->setChecked(ini.readBool(k::ShowRtMargin));
    editRtMargin_->setValue(ini.readInt(k::RtMarginPos));
    // An out-of-range entry is pulled into the three choices: -1 shows as no wrap, 5 as window
    // edge.
    comboWdWrap_->setCurrentIndex(std::clamp(wrapEntry, 0, 2));
    // Tab size is read through the editor settings reader, matching connectWrites, which stores it
    // as text rather than as an integer.
    editTabSp_->setValue(settings::readEditorSettings(ini).tabSize);
    editIndentSp_->setValue(ini.readInt(k::IndentSize));
    chkHints_->setChecked(ini.readBool(k::ShowHints));
    chkLnBg_->setChecked(ini.readBool(k::HighlightLine));
    chkZoom_->setChecked(ini.readBool(k::SaveZoom));
    chkPath_->setChecked(ini.readBool(k::ShowPath));
    chkSwap_->setChecked(ini.readBool(k::SwapCopies));
    editSwapSec_->setValue(ini.readInt(k::SwapSeconds));
    // Set directly because toggled, which also enables the spin box, fires only when the check
    // state actually changes.
    editSwapSec_->setEnabled(chkSwap_->isChecked());
    // The setters above emit their signals synchronously within this call, so clearing the flag
    // here lets only later user changes write.
    loading_ = false;
}

void GeneralPage::connectWrites() {
    // Each control's change becomes a small edit of the settings file, skipped while load is
    // filling the controls.
    const auto write = [this](const std::function<void(settings::IniFile&)>& change) {
        if (!loading_)
            changeSettings(workbench_, change);
    };
    connect(comboLnNum_, &QComboBox::currentIndexChanged, this, [write](int entry) {
        write([entry](settings::IniFile& ini) { settings::writeLineNumberEntry(ini, entry); });
    });
    connect(comboWdWrap_, &QComboBox::currentIndexChanged, this, [write](int entry) {
        write([entry](settings::IniFile& ini) { settings::writeWrapEntry(ini, entry); });
    });
    // The key is captured by reference, so the settings::Keys objects passed here must outlive the
    // page.
    const auto onToggle = [this, write](QCheckBox* box, const settings::BoolKey& key) {
        connect(box, &QCheckBox::toggled, this, [write, &key](bool on) {
            write([&key, on](settings::IniFile& ini) { ini.writeBool(key, on); });
        });
    };
    onToggle(chkLastSet_, k::LoadLastSet);
    onToggle(chkRtMargin_, k::ShowRtMargin);
    onToggle(chkHints_, k::ShowHints);
    onToggle(chkLnBg_, k::HighlightLine);
    onToggle(chkZoom_, k::SaveZoom);
    onToggle(chkPath_, k::ShowPath);
    onToggle(chkSwap_, k::SwapCopies);
    // The pause length can only be edited while swap copies are switched on.
    connect(chkSwap_, &QCheckBox::toggled, editSwapSec_, &QWidget::setEnabled);
    const auto onValue = [this, write](QSpinBox* box, const settings::IntKey& key) {
        connect(box, &QSpinBox::valueChanged, this, [write, &key](int value) {
            write([&key, value](settings::IniFile& ini) { ini.writeInt(key, value); });
        });
    };
    onValue(editRtMargin_, k::RtMarginPos);
    onValue(editIndentSp_, k::IndentSize);
    onValue(editSwapSec_, k::SwapSeconds);
    // Tab size is stored as text, unlike the integer keys above, and load reads it back through
    // the editor settings reader.
    connect(editTabSp_, &QSpinBox::valueChanged, this, [write](int value) {
        write(
            [value](settings::IniFile& ini) { ini.writeText(k::TabSize, QString::number(value)); });
    });
}

int GeneralPage::wrapEntry() const {
    return comboWdWrap_->currentIndex();
}

settings::EditorSettings GeneralPage::editorSettings(settings::EditorSettings base) const {
    // Index 0 hides numbers; numberEveryLine changes only when numbers are shown, so base keeps
    // its value otherwise. Index 2 gives shown, every fifth line (numberEveryLine false).
    const int lines = comboLnNum_->currentIndex();
    base.showLineNumbers = lines != 0;
    if (lines != 0)
        base.numberEveryLine = lines == 1;
    // Entry 1 wraps at the right margin (wordWrap true, wrapToWindow false); entry 2 wraps at the
    // window edge (both true).
    base.wordWrap = wrapEntry() != 0;
    base.wrapToWindow = wrapEntry() == 2;
    base.showRightMargin = chkRtMargin_->isChecked();
    base.rightMarginColumn = editRtMargin_->value();
    base.tabSize = editTabSp_->value();
    base.indentSize = editIndentSp_->value();
    base.showHints = chkHints_->isChecked();
    base.highlightLine = chkLnBg_->isChecked();
    // Fields this page has no control for keep the values from base.
    return base;
}

bool GeneralPage::showPath() const {
    return chkPath_->isChecked();
}

} // namespace mw::gui
