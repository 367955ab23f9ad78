/*
 * Turns the item list that plug-ins filled into Qt actions, with nested lists becoming submenus by
 * recursion. Each command's text gets its key from the key-binding service, and its check mark
 * from the command object the item carries. Commands run later, when an action is triggered, and
 * failures go to the callback passed in.
 */
#include "MenuFilling.h"

#include <string>

#include "EntryManagerImpl.h"
#include "HostServicesImpl.h"
#include "KeyBindingServiceImpl.h"
#include "zsdescriptions/HostCommands.h"

namespace ZStudioHost {

namespace {

// Why a command of the menus may have failed, for its message: the open database is
// read-only (nothing can be made or changed in it); empty otherwise.
std::string failureReason()
{
    EntryManagerImpl* entries = hostEntries();
    return entries && entries->database() && entries->isReadOnly() ? ": the database is opened read-only" : "";
}

} // namespace

void fillQtMenu(QMenu* menu, ContextMenuImpl* items, const std::function<void(const QString&)>& failed)
{
    for (size_t i = 0; i < items->items.size(); ++i) {
        const ZUtils::Ptr<CommandItemImpl>& command = items->items[i];
        // items and submenus run in parallel: index i is a submenu if that slot is set, else a
        // command, else a separator. Into an empty menu, null, A, null, B gives A, separator, B.
        if (ContextMenuImpl* nested = items->submenus[i].get()) {
            QMenu* submenu = menu->addMenu(iconOf(nested->icon.get()), QString::fromStdString(nested->title));
            fillQtMenu(submenu, nested, failed);
            continue;
        }
        if (!command) {
            if (!menu->isEmpty())
                menu->addSeparator();
            continue;
        }
        // The action captures this reference by value, so the item outlives the list it came from.
        ZUtils::Ptr<CommandItemImpl> held = command;
        // The item's command, else the one of its class (commands are their class's one).
        ZUtils::Ptr<ZStudio::Command> run = command->object;
        // This command serves to look up the key; without it the text is shown alone, and the
        // action still runs through the item.
        if (!run && ZUtils::failed(run.create(command->command)))
            run.reset();
        QAction* action = menu->addAction(
            iconOf(command->icon.get()), withKeyOf(QString::fromStdString(command->text), run.get()), menu,
            [held, failed] {
                if (ZUtils::failed(held->run(nullptr)))
                    failed(QString::fromStdString("\"" + held->text + "\" could not be done" + failureReason() + "."));
            });
        showToggleState(action, *command);
    }
}

QString withKeyOf(const QString& text, ZStudio::Command* command)
{
    KeyBindingServiceImpl* bindings = hostKeyBindings();
    // The service is null until the host is made, so menus built that early show no keys.
    const std::string key = bindings && command ? bindings->keyOf(command) : std::string();
    return key.empty() ? text : text + QLatin1Char('\t') + QString::fromStdString(key);
}

void showToggleState(QAction* action, const CommandItemImpl& item)
{
    ZUtils::Ptr<ZStudio::ToggleCommand> toggle;
    // An item without a command object of its own stays uncheckable. The state is read once, while
    // the menu is built.
    if (item.object && ZUtils::succeeded(toggle.query(item.object.get())) && toggle->getToggleStyle() == 1) {
        action->setCheckable(true);
        action->setChecked(toggle->isChecked());
    }
}

} // namespace ZStudioHost
