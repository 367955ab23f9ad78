#include "zsscene/NodeEditor.h"

#include <string>

#include "AttrItem.h"
#include "InputControl.h"
#include "NodeCommands.h"
#include "NodeContainerChange.h"
#include "NodeLifetime.h"
#include "PictureIcons.h"
#include "SelectionPage.h"
#include "zmessage/Field.h"
#include "zmessage/Message.h"
#include "zmessage/Receiver.h"
#include "zscene/Node.h"
#include "zscene/NodeInputs.h"
#include "zscene/Transform.h"
#include "zsdescriptions/AttrDesc.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/Descriptions.h"
#include "zsdescriptions/EditorMessages.h"
#include "zsdescriptions/EntryControls.h"
#include "zsdescriptions/FnValue.h"
#include "zsdescriptions/HostDrops.h"
#include "zsdescriptions/HostObjectLists.h"
#include "zsdescriptions/HostParenting.h"
#include "zsframework/EditorFunctions.h"
#include "zsframework/EditorHost.h"
#include "zsframework/EntryListHandler.h"
#include "zsframework/HandlerHelpers.h"
#include "zsframework/InterfaceControlGroupBase.h"
#include "zsframework/PluginRegistration.h"
#include "zsframework/ReceiverBase.h"
#include "zsframework/SceneDescBases.h"
#include "zsframework/SceneDescClasses.h"
#include "zsframework/SceneHandlerBase.h"
#include "zutils/ClassFactory.h"
#include "zutils/Collectors.h"

namespace ZStudio {

namespace {

using ZScene::Node;

// The attribute value-type code of boxes.
constexpr int32_t kBoxValueType = 17;

// A node: a disc with a ring around it.
constexpr const char* kNodePicture[] = {
    "                ", "                ", "     ######     ", "    #......#    ",
    "   #..####..#   ", "  #..#xxxx#..#  ", "  #.#xxxxxx#.#  ", "  #.#xxxxxx#.#  ",
    "  #.#xxxxxx#.#  ", "  #.#xxxxxx#.#  ", "  #..#xxxx#..#  ", "   #..####..#   ",
    "    #......#    ", "     ######     ", "                ", "                ",
};
constexpr const char* kNodeColours = "  c None\n# c #303838\n. c #A0B0C0\nx c #4080C0\n";

ZUtils::Ptr<Entry> entryOf(ZUtils::Unknown* object)
{
    ZUtils::Ptr<Entry> entry;
    if (!object || ZUtils::failed(entry.query(object)))
        entry.reset();
    return entry;
}

ZUtils::Result containerOf(ZUtils::Unknown*, Node* node, ZScene::Container** out)
{
    return node->getContainer(out);
}

// The node's box in world coordinates: its own box around the corners placed by its
// matrix; the empty box when the node gives none.
ZUtils::Result worldBoxOf(ZUtils::Unknown*, Node* node, ZMath::Box3f& box)
{
    box.invalidate();
    ZMath::Box3f local;
    ZMath::Matrix4f matrix;
    if (ZUtils::succeeded(node->getBoundingBox(local, matrix)))
        box = local.transform(matrix);
    return ZUtils::kSuccess;
}

using ContainerValue = AdaptPtrFnValueImpl<Node, ZScene::Container, ZUtils::Unknown*>;
using WorldBoxValue = AdaptRefFnValueImpl<Node, ZMath::Box3f, ZUtils::Unknown*>;

// The Node page's group: refreshes its World Box value whenever a view changes.
class NodeInterfaceGroup final : public InterfaceControlGroupBase<Node, ZMessage::Receiver> {
public:
    explicit NodeInterfaceGroup(ControlDesc* worldBox) : mWorldBox(worldBox)
    {
        ZUtils::Ptr<ToolService> tools = createHostService<ToolService>(kToolServiceClass);
        if (tools)
            mSubscriptions.subscribe(tools.get());
    }

    ZUtils::Result receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message* message) override
    {
        if (message->getType() != kViewChangedMessage)
            return static_cast<ZUtils::Result>(message->getType());
        for (uint32_t i = 0; i < getChildCount(); ++i) {
            ZUtils::Ptr<Control> control;
            ZUtils::Ptr<ControlDesc> description;
            if (ZUtils::succeeded(getChild(i, control.put())) && control &&
                ZUtils::succeeded(control->getDesc(description.put())) && description.get() == mWorldBox.get())
                control->updateHandlers();
        }
        return ZUtils::kSuccess;
    }

private:
    ZUtils::Ptr<ControlDesc> mWorldBox;
    ReceiverBase mSubscriptions{this};
};

} // namespace

namespace StdObjNodeHelpers {

// Keeps the page's Container value current when the entry's inputs or container
// change (the entry manager's kInputsChangedMessage about the entry).
class ContainerRefresherImpl final : public ZUtils::Implement<ZMessage::Receiver> {
public:
    ContainerRefresherImpl(Entry* entry, Value* container) : mEntry(entry), mContainer(container)
    {
        ZUtils::Ptr<EntryManager> entries = createHostService<EntryManager>(kEntryManagerClass);
        if (entries)
            mSubscriptions.subscribe(entries.get());
    }

    ZUtils::Result receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message* message) override
    {
        if (message->getType() != kInputsChangedMessage)
            return static_cast<ZUtils::Result>(message->getType());
        ZUtils::Ptr<Entry> changed = messageObject<Entry>(message, kEntryField);
        if (changed && sameEntry(changed.get(), mEntry.get()) && mContainer)
            mContainer->updateHandlers();
        return ZUtils::kSuccess;
    }

private:
    ZUtils::Ptr<Entry> mEntry;
    ZUtils::Ptr<Value> mContainer;
    ReceiverBase mSubscriptions{this};
};

} // namespace StdObjNodeHelpers

namespace {

class NodeHandlerImpl final : public SceneHandlerBase<ScenePlugin, LifetimePlugin, ParentPlugin, DropPlugin> {
public:
    NodeHandlerImpl()
    {
        describe("Node", "A node within the scene graph hierarchy.",
                 registerPictureIcon("zstudio:scene:node", kNodePicture, kNodeColours).get(), {Node::kIID});
        mPage = createPageDesc("Node", "", "", "zstudio/scene/node");
        mInputs = createSimpleControlDesc<StdObjNodeHelpers::InputControlHandlerImpl>("Inputs");
        mWorldBox = createValueDesc(kNodeWorldBoxKey, "World Box",
                                    "The box in world-coordinates that contains this node", nullptr, 1);
        ZUtils::Ptr<ValueDesc> localBox = createValueDesc(
            kNodeBoxKey, "Local Box", "The box in local-coordinates that contains this node", nullptr, 1);
        if (ZUtils::Ptr<AttrDesc> localBoxAttribute =
                makeAttrItem(ZScene::kAttrBox, "Local Box", localBox.get(), kBoxValueType))
            mItems.addItem(localBoxAttribute.get());
    }

    ZUtils::Result getItems(ZUtils::UnknownCollector** out) override { return mItems.getItems(out); }

    // The node's commands in every scene object's context menu.
    ZUtils::Result addContextCommands(const ZUtils::UUID&, ZUtils::Unknown* object, ContextMenu* menu) override
    {
        return StdObjNodeHelpers::addNodeContextCommands(entryOf(object).get(), menu);
    }

    // A deleted node's bindings are cleared as one undo step.
    ZUtils::Result onLifetime(ZUtils::Unknown* object, ZMessage::Message* message) override
    {
        return StdObjNodeHelpers::nodeLifetime(entryOf(object).get(), message);
    }
    // Any node may go under any other: it is then placed by it.
    int32_t canParent(Entry*, Entry*) override { return kCanParent; }
    ZUtils::Result reparent(bool add, Entry* parent, Entry* child, ZUtils::Unknown*, ZUtils::Unknown*) override
    {
        return StdObjNodeHelpers::reparentNode(add, parent, child);
    }
    // A node dragged onto another in the host's tree is placed by it.
    ZUtils::Result drop(ZUtils::Unknown* target, bool perform, const char* sourceKind, const char* destinationKind,
                        ZUtils::Unknown* data, const char* operation) override
    {
        return StdObjNodeHelpers::dropOnNode(entryOf(target).get(), perform, sourceKind, destinationKind, data,
                                             operation);
    }
    ZUtils::Result dropLater(ZUtils::Unknown*, bool, const char*, const char*, ZUtils::Unknown*, const char*) override
    {
        return ZUtils::kFailure;
    }

    // The Node page: the inputs, the container (fixed for classes that keep it so) and
    // the world box.
    ZUtils::Result createControls(const ZUtils::UUID&, ZUtils::Unknown* object, ZUtils::Unknown* page) override
    {
        ZUtils::Ptr<Entry> entry = entryOf(object);
        ZUtils::Ptr<ControlGroup> parent;
        if (!entry || ZUtils::failed(parent.query(page)))
            return ZUtils::kNoInterface;
        ZUtils::Ptr<NodeInterfaceGroup> group = ZUtils::make<NodeInterfaceGroup>(mWorldBox.get());
        group->setDesc(mPage.get());
        addStateControl(group.get(), mInputs.get(), entry.get(), nullptr);

        ZUtils::Ptr<ObjectValueDesc> containerDesc = createObjectValueDesc(
            kNodeContainerKey, "Container", "The node that contains this node", nullptr, ZScene::Container::kIID, 1, 1);
        if (containerDesc)
            containerDesc->setOption(1);
        ZUtils::Ptr<ClassDesc> classDesc;
        const bool fixed = ZUtils::succeeded(entry->getClassDesc(classDesc.put())) && classDesc &&
                           (classDesc->getFlags() & kFixedContainerFlag);
        ZUtils::Ptr<Value> container(
            ZUtils::make<ContainerValue>(nullptr, entry.get(), containerDesc.get(), &containerOf,
                                         fixed ? nullptr : &StdObjNodeHelpers::setNodeContainer));
        group->addControl(container.get());
        ZUtils::Ptr<ZMessage::Receiver> refresher(
            ZUtils::make<StdObjNodeHelpers::ContainerRefresherImpl>(entry.get(), container.get()));
        group->addValue(refresher.get());

        ZUtils::Ptr<Value> worldBox(
            ZUtils::make<WorldBoxValue>(nullptr, entry.get(), mWorldBox.get(), &worldBoxOf, nullptr));
        group->addControl(worldBox.get());
        return parent->addControl(group.get());
    }

    // A node that is no transform refers to the node that places it.
    ZUtils::Result getReferencedObjects(const ZUtils::UUID&, ZUtils::Unknown* object, ZUtils::Unknown* skip,
                                        ZUtils::Unknown*, ZUtils::Unknown** out) override
    {
        *out = nullptr;
        ZUtils::Ptr<ObjectList> list;
        ZUtils::Ptr<ObjectSet> set;
        if (ZUtils::failed(list.create(kObjectListClass)) || ZUtils::failed(set.create(kObjectSetClass)) || !set)
            return ZUtils::kFailure;
        set->setList(list.get());
        *out = ZUtils::Ptr<ZUtils::Unknown>(set.get()).detach();
        ZUtils::Ptr<Entry> entry = entryOf(object);
        ZUtils::Ptr<Node> node;
        ZUtils::Ptr<ZScene::Transform> transform;
        if (!entry || ZUtils::failed(entry->getObject(Node::kIID, node.putVoid())) || !node || skip ||
            ZUtils::succeeded(transform.query(node.get())))
            return ZUtils::kSuccess;
        ZUtils::Ptr<EntryManager> entries = createHostService<EntryManager>(kEntryManagerClass);
        if (!entries)
            return ZUtils::kSuccess;
        for (const ZUtils::SymbolPlusSlot& input : ZScene::inputsOf(node.get())) {
            if (input.symbol != ZScene::kAttrWorldMatrix)
                continue;
            ZUtils::Ptr<Node> source;
            uint32_t sourceId = 0, sourceSlot = 0;
            ZUtils::Ptr<Entry> sourceEntry;
            if (ZUtils::succeeded(node->getInput(input.symbol, input.slot, source.put(), &sourceId, &sourceSlot)) &&
                source && ZUtils::succeeded(entries->findEntry(source.get(), sourceEntry.put())) && sourceEntry)
                list->add(sourceEntry.get(), 1);
        }
        return ZUtils::kSuccess;
    }

private:
    ScenePluginBase mItems;
    ZUtils::Ptr<GroupDesc> mPage;
    ZUtils::Ptr<ValueDesc> mWorldBox;
    ZUtils::Ptr<StdObjNodeHelpers::InputControlDescImpl> mInputs;
};

const PluginSingleton<NodeHandlerImpl> sNodeHandler(kNodeHandlerClass, "ZStudio::NodeHandlerImpl", "NodeHandler",
                                                    "zsscene");
const SceneDescClass<SceneInterfaceDescOf<Node>> sNodeInterfaceDesc(Node::kIID, "ZScene::Node", "zsscene");

} // namespace

} // namespace ZStudio
