/*
 * Registers a scene class description for ZScene::CGroupLayer when the plugin's static objects are
 * built, under an id derived from the engine class's own id. No handler or property page is
 * registered here, just the description with its name and text.
 */
#include "zsscene/GroupLayerDesc.h"

#include "zscenerenderables/GroupLayer.h"
#include "zsframework/PluginRegistration.h"
#include "zsframework/SceneDescBases.h"
#include "zsframework/SceneDescClasses.h"
#include "zutils/ClassFactory.h"

namespace ZStudio {

namespace {

// The first level holds the class id; the second adds the name and the description.
using CGroupLayerSceneClassDescBase0 = SceneClassDescOf<ZScene::CGroupLayer>;

class CGroupLayerSceneClassDescBase final : public CGroupLayerSceneClassDescBase0 {
public:
    CGroupLayerSceneClassDescBase()
    {
        setName("GroupLayer");
        setDescription("A Container that is also a Layer");
    }
};

const PluginSingleton<CGroupLayerSceneClassDescBase> sGroupLayerClassDesc(
    groupLayerClassDescClass(), "CGroupLayerSceneClassDescBase", "SceneClassDescBase implementation for CGroupLayer",
    "zsscene");

} // namespace

const ZUtils::UUID& groupLayerClassDescClass()
{
    // The static registration above already calls this during start-up, so the id is built on the
    // first call instead of depending on initialisation order.
    static const ZUtils::UUID id = descriptionClassId(ZScene::CGroupLayer::kCLSID, "ZScene::CGroupLayer");
    return id;
}

} // namespace ZStudio
