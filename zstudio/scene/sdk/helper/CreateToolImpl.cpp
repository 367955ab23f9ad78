/*
 * Turns a viewport click, or a command that carries a view and a position, into a new scene
 * object. Both ways meet in createAt, which finds a container and a point, calls createObject and
 * then puts the tool away. createInContainer does the making as one compound step: it runs the
 * create command, then records a PlaceNodeAction and, for a node that needs a parent transform, a
 * SetParentAction. The actions look their nodes up again on each redo and undo, and undo relies on
 * what the last redo noted.
 */
#include "CreateToolImpl.h"

#include <cmath>

#include "zio/Persistent.h"
#include "zmessage/Field.h"
#include "zmessage/Message.h"
#include "zscene/ContainerOf.h"
#include "zscene/NodeInputs.h"
#include "zscene/Transform.h"
#include "zsdescriptions/HostEntries.h"
#include "zsframework/CommandContexts.h"
#include "zsframework/EditorFunctions.h"
#include "zsframework/EditorHost.h"
#include "zsframework/EntryListHandler.h"
#include "zsframework/PluginRegistration.h"
#include "zsscene/CreateTools.h"

namespace ZStudio {

namespace {

// The container of the node's owner, with a reference; null when it has none.
ZUtils::Ptr<ToolService> toolService()
{
    // Asked for anew at each call; the result can be null, so callers test it.
    return createHostService<ToolService>(kToolServiceClass);
}

// Whether the node is placed by a parent transform that it does not have yet: it is
// no transform itself and has an unbound world-matrix input.
bool needsPlacer(ZScene::Node* node)
{
    ZUtils::Ptr<ZScene::Transform> transform;
    if (!node || ZUtils::succeeded(transform.query(node)))
        return false;
    // Only a world-matrix input at slot 0 counts. A node without one is not asked for its source
    // below.
    bool placeable = false;
    for (const ZUtils::SymbolPlusSlot& input : ZScene::inputsOf(node))
        placeable = placeable || (input.symbol == ZScene::kAttrWorldMatrix && input.slot == 0);
    ZUtils::Ptr<ZScene::Node> parent;
    uint32_t sourceId = 0, sourceSlot = 0;
    // A getInput that fails counts as unbound, just like one that succeeds with a null source.
    return placeable &&
           (ZUtils::failed(node->getInput(ZScene::kAttrWorldMatrix, 0, parent.put(), &sourceId, &sourceSlot)) ||
            !parent);
}

} // namespace

CreateToolImplBase::CreateToolImplBase(const char* key, const char* text, const char* tip)
{
    setText(text);
    PopupHelpImplBase::setTip(tip);
    NamedImplBase::setName(key);
    ZUtils::Ptr<Icon> icon;
    ZUtils::Ptr<IconRegistry> icons = createHostService<IconRegistry>(kIconRegistryClass);
    // The icon carries the command's key as its name. Without a registry it is still set on the
    // command, only not registered.
    if (ZUtils::succeeded(icon.create(kIconClass)) && icon) {
        icon->setName(key);
        if (icons)
            icons->addIcon(icon.get());
        setIcon(icon.get());
    }
    setToggleStyle(0);
    setCommandFlag(1);
}

// Passes null under the same first argument, 1, that onExecute sets the tool under. It does not
// check that this tool is the current one.
ZUtils::Result CreateToolImplBase::putAway()
{
    ZUtils::Ptr<ToolService> tools = toolService();
    return tools ? tools->setCurrentTool(1, nullptr) : ZUtils::kFailure;
}

ZUtils::Result CreateToolImplBase::onExecute(ZMessage::Message* context)
{
    // The default is a toggle: an inactive tool is wanted, an active one is not. The context's
    // enabled field can replace that default.
    bool wanted = !isActive();
    contextFlag(context, kEnabledField, &wanted);
    ZUtils::Ptr<ZMessage::Field> viewField;
    ZUtils::Ptr<ZMessage::Field> positionField;
    ZUtils::Ptr<ViewportHolder> viewport;
    ZMath::Vec2<float> position{};
    // The view field, its viewport holder, the position field and its two floats must all be
    // there. If one is missing, the command switches the tool on or off instead of creating at a
    // point.
    if (context && ZUtils::succeeded(context->getField(kViewField, viewField.put())) && viewField &&
        ZUtils::succeeded(viewField->getObject(ViewportHolder::kIID, viewport.putVoid())) && viewport &&
        ZUtils::succeeded(context->getField(kPositionField, positionField.put())) && positionField &&
        ZUtils::succeeded(positionField->getVec2f(position))) {
        ZUtils::Ptr<ZUtils::Unknown> view;
        viewport->getView3D(view.put());
        // Rounds to the nearest pixel, halves away from zero: 10.6 becomes 11 and -0.5 becomes -1,
        // where a bare cast would give 10 and 0.
        createAt(view.get(), ZMath::Vec2<int32_t>(static_cast<int32_t>(std::lround(position.x)),
                                                  static_cast<int32_t>(std::lround(position.y))));
        return ZUtils::kSuccess;
    }
    ZUtils::Ptr<ToolService> tools = toolService();
    if (!tools)
        return ZUtils::kFailure;
    return tools->setCurrentTool(1, wanted ? static_cast<Tool*>(this) : nullptr);
}

// Returns other kinds of event unchanged and 0 for a viewport event, even when the object turns
// out to be no ViewportEvent.
int32_t CreateToolImplBase::handleEvent(int32_t kind, ZUtils::Unknown* event)
{
    ZUtils::Ptr<ViewportEvent> viewportEvent;
    if (kind != kViewportEventKind)
        return kind;
    if (event && ZUtils::succeeded(viewportEvent.query(event)))
        handleToolEvent(viewportEvent.get());
    return 0;
}

void CreateToolImplBase::handleToolEvent(ViewportEvent* event)
{
    const int32_t kind = event->getKind();
    // Set before the kind is looked at, so viewport events that are neither a cancel nor a click
    // count as handled too.
    event->setHandled(true);
    if (kind == kViewportCancel) {
        putAway();
    } else if (kind == kViewportClick) {
        ZUtils::Ptr<ZUtils::Unknown> viewportObject;
        ZUtils::Ptr<ViewportHolder> viewport;
        // Stays null when a step below fails; createAt then returns at once and the tool stays
        // current.
        ZUtils::Ptr<ZUtils::Unknown> view;
        if (ZUtils::succeeded(event->getViewport(viewportObject.put())) && viewportObject &&
            ZUtils::succeeded(viewport.query(viewportObject.get())))
            viewport->getView3D(view.put());
        createAt(view.get(), event->getPosition());
    }
}

void CreateToolImplBase::createAt(ZUtils::Unknown* view, const ZMath::Vec2<int32_t>& position)
{
    ZUtils::Ptr<SceneView> scene;
    if (!view || ZUtils::failed(scene.query(view)))
        return;
    ZUtils::Ptr<HitList> hits;
    ZUtils::Ptr<ZScene::Container> container;
    ZMath::Vec3<float> point{};
    // Hit 0 gives the container and the point only when the list holds two or more hits; with none
    // or one, the creation target decides. If getHit fails here, no container is found and nothing
    // is made.
    if (ZUtils::succeeded(scene->pick(position, 0.0f, 0, hits.put())) && hits && hits->getCount() >= 2) {
        ZUtils::Ptr<ZUtils::Unknown> node;
        if (ZUtils::succeeded(hits->getHit(0, node.put(), &point)))
            container = ZScene::containerOf(node.get());
    } else {
        scene->mapToScene(position, &point);
        ZUtils::Ptr<CreationTarget> target;
        ZUtils::Ptr<ZUtils::Unknown> targetContainer;
        if (ZUtils::succeeded(scene->getCreationTarget(target.put())) && target) {
            if (ZUtils::succeeded(target->getContainer(targetContainer.put())) && targetContainer)
                container.query(targetContainer.get());
            // Each coordinate whose axis component is not zero is set to 0. With the axis (0, 1,
            // 0) the point (3, 2, 5) becomes (3, 0, 5); a slanted axis (1, 1, 0) would clear both
            // x and y.
            if (target->isPlaneConstrained()) {
                const ZMath::Vec3<float> axis = target->getPlaneAxis();
                point.x = axis.x != 0.0f ? 0.0f : point.x;
                point.y = axis.y != 0.0f ? 0.0f : point.y;
                point.z = axis.z != 0.0f ? 0.0f : point.z;
            }
        }
    }
    // Returns without putting the tool away, so the user can click again elsewhere.
    if (!container)
        return;
    createObject(container.get(), point);
    // One click makes at most one object; the tool goes away whatever came of createObject.
    putAway();
}

ZUtils::Ptr<Entry> CreateToolImplBase::runCreate(const ZUtils::UUID& classId, ZScene::Container* container,
                                                 const ZMath::Vec3<float>& point)
{
    // The message works both ways: it carries the class, container and point in, and the command
    // leaves the new entry in it under kNewEntryField.
    ZUtils::Ptr<ZMessage::Message> context =
        makeCommandContextExt(kClassIdField, classId, kTargetObjectField, container, kPositionField, point);
    ZUtils::Ptr<CommandExecutor> executor = createCommandExecutor();
    ZUtils::Ptr<ZMessage::Field> created;
    ZUtils::Ptr<Entry> entry;
    if (!context || !executor ||
        ZUtils::failed(executeCommandByClassId(executor.get(), kCreateObjectCommand, context.get())) ||
        ZUtils::failed(context->getField(kNewEntryField, created.put())) || !created ||
        ZUtils::failed(created->getObject(Entry::kIID, entry.putVoid())) || !entry)
        entry.reset();
    return entry;
}

ZUtils::Ptr<Entry> CreateToolImplBase::createInContainer(const ZUtils::UUID& classId, ZScene::Container* container,
                                                         const ZMath::Vec3<float>& point)
{
    // Opened before the first command so that creating, placing and parenting belong to one step.
    // Every early return below leaves the step without its commit.
    CompoundStep step(getText());
    ZUtils::Ptr<Entry> entry = runCreate(classId, container, point);
    if (!entry)
        return {};
    // The action gets the entry, not the node, so that redo and undo can fetch the node through
    // it.
    ZUtils::Ptr<PlaceNodeAction> place = ZUtils::make<PlaceNodeAction>(entry.get(), container, point);
    if (ZUtils::failed(recordAction(place.get())))
        return {};
    // A node placed by a parent transform (one with a world-matrix input) would sit at
    // the container's origin: a transform at the point becomes its parent.
    ZUtils::Ptr<ZScene::Node> node;
    if (ZUtils::succeeded(entry->getObject(ZScene::Node::kIID, node.putVoid())) && needsPlacer(node.get())) {
        ZUtils::Ptr<Entry> placer = runCreate(ZScene::CTransform::kCLSID, container, point);
        ZUtils::Ptr<PlaceNodeAction> placed =
            placer ? ZUtils::make<PlaceNodeAction>(placer.get(), container, point) : nullptr;
        // Both actions are null when the placer could not be made; the test of placed below
        // catches that before either is recorded. The placer is placed first and becomes the
        // parent after that.
        ZUtils::Ptr<SetParentAction> bound =
            placer ? ZUtils::make<SetParentAction>(entry.get(), placer.get()) : nullptr;
        if (!placed || ZUtils::failed(recordAction(placed.get())) || ZUtils::failed(recordAction(bound.get())))
            return {};
    }
    if (ZUtils::failed(step.commit()))
        return {};
    return entry;
}

// Leaves child and parent unset; persistFields fills them when a stored action is read.
SetParentAction::SetParentAction() : StoredActionBase(kSetNodeParentActionClass, kVersion, "Parent") {}

SetParentAction::SetParentAction(Entry* child, Entry* parent)
    : StoredActionBase(kSetNodeParentActionClass, kVersion, "Parent"), mChild(child), mParent(parent)
{}

ZUtils::Result SetParentAction::redo()
{
    ZUtils::Ptr<ZScene::Node> child, parent;
    if (ZUtils::failed(mChild.getObject(ZScene::Node::kIID, child.putVoid())) || !child ||
        ZUtils::failed(mParent.getObject(ZScene::Node::kIID, parent.putVoid())) || !parent)
        return ZUtils::kFailure;
    // Redo may run again after an undo, so the old source is read afresh each time. It is kept as
    // a reference and also, through its entry, as a key that can be stored.
    mBefore.reset();
    if (ZUtils::failed(child->getInput(ZScene::kAttrWorldMatrix, 0, mBefore.put(), &mBeforeId, &mBeforeSlot)))
        mBefore.reset();
    mBeforeKey.set(findObjectEntry(mBefore.get()).get());
    return child->setInput(ZScene::kAttrWorldMatrix, 0, parent.get(), ZScene::kAttrWorldMatrix, 0);
}

// Puts back the source that redo found, with its attribute and slot. The held reference comes
// first; after loading from an archive there is none, and the key is used.
ZUtils::Result SetParentAction::undo()
{
    ZUtils::Ptr<ZScene::Node> child, before(mBefore);
    if (ZUtils::failed(mChild.getObject(ZScene::Node::kIID, child.putVoid())) || !child)
        return ZUtils::kFailure;
    // An object id of 0 means that no entry was noted. With no reference either, there was no
    // source, and the null passed below unbinds the input.
    if (!before && mBeforeKey.objectId() != 0 &&
        ZUtils::failed(mBeforeKey.getObject(ZScene::Node::kIID, before.putVoid())))
        return ZUtils::kFailure;
    const ZUtils::Result result = child->setInput(ZScene::kAttrWorldMatrix, 0, before.get(), mBeforeId, mBeforeSlot);
    // Dropped once used; the next redo notes the source again.
    mBefore.reset();
    return result;
}

ZUtils::Result SetParentAction::getPersistInfo(ZUtils::UUID* classId, uint32_t* version)
{
    const ZUtils::Result result = StoredActionBase::getPersistInfo(classId, version);
    // A former source without an entry is known only by its reference, which cannot be written, so
    // the action refuses to be stored rather than lose it. With no former source it can be stored.
    return mBefore && mBeforeKey.objectId() == 0 ? ZUtils::kFailure : result;
}

// Serves reading and writing alike. The first failure skips the remaining fields and is returned,
// so after a failed read the action may be only partly filled.
ZUtils::Result SetParentAction::persistFields(ZIO::Codec* archive, uint32_t)
{
    ZUtils::Result result = mChild.persist("child", archive);
    if (ZUtils::succeeded(result))
        result = mParent.persist("parent", archive);
    if (ZUtils::succeeded(result))
        result = mBeforeKey.persist("before", archive);
    if (ZUtils::succeeded(result))
        result = archive->codeSymbol("beforeAttr", &mBeforeId);
    if (ZUtils::succeeded(result))
        result = archive->codeUInt32("beforeSlot", &mBeforeSlot);
    return result;
}

PlaceNodeAction::PlaceNodeAction() : StoredActionBase(kPlaceNodeActionClass, kVersion, "Place") {}

PlaceNodeAction::PlaceNodeAction(Entry* entry, ZScene::Container* container, const ZMath::Vec3<float>& point)
    : StoredActionBase(kPlaceNodeActionClass, kVersion, "Place"), mNode(entry), mPoint(point)
{
    // Either the key or the reference identifies the container: the reference is held only when
    // the container has no entry to be found by.
    mContainerKey.set(findObjectEntry(container).get());
    if (mContainerKey.objectId() == 0)
        mContainer = container;
}

// The held reference wins, then the key; null when neither gives a container.
ZUtils::Ptr<ZScene::Container> PlaceNodeAction::container()
{
    ZUtils::Ptr<ZScene::Container> found(mContainer);
    if (!found && ZUtils::failed(mContainerKey.getObject(ZScene::Container::kIID, found.putVoid())))
        found.reset();
    return found;
}

ZUtils::Result PlaceNodeAction::redo()
{
    ZUtils::Ptr<ZScene::Node> node;
    if (ZUtils::failed(mNode.getObject(ZScene::Node::kIID, node.putVoid())) || !node)
        return ZUtils::kFailure;
    // Cleared first, so that undo removes the node only if this very redo added it. A node that
    // already has a container is left there.
    mAdded = false;
    if (ZUtils::Ptr<ZScene::Container> into = container(); into && !ZScene::containerOf(node.get())) {
        const ZUtils::Result added = into->addNode(node.get());
        if (ZUtils::failed(added))
            return added;
        mAdded = true;
    }
    ZUtils::Ptr<ZScene::Transform> transform;
    // Only a transform has a position to set. For any other node the action still succeeds, having
    // at most added it to the container.
    if (ZUtils::succeeded(transform.query(node.get()))) {
        // Must be read before the new position is set, or undo would have nothing to go back to.
        transform->getPosition(mBefore);
        transform->setPosition(mPoint);
    }
    return ZUtils::kSuccess;
}

ZUtils::Result PlaceNodeAction::undo()
{
    ZUtils::Ptr<ZScene::Node> node;
    if (ZUtils::failed(mNode.getObject(ZScene::Node::kIID, node.putVoid())) || !node)
        return ZUtils::kFailure;
    ZUtils::Ptr<ZScene::Transform> transform;
    // The old position goes back while the node is still in its container; the removal comes last.
    if (ZUtils::succeeded(transform.query(node.get())))
        transform->setPosition(mBefore);
    if (mAdded) {
        ZUtils::Ptr<ZScene::Container> from = container();
        if (!from)
            return ZUtils::kFailure;
        // Cleared before the removal, so a second undo without a redo between does not try to
        // remove the node again.
        mAdded = false;
        return from->removeNode(node.get());
    }
    return ZUtils::kSuccess;
}

ZUtils::Result PlaceNodeAction::getPersistInfo(ZUtils::UUID* classId, uint32_t* version)
{
    const ZUtils::Result result = StoredActionBase::getPersistInfo(classId, version);
    // Holding a reference means that the container had no entry and so no key to write; such an
    // action cannot be stored.
    return mContainer ? ZUtils::kFailure : result;
}

ZUtils::Result PlaceNodeAction::persistFields(ZIO::Codec* archive, uint32_t)
{
    // The flag travels as a number, 0 or 1, and is copied back to mAdded only when reading.
    uint32_t added = mAdded ? 1 : 0;
    ZUtils::Result result = mNode.persist("node", archive);
    if (ZUtils::succeeded(result))
        result = mContainerKey.persist("container", archive);
    if (ZUtils::succeeded(result))
        result = archive->codeVec3f("point", &mPoint);
    if (ZUtils::succeeded(result))
        result = archive->codeVec3f("before", &mBefore);
    if (ZUtils::succeeded(result))
        result = archive->codeUInt32("added", &added);
    if (ZUtils::succeeded(result) && archive->isReading()) {
        // Read data may hold any number: 1 gives true, 0 false, and 2 or more is refused with
        // mAdded unchanged.
        if (added > 1)
            return ZUtils::kInvalidData;
        mAdded = added == 1;
    }
    return result;
}

namespace {

// The class ids here are those the constructors pass to StoredActionBase. Keep the two in step, so
// that a stored id leads back to the same class.
const PluginNewEachTime<PlaceNodeAction> sPlaceNodeAction(kPlaceNodeActionClass, "ZStudio::PlaceNodeAction",
                                                          "PlaceNodeAction", "zsscene");
const PluginNewEachTime<SetParentAction> sSetParentAction(kSetNodeParentActionClass, "ZStudio::SetParentAction",
                                                          "SetParentAction", "zsscene");

} // namespace

} // namespace ZStudio
