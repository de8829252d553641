#pragma once

#include "core/recovery/SwapFolder.h"

#include <QDialog>
#include <vector>

class QTreeWidget;

namespace mw::gui {

class Prompts;

// "Recover unsaved changes": the documents whose unsaved changes a program that ended without
// a clean exit left in swap copies, with Recover and Discard. Discard asks first; closing the
// dialog decides nothing (the copies are offered again at the next start).
class RecoveryDialog : public QDialog {
    Q_OBJECT
public:
    enum class Choice { Recover, Discard, Later };

    RecoveryDialog(const std::vector<recovery::SwapEntry>& entries, Prompts& prompts,
                   QWidget* parent = nullptr);
    Choice choice() const { return choice_; }
    QTreeWidget* list() const { return list_; }

private:
    void discard();

    Prompts& prompts_;
    QTreeWidget* list_;
    Choice choice_ = Choice::Later;
};

} // namespace mw::gui
