#pragma once

#include "support/TempDir.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

namespace mw::test {

// A stand-in `espanso` executable: a shell script written into `bin/` of a scratch folder,
// which is put first on PATH for the object's lifetime (the old PATH comes back afterwards).
class EspansoStub {
public:
    EspansoStub(const TempDir& dir, const QByteArray& scriptBody) : oldPath_(qgetenv("PATH")) {
        path_ = dir.write(QStringLiteral("bin/espanso"), "#!/bin/sh\n" + scriptBody);
        QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                         QFile::ReadGroup | QFile::ExeGroup);
        qputenv("PATH", QFile::encodeName(dir.filePath(QStringLiteral("bin"))) + ':' + oldPath_);
    }
    ~EspansoStub() { qputenv("PATH", oldPath_); }
    EspansoStub(const EspansoStub&) = delete;
    EspansoStub& operator=(const EspansoStub&) = delete;

    const QString& path() const { return path_; }

private:
    QByteArray oldPath_;
    QString path_;
};

// The stub's answers to the three commands and `path`, naming `runtime` as its runtime folder.
inline QByteArray knownAnswers(const QString& runtime) {
    return "case \"$*\" in\n"
           "  'match list') printf ':hi - Hello\\n:gr - Grüße €\\n' ;;\n"
           "  'package list') printf 'basic-emojis - version: 1.0.0\\n' ;;\n"
           "  'path') printf 'Config: /c\\nPackages: /c/match/packages\\nRuntime: " +
           QFile::encodeName(runtime) +
           "\\n' ;;\n"
           "  *) echo \"unknown command: $*\" >&2; exit 2 ;;\n"
           "esac\n";
}

} // namespace mw::test
