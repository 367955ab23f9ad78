#include <QToolBar>

#include "MainMenus.h"
#include "ToolBarItems.h"
#include "zstudiohost/MainWindow.h"

namespace ZStudioHost {

void addMainToolBar(MainWindow* window, const MainActions& actions)
{
    QToolBar* tools = window->addToolBar("Main");
    tools->setObjectName("tools");
    tools->addAction(actions.open);
    tools->addAction(actions.save);
    tools->addAction(actions.undo);
    tools->addAction(actions.redo);
    // The handlers' own buttons (their create tools, the clip import) follow the host's.
    tools->addSeparator();
    addHandlerTools(tools);
}

} // namespace ZStudioHost
