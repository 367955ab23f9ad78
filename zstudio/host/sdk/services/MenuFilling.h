// A host context menu's items (ContextMenuImpl, as the plug-ins filled it) turned into
// a Qt menu: separators between items (none leading), submenus with their titles and
// icons, and actions that run their commands; a command that fails reports
// '"<text>" could not be done.' through `failed`.
#pragma once

#include <functional>

#include <QAction>
#include <QMenu>
#include <QString>

namespace ZStudio {
class Command;
}

namespace ZStudioHost {

class CommandItemImpl;
class ContextMenuImpl;

void fillQtMenu(QMenu* menu, ContextMenuImpl* items, const std::function<void(const QString&)>& failed);

// A menu item's text with the key that runs its command behind a tab (Qt shows it in
// the menu's key column): "Rebuild\tCtrl+F7"; the text alone without a key.
QString withKeyOf(const QString& text, ZStudio::Command* command);

// An item whose command is an on/off entry shows the state its command was made with.
void showToggleState(QAction* action, const CommandItemImpl& item);

} // namespace ZStudioHost
