#include "PopupMenuImpl.h"

#include "HostServicesImpl.h"
#include "zsdescriptions/HostServices.h"

namespace ZStudioHost {

PopupMenuImpl::PopupMenuImpl() : mMenu(std::make_unique<QMenu>()) {}

PopupMenuImpl::~PopupMenuImpl() = default;

ZUtils::Result PopupMenuImpl::addItem(ZStudio::CommandItem* item, int32_t, int32_t)
{
    auto* command = dynamic_cast<CommandItemImpl*>(item);
    if (!item) {
        mMenu->addSeparator();
        return ZUtils::kSuccess;
    }
    if (!command)
        return ZUtils::kInvalidData;
    ZUtils::Ptr<CommandItemImpl> held(command);
    mMenu->addAction(iconOf(command->icon.get()), QString::fromStdString(command->text), mMenu.get(), [this, held] {
        ZUtils::Ptr<ZStudio::CommandExecutor> executor(ZStudio::kCommandExecutorClass);
        ZMessage::Message* context = held->context ? held->context.get() : mContext.get();
        if (executor)
            executor->executeByClassId(held->command, context);
    });
    return ZUtils::kSuccess;
}

ZUtils::Result PopupMenuImpl::setOption(uint32_t index, bool on)
{
    mOptions[index] = on;
    return ZUtils::kSuccess;
}

bool PopupMenuImpl::option(uint32_t index) const
{
    const auto found = mOptions.find(index);
    return found != mOptions.end() && found->second;
}

ZUtils::Result PopupMenuImpl::setContext(ZMessage::Message* context)
{
    mContext = context;
    return ZUtils::kSuccess;
}

ZUtils::Result PopupMenuImpl::setObject(ZUtils::Unknown* object)
{
    mObject = object;
    return ZUtils::kSuccess;
}

} // namespace ZStudioHost
