/*
 * A flat table model over a vector of lint findings. setFindings replaces the whole vector inside
 * a model reset, so attached views drop every old row at once. Each cell's text, icon and tooltip
 * are computed from the finding on each data call. FileRole, LineRole and ColumnRole expose the
 * raw location for the panel's activation.
 */
#include "gui/analysis/ProblemsModel.h"

#include <QFileInfo>

namespace mw::gui {

ProblemsModel::ProblemsModel(QObject* parent) : QAbstractTableModel(parent) {}

void ProblemsModel::setFindings(std::vector<analysis::LintFinding> findings) {
    beginResetModel();
    findings_ = std::move(findings);
    endResetModel();
}

void ProblemsModel::setIcons(const QIcon& error, const QIcon& warning, const QIcon& info) {
    icons_[0] = error;
    icons_[1] = warning;
    icons_[2] = info;
}

int ProblemsModel::rowCount(const QModelIndex& parent) const {
    // A table has no children, so any valid parent yields zero rows and columns.
    return parent.isValid() ? 0 : static_cast<int>(findings_.size());
}

int ProblemsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ProblemsModel::data(const QModelIndex& index, int role) const {
    // A row beyond the vector yields an empty QVariant, not an out-of-range access.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const analysis::LintFinding& f = findings_[static_cast<std::size_t>(index.row())];
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        if (column == Where)
            return QStringLiteral("%1:%2").arg(f.line).arg(f.column);
        if (column == Message)
            return f.message;
        // The File column shows only the file name; its tooltip gives the full path.
        return QFileInfo(f.file).fileName();
    case Qt::DecorationRole:
        // Only the Where column carries an icon. The icons_ indices follow setIcons' order, and
        // Info falls through to the last icon.
        if (column != Where)
            return {};
        switch (f.severity) {
        case analysis::Severity::Error:
            return icons_[0];
        case analysis::Severity::Warning:
            return icons_[1];
        case analysis::Severity::Info:
            break;
        }
        return icons_[2];
    case Qt::ToolTipRole:
        if (column == File)
            return f.file;
        // The other columns share one tooltip: the severity name, a colon, the message and the
        // rule in brackets.
        return analysis::severityName(f.severity) + QStringLiteral(": ") + f.message +
               QStringLiteral(" [") + f.rule + u']';
    case FileRole:
        return f.file;
    case LineRole:
        return f.line;
    case ColumnRole:
        return f.column;
    default:
        return {};
    }
}

QVariant ProblemsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case Where:
        return QStringLiteral("Line");
    case Message:
        return QStringLiteral("Problem");
    case File:
        return QStringLiteral("File");
    default:
        return {};
    }
}

} // namespace mw::gui
