/*
 * Gives a mesh its property page, its visualiser and its handling of children in the editor. The
 * page shows the list of mesh data the mesh uses, then its override state block. Mesh data can be
 * attached in two ways: through the list, which records an action, or by reparenting an entry,
 * which calls the mesh directly. The list reads its rows back from the mesh, so it shows the
 * mesh's own state and keeps no second copy here. A static object at the end registers the handler
 * with the mesh's interface and class descriptions.
 */
#include "zsscene/MeshEditor.h"

#include <string>
#include <vector>

#include "MeshDataLink.h"
#include "MeshVisualizer.h"
#include "PageLists.h"
#include "PictureIcons.h"
#include "SelectionPage.h"
#include "TypeDescs.h"
#include "zrender/StateBlock.h"
#include "zscenerenderables/Mesh.h"
#include "zscenerenderables/MeshData.h"
#include "zsdescriptions/EntryControls.h"
#include "zsdescriptions/FnValue.h"
#include "zsdescriptions/HostGizmos.h"
#include "zsdescriptions/HostParenting.h"
#include "zsdescriptions/ValueDescs.h"
#include "zsdescriptions/ValueGroupDescBase.h"
#include "zsframework/Actions.h"
#include "zsframework/EditorHost.h"
#include "zsframework/EntryListHandler.h"
#include "zsframework/HandlerHelpers.h"
#include "zsframework/ObjectValueCreator.h"
#include "zsframework/PluginRegistration.h"
#include "zsframework/SceneDescBases.h"
#include "zsframework/SceneDescClasses.h"
#include "zsframework/SceneHandlerBase.h"
#include "zsframework/SimpleControlDesc.h"
#include "zsframework/Subscriptions.h"
#include "zutils/ClassFactory.h"

namespace ZStudio {

namespace {

using ZScene::Mesh;
using ZScene::MeshData;

// bit 0 clear: the host offers the create command for meshes.
constexpr uint32_t kMeshClassFlags = 2;

// A wire triangle mesh.
constexpr const char* kMeshPicture[] = {
    "                ", "       #        ", "      #o#       ", "     #ooo#      ",
    "    #oooo.#     ", "   #ooooo..#    ", "  ##########    ", "  #o.#o..#..#   ",
    "  #..#...#...#  ", "  ##############", "                ", "                ",
    "                ", "                ", "                ", "                ",
};
constexpr const char* kMeshColours = "  c None\n# c #304060\no c #90B0E0\n. c #6080B0\n";

// Gives an empty list for a null mesh or a failed query, so callers need no null check of their
// own.
std::vector<ZUtils::Ptr<ZUtils::Unknown>> meshDataItemsOf(Mesh* mesh)
{
    ZUtils::Ptr<ZUtils::UnknownCollector> collector;
    if (!mesh || ZUtils::failed(mesh->getMeshDatas(collector.put())))
        return {};
    return collectedObjects(collector.get());
}

// The mesh's mesh data in the mesh's order; the candidates are every mesh data of the
// open databases.
class MeshDataListHandler final : public EntryListHandlerBase {
public:
    MeshDataListHandler(ZUtils::Unknown* parent, Control* control, int32_t)
        : EntryListHandlerBase("MeshData", ZScene::CMeshData::kCLSID, parent, control)
    {
        if (QWidget* box = static_cast<QWidget*>(getWidget()))
            box->setObjectName(kMeshDataRow);
        // Comes last, once the box has its name, and in this body: a virtual call made during the
        // base's construction would not reach the overrides below.
        start();
    }

protected:
    std::vector<ZUtils::Ptr<Entry>> listCandidates() override { return listedEntries(MeshData::kIID); }
    bool isCandidate(Entry* entry) override
    {
        ZUtils::Ptr<MeshData> data;
        // Success alone is not enough: an object that answers with a null pointer is refused as
        // well.
        return entry && ZUtils::succeeded(entry->getObject(MeshData::kIID, data.putVoid())) && data;
    }
    std::vector<ZUtils::Ptr<ZUtils::Unknown>> listEntries(Entry* owner) override
    {
        ZUtils::Ptr<Mesh> mesh;
        if (!owner || ZUtils::failed(owner->getObject(Mesh::kIID, mesh.putVoid())))
            return {};
        return meshDataItemsOf(mesh.get());
    }
    ZUtils::Result changeEntry(bool add, Entry* owner, Entry* entry, uint32_t) override
    {
        if (!owner || !entry)
            return ZUtils::kFailure;
        // The mesh is not touched here: the action carries the direction, add or remove, with both
        // entries, and the result of recording it becomes the answer. The position argument is
        // unused.
        ZUtils::Ptr<MeshDataLinkAction> action = ZUtils::make<MeshDataLinkAction>(add, owner, entry);
        return action ? recordAction(action.get()) : ZUtils::kFailure;
    }
};

class MeshHandlerImpl final : public SceneHandlerBase<VisualizerPlugin, ParentPlugin> {
public:
    MeshHandlerImpl()
    {
        describe("Mesh", "Places a mesh in the scene graph",
                 registerPictureIcon("zstudio:scene:mesh", kMeshPicture, kMeshColours).get(),
                 {Mesh::kIID, ZScene::CMesh::kCLSID});
        mPage.setGroup(createPageDesc("Mesh", nullptr, nullptr, "zstudio/scene/mesh"));
    }

    // The mesh data list, then the state block.
    ZUtils::Result createControls(const ZUtils::UUID& id, ZUtils::Unknown* object, ZUtils::Unknown* page) override
    {
        if (id != Mesh::kIID)
            return ZUtils::kSuccess;
        // mPage has no rows of its own, so this callback supplies both controls, and the order of
        // its calls is the page's order.
        return buildWithEntryControls(mPage, id, object, page, [this](InterfaceControlGroup* group, Entry* entry) {
            addStateControl(group, mMeshDataDesc.get(), entry, nullptr);
            // When no value comes back for the entry, the page simply has the list alone.
            if (ZUtils::Ptr<Value> block = mStateBlock(entry, mStateBlockDesc.get()))
                group->addControl(block.get());
        });
    }

    ZUtils::Result createVisualizer(Visualizer** out) override
    {
        *out = StdObjMeshHelpers::createMeshVisualizer();
        return *out ? ZUtils::kSuccess : ZUtils::kFailure;
    }

    // Mesh data dropped on a mesh goes into its list, taken from it goes out; the
    // entries stay as they are. Anything else changes nothing.
    int32_t canParent(Entry*, Entry*) override { return kCanParent; }
    // canParent gives the same answer for every pair, so the sorting out is done here: a pair
    // other than a mesh and a mesh data returns success without a change.
    ZUtils::Result reparent(bool add, Entry* parent, Entry* child, ZUtils::Unknown*, ZUtils::Unknown*) override
    {
        ZUtils::Ptr<Mesh> mesh;
        ZUtils::Ptr<MeshData> data;
        // The null tests come first because the calls after them go through these pointers.
        if (!parent || !child || ZUtils::failed(parent->getObject(Mesh::kIID, mesh.putVoid())) || !mesh ||
            ZUtils::failed(child->getObject(MeshData::kIID, data.putVoid())) || !data)
            return ZUtils::kSuccess;
        return add ? mesh->addMeshData(data.get()) : mesh->removeMeshData(data.get());
    }

private:
    // The group alone: its list and value are added in page order.
    ValueGroupTable mPage;
    ZUtils::Ptr<SimpleControlDesc<MeshDataListHandler>> mMeshDataDesc =
        createSimpleControlDesc<MeshDataListHandler>("MeshData");
    // Must stay declared above mStateBlockDesc: members are initialised in declaration order, and
    // that initialiser uses mCreator.get().
    ZUtils::Ptr<StateBlockCreator> mCreator = ZUtils::make<StateBlockCreator>();
    ZUtils::Ptr<ControlDesc> mStateBlockDesc = withCreator(
        makeObjectValueDesc({kMeshStateBlockKey, "State block", "The override state block for this mesh", nullptr},
                            ZRender::StateBlock::kIID, 1, true, true),
        mCreator.get());
    // Made once and called for each entry shown, with the description above, to give the value
    // that reads through getOverrides and writes through setOverrides.
    ValueMaker mStateBlock =
        bindValue<PtrFnValueImpl<Mesh, ZRender::StateBlock>>(&Mesh::getOverrides, &Mesh::setOverrides);
};

const SceneEditorClasses<MeshHandlerImpl, BasedInterfaceDesc<Mesh>, FlaggedClassDesc<ZScene::CMesh, kMeshClassFlags>>
    sMeshClasses(kMeshHandlerClass, Mesh::kIID, "ZScene::Mesh", ZScene::CMesh::kCLSID, "ZScene::CMesh", "zsscene");

} // namespace

} // namespace ZStudio
