#include "zsscene/SceneContextEditor.h"

#include <string>
#include <vector>

#include <QTreeWidget>

#include "EntryChanges.h"
#include "ListRowHandler.h"
#include "ListStepAction.h"
#include "PageLists.h"
#include "PictureIcons.h"
#include "SelectionPage.h"
#include "zio/Persistent.h"
#include "zmessage/Receiver.h"
#include "zrender/ShaderProfile.h"
#include "zscene/SceneContext.h"
#include "zsdescriptions/EntryControls.h"
#include "zsdescriptions/FnValue.h"
#include "zsdescriptions/HandlerBases.h"
#include "zsdescriptions/HostQueries.h"
#include "zsdescriptions/StudioServices.h"
#include "zsdescriptions/ValueDescs.h"
#include "zsdescriptions/ValueGroupDescBase.h"
#include "zsframework/Actions.h"
#include "zsframework/CommandContexts.h"
#include "zsframework/HandlerHelpers.h"
#include "zsframework/PluginRegistration.h"
#include "zsframework/SceneDescBases.h"
#include "zsframework/SceneDescClasses.h"
#include "zsframework/SceneHandlerBase.h"
#include "zsframework/SimpleControlDesc.h"
#include "zsframework/Subscriptions.h"
#include "zsframework/ValueVariants.h"
#include "zutils/ClassFactory.h"

namespace ZStudio {

namespace {

using ZScene::SceneContext;

constexpr float kLargestRange = 10000.0f;
// The lists' types.
constexpr int32_t kSimulationCenters = 1;
constexpr int32_t kUpdateNodes = 0;

// A scene context: a frame with a starting arrow.
constexpr const char* kContextPicture[] = {
    "                ", " ############## ", " #............# ", " #..o.........# ",
    " #..oo........# ", " #..ooo.......# ", " #..oooo......# ", " #..ooooo.....# ",
    " #..oooo......# ", " #..ooo.......# ", " #..oo........# ", " #..o.........# ",
    " #............# ", " ############## ", "                ", "                ",
};
constexpr const char* kContextColours = "  c None\n# c #303838\n. c #C8D8E8\no c #D06020\n";

ZUtils::Result getRange(int, SceneContext* context, ZMath::Vec2<float>& out)
{
    return context->getExtent(out.x, out.y);
}

// A range beyond (0, 0) to (10000, 10000), or not a number, is refused.
ZUtils::Result setRange(int, SceneContext* context, const ZMath::Vec2<float>& range)
{
    for (float side : {range.x, range.y}) {
        if (!(side >= 0.0f && side <= kLargestRange))
            return ZUtils::kInvalidData;
    }
    return context->setExtent(range.x, range.y);
}

// The host's numeric description with two-float limits.
ZUtils::Ptr<ControlDesc> rangeDesc()
{
    ZUtils::Ptr<ValueRangeDesc> description;
    if (ZUtils::failed(description.create(kRangeValueDescClass)) || !description)
        return {};
    setNameAndHelp(description.get(), kSceneContextCoordinateRangeKey, "Coordinate range",
                   "The coordinate range used for the screen", nullptr);
    description->setLabel("Coordinate range");
    description->setOption(0);
    description->setMinimum(createVec2fVariant({0.0f, 0.0f}).get());
    description->setMaximum(createVec2fVariant({kLargestRange, kLargestRange}).get());
    description->setIncrement(createVec2fVariant({10.0f, 10.0f}).get());
    return ZUtils::Ptr<ControlDesc>(description.get());
}

// Adding a node to one of the context's lists (type 1: the simulation centres, 0: the
// update nodes; its redo adds, its undo removes) or removing it (the other way round).
// It names the context and the node by entry key, so that it is kept in the project
// archive: version 1, "add", "container", "item", "description" and "type".
class AddRemoveNodeActionImpl final : public ListStepAction {
public:
    static constexpr uint32_t kVersion = 1;

    AddRemoveNodeActionImpl() : ListStepAction(kSceneContextAddRemoveActionClass, kVersion) {}
    AddRemoveNodeActionImpl(bool add, Entry* context, Entry* node, int32_t type)
        : ListStepAction(kSceneContextAddRemoveActionClass, kVersion, add, context, node), mType(type)
    {}

private:
    ZUtils::Result persistOwnFields(ZIO::Codec* archive) override { return archive->codeInt32("type", &mType); }

    // A node that has gone changes nothing.
    Outcome change(Entry* contextEntry, Entry* nodeEntry, bool adds) override
    {
        ZUtils::Ptr<SceneContext> context;
        ZUtils::Ptr<ZScene::Node> node;
        contextEntry->getObject(SceneContext::kIID, context.putVoid());
        if (!context)
            return {ZUtils::kFailure, false};
        nodeEntry->getObject(ZScene::Node::kIID, node.putVoid());
        if (!node)
            return {ZUtils::kSuccess, false};
        if (mType == kSimulationCenters)
            return {adds ? context->addSimulationCenter(node.get()) : context->removeSimulationCenter(node.get()),
                    true};
        return {adds ? context->addUpdateNode(node.get()) : context->removeUpdateNode(node.get()), true};
    }

    int32_t mType = kUpdateNodes;
};

// One of the context's node lists ("Simulation centers", "Update nodes"): the nodes it
// holds, an object choice that adds a node and a button that removes the selected one,
// each change one undo step. The list reads the context again when its entry changes.
template <int32_t N>
class ListHandler final : public ListRowHandler<ZScene::Node, ZMessage::Receiver> {
public:
    ListHandler(ZUtils::Unknown* parent, Control* control, int32_t)
        : ListRowHandler(parent, control,
                         N == kSimulationCenters ? kSceneContextSimulationCentersRow : kSceneContextUpdateNodesRow,
                         "nodes", {"add", "Add", "Add a Node to the list", nullptr})
    {
        ZUtils::Ptr<EntryControl> entryControl;
        if (control && ZUtils::succeeded(entryControl.query(control)))
            entryControl->getEntry(mEntry.put());
        addButton("Remove", "remove", [this] { onRemove(); });
        subscribeReceiver(this, true);
        update();
    }
    ~ListHandler() override { subscribeReceiver(this, false); }

    ZUtils::Result update() override
    {
        if (!mBox)
            return ZUtils::kSuccess;
        mList->clear();
        for (const ZUtils::Ptr<ZUtils::Unknown>& node : nodes())
            mList->addTopLevelItem(new QTreeWidgetItem(QStringList{listedName(node.get())}));
        return ZUtils::kSuccess;
    }

    ZUtils::Result receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message* message) override
    {
        if (isChangeOf(message, mEntry.get()))
            update();
        return ZUtils::kSuccess;
    }

private:
    // The list's nodes, in order; none without a context.
    std::vector<ZUtils::Ptr<ZUtils::Unknown>> nodes()
    {
        ZUtils::Ptr<SceneContext> context;
        ZUtils::Ptr<ZUtils::UnknownCollector> collector;
        if (mEntry)
            mEntry->getObject(SceneContext::kIID, context.putVoid());
        if (!context || ZUtils::failed(N == kSimulationCenters ? context->getSimulationCenters(collector.put())
                                                               : context->getUpdateNodes(collector.put())))
            return {};
        return collectedObjects(collector.get());
    }

    ZUtils::Result add(ZScene::Node* node) override { return change(true, node); }

    void onRemove()
    {
        const int row = currentRow();
        if (row < 0)
            return;
        const auto listed = nodes();
        if (row >= 0 && static_cast<size_t>(row) < listed.size())
            change(false, listed[static_cast<size_t>(row)].get());
    }

    ZUtils::Result change(bool add, ZUtils::Unknown* node)
    {
        ZUtils::Ptr<Entry> nodeEntry = findEntry(node);
        if (!mEntry || !nodeEntry)
            return ZUtils::kFailure;
        ZUtils::Ptr<AddRemoveNodeActionImpl> action =
            ZUtils::make<AddRemoveNodeActionImpl>(add, mEntry.get(), nodeEntry.get(), N);
        return action ? recordAction(action.get()) : ZUtils::kFailure;
    }

    ZUtils::Ptr<Entry> mEntry;
};

class SceneContextHandlerImpl final : public SceneHandlerBase<> {
public:
    SceneContextHandlerImpl()
    {
        describe(
            "SceneContext", "A starting point for rendering within the scene.",
            registerPictureIcon("zstudio:scene:scenecontext", kContextPicture, kContextColours, LargeImage::SameSize)
                .get(),
            {SceneContext::kIID, ZScene::CSceneContext::kCLSID});
        mPage.setGroup(createPageDesc("SceneContext", nullptr, nullptr, "zstudio/scene/scenecontext"));
        mPage.addRow(rangeDesc(),
                     bindValue<AdaptRefFnValueImpl<SceneContext, ZMath::Vec2<float>, int>>(
                         &getRange, &setRange, RefArgumentAccess<SceneContext, ZMath::Vec2<float>, int>{}));
        mPage.addRow(makeObjectValueDesc({kSceneContextRenderNodeKey, "Render node",
                                          "The Node that scene rendering starts from", nullptr},
                                         ZScene::Node::kIID, 1, true, true),
                     bindValue<PtrFnValueImpl<SceneContext, ZScene::Node>>(&SceneContext::getRenderNode,
                                                                           &SceneContext::setRenderNode));
        mPage.addRow(makeObjectValueDesc({kSceneContextShaderProfileKey, "Shader profile",
                                          "The shader profile used for this scene", nullptr},
                                         ZRender::ShaderProfile::kIID, 1, true, true),
                     bindValue<PtrFnValueImpl<SceneContext, ZRender::ShaderProfile>>(&SceneContext::getProfile,
                                                                                     &SceneContext::setProfile));
    }

    // The three values, then the simulation centres and the update nodes.
    ZUtils::Result createControls(const ZUtils::UUID& id, ZUtils::Unknown* object, ZUtils::Unknown* page) override
    {
        if (id != SceneContext::kIID)
            return ZUtils::kSuccess;
        return buildWithEntryControls(mPage, id, object, page, [this](InterfaceControlGroup* group, Entry* entry) {
            addStateControl(group, mCentersDesc.get(), entry, nullptr);
            addStateControl(group, mUpdateNodesDesc.get(), entry, nullptr);
        });
    }

private:
    ValueGroupTable mPage;
    ZUtils::Ptr<SimpleControlDesc<ListHandler<kSimulationCenters>>> mCentersDesc =
        createSimpleControlDesc<ListHandler<kSimulationCenters>>("Simulation centers");
    ZUtils::Ptr<SimpleControlDesc<ListHandler<kUpdateNodes>>> mUpdateNodesDesc =
        createSimpleControlDesc<ListHandler<kUpdateNodes>>("Update nodes");
};

const PluginNewEachTime<AddRemoveNodeActionImpl> sSceneContextAddRemoveAction(
    kSceneContextAddRemoveActionClass, "ZStudio::StdObjSceneContextHelpers::AddRemoveActionImpl",
    "Add a Node to a SceneContext", "zsscene");

const SceneEditorClasses<SceneContextHandlerImpl, SceneInterfaceDescOf<SceneContext>,
                         SceneClassDescOf<ZScene::CSceneContext>>
    sSceneContextClasses(kSceneContextHandlerClass, SceneContext::kIID, "ZScene::SceneContext",
                         ZScene::CSceneContext::kCLSID, "ZScene::CSceneContext", "zsscene");

} // namespace

} // namespace ZStudio
