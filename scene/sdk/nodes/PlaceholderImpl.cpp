#include "PlaceholderImpl.h"

#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zscene/Intersection.h"
#include "zscene/NodeInputs.h"
#include "zscenehelp/ResolveNow.h"
#include "zstore/CopyContext.h"
#include "zstore/DatabaseManager.h"
#include "zutils/LogSite.h"

namespace ZScene {

namespace {

// The original is followed into copies of the placeholder's database.
constexpr uint32_t kOriginalFlags = 4;

} // namespace

PlaceholderImpl::PlaceholderImpl(ZUtils::Unknown* outer) : ChildNodeBaseExt(outer)
{
    ZUtils::Ptr<ZStore::Database> database;
    if (ZUtils::succeeded(database.create(ZStore::CMemoryDatabase::kCLSID)) &&
        ZUtils::succeeded(database->setMode(ZStore::ReadWrite)) && ZUtils::succeeded(database->open()))
        mDatabase = database;
}

PlaceholderImpl::~PlaceholderImpl()
{
    mInstanceIntersectable = nullptr;
    mDatabase = nullptr;
    mInstance = nullptr;
    mOriginal.clear();
}

void PlaceholderImpl::update(UpdateContext* context, UpdateState& state, uint32_t flags)
{
    if (mInstance)
        mInstance->update(context, state, flags);
}

ZUtils::Result PlaceholderImpl::getBoundingBox(ZMath::Box3f& box, ZMath::Matrix4f& matrix)
{
    return mInstance ? mInstance->getBoundingBox(box, matrix) : ZUtils::kNotImplemented;
}

void PlaceholderImpl::activate()
{
    ++mActivation;
    if (!mInstance) {
        instantiate();
    } else if (mContainer) {
        // An instance made while the placeholder was in no container, or taken out at the
        // last deactivation, joins the container now.
        ZUtils::Ptr<Container> container;
        mInstance->getContainer(container.put());
        if (!container)
            hangInstance();
    }
    ChildNodeBaseExt::activate();
}

void PlaceholderImpl::deactivate()
{
    if (mActivation == 0 || --mActivation != 0)
        return;
    if (mContainer && mInstance)
        mContainer->removeNode(mInstance.get());
}

ZUtils::Result PlaceholderImpl::loadOriginal(ZUtils::Ptr<Node>& out)
{
    if (!mOriginal.isSet())
        return ZUtils::kSuccess;
    return resolveNow(mOriginal, Node::kIID, out.putVoid());
}

ZUtils::Result PlaceholderImpl::instantiate()
{
    if (mInstance) {
        ZUtils::Ptr<Container> container;
        mInstance->getContainer(container.put());
        if (container)
            container->removeNode(mInstance.get());
    }
    mInstance = nullptr;
    mInstanceIntersectable = nullptr;

    ZUtils::Ptr<Node> original;
    loadOriginal(original);
    if (original) {
        ZUtils::Ptr<ZStore::CopyContext> copier;
        ZUtils::Result result = copier.create(ZStore::CCopyContext::kCLSID);
        if (ZUtils::succeeded(result) && mDatabase)
            result = copier->setDatabase(mDatabase.get());
        ZUtils::Ptr<Node> copy;
        if (ZUtils::succeeded(result))
            result = copier->copyObject(original.get(), ~0u, Node::kIID, copy.putVoid());
        if (ZUtils::failed(result))
            return result;
        mInstance = copy;
    }
    if (mInstance)
        hangInstance();
    return ZUtils::kSuccess;
}

void PlaceholderImpl::hangInstance()
{
    // The instance hangs where the placeholder hangs.
    for (const ZUtils::SymbolPlusSlot& input : inputsOf(this)) {
        ZUtils::Ptr<Node> source;
        uint32_t sourceId = 0, sourceSlot = 0;
        if (ZUtils::succeeded(getInput(input.symbol, input.slot, source.put(), &sourceId, &sourceSlot)))
            mInstance->setInput(input.symbol, input.slot, source.get(), sourceId, sourceSlot);
    }
    mInstanceIntersectable = nullptr;
    mInstanceIntersectable.query(mInstance.get());
    if (mContainer) {
        mContainer->addTransientNode(mInstance.get());
        // Rays reach the instance only through the placeholder.
        mContainer->releaseIntersectable(mInstance.get());
        mContainer->onChildChanged(this, 0, mEntry);
    }
}

ZUtils::Result PlaceholderImpl::getOriginal(Node** out)
{
    ZUtils::Ptr<Node> original;
    ZUtils::Result result = loadOriginal(original);
    if (original)
        *out = original.detach();
    return result;
}

ZUtils::Result PlaceholderImpl::setOriginal(Node* original)
{
    mOriginal.assign(original);
    markModified(static_cast<Placeholder*>(this));
    instantiate();
    return ZUtils::kSuccess;
}

ZUtils::Result PlaceholderImpl::getInstance(Node** out)
{
    if (mInstance) {
        *out = mInstance.get();
        mInstance->addRef();
    }
    return ZUtils::kSuccess;
}

ZUtils::Result PlaceholderImpl::clone(CloneContext*, ZUtils::Unknown** copy)
{
    *copy = nullptr;
    return ZUtils::kNotImplemented;
}

ZUtils::Result PlaceholderImpl::intersect(const ZMath::Rayf& ray, uint32_t flags, IntersectionFilter* filter,
                                          Intersection** out)
{
    if (!mInstanceIntersectable)
        return ZUtils::kFalse;
    ZUtils::Result result = mInstanceIntersectable->intersect(ray, flags, filter, out);
    if (result != ZUtils::kSuccess)
        return result;
    ZUtils::Ptr<Intersection> inner;
    inner.attach(*out);
    *out = nullptr;
    ZUtils::Ptr<Intersection> record;
    result = record.create(CIntersection::kCLSID);
    if (ZUtils::failed(result))
        return result;
    ZMath::Vec3<float> coord;
    ZMath::Matrix4f matrix;
    inner->getCoord(coord);
    inner->getMatrix(matrix);
    record->setNode(static_cast<Placeholder*>(this));
    record->setSubIntersection(inner.get());
    record->setCoord(coord);
    record->setMatrix(matrix);
    *out = record.detach();
    return ZUtils::kSuccess;
}

ZUtils::Result PlaceholderImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version != kVersion)
        return ZIO::refuseStoredVersion();
    ZUtils::Result result = mInput.persist(codec, "parent");
    if (ZUtils::failed(result))
        return result;
    const bool reading = codec->isReading();
    uint32_t oid = mOriginal.oid();
    ZUtils::UUID databaseId = mOriginal.databaseId();
    result = codec->codeWeakReference("original", &oid, &databaseId, kOriginalFlags);
    if (ZUtils::failed(result))
        return result;
    // An original that lives in no database travels with the placeholder.
    ZUtils::Unknown* held = (!reading && oid == 0) ? mOriginal.object() : nullptr;
    ZUtils::Ptr<Node> inlineNode;
    if (held)
        inlineNode.query(held);
    Node* coded = inlineNode.get();
    result = codec->codeObject("original", nullptr, Node::kIID, reinterpret_cast<void**>(&coded), kOriginalFlags);
    if (ZUtils::failed(result))
        return result;
    if (reading) {
        ZUtils::Ptr<Node> loaded;
        loaded.attach(coded);
        mOriginal = ObjectRef(oid, databaseId);
        if (loaded)
            mOriginal.assign(loaded.get());
    }
    return ZUtils::kSuccess;
}

} // namespace ZScene
