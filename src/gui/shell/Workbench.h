#pragma once

#include "core/workspace/IncrementalSearch.h"

#include <QString>
#include <optional>

class QWidget;

namespace mw::gui {

class CommandRegistry;
class DocumentTabs;
class Prompts;

// The narrow context that feature controllers use instead of the main window.
class Workbench {
public:
    virtual ~Workbench() = default;

    virtual Prompts& prompts() = 0;
    virtual CommandRegistry& commands() = 0;
    virtual DocumentTabs& documents() = 0;
    // The settings file every command opens, reads and writes back at once.
    virtual QString settingsFilePath() const = 0;
    virtual QString activeFolder() const = 0;
    // NewFlr: makes `folder` the active folder everywhere (file list, settings, status, watch).
    virtual void setActiveFolder(const QString& folder) = 0;
    // The folder the Packages menu lists; empty when there is none.
    virtual QString packagesFolder() const = 0;
    // Every document of this run is read-only.
    virtual bool readOnlyRun() const = 0;
    virtual bool darkTheme() const = 0;
    // The zoom in use, in percent.
    virtual int zoomPercent() const = 0;

    // Status bar panels 0 to 2.
    virtual void setStatusText(int panel, const QString& text) = 0;
    // A message over the status bar's panels for a few seconds (the outcome of a command).
    virtual void showStatusMessage(const QString& text) = 0;
    // While an incremental search runs the status bar is one panel showing its text; nothing
    // brings the three panels back.
    virtual void setIncrementalSearchText(const std::optional<QString>& text) = 0;
    // The find text and options that "Search next" continues with.
    virtual workspace::FindOptions& findOptions() = 0;
    virtual void setWindowCaption(const QString& caption) = 0;
    // Publishes a parser error report: the error window's text and status, the indicator and
    // the error toolbar shown.
    virtual void publishErrorReport(const QString& reportText, const QString& statusLine) = 0;
    virtual void hideErrorReport() = 0;
    // The error window's text and status alone, for a dialog that shows its own indicator.
    virtual void setErrorWindowReport(const QString& reportText, const QString& statusLine) = 0;
    // Drops the error window down below `anchor`; it takes input over a modal dialog too.
    virtual void showErrorWindow(QWidget* anchor) = 0;
    // The "Yaml" toolbar button and "Current file to CSV" follow the active document.
    virtual void setYamlCommandsEnabled(bool enabled) = 0;
};

} // namespace mw::gui
