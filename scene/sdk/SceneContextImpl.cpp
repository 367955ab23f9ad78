// What is where: simulation centres and distance tests, extent, update nodes, render
// node and profile, persistence.
#include "SceneContextImpl.h"

#include <string.h>

#include <algorithm>

#include "zio/Persistent.h"
#include "zio/StoredCount.h"
#include "zio/StoredList.h"
#include "zio/StoredVersion.h"
#include "zscenehelp/CodedReference.h"
#include "zscenehelp/ResolveNow.h"
#include "zshell/Attribute.h"
#include "zstore/Database.h"
#include "zutils/LogSite.h"

namespace ZScene {

namespace {

// Keeps references to nodes, a profile and simulation centres, and turns them into objects only
// when asked: at once, through a loader, or not at all where ids are enough. Edits to the stored
// references and the extent mark the object modified. The distance tests share a cache of matrix
// pointers, which has to be emptied whenever the centre list changes. Reading and writing go
// through persist, which handles three stream versions, and onLoaded must follow a read to
// complete a profile from the older ones.
constexpr ZUtils::UUID kSceneContextClass = CSceneContext::kCLSID;

// Also serves for searching: the lists are searched by comparing their elements with a reference
// made here.
ObjectRef referenceTo(ZUtils::Unknown* object)
{
    ObjectRef reference;
    reference.assign(object);
    return reference;
}

// The referenced object as interface `iid` when it is in memory; nothing is loaded.
ZUtils::Result loadedObject(const ObjectRef& reference, const ZUtils::UUID& iid, void** out)
{
    *out = nullptr;
    // An object the reference already holds is asked directly, without going to the database.
    if (reference.object())
        return reference.object()->queryInterface(iid, out);
    // The order of the tests matters: the database pointer is filled by the second, and the third
    // uses it. An object id of 0 names nothing in a database.
    ZUtils::Ptr<ZStore::Database> database;
    if (reference.oid() == 0 || ZUtils::failed(reference.getDatabase(database.put())) ||
        !database->isLoaded(reference.oid()))
        return ZUtils::kFailure;
    return database->getObject(reference.oid(), iid, out);
}

// Both outputs are null when the reference is unset, and the call fails, whereas getRenderNode
// reports success for an unset node.
ZUtils::Result resolveAsync(const ObjectRef& reference, const ZUtils::UUID& iid, void** out, ZUtils::WorkItem** loader)
{
    *out = nullptr;
    *loader = nullptr;
    if (!reference.isSet())
        return ZUtils::kFailure;
    return reference.resolve(out, iid, loader);
}

// Needs no loaded object. On failure both outputs are left as the caller had them, so they may be
// used only after success.
ZUtils::Result idsOf(const ObjectRef& reference, uint32_t* oid, ZUtils::UUID* databaseId)
{
    if (reference.oid() == 0)
        return ZUtils::kFailure;
    *oid = reference.oid();
    *databaseId = reference.databaseId();
    return ZUtils::kSuccess;
}

ZUtils::Result codeReferenceList(ZIO::Codec* codec, const char* name, std::vector<ObjectRef>& list,
                                 const ZUtils::UUID& iid)
{
    return ZIO::codeStoredList(codec, name, list,
                               [&](ObjectRef& element) { return codeReference(codec, "element", element, iid, 8); });
}

// Version 1 kept each simulation centre as a 32-byte record of an older reference
// form: the object id, four unused bytes, the database id in its memory layout (the
// first three fields little-endian), and eight bytes that held the object's address in
// memory, meaningless once stored. Each record with an object id becomes a reference
// by its ids.
constexpr uint32_t kOldReferenceSize = 32;

// Independent of the host's byte order. For the bytes 34 12 (hex) and a count of 2, the loop
// starts at the last byte, giving 0x12, and then shifts it up to give 0x1234. A count above 4
// would push bytes out of the 32-bit value.
uint32_t littleEndian(const uint8_t* bytes, int count)
{
    uint32_t value = 0;
    for (int i = count; i-- > 0;)
        value = (value << 8) | bytes[i];
    return value;
}

ZUtils::Result readOldReferenceList(ZIO::Codec* codec, const char* name, std::vector<ObjectRef>& list)
{
    size_t size = 0;
    ZUtils::Result result = beginCountedGroup(codec, name, size);
    if (ZUtils::failed(result))
        return result;
    // Emptied only once the group has opened, so a failure before this keeps the old list; a
    // failure inside the loop leaves the elements read so far.
    list.clear();
    for (size_t i = 0; i < size; ++i) {
        uint8_t record[kOldReferenceSize] = {};
        result = codec->codeData("element", kOldReferenceSize, record);
        if (ZUtils::failed(result))
            return result;
        // Offsets in the record: object id at 0, skipped bytes at 4, database id at 8, 12, 14 and
        // 16, and the old address at 24, which is not used.
        uint32_t oid = littleEndian(record, 4);
        ZUtils::UUID databaseId{};
        databaseId.data1 = littleEndian(record + 8, 4);
        databaseId.data2 = static_cast<uint16_t>(littleEndian(record + 12, 2));
        databaseId.data3 = static_cast<uint16_t>(littleEndian(record + 14, 2));
        memcpy(databaseId.data4, record + 16, sizeof databaseId.data4);
        // Records without an object id are dropped, so the list can end up shorter than the stored
        // count.
        if (oid != 0)
            list.emplace_back(oid, databaseId);
    }
    return codec->endGroup(name);
}

} // namespace

// The cast picks one of the several interface bases of this class as the object's identity for the
// call.
void SceneContextImpl::changed()
{
    markModified(static_cast<SceneContext*>(this));
}

// Returns one position per centre that has a world matrix, so indices do not match mCentres: with
// three centres of which the second has no matrix, the result holds two positions.
std::vector<ZMath::Vec3<float>> SceneContextImpl::centrePositions()
{
    // The size is the only sign of a stale cache, so code that changes the centres must empty both
    // vectors. A centre that failed keeps its null entry, which stops a new lookup on each call
    // until the cache is next emptied.
    if (mCentreMatrices.size() != mCentres.size()) {
        mCentreMatrices.assign(mCentres.size(), nullptr);
        mCentreObjects.assign(mCentres.size(), nullptr);
        for (size_t i = 0; i < mCentres.size(); ++i) {
            ZUtils::Ptr<ZShell::AttributeProvider> provider;
            ZUtils::Ptr<ZShell::Attribute> attribute;
            if (ZUtils::failed(resolveNow(mCentres[i], ZShell::AttributeProvider::kIID, provider.putVoid())) ||
                ZUtils::failed(provider->getAttribute(kAttrWorldMatrix, 0, attribute.put())))
                continue;
            // The attribute's value lives in the centre, which the kept reference keeps alive.
            mCentreMatrices[i] = attribute->getMatrix4f();
            mCentreObjects[i] = provider.get();
        }
    }
    // The pointers are read afresh on each call, so a centre whose matrix has changed since the
    // lookup gives its current position.
    std::vector<ZMath::Vec3<float>> positions;
    for (const ZMath::Matrix4f* matrix : mCentreMatrices)
        if (matrix)
            positions.push_back(matrix->position());
    return positions;
}

// A centre exactly at the given distance counts as near, and without any usable centre the answer
// is false. isNearBox follows the same two rules.
bool SceneContextImpl::isNearPoint(const ZMath::Vec3<float>& point, float distance)
{
    for (const ZMath::Vec3<float>& centre : centrePositions())
        if (ZMath::distance(centre, point) <= distance)
            return true;
    return false;
}

bool SceneContextImpl::isNearBox(const ZMath::Box3f& box, float distance)
{
    for (const ZMath::Vec3<float>& centre : centrePositions())
        if (box.distanceTo(centre) <= distance)
            return true;
    return false;
}

ZUtils::Result SceneContextImpl::addSimulationCenter(ZUtils::Unknown* object)
{
    // Duplicates are kept, unlike in addUpdateNode: an object added twice must be removed twice,
    // as removal erases the first match only.
    mCentres.push_back(referenceTo(object));
    mCentreMatrices.clear();
    mCentreObjects.clear();
    changed();
    return ZUtils::kSuccess;
}

ZUtils::Result SceneContextImpl::removeSimulationCenter(ZUtils::Unknown* object)
{
    mCentreMatrices.clear();
    mCentreObjects.clear();
    auto at = std::find(mCentres.begin(), mCentres.end(), referenceTo(object));
    if (at == mCentres.end())
        return ZUtils::kFailure;
    mCentres.erase(at);
    changed();
    return ZUtils::kSuccess;
}

// One failing reference does not stop the rest: if the second of three can't be resolved, the
// collector holds the first and third and the call returns the second's error. A caller can
// therefore receive a collector together with a failure. With loadedOnly set, references that are
// not in memory are passed over without an error.
ZUtils::Result SceneContextImpl::collectResolved(const std::vector<ObjectRef>& references, bool loadedOnly,
                                                 ZUtils::UnknownCollector** out)
{
    *out = nullptr;
    ZUtils::CUnknownCollector collected;
    if (!collected)
        return ZUtils::lastError();
    ZUtils::Result first = ZUtils::kSuccess;
    for (const ObjectRef& reference : references) {
        ZUtils::Ptr<ZUtils::Unknown> object;
        ZUtils::Result result = loadedOnly ? loadedObject(reference, ZUtils::Unknown::kIID, object.putVoid())
                                           : resolveNow(reference, ZUtils::Unknown::kIID, object.putVoid());
        if (ZUtils::succeeded(result) && object) {
            ZUtils::Unknown* item = object.get();
            collected->add(1, &item);
        } else if (ZUtils::succeeded(first) && !loadedOnly) {
            first = result;
        }
    }
    *out = collected.detach();
    return first;
}

ZUtils::Result SceneContextImpl::getSimulationCenters(ZUtils::UnknownCollector** out)
{
    return collectResolved(mCentres, false, out);
}

ZUtils::Result SceneContextImpl::clearSimulationCenters()
{
    mCentres.clear();
    mCentreMatrices.clear();
    mCentreObjects.clear();
    changed();
    return ZUtils::kSuccess;
}

ZUtils::Result SceneContextImpl::setExtent(float width, float height)
{
    mWidth = width;
    mHeight = height;
    changed();
    return ZUtils::kSuccess;
}

ZUtils::Result SceneContextImpl::getExtent(float& width, float& height)
{
    width = mWidth;
    height = mHeight;
    return ZUtils::kSuccess;
}

ZUtils::Result SceneContextImpl::addUpdateNode(Node* node)
{
    ObjectRef reference = referenceTo(node);
    if (std::find(mUpdateNodes.begin(), mUpdateNodes.end(), reference) == mUpdateNodes.end())
        mUpdateNodes.push_back(reference);
    // The first update node also becomes the render node if none is set. Adding A to an empty
    // context makes it both, and the context valid; adding B afterwards leaves A as the render
    // node.
    if (mUpdateNodes.size() == 1 && !mRenderNode.isSet())
        mRenderNode = reference;
    changed();
    return ZUtils::kSuccess;
}

// Removing a node that is not listed still succeeds and marks the object modified. The render node
// is not touched, even if it is the node removed.
ZUtils::Result SceneContextImpl::removeUpdateNode(Node* node)
{
    auto at = std::find(mUpdateNodes.begin(), mUpdateNodes.end(), referenceTo(node));
    if (at != mUpdateNodes.end())
        mUpdateNodes.erase(at);
    changed();
    return ZUtils::kSuccess;
}

ZUtils::Result SceneContextImpl::getUpdateNodes(ZUtils::UnknownCollector** out)
{
    return collectResolved(mUpdateNodes, false, out);
}

ZUtils::Result SceneContextImpl::getLoadedUpdateNodes(ZUtils::UnknownCollector** out)
{
    return collectResolved(mUpdateNodes, true, out);
}

ZUtils::Result SceneContextImpl::setRenderNode(Node* node)
{
    mRenderNode = referenceTo(node);
    changed();
    return ZUtils::kSuccess;
}

ZUtils::Result SceneContextImpl::getRenderNode(Node** out)
{
    *out = nullptr;
    // An unset render node is a success with a null result, so callers must check the pointer as
    // well as the result. getProfile fails in the same case.
    if (!mRenderNode.isSet())
        return ZUtils::kSuccess;
    return resolveNow(mRenderNode, Node::kIID, reinterpret_cast<void**>(out));
}

ZUtils::Result SceneContextImpl::getRenderNodeAsync(Node** out, ZUtils::WorkItem** loader)
{
    return resolveAsync(mRenderNode, Node::kIID, reinterpret_cast<void**>(out), loader);
}

ZUtils::Result SceneContextImpl::getRenderNodeId(uint32_t* oid, ZUtils::UUID* databaseId)
{
    return idsOf(mRenderNode, oid, databaseId);
}

ZUtils::Result SceneContextImpl::setProfile(ZRender::ShaderProfile* profile)
{
    mProfile = referenceTo(profile);
    changed();
    return ZUtils::kSuccess;
}

ZUtils::Result SceneContextImpl::getProfile(ZRender::ShaderProfile** out)
{
    *out = nullptr;
    if (!mProfile.isSet())
        return ZUtils::kFailure;
    return resolveNow(mProfile, ZRender::ShaderProfile::kIID, reinterpret_cast<void**>(out));
}

ZUtils::Result SceneContextImpl::getProfileAsync(ZRender::ShaderProfile** out, ZUtils::WorkItem** loader)
{
    return resolveAsync(mProfile, ZRender::ShaderProfile::kIID, reinterpret_cast<void**>(out), loader);
}

ZUtils::Result SceneContextImpl::getProfileId(uint32_t* oid, ZUtils::UUID* databaseId)
{
    return idsOf(mProfile, oid, databaseId);
}

bool SceneContextImpl::isValid()
{
    // Checks only that the references exist, not that they can be resolved.
    return mRenderNode.isSet() && !mUpdateNodes.empty();
}

// The helper is no part of the stored state: persist does not code it, and setting it does not
// mark the object modified.
ZUtils::Result SceneContextImpl::setHelper(SceneHelper* helper)
{
    mHelper = ZUtils::Ptr<SceneHelper>(helper);
    return ZUtils::kSuccess;
}

// Detaching a copy gives the caller a reference of its own, while the member keeps its own.
ZUtils::Result SceneContextImpl::getHelper(SceneHelper** out)
{
    *out = ZUtils::Ptr<SceneHelper>(mHelper).detach();
    return *out ? ZUtils::kSuccess : ZUtils::kFailure;
}

ZUtils::Result SceneContextImpl::getPersistentInfo(ZIO::PersistentInfo* info)
{
    return ZIO::describePersistent(info, kSceneContextClass, kVersion);
}

ZUtils::Result SceneContextImpl::onLoaded()
{
    // Null after a version 3 read, where mProfile was read directly and must not be overwritten.
    if (mReadProfile)
        mProfile = referenceTo(mReadProfile.get());
    mReadProfile = nullptr;
    return ZUtils::kSuccess;
}

ZUtils::Result SceneContextImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version < 1 || version > kVersion)
        return ZIO::refuseStoredVersion();
    // The local starts with the current values, which a write needs, and is copied back only after
    // success, so a failed read leaves the extent unchanged.
    ZMath::Vec2<float> extent(mWidth, mHeight);
    ZUtils::Result result = codec->codeVec2f("extent", &extent);
    if (ZUtils::failed(result))
        return result;
    mWidth = extent.x;
    mHeight = extent.y;
    // The order of the fields from here on is part of the stored format.
    result = codeReference(codec, "render_node", mRenderNode, Node::kIID, 8);
    if (ZUtils::succeeded(result))
        result = codeReferenceList(codec, "update_nodes", mUpdateNodes, Node::kIID);
    if (ZUtils::succeeded(result)) {
        if (version >= 3) {
            result = codeReference(codec, "profile", mProfile, ZRender::ShaderProfile::kIID, 4);
        } else if (codec->isReading()) {
            // Version 2 stored the profile as an object field: a profile stored on its own
            // may be delivered later, by its own loader on the background work queue, into
            // the slot handed to the codec; onLoaded takes it from there.
            mReadProfile = nullptr;
            result = codec->codeObject("profile", nullptr, ZRender::ShaderProfile::kIID, mReadProfile.putVoid(), 4);
            // Without this, a stream that holds no profile would leave the previous one in place,
            // as onLoaded assigns only a profile that arrived.
            if (ZUtils::succeeded(result))
                mProfile.clear();
        } else {
            void* profile = mProfile.object();
            result = codec->codeObject("profile", nullptr, ZRender::ShaderProfile::kIID, &profile, 4);
        }
    }
    // Version 1 has the old centre records and an object profile, version 2 reference centres and
    // an object profile, version 3 references for both.
    if (ZUtils::succeeded(result))
        result = version >= 2 ? codeReferenceList(codec, "simulationcenters", mCentres, ZUtils::Unknown::kIID)
                              : readOldReferenceList(codec, "simulationcenters", mCentres);
    // Done after a failure too, as the list may be partly replaced. Reading two centres over two
    // others would pass the size test in centrePositions and keep the old matrices.
    mCentreMatrices.clear();
    mCentreObjects.clear();
    return result;
}

} // namespace ZScene
