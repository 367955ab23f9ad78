#include "zsscene/SceneConfigurationEditor.h"
#include "zsframework/SceneDescClasses.h"

#include <string>

#include "zscene/SceneConfiguration.h"
#include "zsdescriptions/FnValue.h"
#include "zsdescriptions/ValueDescs.h"
#include "zsdescriptions/ValueGroupDescBase.h"
#include "zsframework/HandlerHelpers.h"
#include "zsframework/PluginRegistration.h"
#include "zsframework/SceneDescBases.h"
#include "zsframework/SceneHandlerBase.h"
#include "zutils/ClassFactory.h"

namespace ZStudio {

namespace {

using ZScene::SceneConfiguration;

// A configuration: a screen with a gear beside it.
constexpr const char* kConfigurationPicture[] = {
    "                ", " ############   ", " #..........#   ", " #..........#   ",
    " #..........#   ", " #..........#   ", " #..........#   ", " ############   ",
    "     ##    o o  ", "   ######ooooo  ", "         oo oo  ", "        ooo ooo ",
    "         oo oo  ", "         ooooo  ", "          o o   ", "                ",
};

std::string configurationXpm()
{
    return pictureXpm(kConfigurationPicture, "  c None\n# c #303838\n. c #70A0D0\no c #C08020\n", 4, 1);
}

class SceneConfigurationHandlerImpl final : public SceneHandlerBase<> {
public:
    SceneConfigurationHandlerImpl()
    {
        setName("SceneConfiguration");
        setDescription("Configures the scene");
        const std::string picture = configurationXpm();
        setIcon(registerIcon("zstudio:scene:sceneconfiguration", picture.c_str(), picture.c_str()).get());
        addUUID(SceneConfiguration::kIID);
        addUUID(ZScene::CSceneConfiguration::kCLSID);
        mPage.setGroup(createPageDesc("SceneConfiguration", nullptr, nullptr));
        mPage.addRow(makeObjectValueDesc({kSceneConfigurationSceneContextKey, "Scene context",
                                          "The SceneContext this configuration holds", nullptr},
                                         ZScene::SceneContext::kIID, 1, true, true),
                     bindValue<PtrFnValueImpl<SceneConfiguration, ZScene::SceneContext>>(
                         &SceneConfiguration::getSceneContext, &SceneConfiguration::setSceneContext));
        // The chosen index is the mask itself.
        mPage.addRow(makeChoiceValueDesc({kSceneConfigurationClearMaskKey, "Screen clear mask",
                                          "The buffer mask this configuration uses.", nullptr},
                                         0,
                                         {"None", "Color", "Depth", "Color and Depth", "Stencil", "Color and Stencil",
                                          "Depth and Stencil", "All"}),
                     bindValue<FnValueImpl<SceneConfiguration, uint32_t>>(&SceneConfiguration::getClearFlags,
                                                                          &SceneConfiguration::setClearFlags));
        mPage.addRow(makeColourValueDesc({kSceneConfigurationClearColorKey, "Screen clear color",
                                          "The screen color used to clear the screen in this configuration", nullptr},
                                         0),
                     bindValue<RefFnValueImpl<SceneConfiguration, ZMath::Vec4f>>(&SceneConfiguration::getClearColor,
                                                                                 &SceneConfiguration::setClearColor));
    }

    ZUtils::Result createControls(const ZUtils::UUID& id, ZUtils::Unknown* object, ZUtils::Unknown* page) override
    {
        if (id != SceneConfiguration::kIID)
            return ZUtils::kSuccess;
        return mPage.build(id, object, page);
    }

private:
    ValueGroupTable mPage;
};

class SceneConfigurationSceneInterfaceDescBase final : public SceneInterfaceDescOf<SceneConfiguration> {
public:
    SceneConfigurationSceneInterfaceDescBase() { addBaseId(ZStore::OpenAction::kIID); }
};

const SceneEditorClasses<SceneConfigurationHandlerImpl, SceneConfigurationSceneInterfaceDescBase,
                         SceneClassDescOf<ZScene::CSceneConfiguration>>
    sClasses(kSceneConfigurationHandlerClass, SceneConfiguration::kIID, "ZScene::SceneConfiguration",
             ZScene::CSceneConfiguration::kCLSID, "ZScene::CSceneConfiguration", "zsscene");

} // namespace

} // namespace ZStudio
