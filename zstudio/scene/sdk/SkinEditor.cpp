#include "zsscene/SkinEditor.h"

#include <string>

#include "AttrItem.h"
#include "PictureIcons.h"
#include "TablePageHandler.h"
#include "TypeDescs.h"
#include "zscenerenderables/Skin.h"
#include "zsdescriptions/FnValue.h"
#include "zsdescriptions/ValueDescs.h"
#include "zsframework/HandlerHelpers.h"
#include "zsframework/PluginRegistration.h"
#include "zsframework/SceneDescClasses.h"
#include "zutils/ClassFactory.h"

namespace ZStudio {

namespace {

using ZScene::Skin;

constexpr uint32_t kSkinClassFlags = 0x1105;

// A skin: a limb drawn over its two bones.
constexpr const char* kSkinPicture[] = {
    "                ", "   oooo         ", "  oo##oo        ", "  o#oo#oo       ",
    "  oo##o#oo      ", "   oooo##oo     ", "     oo##oo     ", "      oo##oo    ",
    "       oo##oo   ", "        oo#ooo  ", "         oo##oo ", "         oo#o#o ",
    "          oo##o ", "           oooo ", "                ", "                ",
};
constexpr const char* kSkinColours = "  c None\n# c #605040\no c #E0B090\n";

class SkinHandlerImpl final : public TablePageHandler<Skin> {
public:
    SkinHandlerImpl()
    {
        describe("Skin", "Dynamic Mesh linked to a skeleton",
                 registerPictureIcon("zstudio:scene:skin", kSkinPicture, kSkinColours).get(),
                 {Skin::kIID, ZScene::CSkin::kCLSID});
        mItems.addItem(makeAttrItem(ZScene::kAttrJoint, "Joint", nullptr, kMatrixAttribute).get());
        mPage.setGroup(
            createPageDesc("Skin", "Skin properties", "<H3>Skin Properties</H3><P></P>", "zstudio/scene/skin"));
        mPage.addRow(makePlainValueDesc({kSkinIgnoreInputKey, "Ignore Input on Renderable", nullptr, nullptr}, 0),
                     bindValue<FnValueImpl<Skin, bool>>(&Skin::getIgnoreInput, &Skin::setIgnoreInput));
    }
};

const SceneEditorClasses<SkinHandlerImpl, BasedInterfaceDesc<Skin>, FlaggedClassDesc<ZScene::CSkin, kSkinClassFlags>>
    sSkinClasses(kSkinHandlerClass, Skin::kIID, "ZScene::Skin", ZScene::CSkin::kCLSID, "ZScene::CSkin", "zsscene");

} // namespace

} // namespace ZStudio
