/*
 * Collects tool-bar commands from the registered builders and turns them into actions. A builder
 * receives a root item list, asks it for a sub-list and adds commands there; the root's sub-list 0
 * is what gets read back. Each action then keeps its own reference to its command, so the lists
 * can go once the commands are copied out.
 */
#include "ToolBarItems.h"

#include <QAction>
#include <QToolBar>

#include "DockAreaImpl.h"
#include "HostServicesImpl.h"
#include "KeyBindingServiceImpl.h"
#include "RegisteredClasses.h"
#include "zsdescriptions/HostCommands.h"

namespace ZStudioHost {

ZUtils::Result UIItemListImpl::getSubList(uint32_t index, ZStudio::UIItemList** out)
{
    if (!out)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    *out = nullptr;
    if (index >= kMostLists)
        return ZUtils::kFailure;
    // Slots are filled on demand: asking an empty list for index 3 makes four slots, of which 0 to
    // 2 stay null until they are asked for. A repeated request returns the same list.
    if (mLists.size() <= index)
        mLists.resize(index + 1);
    if (!mLists[index])
        mLists[index] = ZUtils::make<UIItemListImpl>();
    *out = ZUtils::Ptr<ZStudio::UIItemList>(mLists[index].get()).detach();
    return *out ? ZUtils::kSuccess : ZUtils::kFailure;
}

// The two numbers are ignored, so commands stay in the order they were added, and one added twice
// is listed twice.
ZUtils::Result UIItemListImpl::addItem(ZUtils::Unknown* command, int32_t, int32_t)
{
    ZUtils::Ptr<ZStudio::Command> held;
    if (!command || ZUtils::failed(held.query(command)))
        return ZUtils::raiseError(ZUtils::kNoInterface);
    mCommands.push_back(held);
    return ZUtils::kSuccess;
}

UIItemListImpl* UIItemListImpl::list(uint32_t index) const
{
    return index < mLists.size() ? mLists[index].get() : nullptr;
}

std::vector<ZUtils::Ptr<ZStudio::Command>> handlerToolBarCommands()
{
    ZUtils::Ptr<UIItemListImpl> items = ZUtils::make<UIItemListImpl>();
    if (!items)
        return {};
    // All builders share the one root, so their commands join in a single sequence. Commands put
    // directly on the root, or in sub-lists other than 0, are not returned.
    for (auto& [classId, builder] : instancesOf<ZStudio::UIBuilder>())
        builder->buildUI(ZStudio::kToolBarKind, items.get(), true);
    UIItemListImpl* first = items->list(0);
    return first ? first->commands() : std::vector<ZUtils::Ptr<ZStudio::Command>>{};
}

namespace {

// An immediate command is tried before a toggle; a command that is neither gives a null icon.
ZUtils::Ptr<ZUtils::Unknown> commandIcon(ZStudio::Command* command)
{
    ZUtils::Ptr<ZUtils::Unknown> icon;
    if (ZUtils::Ptr<ZStudio::ImmediateCommand> push; ZUtils::succeeded(push.query(command)))
        push->getIcon(icon.put());
    else if (ZUtils::Ptr<ZStudio::ToggleCommand> toggle; ZUtils::succeeded(toggle.query(command)))
        toggle->getIcon(icon.put());
    return icon;
}

} // namespace

std::vector<QAction*> addHandlerTools(QToolBar* bar)
{
    std::vector<QAction*> added;
    KeyBindingServiceImpl* bindings = hostKeyBindings();
    for (const ZUtils::Ptr<ZStudio::Command>& command : handlerToolBarCommands()) {
        const QString text = QString::fromUtf8(command->getText() ? command->getText() : "");
        const std::string key = bindings ? bindings->keyOf(command.get()) : std::string();
        ZUtils::Ptr<ZUtils::Unknown> icon = commandIcon(command.get());
        QAction* action = bar->addAction(iconOf(icon.get()), text);
        action->setObjectName(QString::fromUtf8(command->getName() ? command->getName() : ""));
        action->setToolTip(key.empty() ? text : text + QStringLiteral(" (%1)").arg(QString::fromStdString(key)));
        action->setEnabled(command->isEnabled());
        ZUtils::Ptr<ZStudio::Command> held = command;
        // The captured reference keeps the command alive as long as the connection, which ends
        // with the bar or the action. The selection is read at the click, not when the button is
        // made.
        QObject::connect(action, &QAction::triggered, bar, [held] {
            ZUtils::Ptr<ZStudio::CommandExecutor> executor(ZStudio::kCommandExecutorClass);
            if (!executor || ZUtils::failed(executor->execute(held.get(), selectionCommandContext().get())))
                showHostStatus(QStringLiteral("\"%1\" could not be done.").arg(QString::fromUtf8(held->getText())));
        });
        added.push_back(action);
    }
    return added;
}

} // namespace ZStudioHost
