#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QStringList>

namespace mw::test {

struct CliResult {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the built matchwright-cli with `args`, feeding `input` to its standard input.
CliResult runCli(const QStringList& args, const QByteArray& input = {});
// The same with the child's whole environment given.
CliResult runCli(const QStringList& args, const QByteArray& input,
                 const QProcessEnvironment& environment);

} // namespace mw::test
