#include "zsscene/SkinEditor.h"

#include <string>

#include "AttrItem.h"
#include "TablePageHandler.h"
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

std::string skinXpm(int scale)
{
    return pictureXpm(kSkinPicture, "  c None\n# c #605040\no c #E0B090\n", 3, scale);
}

class SkinHandlerImpl final : public TablePageHandler<Skin> {
public:
    SkinHandlerImpl()
    {
        setName("Skin");
        setDescription("Dynamic Mesh linked to a skeleton");
        setIcon(registerIcon("zstudio:scene:skin", skinXpm(1).c_str(), skinXpm(2).c_str()).get());
        addUUID(Skin::kIID);
        addUUID(ZScene::CSkin::kCLSID);
        mItems.addItem(makeAttrItem(ZScene::kAttrJoint, "Joint", nullptr, kMatrixAttribute).get());
        mPage.setGroup(createPageDesc("Skin", "Skin properties", "<H3>Skin Properties</H3><P></P>"));
        mPage.addRow(makePlainValueDesc({kSkinIgnoreInputKey, "Ignore Input on Renderable", nullptr, nullptr}, 0),
                     bindValue<FnValueImpl<Skin, bool>>(&Skin::getIgnoreInput, &Skin::setIgnoreInput));
    }
};

class SkinSceneInterfaceDescBase final : public NodeInterfaceDesc<Skin> {};

class CSkinSceneClassDescBase final : public NodeClassDesc<ZScene::CSkin, kSkinClassFlags> {};

const SceneEditorClasses<SkinHandlerImpl, SkinSceneInterfaceDescBase, CSkinSceneClassDescBase> sClasses(
    kSkinHandlerClass, Skin::kIID, "ZScene::Skin", ZScene::CSkin::kCLSID, "ZScene::CSkin", "zsscene");

} // namespace

} // namespace ZStudio
