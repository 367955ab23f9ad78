#include "zsscene/PlaceholderEditor.h"

#include <string>

#include "zscene/Placeholder.h"
#include "zsdescriptions/FnValue.h"
#include "zsdescriptions/ValueDescs.h"
#include "zsdescriptions/ValueGroupDescBase.h"
#include "zsframework/HandlerHelpers.h"
#include "zsframework/PluginRegistration.h"
#include "zsframework/SceneDescBases.h"
#include "zsframework/SceneDescClasses.h"
#include "zsframework/SceneHandlerBase.h"
#include "zutils/ClassFactory.h"

namespace ZStudio {

namespace {

using ZScene::Placeholder;

// bit 0 clear: the host offers the create command for placeholders.
constexpr uint32_t kPlaceholderClassFlags = 2;

// A dashed outline of a box standing in for another.
constexpr const char* kPlaceholderPicture[] = {
    "                ", " ## ## ## ## ## ", " #            # ", "                ",
    " #   oooooo   # ", " #  o      o  # ", "    o  oo  o    ", " #  o  oo  o  # ",
    " #  o  oo  o  # ", "    o  oo  o    ", " #  o      o  # ", " #   oooooo   # ",
    "                ", " #            # ", " ## ## ## ## ## ", "                ",
};

std::string placeholderXpm(int scale)
{
    return pictureXpm(kPlaceholderPicture, "  c None\n# c #505860\no c #3070C0\n", 3, scale);
}

class PlaceholderHandlerImpl final : public SceneHandlerBase<> {
public:
    PlaceholderHandlerImpl()
    {
        setName("Placeholder");
        setDescription("Placeholder");
        setIcon(registerIcon("zstudio:scene:placeholder", placeholderXpm(1).c_str(), placeholderXpm(2).c_str()).get());
        addUUID(Placeholder::kIID);
        addUUID(ZScene::CPlaceholder::kCLSID);
        mPage.setGroup(createPageDesc("Placeholder", nullptr, nullptr));
        mPage.addRow(
            makeObjectValueDesc({kPlaceholderOriginalKey, "Original", "The reference object", nullptr},
                                ZScene::Node::kIID, 1, true, true),
            bindValue<PtrFnValueImpl<Placeholder, ZScene::Node>>(&Placeholder::getOriginal, &Placeholder::setOriginal));
    }

    ZUtils::Result createControls(const ZUtils::UUID& id, ZUtils::Unknown* object, ZUtils::Unknown* page) override
    {
        if (id != Placeholder::kIID)
            return ZUtils::kSuccess;
        return mPage.build(id, object, page);
    }

private:
    ValueGroupTable mPage;
};

class PlaceholderSceneInterfaceDescBase final : public SceneInterfaceDescOf<Placeholder> {
public:
    PlaceholderSceneInterfaceDescBase() { addBaseId(ZScene::Node::kIID); }
};

class CPlaceholderSceneClassDescBase final : public SceneClassDescOf<ZScene::CPlaceholder> {
public:
    CPlaceholderSceneClassDescBase() { setFlags(kPlaceholderClassFlags); }
};

const SceneEditorClasses<PlaceholderHandlerImpl, PlaceholderSceneInterfaceDescBase, CPlaceholderSceneClassDescBase>
    sClasses(kPlaceholderHandlerClass, Placeholder::kIID, "ZScene::Placeholder", ZScene::CPlaceholder::kCLSID,
             "ZScene::CPlaceholder", "zsscene");

} // namespace

} // namespace ZStudio
