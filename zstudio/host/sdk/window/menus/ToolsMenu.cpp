/*
 * Offers the registered viewport tools as a checkable menu that is rebuilt whenever it opens.
 * Filling it reads the current tool from the tool service, gathers the commands that are tools,
 * and ties each action to the command executor, which does the choosing.
 */
#include <map>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QString>

#include "MainMenus.h"
#include "RegisteredClasses.h"
#include "zsdescriptions/HostServices.h"
#include "zstudiohost/MainWindow.h"
#include "zutils/Ptr.h"

namespace ZStudioHost {

void addToolsMenu(MainWindow* window)
{
    QMenu* viewportTools = window->menuBar()->addMenu("&Tools");
    viewportTools->setObjectName("viewportTools");
    QObject::connect(viewportTools, &QMenu::aboutToShow, window,
                     [window, viewportTools] { window->fillTools(viewportTools); });
}

QList<QAction*> fillToolsMenu(QMenu* menu, QStatusBar* status)
{
    menu->clear();
    ZUtils::Ptr<ZStudio::ToolService> service(ZStudio::kToolServiceClass);
    ZUtils::Ptr<ZStudio::Tool> current;
    if (service)
        service->getCurrentTool(ZStudio::kViewportToolSlot, current.put());
    // The map sorts the tools by text. Of two tools with the same text only the first is kept,
    // since emplace does not replace.
    std::map<QString, ZUtils::Ptr<ZStudio::Command>> tools;
    for (auto& [classId, command] : instancesOf<ZStudio::Command>()) {
        ZUtils::Ptr<ZStudio::Tool> tool;
        if (command->getCommandFlag() == 1 && ZUtils::succeeded(tool.query(command.get())))
            tools.emplace(QString::fromUtf8(command->getText()), command);
    }
    for (auto& [text, command] : tools) {
        QAction* action = menu->addAction(text);
        ZUtils::Ptr<ZStudio::Tool> tool;
        tool.query(command.get());
        action->setCheckable(true);
        // Compared by identity; with no service or no current tool, `current` is null and nothing
        // is checked.
        action->setChecked(tool.get() == current.get());
        action->setEnabled(command->isEnabled());
        // The action outlives this function and its map, so the lambda holds its own pointer to
        // the command.
        ZUtils::Ptr<ZStudio::Command> held = command;
        QObject::connect(action, &QAction::triggered, status, [status, held] {
            ZUtils::Ptr<ZStudio::CommandExecutor> executor(ZStudio::kCommandExecutorClass);
            if (!executor || ZUtils::failed(executor->execute(held.get(), nullptr)))
                status->showMessage(QStringLiteral("\"%1\" could not be chosen.").arg(held->getText()));
        });
    }
    if (menu->isEmpty())
        menu->addAction("No viewport tools")->setEnabled(false);
    return menu->actions();
}

} // namespace ZStudioHost
