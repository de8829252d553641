#pragma once

#include "core/analysis/Lint.h"

#include <QAbstractTableModel>
#include <QIcon>
#include <vector>

namespace mw::gui {

// Lint findings as rows (line:column, message, file) for a view. The rows are made when the
// view asks for them, so a document with thousands of findings is shown at once.
class ProblemsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Where, Message, File, ColumnCount };
    enum Role { FileRole = Qt::UserRole, LineRole, ColumnRole };

    explicit ProblemsModel(QObject* parent = nullptr);

    void setFindings(std::vector<analysis::LintFinding> findings);
    const std::vector<analysis::LintFinding>& findings() const { return findings_; }
    // Icons of the three severities, in their order.
    void setIcons(const QIcon& error, const QIcon& warning, const QIcon& info);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<analysis::LintFinding> findings_;
    QIcon icons_[3];
};

} // namespace mw::gui
