/*
 * Keeps one link from a node to an attribute of a source node, and the matrix read through that
 * link. The source is held as a reference with an object id and a database id, and also as a
 * direct pointer that is filled once the object is at hand. resolveParent fills the pointer only
 * from what is already loaded, loadParent may wait for a load, and both rely on openSource.
 * setInput replaces link and matrix together; persist restores the link with an identity matrix,
 * which refreshParentMatrix replaces once the source can be reached.
 */
#include "zscenehelp/ChildHelper.h"

#include "zio/Persistent.h"
#include "zscene/CloneContext.h"
#include "zscenehelp/ResolveNow.h"
#include "zshell/Attribute.h"
#include "zstore/Database.h"
#include "zutils/LogSite.h"
#include "zutils/Symbol.h"

namespace ZScene {

namespace {

// Falls back to an empty string when there is no symbol manager or no name, so the result can go
// straight to a %s.
const char* symbolName(uint32_t id)
{
    ZUtils::CSymbolManager symbols;
    const char* name = symbols ? symbols->name(id) : nullptr;
    return name ? name : "";
}

} // namespace

// Sets reference and pointer together so that both name the same node; null clears the pointer.
void ChildHelper::assignSource(Node* source)
{
    mReference.assign(source);
    mSource = source;
}

bool ChildHelper::resolveParent()
{
    if (mSource)
        return true;
    if (mReference.oid() == 0)
        return false;
    ZUtils::Ptr<ZStore::Database> database;
    // Asks isLoaded before opening, so this path starts no load. False may only mean "not yet",
    // and a later call can succeed.
    if (ZUtils::failed(mReference.getDatabase(database.put())) || !database || !database->isLoaded(mReference.oid()))
        return false;
    return ZUtils::succeeded(openSource(false)) && mSource;
}

// With load set, the call may block in resolveNow; otherwise the database is asked by id. mSource
// is written only after the lookup succeeded, so a failed one leaves it as it was.
ZUtils::Result ChildHelper::openSource(bool load)
{
    ZUtils::Ptr<Node> node;
    ZUtils::Result result;
    if (load) {
        result = resolveNow(mReference, Node::kIID, node.putVoid());
    } else {
        ZUtils::Ptr<ZStore::Database> database;
        result = mReference.getDatabase(database.put());
        if (ZUtils::succeeded(result))
            result = database->getObject(mReference.oid(), Node::kIID, node.putVoid());
    }
    if (ZUtils::failed(result))
        return result;
    mSource = std::move(node);
    // Success without a node counts as failure, so callers may use mSource after kSuccess.
    return mSource ? ZUtils::kSuccess : ZUtils::kFailure;
}

ZUtils::Result ChildHelper::loadParent()
{
    if (mSource)
        return ZUtils::kSuccess;
    // Id 0 leaves nothing to load: such a source has to be in mSource already.
    if (mReference.oid() == 0)
        return ZUtils::kFailure;
    return openSource(true);
}

ZUtils::Result ChildHelper::getParentAttribute(ZShell::Attribute** out)
{
    *out = nullptr;
    ZUtils::Ptr<ZShell::AttributeProvider> provider;
    // A missing source and one that provides no attributes give the same code, which setInput
    // reports as an unsupported attribute.
    if (!mSource || ZUtils::failed(provider.query(mSource.get())))
        return ZShell::kNoSuchAttribute;
    return provider->getAttribute(mAttribute, mSlot, out);
}

// Keeps the earlier matrix when the source is not loaded or the attribute has none, so
// mParentMatrix does not become null here.
void ChildHelper::refreshParentMatrix()
{
    if (!resolveParent())
        return;
    ZUtils::Ptr<ZShell::Attribute> attribute;
    if (ZUtils::succeeded(getParentAttribute(attribute.put())) && attribute) {
        if (const ZMath::Matrix4f* matrix = attribute->getMatrix4f())
            mParentMatrix = matrix;
    }
}

ZUtils::Result ChildHelper::getInputs(ZUtils::SymbolPlusSlotCollector** out)
{
    ZUtils::CSymbolPlusSlotCollector inputs;
    if (!inputs) {
        *out = nullptr;
        return ZUtils::lastError();
    }
    // The one pair offered, slot 0 of mInputId, is also the one getInput and setInput accept.
    ZUtils::SymbolPlusSlot input{mInputId, 0};
    inputs->add(1, &input);
    *out = inputs.detach();
    return ZUtils::kSuccess;
}

ZUtils::Result ChildHelper::getInput(uint32_t id, uint32_t slot, Node** sourceNode, uint32_t* sourceId,
                                     uint32_t* sourceSlot)
{
    *sourceNode = nullptr;
    if (id != mInputId || slot != 0)
        return ZUtils::kFailure;
    ZUtils::Result result = loadParent();
    if (ZUtils::failed(result))
        return result;
    *sourceNode = mSource.get();
    // The caller gets a reference of its own, apart from the one mSource holds.
    mSource->addRef();
    if (sourceId)
        *sourceId = mAttribute;
    if (sourceSlot)
        *sourceSlot = mSlot;
    return ZUtils::kSuccess;
}

ZUtils::Result ChildHelper::setInput(Node* node, uint32_t id, uint32_t slot, Node* source, uint32_t sourceId,
                                     uint32_t sourceSlot)
{
    if (slot != 0)
        return ZUtils::kFailure;
    if (id != mInputId) {
        Z_LOG_WARNING("scene", "Node does not support the specified input: %s[%d]", symbolName(id),
                      static_cast<int>(slot));
        return ZUtils::kFailure;
    }
    ZUtils::Ptr<Container> container;
    node->getContainer(container.put());
    // The container is told before the link changes, while mSource still names the old source.
    if (container)
        container->inputChanged(node, mSource.get(), source, node->getContainerEntry());
    assignSource(source);
    mAttribute = sourceId;
    mSlot = sourceSlot;
    mParentMatrix = &ZMath::Matrix4f::identity;
    ZUtils::Result result = ZUtils::kSuccess;
    if (source) {
        ZUtils::Ptr<ZShell::Attribute> attribute;
        ZUtils::Result found = getParentAttribute(attribute.put());
        const ZMath::Matrix4f* matrix = attribute ? attribute->getMatrix4f() : nullptr;
        // An attribute that exists but holds no matrix is treated like a missing one. The new link
        // stays set and the matrix stays identity; the result alone tells the caller.
        if (found == ZShell::kNoSuchAttribute || (ZUtils::succeeded(found) && !matrix)) {
            Z_LOG_ERROR("scene", "Parent node does not support the required attribute: %s[%d]", symbolName(sourceId),
                        static_cast<int>(sourceSlot));
            result = ZUtils::kFailure;
        } else if (ZUtils::failed(found)) {
            return found;
        } else {
            mParentMatrix = matrix;
        }
    }
    markModified(node);
    return result;
}

ZUtils::Result ChildHelper::persist(ZIO::Codec* codec, const char* group)
{
    bool reading = codec->isReading();
    ZUtils::Result result = codec->beginGroup(group);
    if (ZUtils::failed(result))
        return result;
    uint32_t oid = mReference.oid();
    ZUtils::UUID databaseId = mReference.databaseId();
    result = codec->codeWeakReference("input", &oid, &databaseId, 2);
    if (ZUtils::failed(result))
        return result;
    // A source that lives in no database travels with the stream.
    Node* inline_ = (!reading && oid == 0) ? mSource.get() : nullptr;
    result = codec->codeObject("input", nullptr, Node::kIID, reinterpret_cast<void**>(&inline_), 2);
    if (ZUtils::failed(result))
        return result;
    if (reading) {
        ZUtils::Ptr<Node> source;
        source.attach(inline_);
        mSource = nullptr;
        // The ids come first and an object from the stream overrides them. With id 7 and no
        // object, mSource stays null until resolveParent or loadParent opens 7; with id 0 and an
        // object, assignSource sets both.
        mReference = ObjectRef(oid, databaseId);
        if (source)
            assignSource(source.get());
        // The attribute and slot follow later in the stream, so the matrix cannot be read yet.
        mParentMatrix = &ZMath::Matrix4f::identity;
    }
    result = codec->codeSymbol("input_name", &mAttribute);
    if (ZUtils::succeeded(result))
        result = codec->codeUInt32("input_slot", &mSlot);
    if (ZUtils::succeeded(result))
        result = codec->endGroup(group);
    return result;
}

} // namespace ZScene

namespace ZScene {

ZUtils::Result ChildHelper::cloneFrom(Node* node, ChildHelper& source, CloneContext* context)
{
    if (!source.mReference.isSet() && !source.mSource)
        return ZUtils::kSuccess;
    // A source that cannot be loaded gives a clone without the link, not a failed clone.
    if (ZUtils::failed(source.loadParent()))
        return ZUtils::kSuccess;
    ZUtils::Ptr<ZUtils::Unknown> mapped;
    context->getClone(source.mSource.get(), mapped.put());
    ZUtils::Ptr<Node> parent;
    if (ZUtils::failed(parent.query(mapped.get())))
        return ZUtils::kFailure;
    // Going through setInput also tells the container and reads the matrix from the new parent.
    return setInput(node, mInputId, 0, parent.get(), source.mAttribute, source.mSlot);
}

} // namespace ZScene
