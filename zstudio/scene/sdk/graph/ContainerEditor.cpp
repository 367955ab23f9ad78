#include "zsscene/ContainerEditor.h"

#include "TypeDescs.h"
#include "zmessage/Field.h"
#include "zmessage/Message.h"
#include "zscene/Node.h"
#include "zscene/Root.h"
#include "zsdescriptions/EditorMessages.h"
#include "zsdescriptions/FnValue.h"
#include "zsdescriptions/HostEntries.h"
#include "zsdescriptions/ValueDescs.h"
#include "zsdescriptions/ValueGroupDescBase.h"
#include "zsframework/CommandContexts.h"
#include "zsframework/EditorFunctions.h"
#include "zsframework/EditorHost.h"
#include "zsframework/EntryListHandler.h"
#include "zsframework/HandlerHelpers.h"
#include "zsframework/PluginRegistration.h"
#include "zsframework/SceneDescBases.h"
#include "zsframework/SceneDescClasses.h"
#include "zsframework/SceneHandlerBase.h"
#include "zsscene/ZoneEditor.h"
#include "zutils/ClassFactory.h"

namespace ZStudio {

namespace {

using ZScene::Container;

class ContainerHandlerImpl final : public SceneHandlerBase<LifetimePlugin> {
public:
    ContainerHandlerImpl()
    {
        setName("Container");
        setDescription("A node within the scene graph hierarchy that contains other nodes.");
        // The zone's icon: the one registered under "zstudio:scene:zone".
        ZUtils::Ptr<SceneHandler> zone(kZoneHandlerClass);
        ZUtils::Ptr<ZUtils::Unknown> icon;
        if (zone && ZUtils::succeeded(zone->getIcon(icon.put())))
            setIcon(icon.get());
        addUUID(Container::kIID);
        mPage.setGroup(createPageDesc(getName(), getDescription(), nullptr));
        mPage.addRow(makeObjectValueDesc({kContainerRootKey, "Root", "The top node of this container", nullptr},
                                         ZScene::Root::kIID, 1, true, true),
                     bindValue<PtrFnValueImpl<Container, ZScene::Node>>(&Container::getRoot, nullptr));
    }

    // The root, whatever the id asked for.
    ZUtils::Result createControls(const ZUtils::UUID&, ZUtils::Unknown* object, ZUtils::Unknown* page) override
    {
        return mPage.build(Container::kIID, object, page);
    }

    // A container the host deletes takes its root with it, in the same step: the root
    // belongs to no other object.
    ZUtils::Result onLifetime(ZUtils::Unknown* object, ZMessage::Message* message) override
    {
        ZUtils::Ptr<ZMessage::Field> flags;
        if (!object || !message || message->getType() != kEntryNoticeMessage ||
            ZUtils::failed(message->getField(kFlagsField, flags.put())) || !flags ||
            !(static_cast<uint16_t>(flags->getInt()) & kEntryDeletingFlag))
            return ZUtils::kSuccess;
        ZUtils::Ptr<Container> container = objectBehindEntry<Container>(object);
        ZUtils::Ptr<ZScene::Node> root;
        if (!container || ZUtils::failed(container->getRoot(root.put())) || !root)
            return ZUtils::kSuccess;
        ZUtils::Ptr<Entry> rootEntry = findObjectEntry(root.get());
        if (!rootEntry)
            return ZUtils::kSuccess;
        ZUtils::Ptr<ZMessage::Message> context = makeCommandContext(kEntryField, rootEntry.get());
        return executeCommandByClassId(createCommandExecutor().get(), kDeleteObjectCommand, context.get());
    }

private:
    ValueGroupTable mPage;
};

const PluginSingleton<ContainerHandlerImpl> sContainerHandler(kContainerHandlerClass, "ZStudio::ContainerHandlerImpl",
                                                              "ContainerHandler", "zsscene");
const SceneDescClass<BasedInterfaceDesc<Container>> sContainerInterfaceDesc(Container::kIID, "ZScene::Container",
                                                                            "zsscene");

} // namespace

} // namespace ZStudio
