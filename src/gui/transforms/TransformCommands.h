#pragma once

class QToolBar;

namespace mw::gui {

class Workbench;

// Registers the commands of the "Yaml" drop-down (sort, sort settings, word and case for all,
// reorder keys, indent, flatten), the drop-down itself as `miYaml`, and the Edit menu's
// "T&abs into spaces".
void registerTransformCommands(Workbench& workbench);

// Adds the "Yaml" drop-down button to `toolbar`; its menu holds the commands registered above.
void addYamlToolButton(Workbench& workbench, QToolBar* toolbar);

} // namespace mw::gui
