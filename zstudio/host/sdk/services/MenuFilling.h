// A host context menu's items (ContextMenuImpl, as the plug-ins filled it) turned into
// a Qt menu: separators between items (none leading), submenus with their titles and
// icons, and actions that run their commands; a command that fails reports
// '"<text>" could not be done.' through `failed`.
#pragma once

#include <functional>

#include <QMenu>
#include <QString>

namespace ZStudioHost {

class ContextMenuImpl;

void fillQtMenu(QMenu* menu, ContextMenuImpl* items, const std::function<void(const QString&)>& failed);

} // namespace ZStudioHost
