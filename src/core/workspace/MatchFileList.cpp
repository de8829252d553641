/*
 * Helpers behind the match file list: reading and ordering the file names of one folder, the "_"
 * prefix toggle, planning a rename that keeps the extension, walking a folder tree, and building
 * the clipboard text of the list. The functions share no state and can be called in any order.
 */
#include "core/workspace/MatchFileList.h"

#include "core/model/FileSets.h"
#include "core/text/Trim.h"

#include <QCollator>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>

namespace mw::workspace {

using namespace Qt::Literals::StringLiterals;

QStringList noFilesHintRows() {
    return {u"There are no YML files"_s, u"in the active folder!"_s};
}

QStringList listMatchFileNames(const QString& folder) {
    QStringList names;
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
    for (const QFileInfo& entry : entries)
        if (model::isMatchFileName(entry.fileName()))
            names.append(entry.fileName());
    QCollator collator(QLocale::system());
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(names.begin(), names.end(), [&collator](const QString& a, const QString& b) {
        // Names the case-insensitive collator calls equal, such as "A.yml" and "a.yml", fall back
        // to plain QString order, so their order does not depend on the directory's order.
        const int order = collator.compare(a, b);
        return order != 0 ? order < 0 : a < b;
    });
    return names;
}

QString toggledPrefixName(const QString& name) {
    // Only one leading "_" is removed or added: "__x.yml" becomes "_x.yml", and "x.yml" becomes
    // "_x.yml".
    return name.startsWith(u'_') ? name.mid(1) : u"_"_s + name;
}

QString toggleCaption(const QString& name) {
    return name.startsWith(u'_') ? u"Enable file by removing _ prefix"_s
                                 : u"Disable file by adding _ prefix"_s;
}

namespace {
qsizetype extensionStart(const QString& name) {
    const qsizetype dot = name.lastIndexOf(u'.');
    // Without a dot the extension starts at the end, so baseNameOf returns the whole name and
    // planRename adds nothing; for "a.b.yml" only ".yml" counts as the extension.
    return dot < 0 ? name.size() : dot;
}
} // namespace

QString baseNameOf(const QString& name) {
    return name.left(extensionStart(name));
}

RenamePlan planRename(const QString& folder, const QString& oldName, const QString& answer) {
    RenamePlan plan;
    const QString trimmed = text::trimText(answer);
    if (trimmed.isEmpty())
        return plan;
    plan.newName = trimmed + oldName.mid(extensionStart(oldName));
    plan.newPath = QDir(folder).filePath(plan.newName);
    // Giving the same name again is a move, not a duplicate, since the file found is the file
    // itself.
    plan.outcome = QFileInfo::exists(plan.newPath) && plan.newName != oldName
                       ? RenamePlan::Outcome::Duplicate
                       : RenamePlan::Outcome::Move;
    return plan;
}

QStringList matchFilesInTree(const QString& folder) {
    QStringList paths;
    QDirIterator it(folder, {u"*.yml"_s}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        paths.append(QDir::toNativeSeparators(it.next()));
    return paths;
}

QString dateAtTimeText(const QDateTime& when) {
    // Only the date follows the system locale's names; the time is always 24-hour "HH:mm".
    return QLocale::system().toString(when.date(), u"ddd d MMM yyyy"_s) + u" at "_s +
           when.time().toString(u"HH:mm"_s);
}

QString fileListText(const QString& activeFolder, const QStringList& rows, bool withSubfolders,
                     const QDateTime& now) {
    QString body;
    for (const QString& row : rows)
        body += row + u"\r\n"_s;
    // Lines are CRLF-separated: the generation heading and date, the folder heading, the folder
    // with native separators, the YML heading, then the rows.
    return u"List generated on:\r\n"_s + dateAtTimeText(now) + u"\r\n"_s +
           (withSubfolders ? u"Active folder plus subfolders from:"_s : u"Active folder:"_s) +
           u"\r\n"_s + QDir::toNativeSeparators(activeFolder) + u"\r\n"_s +
           u"YML files in folder:"_s + u"\r\n"_s + text::trimText(body);
}

} // namespace mw::workspace
