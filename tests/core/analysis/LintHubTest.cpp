#include "core/analysis/LintRun.h"
#include "support/Printers.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace mw::analysis;

// Every package version of the hub, linted as Espanso loads that package: no error on any
// file Espanso loads. The one file with errors is one Espanso refuses: two matches give
// `triggers` a flow mapping ({"ipsl", "ilat"}) where a list belongs.
TEST(LintHub, NoErrorOnFilesEspansoLoads) {
    const QDir packages(QStringLiteral(MATCHWRIGHT_CORPUS "/espanso-hub/packages"));
    if (!packages.exists())
        GTEST_SKIP() << "no hub corpus";
    QStringList folders;
    for (const QString& name : packages.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        for (const QString& version :
             QDir(packages.filePath(name)).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            folders.append(packages.filePath(name + u'/' + version));
    ASSERT_GT(folders.size(), 150);

    const QString med = packages.filePath(QStringLiteral("med-expansions/0.1.0/package.yml"));
    std::vector<std::pair<int, QString>> medErrors;
    bool wrodFound = false;
    int errorsElsewhere = 0;
    for (const QString& folder : folders) {
        for (const LintFinding& f : lintFiles(espansoFileSet({folder}))) {
            if (f.file == med && f.line == 1771 && f.rule == QStringLiteral("unknown-key") &&
                f.message.contains(QStringLiteral("did you mean `word`?")))
                wrodFound = true;
            if (f.severity != Severity::Error)
                continue;
            if (f.file == med) {
                medErrors.emplace_back(f.line, f.rule);
            } else {
                ++errorsElsewhere;
                ADD_FAILURE_AT(f.file.toStdString().c_str(), f.line) << f.message.toStdString();
            }
        }
    }
    EXPECT_TRUE(wrodFound);
    EXPECT_EQ(errorsElsewhere, 0);
    const std::vector<std::pair<int, QString>> expected = {{530, QStringLiteral("wrong-type")},
                                                           {536, QStringLiteral("wrong-type")}};
    EXPECT_EQ(medErrors, expected);
}
