/*
 * Builds the Style page: a font list, a size spin box, a "Use default style" check box and a
 * sample. Unlike the Sort page, every user change here is written at once through
 * `changeSettings`. `loading_` makes the change handlers return early while `load` or
 * `onDefaultClicked` set controls themselves, so those steps write nothing. `fontName_` holds the
 * chosen name, and `fontSize` reads the spin box.
 */
#include "gui/settings/StylePage.h"

#include "core/settings/EditorSettings.h"
#include "core/settings/IniFile.h"
#include "core/settings/Preferences.h"
#include "core/settings/SettingsSchema.h"
#include "gui/editor/EditorView.h"
#include "gui/settings/SettingsWidgets.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QVBoxLayout>

namespace mw::gui {

using namespace Qt::Literals::StringLiterals;
namespace k = settings::Keys;

StylePage::StylePage(Workbench& workbench, QWidget* parent)
    : QWidget(parent), workbench_(workbench), lbFont_(new QListWidget),
      editFontSize_(settingsSpinBox("EditFontSize", 6, 72, u"Range 6-72"_s, u"Editor font size"_s)),
      chkStyleDef_(settingsCheckBox("ChkStyleDef", u"Use default style    "_s)),
      memoSample_(new QPlainTextEdit) {
    setObjectName(u"TabStyle"_s);
    setAccessibleName(u"Style"_s);
    lbFont_->setObjectName(u"LBFont"_s);
    lbFont_->setAccessibleName(u"Editor font name"_s);
    memoSample_->setObjectName(u"MemoSample"_s);
    memoSample_->setAccessibleName(u"Sample"_s);
    memoSample_->setReadOnly(true);
    memoSample_->setFixedHeight(90);

    auto* nameLabel = new QLabel(u"Editor font name"_s);
    nameLabel->setBuddy(lbFont_);
    auto* sizeLabel = new QLabel(u"Editor font size"_s);
    sizeLabel->setBuddy(editFontSize_);
    auto* grid = new QGridLayout;
    grid->addWidget(nameLabel, 0, 0);
    grid->addWidget(lbFont_, 1, 0, 3, 1);
    grid->addWidget(sizeLabel, 0, 1);
    grid->addWidget(editFontSize_, 1, 1, Qt::AlignTop);
    grid->addWidget(chkStyleDef_, 2, 1, Qt::AlignTop);
    grid->addWidget(memoSample_, 4, 0, 1, 2);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(0, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid, 1);

    connect(lbFont_, &QListWidget::currentTextChanged, this, &StylePage::onFontChosen);
    connect(editFontSize_, &QSpinBox::valueChanged, this, &StylePage::onSizeChanged);
    connect(chkStyleDef_, &QCheckBox::clicked, this, &StylePage::onDefaultClicked);
}

void StylePage::load(const settings::IniFile& ini) {
    // Clearing and filling the list, setting the size and selecting the font all emit signals that
    // would otherwise write to the file.
    loading_ = true;
    const settings::EditorSettings stored = settings::readEditorSettings(ini);
    fontName_ = stored.fontName;
    fillFontList(fontName_);
    editFontSize_->setValue(stored.fontSize);
    selectFont(fontName_);
    showSample();
    // The box is ticked exactly when the stored name and size are the default style.
    chkStyleDef_->setChecked(settings::isDefaultStyle(fontName_, fontSize()));
    loading_ = false;
}

int StylePage::fontSize() const {
    return editFontSize_->value();
}

void StylePage::fillFontList(const QString& storedName) {
    // Every installed family, fixed-width and proportional, sorted; the stored name and the
    // default are offered even where they are not installed (the editor then falls back to
    // the system's fixed-width font, as the sample shows).
    QStringList families = QFontDatabase::families();
    // Each name is added if it is missing; empty names are skipped.
    for (const QString& name : {storedName, settings::defaultFontName()})
        if (!name.isEmpty() && !families.contains(name))
            families.append(name);
    // This covers a stored name that equals the default, which would otherwise appear twice.
    families.removeDuplicates();
    // The sort ignores case, so names in lower case do not all land after those that begin in
    // capitals.
    std::sort(families.begin(), families.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    lbFont_->clear();
    lbFont_->addItems(families);
}

void StylePage::selectFont(const QString& name) {
    // Only an exact match is selected and centered; with no match, the current item stays as it
    // is.
    const QList<QListWidgetItem*> found = lbFont_->findItems(name, Qt::MatchExactly);
    if (!found.isEmpty()) {
        lbFont_->setCurrentItem(found.front());
        lbFont_->scrollToItem(found.front(), QAbstractItemView::PositionAtCenter);
    }
}

void StylePage::showSample() {
    // The sample shows the chosen name and size, in the font that `editorFont` builds from them.
    memoSample_->setFont(editorFont(fontName_, fontSize()));
    memoSample_->setPlainText(settings::styleSampleText(fontName_, fontSize()));
}

void StylePage::writeFont() {
    // The result is not checked here; `changeSettings` has already shown any failure.
    changeSettings(workbench_, [this](settings::IniFile& ini) {
        ini.writeText(k::EditorFontName, fontName_);
        ini.writeText(k::EditorFontSize, QString::number(fontSize()));
    });
}

void StylePage::updateDefaultBox() {
    chkStyleDef_->setChecked(settings::isDefaultStyle(fontName_, fontSize()));
}

void StylePage::onFontChosen() {
    // Returns while loading, or when the list has no current item, as can happen during `clear`.
    if (loading_ || lbFont_->currentItem() == nullptr)
        return;
    fontName_ = lbFont_->currentItem()->text();
    showSample();
    writeFont();
    updateDefaultBox();
}

void StylePage::onSizeChanged() {
    if (loading_)
        return;
    showSample();
    // Only the size key is written, since the name has not changed.
    changeSettings(workbench_, [this](settings::IniFile& ini) {
        ini.writeText(k::EditorFontSize, QString::number(fontSize()));
    });
    updateDefaultBox();
}

// Ticking the box when the style is not the default switches to the default name and size under
// `loading_`. That way `onSizeChanged` writes nothing, and a single `writeFont` then stores both.
// Unticking while the default is in use ticks the box again.
void StylePage::onDefaultClicked(bool ticked) {
    const bool isDefault = settings::isDefaultStyle(fontName_, fontSize());
    if (!ticked) {
        // The default style cannot be "unticked" while it is the style in use.
        if (isDefault)
            chkStyleDef_->setChecked(true);
        return;
    }
    if (isDefault)
        return;
    loading_ = true;
    fontName_ = settings::defaultFontName();
    // `setValue` emits `valueChanged`, but `onSizeChanged` returns at once because `loading_` is
    // set.
    editFontSize_->setValue(settings::kDefaultFontSize);
    selectFont(fontName_);
    loading_ = false;
    // With `loading_` cleared again, the sample and the file are updated a single time for both
    // values.
    showSample();
    writeFont();
}

} // namespace mw::gui
