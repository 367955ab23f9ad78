// What is where: the validity check and the node's information (name, class, the
// stored objects referring to it); removal from the scene; attribute links made and
// broken from either end; remapping links to another node; containment from either
// end; the connection lists handed out (inputs, outputs, parent, children, contained
// nodes); refreshing the lists from the scene; the downstream searches; freeing.
#include "SceneGraphNodeImpl.h"

#include <algorithm>

#include "OptimizerLog.h"
#include "SceneGraphConnection.h"
#include "SceneNodeReferenceImpl.h"
#include "zio/Persistent.h"
#include "zscene/NodeInputs.h"
#include "zscene/Transform.h"
#include "zshell/Attribute.h"
#include "zstore/Database.h"
#include "zstore/Index.h"
#include "zstore/Storable.h"
#include "zstore/Text.h"
#include "ztoolmeta/ToolMeta.h"
#include "zutils/ClassFactory.h"
#include "zutils/EnumWalk.h"
#include "zutils/FactoryManager.h"
#include "zutils/Symbol.h"

namespace ZScene {

namespace {

// Null for an object that is null, not storable or in no database. The oid is written just when
// the object is storable, so callers preset it to 0.
ZUtils::Ptr<ZStore::Database> databaseOf(ZUtils::Unknown* object, uint32_t* oid = nullptr)
{
    ZUtils::Ptr<ZStore::Storable> stored;
    ZUtils::Ptr<ZStore::Database> database;
    if (object && ZUtils::succeeded(stored.query(object)) && stored) {
        stored->getDatabase(database.put());
        if (oid)
            *oid = stored->getOid();
    }
    return database;
}

} // namespace

std::string nodeNameOf(SceneGraphNode* node)
{
    return node ? modelNodeOf(node)->name() : std::string();
}

std::string symbolText(uint32_t symbol)
{
    ZUtils::CSymbolManager symbols;
    const char* text = symbols ? symbols->name(symbol) : nullptr;
    return text ? text : "";
}

// The builder can hold this node as a plain pointer in its detach list, which must lose the entry
// before the memory goes. A builder that is itself being destroyed clears mBuilder on the nodes
// still in that list, and those skip the call.
SceneGraphNodeImpl::~SceneGraphNodeImpl()
{
    if (mBuilder)
        mBuilder->forgetSceneGraphNode(this);
}

// Unwraps each entry so that the predicates can read the connection's fields directly. The
// iterator is valid until the list next changes, which is why callers copy the link out before
// they erase it or call another node.
template <class Match>
SceneGraphNodeImpl::Connections::iterator SceneGraphNodeImpl::find(Connections& list, Match&& match)
{
    return std::find_if(list.begin(), list.end(),
                        [&](const ZUtils::Ptr<SceneGraphNodeConnection>& c) { return match(connectionOf(c.get())); });
}

// Name and slot identify a link here because an input takes one source at a time. The test of the
// kind matters: a containment carries 0 for every name and slot and would otherwise match input 0,
// slot 0.
SceneGraphNodeImpl::Connections::iterator SceneGraphNodeImpl::findAttributeInput(uint32_t inputName, uint32_t inputSlot)
{
    return find(mInputs, [&](SceneGraphConnection* c) {
        return c->kind() == kConnectionAttribute && c->inputName() == inputName && c->inputSlot() == inputSlot;
    });
}

SceneGraphNodeImpl::Connections::iterator SceneGraphNodeImpl::findContainment(SceneGraphNode* node)
{
    return find(mOutputs,
                [&](SceneGraphConnection* c) { return c->kind() == kConnectionContainment && c->target() == node; });
}

// For callers that have already erased the link from mOutputs. The target's disconnectInput calls
// back into this node's disconnectOutput; with the guard up that call returns at once instead of
// searching for the erased entry and logging a warning. The old guard value is put back, not
// false, so that a call made inside another disconnect leaves the outer guard standing.
void SceneGraphNodeImpl::dropTargetInput(SceneGraphNode* target, SceneGraphConnection* c)
{
    bool guard = mInDisconnectOutput;
    mInDisconnectOutput = true;
    target->disconnectInput(c->inputName(), c->inputSlot());
    mInDisconnectOutput = guard;
}

// Runs an operation that normally removes the link from mOutputs itself. If the list did not
// shrink, because the operation failed or stopped at its guard, the entry is erased directly. The
// loops that call this search until no link is left and would not end if an entry could stay. The
// caller must hold a reference to the connection, which is used after the operation.
template <class Undo>
void SceneGraphNodeImpl::dropOutput(SceneGraphConnection* c, Undo&& undo)
{
    size_t before = mOutputs.size();
    undo();
    if (mOutputs.size() == before)
        mOutputs.erase(find(mOutputs, [&](SceneGraphConnection* o) { return o == c; }));
}

ZUtils::Result SceneGraphNodeImpl::handOut(const Connections& connections, ZUtils::UnknownCollector** out)
{
    std::vector<ZUtils::Unknown*> items;
    for (auto& c : connections)
        items.push_back(c.get());
    return handOut(items, out);
}

// The search starts at this node, so it can be part of its own answer. Finding nothing is a
// success with an empty collection.
template <class Match>
ZUtils::Result SceneGraphNodeImpl::handOutDownstream(Match&& match, ZUtils::UnknownCollector** out)
{
    if (!checkIsValid())
        return ZUtils::kFailure;
    if (!out)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    std::vector<SceneGraphNode*> visited;
    collectDownstream(visited);
    std::vector<ZUtils::Unknown*> items;
    for (SceneGraphNode* node : visited)
        if (match(modelNodeOf(node)))
            items.push_back(node);
    return handOut(items, out);
}

ZUtils::Result SceneGraphNodeImpl::handOut(const std::vector<ZUtils::Unknown*>& items, ZUtils::UnknownCollector** out)
{
    if (!out)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    ZUtils::CUnknownCollector collector;
    if (!collector)
        return ZUtils::kFailure;
    // The data pointer of an empty vector may be null, so an empty list skips the call and an
    // empty collector is handed out.
    if (!items.empty())
        collector->add(uint32_t(items.size()), items.data());
    *out = collector.detach();
    return ZUtils::kSuccess;
}

// The removed flag is tested first because a removed node has lost its scene node as well, and the
// log should name the removal as the cause. A failed check writes an error to the log, so this is
// a precondition test and not a quiet query.
bool SceneGraphNodeImpl::checkIsValid()
{
    ZUtils::TraceSection trace("SceneGraphNode::checkIsValid() nodeName = '%s'", mName.c_str());
    if (mRemoved) {
        Z_LOG_ERROR(kOptimizerCategory, "SceneGraphNode '%s' used after being removed from scene!", mName.c_str());
        return false;
    }
    if (!mNode) {
        Z_LOG_ERROR(kOptimizerCategory,
                    "SceneGraphNode '%s' has not had setNode() called with a valid ZScene::Node pointer!",
                    mName.c_str());
        return false;
    }
    return true;
}

ZUtils::Result SceneGraphNodeImpl::setBuilder(SceneGraphBuilder* builder)
{
    ZUtils::TraceSection trace("SceneGraphNode::setBuilder() nodeName = '%s'", mName.c_str());
    // Kept without a reference: the builder's table owns this node, and a counted pointer back
    // would keep both alive.
    mBuilder = builder;
    return ZUtils::kSuccess;
}

ZUtils::Result SceneGraphNodeImpl::getBuilder(SceneGraphBuilder** out)
{
    ZUtils::TraceSection trace("SceneGraphNode::getBuilder() nodeName = '%s'", mName.c_str());
    // Adds the reference the caller will release. Without a builder the call succeeds and leaves
    // the output untouched.
    if (mBuilder) {
        mBuilder->addRef();
        *out = mBuilder;
    }
    return ZUtils::kSuccess;
}

// Does not go through checkIsValid, so asking a freed node logs no error. A node that is not
// stored gives success with the output unwritten, and callers have to test the pointer as well as
// the result.
ZUtils::Result SceneGraphNodeImpl::getDatabase(ZStore::Database** out)
{
    ZUtils::TraceSection trace("SceneGraphNode::getDatabase() nodeName = '%s'", mName.c_str());
    ZUtils::Ptr<ZStore::Storable> stored;
    if (!mNode || ZUtils::failed(stored.query(mNode.get())) || !stored)
        return ZUtils::kSuccess;
    return stored->getDatabase(out);
}

ZUtils::Result SceneGraphNodeImpl::setNode(Node* node, bool refresh)
{
    ZUtils::TraceSection trace("SceneGraphNode::setNode()");
    // The flag and the node must be set before the refresh, which begins with checkIsValid.
    // Callers whose node is not yet in the builder's table pass false and refresh later.
    mRemoved = false;
    mNode = node;
    if (refresh)
        refreshConnections();
    updateNodeInfo();
    ZUtils::Ptr<Container> container;
    // Cached here, so isContainer and the containment methods answer from this flag without
    // querying the scene node again.
    mIsContainer = node && ZUtils::succeeded(container.query(node));
    return ZUtils::kSuccess;
}

ZUtils::Result SceneGraphNodeImpl::getNode(Node** out)
{
    ZUtils::TraceSection trace("SceneGraphNode::getNode() nodeName = '%s'", mName.c_str());
    if (!checkIsValid())
        return ZUtils::kFailure;
    *out = ZUtils::Ptr<Node>(mNode).detach();
    return ZUtils::kSuccess;
}

bool SceneGraphNodeImpl::isContainer()
{
    ZUtils::TraceSection trace("SceneGraphNode::isContainer() nodeName = '%s'", mName.c_str());
    return checkIsValid() && mIsContainer;
}

ZUtils::Ptr<Container> SceneGraphNodeImpl::sceneContainer()
{
    ZUtils::Ptr<Container> container;
    if (mNode)
        container.query(mNode.get());
    return container;
}

// Reloads the cached name, class, type and list of users from the database. Each early return
// keeps the fields further down as they were: without a database nothing changes, and without
// persistent information the name is new but the class and the users are the previous ones.
void SceneGraphNodeImpl::updateNodeInfo()
{
    ZUtils::TraceSection trace("SceneGraphNode::updateNodeInfo()");
    uint32_t oid = 0;
    ZUtils::Ptr<ZStore::Database> database = databaseOf(mNode.get(), &oid);
    if (!database)
        return;
    ZUtils::Ptr<ZStore::Index> names;
    const char* name = nullptr;
    if (ZUtils::succeeded(database->getNameIndex(names.put())) && names)
        name = names->getName(oid);
    mName = name ? name : "";
    ZIO::PersistentInfo info{};
    if (ZUtils::failed(database->getPersistentInfo(oid, &info)))
        return;
    mClassId = info.clsid;
    {
        // A class without a registered factory is an expected case here, so its error is kept
        // quiet for this block. The type then becomes the text form of the class id.
        ZUtils::ErrorSuppression quiet(ZUtils::kClassNotAvailable);
        ZUtils::CFactoryManager factories;
        ZUtils::Ptr<ZUtils::ClassFactoryExt> factory;
        if (factories && ZUtils::succeeded(factories->getFactoryExt(info.clsid, factory.put())) && factory) {
            mType = factory->className();
        } else {
            char text[ZUtils::UUID::kTextLength + 1];
            info.clsid.encode(text);
            mType = text;
        }
    }
    // Cleared before the metadata is looked up, so an object without a metadata record ends with
    // no users instead of the list from an earlier call.
    mReferences.clear();
    ZUtils::UUID databaseId{};
    database->getDatabaseId(&databaseId);
    ZToolMeta::CMetaManager meta;
    ZUtils::Ptr<ZToolMeta::ObjectMeta> record;
    if (!meta || ZUtils::failed(meta->getObjectMeta(databaseId, oid, record.put())) || !record)
        return;
    for (uint32_t i = 0; i < record->getUserCount(); ++i) {
        ZUtils::UUID userDatabase{};
        uint32_t userOid = 0;
        uint32_t flags = 0;
        if (ZUtils::failed(record->getUser(i, &userDatabase, &userOid, &flags)))
            continue;
        auto reference = ZUtils::make<SceneNodeReferenceImpl>();
        reference->setReference(userOid, userDatabase);
        mReferences.emplace_back(reference.get());
    }
}

// Walks the recorded users of the stored object and refuses at the first one the model cannot deal
// with. Links between nodes can be undone through the model; a reference held by any other kind of
// object cannot. An empty list of users gives true. Links and containment are not looked at, since
// removeFromScene takes them apart.
bool SceneGraphNodeImpl::canBeRemoved()
{
    ZUtils::TraceSection trace("Checking whether or not Node '%s' can be removed from the scene.", mName.c_str());
    if (!checkIsValid()) {
        Z_LOG_ERROR(kOptimizerCategory, "Information for Node '%s' is invalid, cannot safely remove it from the scene.",
                    mName.c_str());
        return false;
    }
    // Reads the users again, because modules may have changed the scene since the list was last
    // filled.
    updateNodeInfo();
    for (auto& reference : mReferences) {
        ZUtils::Ptr<ZUtils::Unknown> object;
        reference->getObject(object.put());
        // A user that cannot be resolved still counts as a user, so the node stays.
        if (!object) {
            Z_LOG_INFO(kOptimizerCategory,
                       "%s cannot be removed from the scene because it is referenced by an unknown object",
                       mName.c_str());
            return false;
        }
        ZUtils::Ptr<Node> node;
        if (ZUtils::failed(node.query(object.get()))) {
            uint32_t oid = 0;
            ZUtils::Ptr<ZStore::Database> database = databaseOf(object.get(), &oid);
            ZUtils::Ptr<ZStore::Index> names;
            const char* name = nullptr;
            // The name is looked up for the log line alone; the answer is no either way.
            if (database && ZUtils::succeeded(database->getNameIndex(names.put())) && names)
                name = names->getName(oid);
            Z_LOG_INFO(kOptimizerCategory,
                       "%s cannot be removed from the scene because it is referenced by an object that cannot be "
                       "handled: %s",
                       mName.c_str(), name ? name : "");
            return false;
        }
        ZUtils::Ptr<ZIO::Persistent> persistent;
        if (ZUtils::failed(persistent.query(object.get())))
            return false;
    }
    return true;
}

// Takes the node apart from the outside in: input links, output links, containment, the stored
// object and finally the entry in the builder's table. The links go first because undoing them
// changes the scene through mNode and updates the lists of the nodes at the other ends, and both
// need this node to be valid still.
ZUtils::Result SceneGraphNodeImpl::removeFromScene()
{
    ZUtils::TraceSection trace("SceneGraphNode::removeFromScene() nodeName = '%s'", mName.c_str());
    Z_LOG_INFO(kOptimizerCategory, "Removing node '%s'", mName.c_str());
    if (!checkIsValid())
        return ZUtils::kFailure;
    // The links and the builder's table may hold the last references to this node, and both are
    // dropped below.
    ZUtils::Ptr<SceneGraphNode> self(this);
    // Iterates over a copy because disconnectInput erases from mInputs.
    Connections inputs = mInputs;
    for (auto& c : inputs) {
        SceneGraphConnection* link = connectionOf(c.get());
        if (link->kind() == kConnectionAttribute)
            disconnectInput(link->inputName(), link->inputSlot());
    }
    while (!mOutputs.empty()) {
        // Holding the link keeps its names and slots readable after the disconnect has erased it,
        // and makes the later pointer comparison reliable, as its address cannot be reused
        // meanwhile.
        ZUtils::Ptr<SceneGraphNodeConnection> first = mOutputs.front();
        SceneGraphConnection* link = connectionOf(first.get());
        ZUtils::Ptr<SceneGraphNode> target(link->target());
        size_t before = mOutputs.size();
        if (link->kind() == kConnectionAttribute)
            disconnectOutput(target.get(), link->inputName(), link->inputSlot());
        else
            removeContainedNode(target.get());
        // A link the other end no longer knows goes all the same.
        if (mOutputs.size() == before && !mOutputs.empty() && mOutputs.front().get() == first.get())
            mOutputs.erase(mOutputs.begin());
    }
    removeFromContainer();
    uint32_t oid = 0;
    ZUtils::Ptr<ZStore::Storable> stored;
    if (ZUtils::succeeded(stored.query(mNode.get()))) {
        ZUtils::Ptr<ZStore::Database> database = databaseOf(mNode.get(), &oid);
        if (!database)
            return ZUtils::kSuccess;
        stored->setModified(false);
        database->deleteObject(oid, 0);
    }
    // The builder drops its entry and calls freeNode, which begins with checkIsValid. That is why
    // mRemoved is set afterwards: set earlier, it would make freeNode refuse and keep the links
    // and the scene node.
    if (mBuilder)
        mBuilder->removeSceneGraphNode(this);
    mRemoved = true;
    return ZUtils::kSuccess;
}

// Changes the scene first and the lists second, so when the scene refuses the input, its error is
// returned and neither end has recorded the link.
ZUtils::Result SceneGraphNodeImpl::connectInput(uint32_t inputName, uint32_t inputSlot, SceneGraphNode* source,
                                                uint32_t attributeName, uint32_t attributeSlot)
{
    ZUtils::TraceSection trace;
    if (ZUtils::isTracing())
        trace.open("SceneGraphNode::connectInput( inputName = %s, inputSlot = %d, node = '%s', attributeName = %s, "
                   "slot = %d ) nodeName = '%s'",
                   symbolText(inputName).c_str(), inputSlot, nodeNameOf(source).c_str(),
                   symbolText(attributeName).c_str(), attributeSlot, mName.c_str());
    if (!checkIsValid() || !source)
        return ZUtils::kFailure;
    ZUtils::Ptr<SceneGraphNodeConnection> link = SceneGraphConnection::make(
        kConnectionAttribute, source, this, attributeName, attributeSlot, inputName, inputSlot);
    // Besides skipping a repeated request, this ends the recursion between the two ends.
    // connectInput on B records the link and calls connectOutput on A, which records its own and
    // calls connectInput on B again; that second call finds an equal link and returns.
    if (find(mInputs, [&](SceneGraphConnection* c) { return c->isEqual(link.get()); }) != mInputs.end())
        return ZUtils::kSuccess;
    ZUtils::Ptr<Node> sourceNode;
    source->getNode(sourceNode.put());
    ZUtils::Result result = mNode->setInput(inputName, inputSlot, sourceNode.get(), attributeName, attributeSlot);
    if (ZUtils::failed(result))
        return result;
    // An input holds one link, so a new one takes the place of the link already listed for that
    // name and slot instead of adding a second.
    auto same = findAttributeInput(inputName, inputSlot);
    if (same != mInputs.end())
        *same = link;
    else
        mInputs.push_back(link);
    source->connectOutput(attributeName, attributeSlot, this, inputName, inputSlot);
    return ZUtils::kSuccess;
}

// The scene stores a link as an input of its target, so this end keeps its list and leaves the
// change of the scene to the target's connectInput.
ZUtils::Result SceneGraphNodeImpl::connectOutput(uint32_t attributeName, uint32_t attributeSlot, SceneGraphNode* target,
                                                 uint32_t inputName, uint32_t inputSlot)
{
    ZUtils::TraceSection trace;
    if (ZUtils::isTracing())
        trace.open("SceneGraphNode::connectOutput( attributeName = %s, slot = %d, node = '%s', inputName = %s ) "
                   "nodeName = '%s'",
                   symbolText(attributeName).c_str(), attributeSlot, nodeNameOf(target).c_str(),
                   symbolText(inputName).c_str(), mName.c_str());
    if (!checkIsValid() || !target)
        return ZUtils::kFailure;
    ZUtils::Ptr<SceneGraphNodeConnection> link = SceneGraphConnection::make(
        kConnectionAttribute, this, target, attributeName, attributeSlot, inputName, inputSlot);
    if (find(mOutputs, [&](SceneGraphConnection* c) { return c->isEqual(link.get()); }) != mOutputs.end())
        return ZUtils::kSuccess;
    // Recorded before the target is called, because the target's connectInput calls back here and
    // has to find the link to stop.
    mOutputs.push_back(link);
    target->connectInput(inputName, inputSlot, this, attributeName, attributeSlot);
    return ZUtils::kSuccess;
}

// Removes the link from this node's list, then from the source's, and then clears the input in the
// scene. The source calls back into this method, and mInDisconnectInput makes that inner call
// return success without doing anything. The flag belongs to the node, not to one link, so while
// it is up a request for another input of the same node is passed over too.
ZUtils::Result SceneGraphNodeImpl::disconnectInput(uint32_t inputName, uint32_t inputSlot)
{
    ZUtils::TraceSection trace;
    if (ZUtils::isTracing())
        trace.open("SceneGraphNode::disconnectInput( inputName = %s ) nodeName = '%s'", symbolText(inputName).c_str(),
                   mName.c_str());
    if (!checkIsValid())
        return ZUtils::kFailure;
    if (mInDisconnectInput)
        return ZUtils::kSuccess;
    mInDisconnectInput = true;
    auto found = findAttributeInput(inputName, inputSlot);
    if (found == mInputs.end()) {
        Z_LOG_WARNING(kOptimizerCategory, "input not found in disconnectInput");
        // The flag has to come down on this path as well; left up, it would turn later disconnects
        // of this node into calls that do nothing.
        mInDisconnectInput = false;
        return ZUtils::kFailure;
    }
    // The erase may drop the last other reference to the link, whose source, attribute name and
    // slot are still needed below.
    ZUtils::Ptr<SceneGraphNodeConnection> link = *found;
    mInputs.erase(found);
    SceneGraphConnection* c = connectionOf(link.get());
    if (c->source())
        c->source()->disconnectOutput(this, inputName, inputSlot);
    mNode->setInput(inputName, inputSlot, nullptr, c->attributeName(), c->attributeSlot());
    mInDisconnectInput = false;
    return ZUtils::kSuccess;
}

// The mirror of disconnectInput. When the removal starts here, the target's disconnectInput erases
// its entry and clears the input in the scene; its call back to this node stops at
// mInDisconnectOutput. When it started at the target, the call below stops at the target's guard
// and the target finishes the work.
ZUtils::Result SceneGraphNodeImpl::disconnectOutput(SceneGraphNode* target, uint32_t inputName, uint32_t inputSlot)
{
    ZUtils::TraceSection trace;
    if (ZUtils::isTracing())
        trace.open("SceneGraphNode::disconnectOutput( node = '%s', inputName = %s ) nodeName = '%s'",
                   nodeNameOf(target).c_str(), symbolText(inputName).c_str(), mName.c_str());
    if (!checkIsValid())
        return ZUtils::kFailure;
    if (mInDisconnectOutput)
        return ZUtils::kSuccess;
    mInDisconnectOutput = true;
    auto found = find(mOutputs, [&](SceneGraphConnection* c) {
        return c->kind() == kConnectionAttribute && c->target() == target && c->inputName() == inputName &&
               c->inputSlot() == inputSlot;
    });
    if (found == mOutputs.end()) {
        Z_LOG_WARNING(kOptimizerCategory, "output not found in disconnectOutput");
        mInDisconnectOutput = false;
        return ZUtils::kFailure;
    }
    mOutputs.erase(found);
    target->disconnectInput(inputName, inputSlot);
    mInDisconnectOutput = false;
    return ZUtils::kSuccess;
}

ZUtils::Result SceneGraphNodeImpl::disconnectOutputAttribute(SceneGraphNode* target, uint32_t attributeName,
                                                             uint32_t attributeSlot)
{
    ZUtils::TraceSection trace;
    if (ZUtils::isTracing())
        trace.open("SceneGraphNode::disconnectOutput( node = '%s', attrName = %s, attrSlot = %d ) nodeName_ = '%s'",
                   nodeNameOf(target).c_str(), symbolText(attributeName).c_str(), attributeSlot, mName.c_str());
    if (!checkIsValid())
        return ZUtils::kFailure;
    // One attribute can feed several inputs of the same target, so the search repeats until
    // nothing matches. If attribute 5, slot 0 feeds inputs 7 and 8, the first round drops input 7,
    // the second input 8, and the third finds nothing and returns success.
    for (;;) {
        auto found = find(mOutputs, [&](SceneGraphConnection* c) {
            return c->kind() == kConnectionAttribute && c->target() == target && c->attributeName() == attributeName &&
                   c->attributeSlot() == attributeSlot;
        });
        if (found == mOutputs.end())
            return ZUtils::kSuccess;
        ZUtils::Ptr<SceneGraphNodeConnection> link = *found;
        mOutputs.erase(found);
        dropTargetInput(target, connectionOf(link.get()));
    }
}

ZUtils::Result SceneGraphNodeImpl::disconnectOutputsToNode(SceneGraphNode* target)
{
    ZUtils::TraceSection trace;
    if (ZUtils::isTracing())
        trace.open("SceneGraphNode::disconnectOutputsToNode( node = '%s' ) nodeName_ = '%s'",
                   nodeNameOf(target).c_str(), mName.c_str());
    if (!checkIsValid())
        return ZUtils::kFailure;
    // The links erased below hold references to the target, which must outlive the loop because it
    // is compared and called in each round.
    ZUtils::Ptr<SceneGraphNode> keep(target);
    for (;;) {
        auto found = find(mOutputs, [&](SceneGraphConnection* c) { return c->target() == target; });
        if (found == mOutputs.end())
            return ZUtils::kSuccess;
        ZUtils::Ptr<SceneGraphNodeConnection> link = *found;
        SceneGraphConnection* c = connectionOf(link.get());
        if (c->kind() == kConnectionAttribute) {
            mOutputs.erase(found);
            dropTargetInput(target, c);
        } else {
            // Unlike the attribute link above, a containment must not be erased beforehand:
            // removeContainedNode looks for the entry itself and would return without touching the
            // scene container if it were gone.
            dropOutput(c, [&] { removeContainedNode(target); });
        }
    }
}

// Clears this node's side completely, for links of both kinds, and then lets the source clear its
// own side in one call.
ZUtils::Result SceneGraphNodeImpl::disconnectInputsFromNode(SceneGraphNode* source)
{
    ZUtils::TraceSection trace;
    if (ZUtils::isTracing())
        trace.open("SceneGraphNode::disconnectInputsFromNode( node = '%s' ) nodeName = '%s'",
                   nodeNameOf(source).c_str(), mName.c_str());
    if (!checkIsValid())
        return ZUtils::kFailure;
    bool removed = false;
    for (;;) {
        auto found = find(mInputs, [&](SceneGraphConnection* c) { return c->source() == source; });
        if (found == mInputs.end())
            break;
        ZUtils::Ptr<SceneGraphNodeConnection> link = *found;
        mInputs.erase(found);
        SceneGraphConnection* c = connectionOf(link.get());
        // Attribute inputs are cleared in the scene here. For a containment the scene is changed
        // later, by the source's removeContainedNode.
        if (c->kind() == kConnectionAttribute)
            mNode->setInput(c->inputName(), c->inputSlot(), nullptr, c->attributeName(), c->attributeSlot());
        removed = true;
    }
    // By now this node lists nothing from the source, so the calls that come back find no entry to
    // undo. Without a removed link the source is not asked.
    if (removed && source)
        source->disconnectOutputsToNode(this);
    return ZUtils::kSuccess;
}

// Moves the links this node has with one node over to another. Input links are tried first, and
// output links are looked at when there was no input link to move. An attribute link survives
// where the new node offers the same attribute, or the same input, by name and slot; otherwise it
// is dropped. Each round takes one link off the list, which is what ends the loops.
ZUtils::Result SceneGraphNodeImpl::remapConnections(SceneGraphNode* from, SceneGraphNode* to)
{
    ZUtils::TraceSection trace;
    if (ZUtils::isTracing())
        trace.open("SceneGraphNode::remapConnections( nodeFrom = '%s', nodeTo = '%s' ) nodeName = '%s'",
                   nodeNameOf(from).c_str(), nodeNameOf(to).c_str(), mName.c_str());
    // Equal nodes are refused because a moved link would be found again in the next round and the
    // loop would not end.
    if (!checkIsValid() || !from || !to || from == to)
        return ZUtils::kFailure;
    ZUtils::Ptr<SceneGraphNode> self(this);
    bool handled = false;
    for (;;) {
        auto found = find(mInputs, [&](SceneGraphConnection* c) { return c->source() == from; });
        if (found == mInputs.end())
            break;
        handled = true;
        // The disconnect erases the list's entry, and the names and slots are needed afterwards to
        // make the new link.
        ZUtils::Ptr<SceneGraphNodeConnection> link = *found;
        SceneGraphConnection* c = connectionOf(link.get());
        if (c->kind() == kConnectionAttribute) {
            // Disconnecting before the new link is made also takes the entry out of the old
            // source's output list; connectInput by itself would replace just this node's entry.
            disconnectInput(c->inputName(), c->inputSlot());
            ZUtils::Ptr<Node> toNode;
            to->getNode(toNode.put());
            ZUtils::Ptr<ZShell::AttributeProvider> provider;
            ZUtils::Ptr<ZShell::Attribute> attribute;
            if (toNode && ZUtils::succeeded(provider.query(toNode.get())) &&
                ZUtils::succeeded(provider->getAttribute(c->attributeName(), c->attributeSlot(), attribute.put())) &&
                attribute)
                connectInput(c->inputName(), c->inputSlot(), to, c->attributeName(), c->attributeSlot());
        } else {
            removeFromContainer();
            // A containment that its container no longer knows goes all the same.
            auto stale = find(mInputs, [&](SceneGraphConnection* o) { return o == c; });
            if (stale != mInputs.end())
                mInputs.erase(stale);
            // This also brings along the nodes this one feeds, as described at
            // addToOtherContainer.
            addToOtherContainer(to);
        }
    }
    // One moved or dropped input link is enough to finish here, even if this node also has outputs
    // leading to the old node.
    if (handled)
        return ZUtils::kSuccess;
    for (;;) {
        auto found = find(mOutputs, [&](SceneGraphConnection* c) { return c->target() == from; });
        if (found == mOutputs.end())
            break;
        ZUtils::Ptr<SceneGraphNodeConnection> link = *found;
        SceneGraphConnection* c = connectionOf(link.get());
        if (c->kind() == kConnectionAttribute) {
            // Goes through dropOutput so that the entry leaves the list even if the disconnect
            // fails, since the loop searches for it again.
            dropOutput(c, [&] { disconnectOutput(from, c->inputName(), c->inputSlot()); });
            ZUtils::Ptr<Node> toNode;
            to->getNode(toNode.put());
            const std::vector<ZUtils::SymbolPlusSlot> inputs = inputsOf(toNode.get());
            // The new target must declare an input of this name and slot; if not, the link stays
            // removed.
            if (std::any_of(inputs.begin(), inputs.end(), [&](const ZUtils::SymbolPlusSlot& input) {
                    return input.symbol == c->inputName() && input.slot == c->inputSlot();
                }))
                connectOutput(c->attributeName(), c->attributeSlot(), to, c->inputName(), c->inputSlot());
        } else {
            dropOutput(c, [&] { removeContainedNode(from); });
            addToThisContainer(to);
        }
    }
    return ZUtils::kSuccess;
}

// Erases its own entry and then asks the container to do the same. The container calls back here,
// finds no containment left, and the exchange stops. A node in no container gives success.
ZUtils::Result SceneGraphNodeImpl::removeFromContainer()
{
    ZUtils::TraceSection trace("SceneGraphNode::removeFromContainer() nodeName_ = '%s'", mName.c_str());
    if (!checkIsValid())
        return ZUtils::kFailure;
    auto found =
        find(mInputs, [](SceneGraphConnection* c) { return c->kind() == kConnectionContainment && c->source(); });
    if (found == mInputs.end())
        return ZUtils::kSuccess;
    ZUtils::Ptr<SceneGraphNodeConnection> link = *found;
    mInputs.erase(found);
    connectionOf(link.get())->source()->removeContainedNode(this);
    return ZUtils::kSuccess;
}

ZUtils::Result SceneGraphNodeImpl::removeContainedNode(SceneGraphNode* node)
{
    ZUtils::TraceSection trace;
    if (ZUtils::isTracing())
        trace.open("SceneGraphNode::removeContainedNode( toRemove = '%s' ) nodeName_ = '%s'", nodeNameOf(node).c_str(),
                   mName.c_str());
    if (!checkIsValid() || !mIsContainer || !node)
        return ZUtils::kFailure;
    // The two containment entries erased below may hold the last references to the node.
    ZUtils::Ptr<SceneGraphNode> keep(node);
    auto found = findContainment(node);
    if (found == mOutputs.end())
        return ZUtils::kSuccess;
    // Erased before the node is called, so that only one of the nested calls reaches the scene
    // container. Started here, the node's removeFromContainer calls back, finds no entry and
    // returns, and the removal below runs once. Started at the node, its entry is already gone,
    // and this call does the removal.
    mOutputs.erase(found);
    node->removeFromContainer();
    ZUtils::Ptr<Container> container = sceneContainer();
    ZUtils::Ptr<Node> contained;
    modelNodeOf(node)->getNode(contained.put());
    ZUtils::Ptr<Node> root;
    if (container && contained) {
        container->getRoot(root.put());
        // The root of the scene container is never taken out of it; for that node just the
        // containment in the model goes.
        if (contained.get() != root.get())
            container->removeNode(contained.get());
    }
    return ZUtils::kSuccess;
}

// Takes the node out of its present container, adds it to the scene container and records the
// containment at both ends. A node that is already here is left alone, which also ends the
// recursion with addToOtherContainer.
ZUtils::Result SceneGraphNodeImpl::addToThisContainer(SceneGraphNode* node)
{
    ZUtils::TraceSection trace;
    if (ZUtils::isTracing())
        trace.open("SceneGraphNode::addToThisContainer( node = '%s' ) nodeName_ = '%s'", nodeNameOf(node).c_str(),
                   mName.c_str());
    if (!checkIsValid() || !mIsContainer || !node)
        return ZUtils::kFailure;
    ZUtils::Ptr<SceneGraphNode> keep(node);
    if (findContainment(node) != mOutputs.end())
        return ZUtils::kSuccess;
    // If the call came from the node's addToOtherContainer, this takes back the entry that call
    // has just made. The call to addToOtherContainer below records it again, so exactly one entry
    // remains. In the other case it detaches the node from its former container.
    node->removeFromContainer();
    ZUtils::Ptr<Node> contained;
    node->getNode(contained.put());
    if (ZUtils::Ptr<Container> container = sceneContainer(); container && contained)
        container->addNode(contained.get());
    // Recorded before the node is told, because its addToOtherContainer calls back here and must
    // find the entry to stop.
    mOutputs.push_back(SceneGraphConnection::make(kConnectionContainment, this, node));
    node->addToOtherContainer(this);
    return ZUtils::kSuccess;
}

// Moves this node into the container and then, unless it is a container itself, the nodes its
// outputs lead to, each of which does the same. A transform feeding a mesh therefore takes the
// mesh along. Nodes contained in a moved container stay inside it and need no move of their own.
ZUtils::Result SceneGraphNodeImpl::addToOtherContainer(SceneGraphNode* container)
{
    ZUtils::TraceSection trace;
    if (ZUtils::isTracing())
        trace.open("SceneGraphNode::addToOtherContainer( node = '%s' ) nodeName_ = '%s'", nodeNameOf(container).c_str(),
                   mName.c_str());
    if (!checkIsValid() || !container || !container->isContainer())
        return ZUtils::kFailure;
    auto found = find(mInputs, [](SceneGraphConnection* c) { return c->kind() == kConnectionContainment; });
    if (found != mInputs.end()) {
        // Being there already ends both the exchange with the container and the walk over the
        // outputs when links form a cycle.
        if (connectionOf(found->get())->source() == container)
            return ZUtils::kSuccess;
        removeFromContainer();
    }
    mInputs.push_back(SceneGraphConnection::make(kConnectionContainment, container, this));
    container->addToThisContainer(this);
    if (!mIsContainer) {
        // A copy, since moving the targets runs through other nodes and back and must not disturb
        // the iteration.
        Connections outputs = mOutputs;
        for (auto& c : outputs)
            if (SceneGraphNode* target = connectionOf(c.get())->target(); target && !target->isRemoved())
                target->addToOtherContainer(container);
    }
    return ZUtils::kSuccess;
}

ZUtils::Result SceneGraphNodeImpl::getInputConnections(ZUtils::UnknownCollector** out)
{
    ZUtils::TraceSection trace("SceneGraphNode::getInputConnections() nodeName_ = '%s'", mName.c_str());
    if (!checkIsValid())
        return ZUtils::kFailure;
    return handOut(mInputs, out);
}

ZUtils::Result SceneGraphNodeImpl::getOutputConnections(ZUtils::UnknownCollector** out)
{
    ZUtils::TraceSection trace("SceneGraphNode::getOutputConnections() nodeName_ = '%s'", mName.c_str());
    if (!checkIsValid())
        return ZUtils::kFailure;
    return handOut(mOutputs, out);
}

ZUtils::Result SceneGraphNodeImpl::getInputConnectionByName(uint32_t inputName, uint32_t inputSlot,
                                                            SceneGraphNodeConnection** out)
{
    ZUtils::TraceSection trace;
    if (ZUtils::isTracing())
        trace.open("SceneGraphNode::getInputConnectionByName( inputName = %s ) nodeName_ = '%s'",
                   symbolText(inputName).c_str(), mName.c_str());
    if (!checkIsValid())
        return ZUtils::kFailure;
    if (!out)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    auto found = findAttributeInput(inputName, inputSlot);
    if (found == mInputs.end())
        return ZUtils::kFailure;
    *out = ZUtils::Ptr<SceneGraphNodeConnection>(*found).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result SceneGraphNodeImpl::getOutputConnectionByAttributeAndSlot(uint32_t attributeName, uint32_t attributeSlot,
                                                                         ZUtils::UnknownCollector** out)
{
    ZUtils::TraceSection trace;
    if (ZUtils::isTracing())
        trace.open("SceneGraphNode::getOutputConnectionByAttributeAndSlot( attrName = %s, slot = %d ) nodeName_ = '%s'",
                   symbolText(attributeName).c_str(), attributeSlot, mName.c_str());
    if (!checkIsValid())
        return ZUtils::kFailure;
    std::vector<ZUtils::Unknown*> items;
    // An attribute can feed many inputs, so this hands out a collection, empty when nothing
    // matches, where the search by input name gives one link or fails.
    for (auto& c : mOutputs) {
        SceneGraphConnection* link = connectionOf(c.get());
        if (link->kind() == kConnectionAttribute && link->attributeName() == attributeName &&
            link->attributeSlot() == attributeSlot)
            items.push_back(c.get());
    }
    return handOut(items, out);
}

ZUtils::Result SceneGraphNodeImpl::getReferencingObjects(ZUtils::UnknownCollector** out)
{
    ZUtils::TraceSection trace("SceneGraphNode::getReferencingObjects() nodeName_ = '%s'", mName.c_str());
    if (!checkIsValid())
        return ZUtils::kFailure;
    // Reads the users afresh. The items handed out are reference objects, not the users
    // themselves; a caller resolves each with getObject, as canBeRemoved does.
    updateNodeInfo();
    std::vector<ZUtils::Unknown*> items;
    for (auto& reference : mReferences)
        items.push_back(reference.get());
    return handOut(items, out);
}

// The parent is whatever feeds the world matrix input in slot 0. A node without such a link gives
// kFailure, which callers should expect for nodes at the top and not treat as an error.
ZUtils::Result SceneGraphNodeImpl::getParent(SceneGraphNode** out)
{
    ZUtils::TraceSection trace("SceneGraphNode::getParent() nodeName_ = '%s'", mName.c_str());
    if (!checkIsValid())
        return ZUtils::kFailure;
    if (!out)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    auto found = find(mInputs, [](SceneGraphConnection* c) {
        return c->kind() == kConnectionAttribute && c->inputName() == kAttrWorldMatrix && c->inputSlot() == 0;
    });
    if (found == mInputs.end() || !connectionOf(found->get())->source())
        return ZUtils::kFailure;
    *out = ZUtils::Ptr<SceneGraphNode>(connectionOf(found->get())->source()).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result SceneGraphNodeImpl::getChildren(ZUtils::UnknownCollector** out)
{
    ZUtils::TraceSection trace("SceneGraphNode::getChildren() nodeName_ = '%s'", mName.c_str());
    if (!checkIsValid())
        return ZUtils::kFailure;
    std::vector<ZUtils::Unknown*> items;
    for (auto& c : mOutputs) {
        SceneGraphConnection* link = connectionOf(c.get());
        SceneGraphNode* target = link->target();
        if (link->kind() != kConnectionAttribute || !target ||
            std::find(items.begin(), items.end(), target) != items.end())
            continue;
        // Being fed by this node is not enough to be a child. A target that takes some other
        // attribute from here but its world matrix from elsewhere is left out, and one linked
        // through two attributes is listed once.
        ZUtils::Ptr<SceneGraphNode> parent;
        if (ZUtils::succeeded(target->getParent(parent.put())) && parent.get() == this)
            items.push_back(target);
    }
    return handOut(items, out);
}

ZUtils::Result SceneGraphNodeImpl::getContainedNodes(ZUtils::UnknownCollector** out)
{
    ZUtils::TraceSection trace("SceneGraphNode::getContainedNodes() nodeName_ = '%s'", mName.c_str());
    // A node that is no container fails, whereas an empty container succeeds with an empty
    // collection.
    if (!checkIsValid() || !mIsContainer)
        return ZUtils::kFailure;
    std::vector<ZUtils::Unknown*> items;
    for (auto& c : mOutputs) {
        SceneGraphConnection* link = connectionOf(c.get());
        if (link->kind() == kConnectionContainment && link->target() &&
            std::find(items.begin(), items.end(), link->target()) == items.end())
            items.push_back(link->target());
    }
    return handOut(items, out);
}

ZUtils::Result SceneGraphNodeImpl::refreshConnections()
{
    ZUtils::TraceSection trace("SceneGraphNode::refreshConnections() nodeName_ = '%s'", mName.c_str());
    if (!checkIsValid())
        return ZUtils::kFailure;
    // Inputs come first because the output lists are gathered from input lists, and a node may be
    // linked to itself.
    refreshInputConnections();
    return refreshOutputConnections();
}

// Rebuilds this node's input list from the scene. The output lists of the source nodes are not
// updated, so after a change in the scene they need a refresh of their own.
ZUtils::Result SceneGraphNodeImpl::refreshInputConnections()
{
    ZUtils::TraceSection trace("SceneGraphNode::refreshInputConnections() nodeName_ = '%s'", mName.c_str());
    if (!checkIsValid())
        return ZUtils::kFailure;
    mInputs.clear();
    if (mBuilder) {
        for (const ZUtils::SymbolPlusSlot& input : inputsOf(mNode.get())) {
            ZUtils::Ptr<Node> source;
            uint32_t attributeName = 0;
            uint32_t attributeSlot = 0;
            if (ZUtils::failed(
                    mNode->getInput(input.symbol, input.slot, source.put(), &attributeName, &attributeSlot)) ||
                !source)
                continue;
            ZUtils::Ptr<SceneGraphNode> sourceModel;
            // A source without a model node, such as one outside the built container, leaves no
            // link in the list, although the scene still has the input connected.
            if (ZUtils::succeeded(mBuilder->getSceneGraphNode(source.get(), sourceModel.put())) && sourceModel)
                mInputs.push_back(SceneGraphConnection::make(kConnectionAttribute, sourceModel.get(), this,
                                                             attributeName, attributeSlot, input.symbol, input.slot));
        }
    }
    ZUtils::Ptr<Container> container;
    mNode->getContainer(container.put());
    ZUtils::Ptr<SceneGraphNode> containerModel;
    // The containment is added after the attribute links. The warning is kept for a node that has
    // links but no container; one with neither passes silently.
    if (container && mBuilder &&
        ZUtils::succeeded(mBuilder->getSceneGraphNode(container.get(), containerModel.put())) && containerModel)
        mInputs.push_back(SceneGraphConnection::make(kConnectionContainment, containerModel.get(), this));
    else if (!container && !mInputs.empty())
        Z_LOG_WARNING(kOptimizerCategory, "Node '%s' has no container", mName.c_str());
    return ZUtils::kSuccess;
}

ZUtils::Result SceneGraphNodeImpl::refreshOutputConnections()
{
    ZUtils::TraceSection trace("SceneGraphNode::refreshOutputConnections() nodeName_ = '%s'", mName.c_str());
    mOutputs.clear();
    ZUtils::Ptr<ZUtils::UnknownCollector> found;
    if (!mBuilder || ZUtils::failed(mBuilder->findConnectionsFrom(this, found.put())) || !found)
        return ZUtils::kSuccess;
    // These are the same connection objects the targets keep in their input lists, whereas
    // connectInput and connectOutput make one for each end. Links must therefore be compared
    // across nodes with isEqual and not by pointer.
    mOutputs = ZUtils::objectsOf<SceneGraphNodeConnection>(found.get());
    return ZUtils::kSuccess;
}

ZUtils::Result SceneGraphNodeImpl::getNodeName(ZStore::Text** out)
{
    ZUtils::TraceSection trace("SceneGraphNode::getNodeName() nodeName_ = '%s'", mName.c_str());
    return checkIsValid() ? ZStore::newText(mName.c_str(), out) : ZUtils::kFailure;
}

ZUtils::Result SceneGraphNodeImpl::getNodeType(ZStore::Text** out)
{
    ZUtils::TraceSection trace("SceneGraphNode::getNodeType() nodeName_ = '%s'", mName.c_str());
    return checkIsValid() ? ZStore::newText(mType.c_str(), out) : ZUtils::kFailure;
}

ZUtils::Result SceneGraphNodeImpl::nodeCLSID(ZUtils::UUID* out)
{
    ZUtils::TraceSection trace("SceneGraphNode::nodeCLSID() nodeName_ = '%s'", mName.c_str());
    // An invalid node yields a zeroed class id, so the output is written on both paths.
    if (!checkIsValid()) {
        *out = ZUtils::UUID{};
        return ZUtils::kFailure;
    }
    *out = mClassId;
    return ZUtils::kSuccess;
}

void SceneGraphNodeImpl::collectDownstream(std::vector<SceneGraphNode*>& found)
{
    // Each node is visited once, which also keeps a cycle of links from running on.
    if (std::find(found.begin(), found.end(), this) != found.end())
        return;
    // Added before the recursion, so a cycle leading back here finds the node and stops. The order
    // is depth first, each node ahead of those it leads to. Containments are outputs too, so a
    // search from a container reaches what it contains.
    found.push_back(this);
    Connections outputs = mOutputs;
    for (auto& c : outputs)
        if (SceneGraphNode* target = connectionOf(c.get())->target(); target && !target->isRemoved())
            modelNodeOf(target)->collectDownstream(found);
}

ZUtils::Result SceneGraphNodeImpl::getDownstreamNodesWithCLSID(const ZUtils::UUID& classId,
                                                               ZUtils::UnknownCollector** out)
{
    ZUtils::TraceSection trace("SceneGraphNode::getDownstreamNodesWithCLSID() nodeName_ = '%s'", mName.c_str());
    // Compares the cached class id for equality, so classes derived from the wanted one do not
    // match.
    return handOutDownstream([&](SceneGraphNodeImpl* node) { return node->mClassId == classId; }, out);
}

ZUtils::Result SceneGraphNodeImpl::getDownstreamNodesWithIID(const ZUtils::UUID& interfaceId,
                                                             ZUtils::UnknownCollector** out)
{
    ZUtils::TraceSection trace("SceneGraphNode::getDownstreamNodesWithIID() nodeName_ = '%s'", mName.c_str());
    return handOutDownstream(
        [&](SceneGraphNodeImpl* node) {
            // Asks the scene object itself, so every class that offers the interface matches. The
            // pointer receives the reference the query hands out and releases it again.
            ZUtils::Ptr<ZUtils::Unknown> answer;
            return node->mNode && ZUtils::succeeded(node->mNode->queryInterface(interfaceId, answer.putVoid()));
        },
        out);
}

// Breaks the reference cycles between nodes, whose links hold both ends, so that the nodes can be
// destroyed. The scene and the lists of other nodes are left as they are, so removal from the
// scene has to undo the links first. A second call fails in checkIsValid because mNode is gone by
// then, while the name stays for the log.
ZUtils::Result SceneGraphNodeImpl::freeNode()
{
    ZUtils::TraceSection trace("SceneGraphNode::freeNode() nodeName_ = '%s'", mName.c_str());
    if (!checkIsValid())
        return ZUtils::kFailure;
    // Cleared through copies: dropping a connection may drop the last reference to
    // another node, whose destruction must not meet half-cleared lists.
    Connections inputs;
    Connections outputs;
    inputs.swap(mInputs);
    outputs.swap(mOutputs);
    std::vector<ZUtils::Ptr<SceneNodeReference>> references;
    references.swap(mReferences);
    mNode = nullptr;
    return ZUtils::kSuccess;
}

} // namespace ZScene
