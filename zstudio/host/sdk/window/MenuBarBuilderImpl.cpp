/*
 * Fills a QMenuBar with titled menus and command items. attach has to succeed first: the adding
 * calls return kInvalidData while no bar is held, and again once the bar is destroyed, since the
 * QPointer then reads null.
 */
#include "MenuBarBuilderImpl.h"

#include <QAction>
#include <QMenu>

#include "HostServicesImpl.h"
#include "MenuFilling.h"
#include "zmessage/Message.h"
#include "zutils/Ptr.h"

namespace ZStudioHost {

ZUtils::Result MenuBarBuilderImpl::attach(void* menuBar)
{
    // The pointer must have been a QWidget pointer when it became void, as the cast goes back
    // through that type.
    auto* bar = qobject_cast<QMenuBar*>(static_cast<QObject*>(static_cast<QWidget*>(menuBar)));
    if (!bar)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    mBar = bar;
    return ZUtils::kSuccess;
}

QMenu* MenuBarBuilderImpl::menuTitled(const char* title)
{
    // Titles match exactly, so adding "File" twice yields one menu, while "&File" would make a
    // second.
    for (QAction* action : mBar->actions())
        if (action->menu() && action->text() == QString::fromUtf8(title))
            return action->menu();
    return mBar->addMenu(QString::fromUtf8(title));
}

ZUtils::Result MenuBarBuilderImpl::addMenu(const char* menu)
{
    if (!mBar || !menu)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    menuTitled(menu);
    return ZUtils::kSuccess;
}

ZUtils::Result MenuBarBuilderImpl::addCommand(const char* menu, ZStudio::Command* command, ZMessage::Message* context,
                                              const char* text)
{
    if (!mBar || !command || !menu)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    QMenu* titled = menuTitled(menu);
    // Only a null text falls back to the command's own; an empty one is kept.
    const QString shown = QString::fromUtf8(text ? text : command->getText() ? command->getText() : "");
    QAction* item = titled->addAction(withKeyOf(shown, command));
    ZUtils::Ptr<ZStudio::Command> held(command);
    ZUtils::Ptr<ZMessage::Message> with(context);
    // The commands tell what they could not do themselves (the help's, in the status bar).
    QObject::connect(item, &QAction::triggered, titled, [held, with] {
        ZUtils::Ptr<ZStudio::CommandExecutor> executor(ZStudio::kCommandExecutorClass);
        // Without a given context, the selection is asked at each trigger, not when the item is
        // added.
        ZUtils::Ptr<ZMessage::Message> used = with ? with : selectionCommandContext();
        if (executor)
            executor->execute(held.get(), used.get());
    });
    return ZUtils::kSuccess;
}

} // namespace ZStudioHost
