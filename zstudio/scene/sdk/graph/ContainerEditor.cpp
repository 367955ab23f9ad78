#include "zsscene/ContainerEditor.h"

#include "TypeDescs.h"
#include "zscene/Node.h"
#include "zscene/Root.h"
#include "zsdescriptions/FnValue.h"
#include "zsdescriptions/ValueDescs.h"
#include "zsdescriptions/ValueGroupDescBase.h"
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

class ContainerHandlerImpl final : public SceneHandlerBase<> {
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
        mPage.setGroup(createPageDesc(getName(), getDescription(), nullptr, "zstudio/scene/container"));
        mPage.addRow(makeObjectValueDesc({kContainerRootKey, "Root", "The top node of this container", nullptr},
                                         ZScene::Root::kIID, 1, true, true),
                     bindValue<PtrFnValueImpl<Container, ZScene::Node>>(&Container::getRoot, nullptr));
    }

    // The root, whatever the id asked for.
    ZUtils::Result createControls(const ZUtils::UUID&, ZUtils::Unknown* object, ZUtils::Unknown* page) override
    {
        return mPage.build(Container::kIID, object, page);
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
