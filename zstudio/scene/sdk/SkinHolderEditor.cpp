// The skin holder's editor objects. Index:
//   page state        LevelSelection, LevelControlImpl (the selected level and the page's
//                     level count, re-read when the entry changes)
//   level values      the selected level's transition distance
//   level selector    LevelSelector ("Level")
//   mesh data         meshDatasOf, AddRemoveActionImpl (one undo step),
//                     MeshDataListHandler ("MeshData")
//   handler           SkinHolderHandlerImpl; the descriptions and their registration
#include "zsscene/SkinHolderEditor.h"

#include <string>
#include <vector>

#include <QComboBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>

#include "EntryChanges.h"
#include "ListRowHandler.h"
#include "ListStepAction.h"
#include "PageLists.h"
#include "PictureIcons.h"
#include "SelectionPage.h"
#include "SelectionPageHandler.h"
#include "TablePageHandler.h"
#include "TypeDescs.h"
#include "zio/Persistent.h"
#include "zmessage/Field.h"
#include "zmessage/Message.h"
#include "zrender/StateBlock.h"
#include "zscenerenderables/MeshData.h"
#include "zscenerenderables/Skeleton.h"
#include "zscenerenderables/SkinHolder.h"
#include "zsdescriptions/EditorMessages.h"
#include "zsdescriptions/EntryControls.h"
#include "zsdescriptions/FnValue.h"
#include "zsdescriptions/HandlerBases.h"
#include "zsdescriptions/HostQueries.h"
#include "zsdescriptions/HostServices.h"
#include "zsdescriptions/HostWidgets.h"
#include "zsdescriptions/ValueDescs.h"
#include "zsframework/Actions.h"
#include "zsframework/CommandContexts.h"
#include "zsframework/EditorFunctions.h"
#include "zsframework/HandlerHelpers.h"
#include "zsframework/ObjectValueCreator.h"
#include "zsframework/PluginRegistration.h"
#include "zsframework/QComboBoxSS.h"
#include "zsframework/SceneDescBases.h"
#include "zsframework/SceneDescClasses.h"
#include "zsframework/SceneHandlerBase.h"
#include "zsframework/SimpleControlDesc.h"
#include "zsframework/Subscriptions.h"
#include "zutils/ClassFactory.h"

namespace ZStudio {

namespace {

using ZScene::SkinHolder;

constexpr uint32_t kSkinHolderClassFlags = 2;

// A skin holder: three limbs of falling detail.
constexpr const char* kSkinHolderPicture[] = {
    "                ", " oooo           ", " o##oo          ", " oo##oo         ",
    "  oo##oo        ", "   oooo  ooo    ", "         o#oo   ", "         oo#oo  ",
    "          ooo   ", "                ", "           oo   ", "           o#o  ",
    "            oo  ", "                ", "                ", "                ",
};
constexpr const char* kSkinHolderColours = "  c None\n# c #605040\no c #E0B090\n";

// The state of one skin-holder page: the selected level and the page's level count,
// which may exceed the holder's by levels that hold no mesh data yet.
class SkinLevelSelection : public ZUtils::Unknown {
public:
    Z_INTERFACE(SkinLevelSelection, ZUtils::Unknown, "{A9CDE7A2-6C1A-4192-A904-B08CC271CFF9}");
};

class SkinLevelControlImpl final : public SelectionPageState<SkinLevelSelection> {
public:
    // The level count is the holder's when the page is made.
    SkinLevelControlImpl(Entry* entry, ControlGroup* group) : SelectionPageState(entry, group)
    {
        ZUtils::Ptr<SkinHolder> held = holder();
        mLevels = held ? held->getLevelCount() : 0;
    }

    ZUtils::Ptr<SkinHolder> holder() { return object<SkinHolder>(); }
    uint32_t levelCount() const { return mLevels; }
    void setLevelCount(uint32_t levels) { mLevels = levels; }

private:
    uint32_t mLevels = 0;
};

SkinLevelControlImpl* skinLevelSelectionOf(Control* control)
{
    return pageStateOf<SkinLevelControlImpl, SkinLevelSelection>(control);
}

// The selected level's distance; 0 for a level the holder does not have.
float getLevelTransitionDistance(SkinLevelControlImpl* page, SkinHolder* holder)
{
    return page->selected() < holder->getLevelCount() ? holder->getLevelDistance(page->selected()) : 0.0f;
}

// Ignored (0) for a level the holder does not have.
ZUtils::Result setLevelTransitionDistance(SkinLevelControlImpl* page, SkinHolder* holder, float distance)
{
    if (page->selected() >= holder->getLevelCount())
        return ZUtils::kSuccess;
    return holder->setLevelDistance(page->selected(), distance);
}

using TransitionValue = AdaptArgFnValueImpl<SkinHolder, float, SkinLevelControlImpl*>;

// The "Level" row: "+" then the page's levels ("level 0 out of 2", or "no levels").
class SkinLevelSelector final : public LevelSelectorBase<SkinLevelControlImpl> {
public:
    SkinLevelSelector(ZUtils::Unknown* parent, Control* control, int32_t)
        : LevelSelectorBase(parent, control, skinLevelSelectionOf(control), kSkinHolderLevelRow, {{"+", "add"}})
    {
        QObject::connect(mButtons[0], &QPushButton::clicked, mRow, [this] { onClicked(); });
        update();
    }

protected:
    uint32_t levelCount() override { return mPage->levelCount(); }
    uint32_t selectedLevel() override { return mPage->selected(); }

private:
    // A new empty level, selected.
    void onClicked()
    {
        if (!mPage)
            return;
        const uint32_t levels = mPage->levelCount();
        mPage->select(levels);
        mPage->setLevelCount(levels + 1);
        mPage->refresh();
    }
};

// The mesh data of one level of the holder, in order.
std::vector<ZUtils::Ptr<ZScene::MeshData>> levelMeshDatasOf(SkinHolder* holder, uint32_t level)
{
    std::vector<ZUtils::Ptr<ZScene::MeshData>> found;
    ZUtils::Ptr<ZUtils::UnknownCollector> collector;
    if (!holder || level >= holder->getLevelCount() || ZUtils::failed(holder->getMeshDatas(level, collector.put())))
        return found;
    for (const ZUtils::Ptr<ZUtils::Unknown>& item : collectedObjects(collector.get())) {
        ZUtils::Ptr<ZScene::MeshData> mesh;
        mesh.query(item.get());
        found.push_back(mesh);
    }
    return found;
}

// Adding mesh data to a level of the holder (its redo appends it, its undo removes it
// again) or removing it (the other way round). Undoing a removal appends the mesh data
// at the end of its level and keeps that place for the next redo. It names the holder
// and the mesh data by entry key, so that it is kept in the project archive: version
// 1, "add", "container", "item", "description", "level" and "skinIndex".
class AddRemoveMeshDataActionImpl final : public ListStepAction {
public:
    static constexpr uint32_t kVersion = 1;

    AddRemoveMeshDataActionImpl() : ListStepAction(kSkinHolderAddRemoveActionClass, kVersion) {}
    AddRemoveMeshDataActionImpl(bool add, Entry* holder, Entry* mesh, uint32_t level, uint32_t index)
        : ListStepAction(kSkinHolderAddRemoveActionClass, kVersion, add, holder, mesh), mLevel(level), mIndex(index)
    {}

private:
    ZUtils::Result persistOwnFields(ZIO::Codec* archive) override
    {
        ZUtils::Result result = archive->codeUInt32("level", &mLevel);
        if (ZUtils::succeeded(result))
            result = archive->codeUInt32("skinIndex", &mIndex);
        return result;
    }

    // Mesh data that has gone is not added again.
    Outcome change(Entry* holderEntry, Entry* meshEntry, bool adds) override
    {
        ZUtils::Ptr<SkinHolder> holder;
        holderEntry->getObject(SkinHolder::kIID, holder.putVoid());
        if (!holder)
            return {ZUtils::kFailure, false};
        if (!adds)
            return {holder->removeMeshData(mIndex, mLevel), true};
        ZUtils::Ptr<ZScene::MeshData> mesh;
        meshEntry->getObject(ZScene::MeshData::kIID, mesh.putVoid());
        if (!mesh)
            return {ZUtils::kSuccess, false};
        mIndex = static_cast<uint32_t>(levelMeshDatasOf(holder.get(), mLevel).size());
        return {holder->addMeshData(mLevel, mesh.get()), true};
    }

    uint32_t mLevel = 0;
    // The mesh data's place in its level.
    uint32_t mIndex = 0;
};

// The skeleton of the first mesh data of the level, else of the first level that has
// one; null when none has.
ZUtils::Ptr<ZScene::Skeleton> holderSkeleton(SkinHolder* holder, uint32_t level)
{
    std::vector<uint32_t> levels{level};
    for (uint32_t other = 0; other < holder->getLevelCount(); ++other)
        levels.push_back(other);
    for (uint32_t candidate : levels) {
        const auto meshes = levelMeshDatasOf(holder, candidate);
        ZUtils::Ptr<ZScene::Skeleton> skeleton;
        if (!meshes.empty() && meshes.front() && ZUtils::succeeded(meshes.front()->getSkeleton(skeleton.put())) &&
            skeleton)
            return skeleton;
    }
    return {};
}

// A new object of the class through the host's create command, beside the owner; its
// entry, null when the command fails.
ZUtils::Ptr<Entry> createObject(const ZUtils::UUID& classId, Entry* owner)
{
    ZUtils::Ptr<CommandExecutor> executor(kCommandExecutorClass);
    ZUtils::Ptr<ZMessage::Message> context =
        makeCreateContext(kClassIdField, classId, kCreateParentField, owner, kFlagsField, 1);
    ZUtils::Ptr<ZMessage::Field> field;
    ZUtils::Ptr<Entry> made;
    if (!executor || !context ||
        ZUtils::failed(executeCommandByClassId(executor.get(), kCreateObjectCommand, context.get())) ||
        ZUtils::failed(context->getField(kNewEntryField, field.put())) || !field)
        return {};
    field->getObject(Entry::kIID, made.putVoid());
    return made;
}

// New mesh data on the level of the holder, given the holder's skeleton (a new one
// when the holder has none), as one undo step. The host may rebuild the holder's page
// when it lists a new entry: nothing of the page is used once the first is made.
void newMeshData(const ZUtils::Ptr<Entry>& holderEntry, uint32_t level)
{
    ZUtils::Ptr<SkinHolder> holder = entryObject<SkinHolder>(holderEntry.get());
    if (!holder)
        return;
    ZUtils::Ptr<ZScene::Skeleton> skeleton = holderSkeleton(holder.get(), level);
    CompoundStep step("New MeshData");
    ZUtils::Ptr<Entry> made = createObject(ZScene::CMeshData::kCLSID, holderEntry.get());
    ZUtils::Ptr<ZScene::MeshData> mesh = entryObject<ZScene::MeshData>(made.get());
    if (!mesh)
        return;
    if (!skeleton) {
        if (ZUtils::Ptr<Entry> bones = createObject(ZScene::CSkeleton::kCLSID, holderEntry.get()))
            bones->getObject(ZScene::Skeleton::kIID, skeleton.putVoid());
    }
    if (skeleton)
        mesh->setSkeleton(skeleton.get());
    ZUtils::Ptr<AddRemoveMeshDataActionImpl> action =
        ZUtils::make<AddRemoveMeshDataActionImpl>(true, holderEntry.get(), made.get(), level, 0);
    if (action && ZUtils::succeeded(recordAction(action.get())))
        step.commit();
}

// The "MeshData" row: the mesh data of the selected level, an object choice that adds
// the chosen mesh data to the level, a button that makes new mesh data there and one
// that removes the selected mesh data; each change is one undo step.
class LevelMeshDataListHandler final : public ListRowHandler<ZScene::MeshData> {
public:
    LevelMeshDataListHandler(ZUtils::Unknown* parent, Control* control, int32_t)
        : ListRowHandler(parent, control, kSkinHolderMeshDataRow, "meshdata",
                         {kSkinHolderAddMeshDataKey, "Add", "Add a MeshData to the level", nullptr}),
          mPage(skinLevelSelectionOf(control))
    {
        addButton("New", "new", [this] { onNew(); });
        addButton("Remove", "remove", [this] { onRemove(); });
        update();
    }

    // The selected level's mesh data, by the names of their entries.
    ZUtils::Result update() override
    {
        if (!mBox || !mPage)
            return ZUtils::kSuccess;
        mList->clear();
        ZUtils::Ptr<SkinHolder> holder = mPage->holder();
        for (const ZUtils::Ptr<ZScene::MeshData>& mesh : levelMeshDatasOf(holder.get(), mPage->selected()))
            mList->addTopLevelItem(new QTreeWidgetItem(QStringList{listedName(mesh.get())}));
        return ZUtils::kSuccess;
    }

private:
    ZUtils::Result add(ZScene::MeshData* mesh) override { return change(true, mesh, 0); }

    void onNew()
    {
        if (mPage)
            newMeshData(mPage->entry(), mPage->selected());
    }

    void onRemove()
    {
        const int row = currentRow();
        if (!mPage || row < 0)
            return;
        ZUtils::Ptr<SkinHolder> holder = mPage->holder();
        const auto meshes = levelMeshDatasOf(holder.get(), mPage->selected());
        if (row < 0 || static_cast<size_t>(row) >= meshes.size())
            return;
        change(false, meshes[static_cast<size_t>(row)].get(), static_cast<uint32_t>(row));
    }

    // Runs and records the change; after an addition the page learns of the levels
    // the holder made for it.
    ZUtils::Result change(bool add, ZScene::MeshData* mesh, uint32_t index)
    {
        ZUtils::Ptr<Entry> meshEntry = findEntry(mesh);
        if (!mPage || !meshEntry)
            return ZUtils::kFailure;
        ZUtils::Ptr<AddRemoveMeshDataActionImpl> action =
            ZUtils::make<AddRemoveMeshDataActionImpl>(add, mPage->entry(), meshEntry.get(), mPage->selected(), index);
        const ZUtils::Result result = action ? recordAction(action.get()) : ZUtils::kFailure;
        ZUtils::Ptr<SkinHolder> holder = mPage->holder();
        if (add && ZUtils::succeeded(result) && holder && holder->getLevelCount() > mPage->levelCount()) {
            mPage->setLevelCount(holder->getLevelCount());
            mPage->refresh();
        }
        return result;
    }

    SkinLevelControlImpl* mPage;
};

class SkinHolderHandlerImpl final : public SelectionPageHandler<SkinHolder, SkinLevelControlImpl> {
public:
    SkinHolderHandlerImpl()
    {
        describe("SkinHolder", "Optimised skin and skeleton for multiple levels of detail.",
                 registerPictureIcon("zstudio:scene:skinholder", kSkinHolderPicture, kSkinHolderColours).get(),
                 {SkinHolder::kIID, ZScene::CSkinHolder::kCLSID});
        mPageDesc = createPageDesc("SkinHolder", "SkinHolder properties", nullptr, "zstudio/scene/skinholder");
        mJointsDesc = makePlainValueDesc(
            {kSkinHolderJointCountKey, "Joints", "The number of joints of the SkinHolder", nullptr}, 0);
        mBoxDesc =
            makePlainValueDesc({kSkinHolderBoxKey, "Box",
                                "A box which contains all the vertices of the MeshData objects rendered", nullptr},
                               1);
        mTransitionDesc = makeFloatValueDesc({kSkinHolderTransitionKey, "Level Transition Distance", nullptr, nullptr},
                                             3, 0.0f, 3.4028235e38f, 1.0f);
        mStateBlockDesc = withCreator(
            makeObjectValueDesc({kSkinHolderStateBlockKey, "State block", "The override state block", nullptr},
                                ZRender::StateBlock::kIID, 1, true, true),
            mCreator.get());
        mLevelDesc = createSimpleControlDesc<SkinLevelSelector>("Level");
        mMeshDataDesc = createSimpleControlDesc<LevelMeshDataListHandler>("MeshData");
    }

    void fillPage(Entry* entry, InterfaceControlGroup* group, SkinLevelControlImpl* selection) override
    {
        addValueRow(group, ZUtils::make<FnValueImpl<SkinHolder, uint32_t>>(nullptr, entry, mJointsDesc.get(),
                                                                           &SkinHolder::getBoneCount, nullptr));
        addValueRow(group, ZUtils::make<RefFnValueImpl<SkinHolder, ZMath::Box3f>>(
                               nullptr, entry, mBoxDesc.get(), &SkinHolder::getExtent, &SkinHolder::setExtent));
        addStateControl(group, mLevelDesc.get(), entry, static_cast<SkinLevelSelection*>(selection));
        addValueRow(group,
                    ZUtils::make<TransitionValue>(nullptr, entry, mTransitionDesc.get(), &getLevelTransitionDistance,
                                                  &setLevelTransitionDistance,
                                                  ArgumentAccess<SkinHolder, float, SkinLevelControlImpl*>{selection}));
        addStateControl(group, mMeshDataDesc.get(), entry, static_cast<SkinLevelSelection*>(selection));
        addValueRow(group,
                    ZUtils::make<PtrFnValueImpl<SkinHolder, ZRender::StateBlock>>(
                        nullptr, entry, mStateBlockDesc.get(), &SkinHolder::getOverrides, &SkinHolder::setOverrides));
    }

private:
    ZUtils::Ptr<StateBlockCreator> mCreator = ZUtils::make<StateBlockCreator>();
    ZUtils::Ptr<ControlDesc> mJointsDesc, mBoxDesc, mTransitionDesc, mStateBlockDesc;
    ZUtils::Ptr<SimpleControlDesc<SkinLevelSelector>> mLevelDesc;
    ZUtils::Ptr<SimpleControlDesc<LevelMeshDataListHandler>> mMeshDataDesc;
};

const PluginNewEachTime<AddRemoveMeshDataActionImpl> sSkinHolderAddRemoveAction(
    kSkinHolderAddRemoveActionClass, "ZStudio::StdObjSkinHolderHelpers::AddRemoveActionImpl",
    "Add a MeshData to a SkinHolder", "zsscene");

const SceneEditorClasses<SkinHolderHandlerImpl, BasedInterfaceDesc<SkinHolder>,
                         FlaggedClassDesc<ZScene::CSkinHolder, kSkinHolderClassFlags>>
    sSkinHolderClasses(kSkinHolderHandlerClass, SkinHolder::kIID, "ZScene::SkinHolder", ZScene::CSkinHolder::kCLSID,
                       "ZScene::CSkinHolder", "zsscene");

} // namespace

} // namespace ZStudio
