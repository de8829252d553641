#pragma once

#include <QString>
#include <QStringList>

namespace mw::gui {

class Prompts;

// The help pages of the running program: "docs" beside the executable, or
// "share/matchwright/docs" of its installation or build tree. Empty when there are none.
QString docsFolder();

// The local address of the help page at `webPath` ("/usage/yaml/", with an optional
// "#anchor"); empty when the page is not installed.
QString helpPageUrl(const QString& webPath);

// Opens the help page at `webPath` in the browser, or says that it is not installed.
void openHelpPage(Prompts& prompts, const QString& webPath);

// Opens a link of a help text or of the update panel: http, https and mailto addresses and
// local files inside the help folder or `extraFolders`; anything else is refused with a
// message. Returns whether the browser was asked.
bool openLink(Prompts& prompts, const QString& url, const QStringList& extraFolders = {});

} // namespace mw::gui
