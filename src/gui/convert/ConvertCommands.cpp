#include "gui/convert/ConvertCommands.h"

#include "core/convert/Converters.h"
#include "core/convert/CsvExport.h"
#include "gui/convert/CsvExportDialog.h"
#include "gui/editor/DocumentTabs.h"
#include "gui/editor/EditorView.h"
#include "gui/shell/CommandRegistry.h"
#include "gui/shell/HelpLinks.h"
#include "gui/shell/Prompts.h"
#include "gui/shell/Workbench.h"

#include <QDir>
#include <QFileInfo>
#include <QTabWidget>

namespace mw::gui {

namespace {

QWidget* mainWindowOf(Workbench& workbench) {
    return workbench.documents().tabWidget()->window();
}

// Intro message, file choice, conversion, and the result in a new untitled tab. Cancelling
// either question ends the command without a trace.
void runConverter(Workbench& workbench, const convert::ConverterInfo& info) {
    Prompts& prompts = workbench.prompts();
    if (prompts.message(info.introTitle, info.introText, PromptIcon::Information, Ok | Cancel) !=
        Ok)
        return;
    const std::optional<QString> path =
        prompts.openFileName(info.dialogTitle, QString(), info.fileFilter);
    if (!path)
        return;
    const auto result =
        convert::convertFileWithSettings(info.source, *path, workbench.settingsFilePath());
    if (!result) {
        prompts.error(result.error().title, result.error().text);
        return;
    }
    // With 99 tabs open the New command shows its own limit message; the result is dropped and
    // the user converts again after closing a tab.
    workbench.documents().openTextInNewTab(*result);
}

// The export reads the file as saved, so the user hears when the tab holds no file or holds
// edits that the CSV file will not contain. Gives the file to export, or nothing.
std::optional<QString> savedFileOfActiveTab(Workbench& workbench) {
    EditorView* document = workbench.documents().active();
    if (document == nullptr)
        return std::nullopt;
    Prompts& prompts = workbench.prompts();
    if (document->isNewFile()) {
        prompts.error(QStringLiteral("File not saved"),
                      QStringLiteral("The current tab has not been saved to a file.\r\n"
                                     "Save it as a YML match file, then convert it to CSV."));
        return std::nullopt;
    }
    if (document->isModified() &&
        prompts.message(QStringLiteral("Unsaved changes"),
                        QFileInfo(document->fileName()).fileName() +
                            QStringLiteral(" has changes that are not saved.\r\n"
                                           "The CSV file is made from the file as saved, "
                                           "without these changes.\r\n"
                                           "Do you want to continue?"),
                        PromptIcon::Warning, Yes | No) != Yes)
        return std::nullopt;
    return document->fileName();
}

void currentFileToCsv(Workbench& workbench) {
    const std::optional<QString> matchFile = savedFileOfActiveTab(workbench);
    if (!matchFile)
        return;
    Prompts& prompts = workbench.prompts();
    if (const auto problem = convert::checkMatchesSection(*matchFile)) {
        prompts.error(problem->title, problem->text);
        return;
    }
    QString csvText;
    {
        CsvExportDialog dialog(workbench, *matchFile, mainWindowOf(workbench));
        if (dialog.exec() != QDialog::Accepted)
            return;
        csvText = dialog.csvText();
    }
    const std::optional<QString> folder = prompts.folderName(
        QStringLiteral("Select a folder for the CSV file"), QFileInfo(*matchFile).absolutePath());
    if (!folder)
        return;
    const auto written = convert::writeCsvExport(csvText, *matchFile, *folder);
    if (!written) {
        prompts.error(convert::applicationTitle(), written.error());
        return;
    }
    const QString csvPath = QDir::toNativeSeparators(*written);
    const convert::CsvExportMessage question = convert::csvCreatedQuestion(csvPath);
    if (prompts.message(question.title, question.text, PromptIcon::Question, Yes | No) == Yes)
        prompts.showInFileManager(*written);
}

} // namespace

void registerConvertCommands(Workbench& workbench) {
    CommandRegistry& commands = workbench.commands();
    for (const convert::ConverterInfo& info : convert::converters())
        commands.add({info.commandId, info.menuCaption, [&workbench, &info] {
                          runConverter(workbench, info);
                      }});
    // Enabled and disabled by the main window with the "Yaml" button, as the active tab changes.
    commands.add({QStringLiteral("miCsv"), QStringLiteral("Current file to CSV"), [&workbench] {
                      currentFileToCsv(workbench);
                  }});
    commands.add({QStringLiteral("miCvHlp"), QStringLiteral("Help on conversion"), [&workbench] {
                      openHelpPage(workbench.prompts(), QStringLiteral("/usage/convert/"));
                  }});
}

} // namespace mw::gui
