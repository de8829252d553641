#pragma once

#include "core/workspace/TextSearch.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace mw::gui {

// The find dialog `FindDialog` and the replace dialog `ReplaceDialog`: the text (and its
// replacement), "&Case sensitive", whole words, the direction and where the search starts. It
// closes with the button chosen; the caller does the search.
class FindReplaceDialog : public QDialog {
    Q_OBJECT
public:
    FindReplaceDialog(bool replace, const workspace::FindOptions& initial,
                      QWidget* parent = nullptr);

    // The options as set, and the button that closed the dialog (Find next until one did).
    workspace::FindRequest request() const;

private:
    void finish(workspace::FindAction action);

    QLineEdit* findText_;
    QLineEdit* replaceText_ = nullptr;
    QString replacement_; // kept by the find dialog, which has no field for it
    QCheckBox* caseSensitive_;
    QCheckBox* wholeWord_;
    QRadioButton* forward_;
    QRadioButton* backward_;
    QRadioButton* fromCaret_;
    QRadioButton* entireDocument_;
    workspace::FindAction action_ = workspace::FindAction::FindNext;
};

} // namespace mw::gui
