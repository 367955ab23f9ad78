#include "zsscene/SceneConfigurationEditor.h"
#include "PictureIcons.h"
#include "TablePageHandler.h"
#include "TypeDescs.h"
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
constexpr const char* kConfigurationColours = "  c None\n# c #303838\n. c #70A0D0\no c #C08020\n";

class SceneConfigurationHandlerImpl final : public PageHandler<SceneConfiguration> {
public:
    SceneConfigurationHandlerImpl()
    {
        describe("SceneConfiguration", "Configures the scene",
                 registerPictureIcon("zstudio:scene:sceneconfiguration", kConfigurationPicture, kConfigurationColours,
                                     LargeImage::SameSize)
                     .get(),
                 {SceneConfiguration::kIID, ZScene::CSceneConfiguration::kCLSID});
        mPage.setGroup(createPageDesc("SceneConfiguration", nullptr, nullptr, "zstudio/scene/sceneconfiguration"));
        mPage.addRow(makeObjectValueDesc({kSceneConfigurationSceneContextKey, "Scene context",
                                          "The SceneContext this configuration holds", nullptr},
                                         ZScene::SceneContext::kIID, 1, true, true),
                     bindValue<PtrFnValueImpl<SceneConfiguration, ZScene::SceneContext>>(
                         &SceneConfiguration::getSceneContext, &SceneConfiguration::setSceneContext));
        // The chosen index is the mask itself.
        mPage.addRow(createChoiceValueDesc({kSceneConfigurationClearMaskKey, "Screen clear mask",
                                            "The buffer mask this configuration uses.", nullptr},
                                           0,
                                           {"None", "Color", "Depth", "Color and Depth", "Stencil", "Color and Stencil",
                                            "Depth and Stencil", "All"}),
                     bindValue<FnValueImpl<SceneConfiguration, uint32_t>>(&SceneConfiguration::getClearFlags,
                                                                          &SceneConfiguration::setClearFlags));
        mPage.addRow(createColorValueDesc({kSceneConfigurationClearColorKey, "Screen clear color",
                                           "The screen color used to clear the screen in this configuration", nullptr},
                                          0),
                     bindValue<RefFnValueImpl<SceneConfiguration, ZMath::Vec4f>>(&SceneConfiguration::getClearColor,
                                                                                 &SceneConfiguration::setClearColor));
    }
};

const SceneEditorClasses<SceneConfigurationHandlerImpl, BasedInterfaceDesc<SceneConfiguration, ZStore::OpenAction>,
                         SceneClassDescOf<ZScene::CSceneConfiguration>>
    sSceneConfigurationClasses(kSceneConfigurationHandlerClass, SceneConfiguration::kIID, "ZScene::SceneConfiguration",
                               ZScene::CSceneConfiguration::kCLSID, "ZScene::CSceneConfiguration", "zsscene");

} // namespace

} // namespace ZStudio
