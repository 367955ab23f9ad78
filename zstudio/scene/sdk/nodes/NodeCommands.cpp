#include "NodeCommands.h"

#include "zsdescriptions/EditorMessages.h"
#include "zsdescriptions/HostServices.h"
#include "zsframework/EditorFunctions.h"
#include "zsframework/EditorHost.h"
#include "zsframework/PluginRegistration.h"
#include "zutils/ClassFactory.h"

namespace ZStudio::StdObjNodeHelpers {

SetOriginCmdImpl::SetOriginCmdImpl()
{
    setText("Set As Origin");
    setName("zstudio:scene:tool.setOrigin");
}

ZUtils::Result SetOriginCmdImpl::onExecute(ZMessage::Message* context)
{
    ZUtils::Ptr<Entry> entry = context ? messageObject<Entry>(context, kEntryField) : ZUtils::Ptr<Entry>();
    ZUtils::Ptr<OriginService> origin = createHostService<OriginService>(kOriginServiceClass);
    if (!entry || !origin)
        return ZUtils::kFailure;
    ZUtils::Ptr<Entry> current;
    origin->getOrigin(current.put());
    return origin->setOrigin(current.get() == entry.get() ? nullptr : entry.get());
}

ZUtils::Result addNodeContextCommands(Entry* entry, ContextMenu* menu)
{
    if (!entry || !menu)
        return ZUtils::kSuccess;
    ZUtils::Ptr<ZMessage::Message> context = makeCommandContext();
    if (context)
        context->addObjectField(kEntryField, entry);
    ZUtils::Ptr<CommandItem> item =
        createCommandMenuItem(kSetOriginCommandClass, context.get(), "Set As Origin", nullptr, nullptr);
    if (item) {
        menu->addItem(nullptr, 0, 0);
        menu->addItem(item.get(), 0, 0);
    }
    return ZUtils::kSuccess;
}

namespace {

const PluginClass<ZUtils::NonAggregatableFactoryImpl<SetOriginCmdImpl>> sSetOrigin(
    kSetOriginCommandClass, "ZStudio::StdObjNodeHelpers::SetOriginCmdImpl", "Set As Origin", "zsscene");

} // namespace

} // namespace ZStudio::StdObjNodeHelpers
