#include "zsscene/RenderListEditor.h"

#include <string>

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

std::string renderListXpm()
{
    return pictureXpm(kRenderListPicture, "  c None\n# c #304050\no c #E08030\n", 3, 1);
}

// The plain list keeps no box: it shows the empty one.
ZUtils::Result boundingBoxOf(ZUtils::Unknown*, RenderList* list, ZMath::Box3f& box)
{
    box.invalidate();
    list->getBoundingBox(box);
    return ZUtils::kSuccess;
}

using BoxValue = AdaptRefFnValueImpl<RenderList, ZMath::Box3f, ZUtils::Unknown*>;

class RenderListHandlerImpl final : public SceneHandlerBase<> {
public:
    RenderListHandlerImpl()
    {
        setName("RenderList");
        setDescription("Collect Renderable nodes");
        const std::string picture = renderListXpm();
        setIcon(registerIcon("zstudio:scene:renderList", picture.c_str(), picture.c_str()).get());
        addUUID(RenderList::kIID);
        addUUID(ZScene::CSimpleRenderList::kCLSID);
        addUUID(ZScene::CAABBTree::kCLSID);
        mPage.setGroup(createPageDesc("RenderList", nullptr, nullptr));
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

    ZUtils::Result createControls(const ZUtils::UUID& id, ZUtils::Unknown* object, ZUtils::Unknown* page) override
    {
        if (id != RenderList::kIID)
            return ZUtils::kSuccess;
        return mPage.build(id, object, page);
    }

private:
    ValueGroupTable mPage;
};

class AABBTreeSceneClassDescBase final : public SceneClassDescOf<ZScene::CAABBTree> {
public:
    AABBTreeSceneClassDescBase()
    {
        setName("AABBTree");
        setDescription("Binary tree of axis aligned bounding boxes sorted by their center points");
    }
};

template <class T>
using Singleton = PluginClass<ZUtils::SingletonFactoryImpl<T>>;

const Singleton<RenderListHandlerImpl> sHandler(kRenderListHandlerClass, "ZStudio::RenderListHandlerImpl",
                                                "RenderListHandler", "zsscene");
const SceneDescClass<SceneInterfaceDescOf<RenderList>> sInterfaceDesc(RenderList::kIID, "ZScene::RenderList",
                                                                      "zsscene");
const SceneDescClass<SceneClassDescOf<ZScene::CSimpleRenderList>> sSimpleClassDesc(ZScene::CSimpleRenderList::kCLSID,
                                                                                   "ZScene::SimpleRenderList",
                                                                                   "zsscene");
const SceneDescClass<AABBTreeSceneClassDescBase> sTreeClassDesc(ZScene::CAABBTree::kCLSID, "ZScene::AABBTree",
                                                                "zsscene");

} // namespace

} // namespace ZStudio
