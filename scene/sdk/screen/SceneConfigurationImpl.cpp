// Applying a scene configuration and its stored form.
#include "SceneConfigurationImpl.h"

#include "zio/StoredCount.h"
#include "zio/StoredVersion.h"
#include "zscene/Screen.h"
#include "zscenehelp/ResolveNow.h"
#include "zutils/LogSite.h"

namespace ZScene {

namespace {

// The store's reference flag: objects held in a database travel as references to it.
constexpr uint32_t kStoredObjectFlags = 4;

} // namespace

ZUtils::Result SceneConfigurationImpl::run()
{
    if (mApplied)
        return ZUtils::kSuccess;
    mApplied = true;
    if (const ZUtils::Result result = ZStore::runOpenActions(mActions); ZUtils::failed(result))
        return result;
    CScreen screen;
    if (!screen)
        return ZUtils::lastError();
    if (mContext)
        screen->setSceneContext(mContext.get());
    screen->setClearFlags(static_cast<int32_t>(mClearFlags));
    screen->setClearColor(mClearColor);
    return ZUtils::kSuccess;
}

ZUtils::Result SceneConfigurationImpl::setSceneContext(SceneContext* context)
{
    mContext = context;
    markModified(static_cast<SceneConfiguration*>(this));
    return ZUtils::kSuccess;
}

ZUtils::Result SceneConfigurationImpl::getSceneContext(SceneContext** out)
{
    *out = nullptr;
    if (!mContext)
        return ZUtils::kFailure;
    *out = ZUtils::Ptr<SceneContext>(mContext).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result SceneConfigurationImpl::setClearFlags(uint32_t flags)
{
    mClearFlags = flags;
    markModified(static_cast<SceneConfiguration*>(this));
    return ZUtils::kSuccess;
}

ZUtils::Result SceneConfigurationImpl::setClearColor(const ZMath::Vec4f& color)
{
    mClearColor = color;
    markModified(static_cast<SceneConfiguration*>(this));
    return ZUtils::kSuccess;
}

ZUtils::Result SceneConfigurationImpl::getClearColor(ZMath::Vec4f& color)
{
    color = mClearColor;
    return ZUtils::kSuccess;
}

// Stored objects that a read refers to may be delivered later, into the member they are
// read into: each is read into a place of its own that stays where it is.
ZUtils::Result SceneConfigurationImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version < 1 || version > kVersion)
        return ZIO::refuseStoredVersion();
    ZUtils::Result result = ZUtils::kSuccess;
    if (version <= 3) {
        // A condition of earlier versions, no longer used.
        uint32_t condition = 0;
        result = codec->codeUInt32("condition", &condition);
    }
    if (ZUtils::succeeded(result)) {
        void* written = mContext.get();
        void** slot = codec->isReading() ? mContext.putVoid() : &written;
        result = codec->codeObject("context", nullptr, SceneContext::kIID, slot, kStoredObjectFlags);
    }
    if (ZUtils::succeeded(result))
        result = persistActions(codec);
    if (ZUtils::succeeded(result) && version >= 2)
        result = codec->codeUInt32("mask", &mClearFlags);
    if (ZUtils::succeeded(result) && version >= 3)
        result = codec->codeVec4f("clearColor", &mClearColor);
    return result;
}

// Elements that are read empty, or of a class not installed, are dropped; reading ends at
// any other element that cannot be read (the stream is out of step after it, and a
// damaged count would have every further element fail in turn). The first element that
// cannot be written fails the whole.
ZUtils::Result SceneConfigurationImpl::persistActions(ZIO::Codec* codec)
{
    const bool reading = codec->isReading();
    size_t size = mActions.size();
    ZUtils::Result result = ZIO::beginCountedGroup(codec, "dependancies", size);
    if (ZUtils::failed(result))
        return result;
    if (reading) {
        mActions.clear();
        mActions.resize(size);
        size_t read = 0;
        for (size_t i = 0; i < size; ++i) {
            const ZUtils::Result action = codec->codeObject("element", nullptr, ZStore::OpenAction::kIID,
                                                            mActions[read].putVoid(), kStoredObjectFlags);
            if (ZUtils::succeeded(action))
                ++read;
            else if (action != ZUtils::kClassNotAvailable)
                break;
        }
        mActions.resize(read);
    } else {
        for (ZUtils::Ptr<ZStore::OpenAction>& action : mActions) {
            void* written = action.get();
            result = codec->codeObject("element", nullptr, ZStore::OpenAction::kIID, &written, kStoredObjectFlags);
            if (ZUtils::failed(result))
                return result;
        }
    }
    return codec->endGroup("dependancies");
}

ZUtils::Result SceneConfigurationImpl::onLoaded()
{
    // Unreadable and repeated dependencies are dropped.
    std::vector<ZUtils::Ptr<ZStore::OpenAction>> read;
    read.swap(mActions);
    for (const ZUtils::Ptr<ZStore::OpenAction>& action : read)
        if (action)
            addAction(action.get());
    return ZUtils::kSuccess;
}

} // namespace ZScene
