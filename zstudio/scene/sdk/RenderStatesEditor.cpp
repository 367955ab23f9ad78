#include "zsscene/RenderStatesEditor.h"

#include <string>

#include "PhaseDesc.h"
#include "PictureIcons.h"
#include "TablePageHandler.h"
#include "TypeDescs.h"
#include "zrender/StateBlock.h"
#include "zscene/RenderStates.h"
#include "zsdescriptions/FnValue.h"
#include "zsdescriptions/StudioServices.h"
#include "zsdescriptions/ValueDescs.h"
#include "zsdescriptions/ValueGroupDescBase.h"
#include "zsframework/HandlerHelpers.h"
#include "zsframework/ObjectValueCreator.h"
#include "zsframework/PluginRegistration.h"
#include "zsframework/SceneDescBases.h"
#include "zsframework/SceneDescClasses.h"
#include "zsframework/SceneHandlerBase.h"
#include "zutils/ClassFactory.h"

namespace ZStudio {

namespace {

using ZScene::RenderStates;

constexpr uint32_t kRenderStatesClassFlags = 2;

// Render states: three stacked switches.
constexpr const char* kRenderStatesPicture[] = {
    "                ", " ############## ", " #....#oooooo.# ", " #....#oooooo.# ",
    " ############## ", "                ", " ############## ", " #.oooooo#....# ",
    " #.oooooo#....# ", " ############## ", "                ", " ############## ",
    " #....#oooooo.# ", " #....#oooooo.# ", " ############## ", "                ",
};
constexpr const char* kRenderStatesColours = "  c None\n# c #303838\n. c #A0A8B0\no c #40B060\n";

// The framework's phase description, named and helped, labelled with the title.
class RenderStatesHandlerImpl final : public PageHandler<RenderStates> {
public:
    RenderStatesHandlerImpl()
    {
        describe("RenderStates", "A Renderable Node that sets specific states on the renderer",
                 registerPictureIcon("zstudio:scene:renderstates", kRenderStatesPicture, kRenderStatesColours,
                                     LargeImage::SameSize)
                     .get(),
                 {RenderStates::kIID, ZScene::CRenderStates::kCLSID});
        mPage.setGroup(createPageDesc("RenderStates", "RenderStates properties",
                                      "<H3>RenderStates Properties</H3><P></P>", "zstudio/scene/renderstates"));
        mPage.addRow(
            makePhaseValueDesc("zstudio:scene:RenderStatesStartPhase", "Start phase",
                               "The phase that the states will be activated at"),
            bindValue<FnValueImpl<RenderStates, uint32_t>>(&RenderStates::getStartPhase, &RenderStates::setStartPhase));
        mPage.addRow(
            makePhaseValueDesc("zstudio:scene:RenderStatesEndPhase", "End phase",
                               "The phase that the states will be deactivated at"),
            bindValue<FnValueImpl<RenderStates, uint32_t>>(&RenderStates::getEndPhase, &RenderStates::setEndPhase));
        mPage.addRow(
            withCreator(makeObjectValueDesc({kRenderStatesStateBlockKey, "StateBlock",
                                             "The state block whose states are set on the renderer when this object is "
                                             "rendered",
                                             nullptr},
                                            ZRender::StateBlock::kIID, 1, true, true),
                        mCreator.get()),
            bindValue<PtrFnValueImpl<RenderStates, ZRender::StateBlock>>(&RenderStates::getSetBlock,
                                                                         &RenderStates::setSetBlock));
        mPage.addRow(
            withCreator(makeObjectValueDesc({kRenderStatesOverrideStateBlockKey, "OverrideStateBlock",
                                             "The state block that is set as an override on the renderer when this "
                                             "object is rendered",
                                             nullptr},
                                            ZRender::StateBlock::kIID, 1, true, true),
                        mCreator.get()),
            bindValue<PtrFnValueImpl<RenderStates, ZRender::StateBlock>>(&RenderStates::getOverrideBlock,
                                                                         &RenderStates::setOverrideBlock));
    }

private:
    ZUtils::Ptr<StateBlockCreator> mCreator = ZUtils::make<StateBlockCreator>();
};

const SceneEditorClasses<RenderStatesHandlerImpl, BasedInterfaceDesc<RenderStates>,
                         FlaggedClassDesc<ZScene::CRenderStates, kRenderStatesClassFlags>>
    sRenderStatesClasses(kRenderStatesHandlerClass, RenderStates::kIID, "ZScene::RenderStates",
                         ZScene::CRenderStates::kCLSID, "ZScene::CRenderStates", "zsscene");

} // namespace

} // namespace ZStudio
