// The viewer's content: the shader profile it draws with, the cameras and containers
// it can show (its loadables), moving on to the next one, and what it shows once one
// is loaded.
#include <stdio.h>

#include <string>

#include "StoredName.h"
#include "ToolsModesLog.h"
#include "ViewerModeImpl.h"
#include "zio/URIManager.h"
#include "zrender/ProfileRenderable.h"
#include "zrender/RenderTarget.h"
#include "zrendertools/ProfileCompiler.h"
#include "zscene/CloneContext.h"
#include "zscene/Level.h"
#include "zshell/Options.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Enumerators.h"
#include "zutils/InstalledClasses.h"

namespace ZScene {

namespace {

// Chooses the shader profile, lists what can be shown and brings each loaded camera or container
// into view. fillLoadables builds mLoadables; nextLoadable starts a load, and the outcome comes
// back through loadCompleted, which shows the object or goes on to the next entry. The methods
// share mLoadables, mCurrent and mLoading, and the list can shrink while showContainer runs. The
// showing methods use mNavigator, so the scene must be built before the first load starts.
void setError(ZShell::Options* options, const char* format, const char* name)
{
    char text[512];
    // The format must hold exactly one %s. A message over 511 characters is cut, and snprintf
    // still ends it with a null.
    snprintf(text, sizeof text, format, name);
    options->setError(text);
}

} // namespace

// A database that can't give its id or list the class is skipped, so the result may cover only
// some of the open databases.
std::vector<StoredObjectId> ViewerModeImpl::storedOfClass(const ZUtils::UUID& classId)
{
    std::vector<StoredObjectId> found;
    for (const ZUtils::Ptr<ZStore::Database>& database : ZStore::connectedDatabases()) {
        ZUtils::UUID databaseId{};
        ZUtils::Ptr<ZStore::EnumOID> ids;
        if (ZUtils::failed(database->getDatabaseId(&databaseId)) ||
            ZUtils::failed(database->enumObjectsOfClass(classId, ids.put())) || !ids)
            continue;
        uint32_t oid = 0, got = 0;
        // Ids are fetched one at a time; the loop ends at the first call that doesn't succeed or
        // gives no id.
        while (ids->next(1, &oid, &got) == ZUtils::kSuccess && got == 1)
            found.push_back({oid, databaseId});
    }
    return found;
}

// With firstOnly the result has at most one entry, which is enough to test whether anything is
// there. storedOfClass still lists a whole class before its first id is taken.
std::vector<StoredObjectId> ViewerModeImpl::storedObjectsOf(const ZUtils::UUID& interfaceId, bool firstOnly)
{
    std::vector<StoredObjectId> found;
    for (const ZUtils::UUID& classId : ZUtils::installedClassIds(interfaceId)) {
        for (const StoredObjectId& id : storedOfClass(classId)) {
            found.push_back(id);
            if (firstOnly)
                return found;
        }
    }
    return found;
}

// The stored objects of a class as the interface, in every open database.
template <class T>
std::vector<ZUtils::Ptr<T>> loadedObjectsOf(const std::vector<StoredObjectId>& ids)
{
    // Ids whose database isn't found, or whose object doesn't load as T, are left out. The result
    // can be shorter than the ids, and positions in the two don't match up.
    std::vector<ZUtils::Ptr<T>> objects;
    ZStore::CDatabaseManager databases;
    for (const StoredObjectId& id : ids) {
        ZUtils::Ptr<ZStore::Database> database;
        ZUtils::Ptr<T> object;
        if (databases && ZUtils::succeeded(databases->findDatabase(id.databaseId, database.put())) && database &&
            ZUtils::succeeded(database->getObject(id.oid, T::kIID, object.putVoid())) && object)
            objects.push_back(object);
    }
    return objects;
}

// Three sources are tried in turn, each only while mProfile is still empty. On success mProfile is
// set, which buildScene relies on when it hands the profile to the scene context.
ZUtils::Result ViewerModeImpl::chooseShaderProfile(ZShell::Options* options)
{
    // The profile of a stored scene context.
    ZStore::CDatabaseManager databases;
    ZUtils::Ptr<SceneContext> stored;
    if (databases &&
        ZUtils::succeeded(databases->getObjectOfClass(CSceneContext::kCLSID, SceneContext::kIID, stored.putVoid())) &&
        stored)
        stored->getProfile(mProfile.put());

    // Else the first stored profile that no profile renderable draws a sub-render with.
    if (!mProfile) {
        const auto candidates = loadedObjectsOf<ZRender::ShaderProfile>(storedOfClass(ZRender::CShaderProfile::kCLSID));
        // Profiles used for sub-renders serve some renderable's own target, so they are collected
        // first and passed over when the main one is chosen. With candidates A, B and C and a
        // renderable that uses A, the choice is B.
        std::vector<ZUtils::Ptr<ZRender::ShaderProfile>> excluded;
        if (!candidates.empty())
            for (const auto& renderable : loadedObjectsOf<ZRender::ProfileRenderable>(
                     storedObjectsOf(ZRender::ProfileRenderable::kIID, false))) {
                ZUtils::Ptr<ZRender::RenderTarget> target;
                ZUtils::Ptr<ZRender::ShaderProfile> profile;
                uint32_t viewState = 0, projectionState = 0;
                if (ZUtils::succeeded(
                        renderable->getSubRender(target.put(), profile.put(), viewState, projectionState)) &&
                    profile)
                    excluded.push_back(profile);
            }
        for (const auto& candidate : candidates) {
            bool isExcluded = false;
            // Profiles are compared by pointer, so a candidate is excluded only if both lookups
            // gave the same instance.
            for (const auto& profile : excluded)
                isExcluded = isExcluded || profile.get() == candidate.get();
            if (!isExcluded) {
                mProfile = candidate;
                break;
            }
        }
    }

    // Else the kit's scene profile, compiled into a database in memory.
    if (!mProfile) {
        // The compiler needs a database to write its result to. This one is set to read-write and
        // opened before the compile, and any step that fails leaves mProfile empty for the check
        // below.
        ZUtils::Ptr<ZStore::Database> memory(ZStore::CMemoryDatabase::kCLSID);
        ZUtils::Ptr<ZRender::ProfileCompiler> compiler(ZRender::kProfileCompilerClass);
        ZIO::CURIManager uris;
        ZUtils::Ptr<ZIO::MediaObject> source;
        if (memory && compiler && uris && ZUtils::succeeded(memory->setMode(ZStore::ReadWrite)) &&
            ZUtils::succeeded(memory->open()) &&
            ZUtils::succeeded(uris->resolve("zsdk:/shaders/scene.profile", source.put())) && source)
            compiler->compile(source.get(), memory.get(), mProfile.put(), 0);
    }
    if (mProfile)
        return ZUtils::kSuccess;
    options->setError("Unable to find or create a valid shader profile");
    return ZUtils::kFailure;
}

// Makes a loader of the given class for one stored object, without loading it yet. If the loader
// can't be created the entry is left out, which is why fillLoadables checks for an empty list only
// at the end.
void ViewerModeImpl::addLoadable(const ZUtils::UUID& loaderClass, const StoredObjectId& id)
{
    ZUtils::Ptr<Loadable> loader(loaderClass);
    if (!loader)
        return;
    loader->setObject(id.oid, id.databaseId);
    // Registering as the listener is what brings the outcome of a later load to loadCompleted or
    // loadCancelled.
    loader->addListener(this);
    mLoadables.push_back(loader);
}

// A camera or container named in the options goes in first, because run loads entry 0 at the
// start. The stored cameras follow, then the containers.
ZUtils::Result ViewerModeImpl::fillLoadables(ZShell::Options* options)
{
    ZStore::CDatabaseManager databases;
    if (!databases)
        return ZUtils::kFailure;
    // Each error text has one %s for the name, as setError needs. The camera comes first, so it
    // wins if both options are set.
    const struct {
        ZShell::StringOption* option;
        const ZUtils::UUID& loaderClass;
        const char* error;
    } named[] = {{mCameraName.get(), kCameraLoaderClass, "Camera '%s' not found"},
                 {mZoneName.get(), kContainerLoaderClass, "Container '%s' not found"}};
    for (const auto& choice : named) {
        if (!choice.option->isSet())
            continue;
        StoredObjectId id{0, ZUtils::UUID::Null};
        const char* name = choice.option->getValue();
        // An oid of 0 counts as not found even when the lookup itself succeeds.
        if (ZUtils::failed(databases->findName(name, &id.oid, &id.databaseId)) || id.oid == 0) {
            setError(options, choice.error, name);
            return ZUtils::kFailure;
        }
        addLoadable(choice.loaderClass, id);
        break;
    }

    for (const StoredObjectId& id : storedObjectsOf(Camera::kIID, false))
        addLoadable(kCameraLoaderClass, id);
    std::vector<StoredObjectId> containers;
    // A class may implement more than one of these interfaces, and its objects would then turn up
    // once for each. The check by oid and database id keeps the first listing, so levels come
    // before zones and zones before other containers.
    for (const ZUtils::UUID& iid : {Level::kIID, Zone::kIID, Container::kIID})
        for (const StoredObjectId& id : storedObjectsOf(iid, false)) {
            bool known = false;
            for (const StoredObjectId& listed : containers)
                known = known || (listed.oid == id.oid && listed.databaseId == id.databaseId);
            if (!known)
                containers.push_back(id);
        }
    for (const StoredObjectId& id : containers)
        addLoadable(kContainerLoaderClass, id);

    if (mLoadables.empty()) {
        options->setError("Neither a zone nor a camera could be found");
        return ZUtils::kFailure;
    }
    return ZUtils::kSuccess;
}

// Unloads the current entry and starts loading the one after it, going back to the first at the
// end. The result tells only whether the load could start; what was loaded arrives in
// loadCompleted.
ZUtils::Result ViewerModeImpl::nextLoadable()
{
    if (mLoadables.empty())
        return ZUtils::kFailure;
    if (mCurrent >= 0 && mCurrent < int32_t(mLoadables.size()))
        mLoadables[size_t(mCurrent)]->unload();
    // With three entries the index runs 0, 1, 2 and then 0 again, since 2 + 1 reaches the size.
    // The initial -1 also leads to 0.
    mCurrent = mCurrent + 1 >= int32_t(mLoadables.size()) ? 0 : mCurrent + 1;
    // Set before load, because a completion inside load clears it. Setting it afterwards would
    // leave the loading text on with nothing pending.
    mLoading = true;
    // The reference keeps the loader while a completion inside load edits the list.
    ZUtils::Ptr<Loadable> loadable = mLoadables[size_t(mCurrent)];
    const ZUtils::Result result = loadable->load();
    if (ZUtils::failed(result))
        mLoading = false;
    return result;
}

void ViewerModeImpl::loadCancelled(Loadable*)
{
    mLoading = false;
}

// Handles the end of a load. A failure moves on to the next entry; a success shows a container if
// there is one, then a camera, and makes a default camera if none exists yet.
void ViewerModeImpl::loadCompleted(Loadable* loadable, ZUtils::Unknown* object, ZUtils::Result result)
{
    mLoading = false;
    if (ZUtils::failed(result)) {
        // Once every loadable has failed in turn, trying the next would go round for ever.
        if (++mFailedInARow >= mLoadables.size()) {
            Z_LOG_ERROR(kModeCategory, "No camera or container could be loaded");
            return;
        }
        nextLoadable();
        return;
    }
    mFailedInARow = 0;
    Z_LOG_INFO(kModeCategory, "Finished loading");
    ZUtils::Ptr<Container> container;
    if (object && ZUtils::succeeded(container.query(object))) {
        // The size tells whether showContainer dropped the entry. In that case it has already
        // moved on, so the rest of this call would work on a loadable that is no longer current.
        const size_t before = mLoadables.size();
        showContainer(container.get());
        // A container that could not take the navigator left the list.
        if (mLoadables.size() != before)
            return;
    }
    ZUtils::Ptr<ZUtils::Unknown> own;
    ZUtils::Ptr<Camera> camera;
    // The camera is asked from the loadable itself, not from the object passed in. This comes
    // after showContainer, so a new scene camera is added to the container that now holds the
    // navigator.
    if (loadable && loadable->getObject(own.put()) == ZUtils::kSuccess && own &&
        ZUtils::succeeded(camera.query(own.get())))
        showLoadedCamera(camera.get());
    else if (!mSceneCamera)
        makeSceneCamera();
}

// Shows a copy of the loaded camera and lets the navigator drive it, so the loaded camera's own
// world-matrix input isn't rewired.
void ViewerModeImpl::showLoadedCamera(Camera* camera)
{
    if (mSceneCamera)
        mSceneCamera->setInput(kAttrWorldMatrix, 0, nullptr, 0, 0);
    ZUtils::Ptr<CloneContext> context(CDBCloneContext::kCLSID);
    ZUtils::Ptr<Cloneable> cloneable;
    ZUtils::Ptr<ZUtils::Unknown> copy;
    ZUtils::Ptr<Camera> clone;
    if (!context || ZUtils::failed(cloneable.query(camera)) ||
        ZUtils::failed(cloneable->clone(context.get(), copy.put())) || !copy || ZUtils::failed(clone.query(copy.get())))
        return;
    mSceneCamera = clone;
    ZMath::Matrix4f world;
    world.setIdentity();
    clone->requestUpdate();
    // The copy's matrix is read while its input is not yet tied to the navigator. The navigator
    // takes over that position and orientation first, so the view starts where the camera stood.
    clone->getWorldMatrix(world);
    mNavigator->setPosition(world.position());
    mNavigator->setOrientation(ZMath::Quat4f(world, true));
    clone->setInput(kAttrWorldMatrix, 0, mNavigator.get(), kAttrWorldMatrix, 0);
    ZUtils::Ptr<Container> holder;
    mNavigator->getContainer(holder.put());
    if (holder)
        holder->addTransientNode(clone.get());
    if (mCameraLayer)
        mCameraLayer->setCamera(clone.get());
}

// Supplies a camera driven by the navigator when a container was loaded and there is no scene
// camera to view it with.
void ViewerModeImpl::makeSceneCamera()
{
    ZUtils::Ptr<Camera> camera(CCamera::kCLSID);
    if (!camera)
        return;
    camera->setBackClip(mBackClip->isSet() ? mBackClip->getValue() : 1000.0f);
    camera->setInput(kAttrWorldMatrix, 0, mNavigator.get(), kAttrWorldMatrix, 0);
    ZUtils::Ptr<Container> holder;
    mNavigator->getContainer(holder.put());
    if (holder)
        holder->addTransientNode(camera.get());
    mSceneCamera = camera;
    if (mCameraLayer)
        mCameraLayer->setCamera(camera.get());
}

// Moves the navigator to the middle of the container and, if it isn't there already, takes it out
// of its old container and into this one along with the camera, headlight and microphone.
void ViewerModeImpl::showContainer(Container* container)
{
    ZUtils::Ptr<Container> current;
    mNavigator->getContainer(current.put());
    const bool changes = current.get() != container;
    if (changes && current)
        current->removeNode(mNavigator.get());

    container->requestUpdate();
    ZMath::Box3f box;
    ZMath::Matrix4f placing;
    placing.setIdentity();
    ZMath::Vec3<float> centre(0.0f, 0.0f, 0.0f);
    // A box whose minimum exceeds its maximum on some axis is empty, and the navigator then goes
    // to the origin. A placed box from (0, 0, 0) to (10, 4, 6) gives the centre (5, 2, 3).
    if (ZUtils::succeeded(container->getBoundingBox(box, placing)) && box.min.x <= box.max.x &&
        box.min.y <= box.max.y && box.min.z <= box.max.z) {
        const ZMath::Box3f placed = box.transform(placing);
        centre = (placed.min + placed.max) * 0.5f;
    }
    mNavigator->setPosition(centre);
    mNavigator->setOrientation(ZMath::Quat4f(0.0f, 0.0f, 0.0f, 1.0f));
    // When the container is unchanged, only the navigator's position and orientation are reset;
    // its nodes are already in place.
    if (!changes)
        return;

    const std::string name = storedName(container);
    if (ZUtils::failed(container->addTransientNode(mNavigator.get()))) {
        Z_LOG_INFO(kModeCategory, "addTransientNode failed for '%s' removing it from the list", name.c_str());
        // This reference keeps the loadable alive until the method ends, after erase has dropped
        // the list's own.
        ZUtils::Ptr<Loadable> failed = mLoadables[size_t(mCurrent)];
        failed->unload();
        mLoadables.erase(mLoadables.begin() + mCurrent);
        // An empty list has nothing left to show.
        if (mLoadables.empty())
            return;
        // The index steps back because nextLoadable adds one. Removing entry 2 of four sets it to
        // 1, and nextLoadable then loads the new entry 2; removing entry 0 of three sets it to the
        // last, 1, which wraps round to 0.
        mCurrent = mCurrent == 0 ? int32_t(mLoadables.size()) - 1 : mCurrent - 1;
        nextLoadable();
        return;
    }
    if (mSceneCamera)
        container->addTransientNode(mSceneCamera.get());
    ZUtils::Ptr<Node> headlight;
    if (mHeadlight && ZUtils::succeeded(headlight.query(mHeadlight.get())))
        container->addTransientNode(headlight.get());
    if (mMicrophone)
        container->addTransientNode(mMicrophone.get());
    ZUtils::Ptr<Node> root;
    container->getRoot(root.put());
    // The navigator's world-matrix input now comes from this container's root instead of the
    // previous one.
    mNavigator->setInput(kAttrWorldMatrix, 0, root.get(), kAttrWorldMatrix, 0);
    Z_LOG_INFO(kModeCategory, "Container is now: '%s'", name.c_str());
}

} // namespace ZScene
