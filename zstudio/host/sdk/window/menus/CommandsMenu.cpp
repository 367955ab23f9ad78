#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QString>

#include "CommandContext.h"
#include "DeleteObjectCommand.h"
#include "EntryManagerImpl.h"
#include "HostServicesImpl.h"
#include "MainMenus.h"
#include "MenuFilling.h"
#include "RegisteredClasses.h"
#include "zmessage/Message.h"
#include "zsdescriptions/HostCommands.h"
#include "zsdescriptions/HostEntries.h"
#include "zsdescriptions/HostServices.h"
#include "zstudiohost/MainWindow.h"
#include "zutils/Ptr.h"

namespace ZStudioHost {

void addCommandsMenu(MainWindow* window)
{
    QMenu* commands = window->menuBar()->addMenu("&Commands");
    commands->setObjectName("commands");
    // The plug-ins' commands, listed afresh each time (registries may have been read).
    QObject::connect(commands, &QMenu::aboutToShow, window, [window, commands] { window->fillCommands(commands); });
}

QList<QAction*> fillCommandsMenu(QMenu* menu, CommandFollowers* followers, QStatusBar* status)
{
    menu->clear();
    followers->clear();
    // The commands the descriptions offer for entries, and those for the selected one.
    const DescribedCommands described = describedCommands(nullptr);
    ZUtils::Ptr<ZStudio::SelectionService> selection(ZStudio::kSelectionServiceClass);
    ZUtils::Ptr<ZStudio::Entry> selected;
    if (selection && selection->getCount() > 0)
        selection->getEntry(0, selected.put());
    auto* selectedEntry = dynamic_cast<EntryImpl*>(selected.get());
    const DescribedCommands offered = selectedEntry ? describedCommands(selectedEntry) : DescribedCommands();
    for (auto& [classId, command] : instancesOf<ZStudio::Command>()) {
        // The create command needs a class: the classes' context menus offer it; the
        // zone command follows it; deleting is Edit > Delete's; the open and set-parent commands need entries; the
        // viewport tools and the help commands have their menus; saving is File > Save.
        if (classId == ZStudio::kCreateObjectCommand || classId == ZStudio::kZoneCreatedCommand ||
            classId == ZStudio::kDeleteObjectCommand || classId == kRemoveSelectionCommandClass ||
            classId == ZStudio::kSetParentCommand || classId == ZStudio::kOpenEntryCommand ||
            classId == ZStudio::kSaveProjectCommandClass || classId == ZStudio::kHelpContentsCommandClass ||
            classId == ZStudio::kHelpOnWindowCommandClass || classId == ZStudio::kAboutCommandClass ||
            command->getCommandFlag() == 1)
            continue;
        QAction* action = menu->addAction(withKeyOf(QString::fromUtf8(command->getText()), command.get()));
        // A push command shows its icon beside its text.
        ZUtils::Ptr<ZStudio::ImmediateCommand> push;
        ZUtils::Ptr<ZUtils::Unknown> icon;
        if (ZUtils::succeeded(push.query(command.get())) && push && ZUtils::succeeded(push->getIcon(icon.put())) &&
            icon)
            action->setIcon(iconOf(icon.get()));
        // A command that tells what it acts on is enabled only where it applies.
        ZUtils::Ptr<ZStudio::ObjectCommand> bound;
        const bool applies = ZUtils::succeeded(bound.query(command.get()))
                                 ? bound->appliesTo(selectionCommandContext().get())
                                 : !described.has(classId, command.get()) || offered.has(classId, command.get());
        followers->follow(command.get(), action, applies);
        ZUtils::Ptr<ZStudio::Command> held = command;
        QObject::connect(action, &QAction::triggered, status, [status, held] {
            ZUtils::Ptr<ZMessage::Message> context = selectionCommandContext();
            ZUtils::Ptr<ZStudio::CommandExecutor> executor(ZStudio::kCommandExecutorClass);
            if (!executor || ZUtils::failed(executor->execute(held.get(), context.get())))
                status->showMessage(QStringLiteral("\"%1\" could not be done.").arg(held->getText()));
        });
    }
    if (menu->isEmpty())
        menu->addAction("No commands")->setEnabled(false);
    return menu->actions();
}

} // namespace ZStudioHost
