/*
 * Finds the commands that descriptions offer, and keeps menu actions enabled or disabled as their
 * commands change. For the first, describedCommands() lets descriptions fill a ContextMenuImpl
 * used only as a list, and collect() flattens it into the class ids and keys that has() searches.
 * For the second, each CommandFollowers::follow() adds a Follower subscribed to one command, and
 * clear() ends the subscriptions before letting the followers go.
 */
#include "CommandContext.h"

#include <algorithm>

#include <QAction>

#include "EntryManagerImpl.h"
#include "HostServicesImpl.h"
#include "MessageServiceImpl.h"
#include "PopupMenuImpl.h"
#include "RegisteredClasses.h"
#include "zmessage/Field.h"
#include "zmessage/Message.h"
#include "zmessage/Receiver.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/HostCommands.h"
#include "zutils/Implement.h"

namespace ZStudioHost {

namespace {

void collect(const ContextMenuImpl& items, DescribedCommands* found)
{
    // Submenus run parallel to the items by index, and that list may be shorter. A submenu is
    // walked even where its item is null or is a command itself.
    for (size_t i = 0; i < items.items.size(); ++i) {
        if (const CommandItemImpl* item = items.items[i].get()) {
            // A ready-made object goes by its name; only an item without an object, or whose
            // object has a null name, is tried by class id, where the all-zero id means none.
            if (item->object && item->object->getName()) {
                const std::string key = item->object->getName();
                if (std::find(found->keys.begin(), found->keys.end(), key) == found->keys.end())
                    found->keys.push_back(key);
            } else if (item->command != ZUtils::UUID{} &&
                       std::find(found->classes.begin(), found->classes.end(), item->command) == found->classes.end()) {
                found->classes.push_back(item->command);
            }
        }
        if (i < items.submenus.size() && items.submenus[i])
            collect(*items.submenus[i], found);
    }
}

void addOffered(ZStudio::ClassDesc* description, ZUtils::Unknown* object, DescribedCommands* found)
{
    ZUtils::Ptr<ContextMenuImpl> items = ZUtils::make<ContextMenuImpl>();
    if (!description || !items)
        return;
    addDescribedCommands(description, object, items.get());
    collect(*items, found);
}

} // namespace

bool DescribedCommands::has(const ZUtils::UUID& classId, ZStudio::Command* command) const
{
    if (std::find(classes.begin(), classes.end(), classId) != classes.end())
        return true;
    // A null or empty name never matches, even if an empty key was collected.
    const char* key = command ? command->getName() : nullptr;
    return key && *key && std::find(keys.begin(), keys.end(), std::string(key)) != keys.end();
}

DescribedCommands describedCommands(EntryImpl* entry)
{
    DescribedCommands found;
    if (entry) {
        addOffered(entry->description(), static_cast<ZStudio::Entry*>(entry), &found);
        return found;
    }
    // Class descriptions are asked with no object, then each listed entry's description with the
    // entry itself. With no entry manager only the first part counts; repeats are dropped in
    // collect().
    for (auto& [classId, description] : instancesOf<ZStudio::ClassDesc>())
        addOffered(description.get(), nullptr, &found);
    if (EntryManagerImpl* entries = hostEntries())
        for (const ZUtils::Ptr<EntryImpl>& listed : entries->entries())
            addOffered(listed->description(), static_cast<ZStudio::Entry*>(listed.get()), &found);
    return found;
}

class CommandFollowers::Follower final : public ZUtils::Implement<ZMessage::Receiver> {
public:
    Follower(ZStudio::Command* command, QAction* action, bool inContext)
        : mCommand(command), mAction(action), mInContext(inContext)
    {
        if (ZUtils::Ptr<ZStudio::MessageService> messages = hostMessages())
            messages->subscribe(mCommand.get(), this);
    }
    // The destructor does not unsubscribe, so this has to be called before the follower is
    // released.
    void stop()
    {
        if (ZUtils::Ptr<ZStudio::MessageService> messages = hostMessages())
            messages->unsubscribe(mCommand.get(), this);
    }
    ZUtils::Result receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message* message) override
    {
        ZUtils::Ptr<ZMessage::Field> field;
        // mAction reads null once Qt has deleted the action, and the message is then ignored. An
        // enabled message cannot override the context: with mInContext false the action stays
        // disabled.
        if (message && message->getType() == ZStudio::kCommandEnabledMessage && mAction &&
            ZUtils::succeeded(message->getField(ZStudio::kEnabledField, field.put())) && field)
            mAction->setEnabled(mInContext && field->getBool());
        return ZUtils::kSuccess;
    }

private:
    ZUtils::Ptr<ZStudio::Command> mCommand;
    QPointer<QAction> mAction;
    // Fixed for the follower's life: a new context needs a new follow().
    bool mInContext;
};

CommandFollowers::CommandFollowers() = default;

CommandFollowers::~CommandFollowers()
{
    clear();
}

void CommandFollowers::follow(ZStudio::Command* command, QAction* action, bool inContext)
{
    // Sets the starting state, as messages only bring later changes. Both pointers must be
    // non-null; if no follower can be made, the action simply keeps this state.
    action->setEnabled(inContext && command->isEnabled());
    ZUtils::Ptr<Follower> follower = ZUtils::make<Follower>(command, action, inContext);
    if (follower)
        mFollowers.push_back(follower);
}

void CommandFollowers::clear()
{
    for (const ZUtils::Ptr<Follower>& follower : mFollowers)
        follower->stop();
    mFollowers.clear();
}

} // namespace ZStudioHost
