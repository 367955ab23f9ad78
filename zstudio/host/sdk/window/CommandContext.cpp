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

void collect(const ContextMenuImpl& items, std::vector<ZUtils::UUID>* keys)
{
    for (size_t i = 0; i < items.items.size(); ++i) {
        if (items.items[i] && items.items[i]->command != ZUtils::UUID{} &&
            std::find(keys->begin(), keys->end(), items.items[i]->command) == keys->end())
            keys->push_back(items.items[i]->command);
        if (i < items.submenus.size() && items.submenus[i])
            collect(*items.submenus[i], keys);
    }
}

void addOffered(ZStudio::ClassDesc* description, ZUtils::Unknown* object, std::vector<ZUtils::UUID>* keys)
{
    ZUtils::Ptr<ContextMenuImpl> items = ZUtils::make<ContextMenuImpl>();
    if (!description || !items)
        return;
    addDescribedCommands(description, object, items.get());
    collect(*items, keys);
}

} // namespace

std::vector<ZUtils::UUID> describedCommands(EntryImpl* entry)
{
    std::vector<ZUtils::UUID> keys;
    if (entry) {
        addOffered(entry->description(), static_cast<ZStudio::Entry*>(entry), &keys);
        return keys;
    }
    for (auto& [classId, description] : instancesOf<ZStudio::ClassDesc>())
        addOffered(description.get(), nullptr, &keys);
    if (EntryManagerImpl* entries = hostEntries())
        for (const ZUtils::Ptr<EntryImpl>& listed : entries->entries())
            addOffered(listed->description(), static_cast<ZStudio::Entry*>(listed.get()), &keys);
    return keys;
}

class CommandFollowers::Follower final : public ZUtils::Implement<ZMessage::Receiver> {
public:
    Follower(ZStudio::Command* command, QAction* action, bool inContext)
        : mCommand(command), mAction(action), mInContext(inContext)
    {
        if (ZUtils::Ptr<ZStudio::MessageService> messages = hostMessages())
            messages->subscribe(mCommand.get(), this);
    }
    void stop()
    {
        if (ZUtils::Ptr<ZStudio::MessageService> messages = hostMessages())
            messages->unsubscribe(mCommand.get(), this);
    }
    ZUtils::Result receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message* message) override
    {
        ZUtils::Ptr<ZMessage::Field> field;
        if (message && message->getType() == ZStudio::kCommandEnabledMessage && mAction &&
            ZUtils::succeeded(message->getField(ZStudio::kEnabledField, field.put())) && field)
            mAction->setEnabled(mInContext && field->getBool());
        return ZUtils::kSuccess;
    }

private:
    ZUtils::Ptr<ZStudio::Command> mCommand;
    QPointer<QAction> mAction;
    bool mInContext;
};

CommandFollowers::~CommandFollowers()
{
    clear();
}

void CommandFollowers::follow(ZStudio::Command* command, QAction* action, bool inContext)
{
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
