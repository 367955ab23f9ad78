#include "zsscene/RootEditor.h"

#include <cstring>
#include <string>

#include "NodeEntries.h"
#include "PictureIcons.h"
#include "TypeDescs.h"
#include "zmessage/Message.h"
#include "zscene/Root.h"
#include "zsdescriptions/CameraViewPlugin.h"
#include "zsdescriptions/DescriptionBases.h"
#include "zsdescriptions/EditorMessages.h"
#include "zsdescriptions/HostActions.h"
#include "zsdescriptions/HostControls.h"
#include "zsdescriptions/HostEntries.h"
#include "zsdescriptions/HostObjectLists.h"
#include "zsframework/HandlerHelpers.h"
#include "zsframework/PluginRegistration.h"
#include "zsframework/SceneDescBases.h"
#include "zsframework/SceneDescClasses.h"
#include "zsframework/SceneHandlerBase.h"
#include "zutils/ClassFactory.h"
#include "zutils/Collectors.h"

namespace ZStudio {

namespace {

using ZScene::Root;

// Class descriptions with bit 0 offer no command that creates an object of the class.
constexpr uint32_t kRootClassFlags = 0x21005;
constexpr ZUtils::Result kNotInView = ZUtils::kFailure;

// A root: a node with three branches hanging from it.
constexpr const char* kRootPicture[] = {
    "                ", "       ##       ", "      #oo#      ", "      #oo#      ",
    "       ##       ", "       ##       ", "      ####      ", "     # ## #     ",
    "    #  ##  #    ", "   #   ##   #   ", "  ##   ##   ##  ", " #xx# #xx# #xx# ",
    " #xx# #xx# #xx# ", "  ##   ##   ##  ", "                ", "                ",
};
constexpr const char* kRootColours = "  c None\n# c #303838\no c #D0A020\nx c #60A060\n";

// The entry of the container of the root behind an entry; null without one.
ZUtils::Ptr<Entry> containerEntryOf(Entry* entry)
{
    ZUtils::Ptr<Root> root = entryObject<Root>(entry);
    ZUtils::Ptr<ZScene::Container> container;
    ZUtils::Ptr<EntryManager> entries(kEntryManagerClass);
    ZUtils::Ptr<Entry> containerEntry;
    if (root && ZUtils::succeeded(root->getContainer(container.put())) && container && entries)
        entries->findEntry(container.get(), containerEntry.put());
    return containerEntry;
}

class RootHandlerImpl final : public SceneHandlerBase<CameraViewPlugin, LifetimePlugin> {
public:
    RootHandlerImpl()
    {
        describe("Root", "Origin transform for a Container",
                 registerPictureIcon("zstudio:scene:root", kRootPicture, kRootColours).get(),
                 {Root::kIID, ZScene::kRootClass});
    }

    // "name": the container entry's name and "'s root"; else the default text.
    const char* getColumnText(Entry* entry, const char* column) override
    {
        if (entry && column && std::strcmp(column, "name") == 0) {
            if (ZUtils::Ptr<Entry> containerEntry = containerEntryOf(entry)) {
                mText = std::string(containerEntry->getName()) + "'s root";
                return mText.c_str();
            }
        }
        return columnText(entry, column);
    }

    // A root just made is filed under its container's entry, as one compound change,
    // unless it stands there already (among the container entry's children).
    ZUtils::Result onLifetime(ZUtils::Unknown* object, ZMessage::Message* message) override
    {
        ZUtils::Ptr<Entry> entry;
        if (!object || !message || message->getType() != kObjectMadeMessage || ZUtils::failed(entry.query(object)))
            return ZUtils::kSuccess;
        ZUtils::Ptr<Entry> containerEntry = containerEntryOf(entry.get());
        ZUtils::Ptr<ObjectList> children(kObjectListClass);
        ZUtils::Ptr<ActionManager> actions(kActionManagerClass);
        ZUtils::Ptr<ObjectService> objects(kObjectServiceClass);
        if (!containerEntry || !children || !actions || !objects)
            return ZUtils::kSuccess;
        containerEntry->getChildren(children.get());
        if (children->contains(entry.get()))
            return ZUtils::kSuccess;
        actions->changeBracket(1);
        objects->moveEntry(1, entry.get(), containerEntry.get());
        actions->changeBracket(0);
        return ZUtils::kSuccess;
    }
    // Roots are not listed.
    bool isVisible() override { return false; }

    ZUtils::Result checkViewObject(ZUtils::Unknown*) override { return kNotInView; }
    ZUtils::Result collectViewNodes(ZUtils::Unknown* entry, ZUtils::UnknownCollector** out) override
    {
        return StdObjNodeHelpers::collectDependentNodes<Root>(entry, out);
    }

private:
    // The last name text handed out (valid until the next call).
    std::string mText;
};

const SceneEditorClasses<RootHandlerImpl, BasedInterfaceDesc<Root>, IdClassDesc<ZScene::kRootClass, kRootClassFlags>>
    sRootClasses(kRootHandlerClass, Root::kIID, "ZScene::Root", ZScene::kRootClass, "ZScene::CRoot", "zsscene");

} // namespace

} // namespace ZStudio
