#include "zsscene/RenderListEditor.h"

#include <string>

#include "PictureIcons.h"
#include "TablePageHandler.h"
#include "zscene/RenderList.h"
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

using ZScene::RenderList;

// A list of boxed items.
constexpr const char* kRenderListPicture[] = {
    "                ", " ###  ######### ", " #o#            ", " ###  ######### ",
    "                ", " ###  ######### ", " #o#            ", " ###  ######### ",
    "                ", " ###  ######### ", " #o#            ", " ###  ######### ",
    "                ", "                ", "                ", "                ",
};
constexpr const char* kRenderListColours = "  c None\n# c #304050\no c #E08030\n";

// The plain list keeps no box: it shows the empty one.
ZUtils::Result boundingBoxOf(ZUtils::Unknown*, RenderList* list, ZMath::Box3f& box)
{
    box.invalidate();
    list->getBoundingBox(box);
    return ZUtils::kSuccess;
}

using BoxValue = AdaptRefFnValueImpl<RenderList, ZMath::Box3f, ZUtils::Unknown*>;

class RenderListHandlerImpl final : public PageHandler<RenderList> {
public:
    RenderListHandlerImpl()
    {
        describe("RenderList", "Collect Renderable nodes",
                 registerPictureIcon("zstudio:scene:renderList", kRenderListPicture, kRenderListColours,
                                     LargeImage::SameSize)
                     .get(),
                 {RenderList::kIID, ZScene::CSimpleRenderList::kCLSID, ZScene::CAABBTree::kCLSID});
        mPage.setGroup(createPageDesc("RenderList", nullptr, nullptr, "zstudio/scene/renderlist"));
        mPage.addRow(makePlainValueDesc(
                         {kRenderListBoxKey, "Box", "The box that encloses all of the Renderable objects", nullptr}, 1),
                     bindValue<BoxValue>(&boundingBoxOf, nullptr));
        mPage.addRow(makePlainValueDesc({kRenderListEmptyKey, "Empty",
                                         "Indicate whether there are currently any Renderable objects in the "
                                         "RenderList",
                                         nullptr},
                                        0),
                     bindValue<FnValueImpl<RenderList, bool>>(&RenderList::isEmpty, nullptr));
    }
};

class AABBTreeSceneClassDescBase final : public SceneClassDescOf<ZScene::CAABBTree> {
public:
    AABBTreeSceneClassDescBase()
    {
        setName("AABBTree");
        setDescription("Binary tree of axis aligned bounding boxes sorted by their center points");
    }
};

const PluginSingleton<RenderListHandlerImpl> sRenderListHandler(kRenderListHandlerClass,
                                                                "ZStudio::RenderListHandlerImpl", "RenderListHandler",
                                                                "zsscene");
const SceneDescClass<SceneInterfaceDescOf<RenderList>> sRenderListInterfaceDesc(RenderList::kIID, "ZScene::RenderList",
                                                                                "zsscene");
const SceneDescClass<SceneClassDescOf<ZScene::CSimpleRenderList>> sSimpleClassDesc(ZScene::CSimpleRenderList::kCLSID,
                                                                                   "ZScene::SimpleRenderList",
                                                                                   "zsscene");
const SceneDescClass<AABBTreeSceneClassDescBase> sTreeClassDesc(ZScene::CAABBTree::kCLSID, "ZScene::AABBTree",
                                                                "zsscene");

} // namespace

} // namespace ZStudio
