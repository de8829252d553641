#include "cli/CliHelp.h"
#include "cli/CommandRegistry.h"
#include "core/settings/ReadLimit.h"
#include "core/settings/SettingsLocation.h"

#include <QCoreApplication>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// Commands allocate and drop large buffers: a document per file on every core in folder-wide
// runs, a whole file's tree, emitted text and lines in rewrites. By default large blocks are
// mapped and unmapped one by one and each heap hands its freed top back to the system, so every
// new buffer faults in fresh zeroed pages (and every unmap interrupts the other core). A
// short-lived command keeps freed memory for its next buffers instead; its peak is what it is
// anyway.
void keepFreedMemoryForReuse() {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    mallopt(M_TOP_PAD, 64 << 20);
#endif
}

} // namespace

int main(int argc, char* argv[]) {
    keepFreedMemoryForReuse();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("matchwright-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(MATCHWRIGHT_VERSION));

    // The settings file's size limit holds for every file a command reads.
    mw::settings::applyReadLimitFrom(mw::settings::settingsFilePath());

    mw::cli::CliOptions options;
    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.removeAll(QStringLiteral("--crlf")) > 0)
        options.crlf = true;

    if (args.isEmpty()) {
        mw::cli::printErr(mw::cli::mainHelpText(), options);
        return mw::cli::kExitUsage;
    }
    const QString name = args.takeFirst();
    if (name == QStringLiteral("--help") || name == QStringLiteral("-h") ||
        name == QStringLiteral("help")) {
        // "help COMMAND" is the command's own help.
        const auto* command = args.isEmpty() ? nullptr : mw::cli::findCommand(args.front());
        mw::cli::printOut(command ? mw::cli::commandHelpText(*command) : mw::cli::mainHelpText(),
                          options);
        return mw::cli::finishOutput(mw::cli::kExitOk, options);
    }
    if (name == QStringLiteral("--version")) {
        mw::cli::printOut(QStringLiteral("matchwright-cli " MATCHWRIGHT_VERSION "\n"), options);
        return mw::cli::finishOutput(mw::cli::kExitOk, options);
    }
    if (const auto* command = mw::cli::findCommand(name)) {
        // No command takes "--help" as a value: its options begin with "--" and are refused
        // when unknown.
        if (args.contains(QStringLiteral("--help"))) {
            mw::cli::printOut(mw::cli::commandHelpText(*command), options);
            return mw::cli::finishOutput(mw::cli::kExitOk, options);
        }
        return mw::cli::finishOutput(command->run(args, options), options);
    }

    mw::cli::printErr(QStringLiteral("matchwright-cli: unknown command '%1'\n\n").arg(name) +
                          mw::cli::mainHelpText(),
                      options);
    return mw::cli::kExitUsage;
}
