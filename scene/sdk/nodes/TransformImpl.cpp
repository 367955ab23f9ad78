/*
 * Brings a transform node's matrices up to date and copies and stores the node. An update first
 * pulls the attribute values, then builds the local matrix from them and multiplies it by the
 * parent's matrix. Both update and getLocalMatrix fetch the local matrix through one helper, which
 * tells storage whenever a rebuild took place.
 */
#include "TransformImpl.h"

#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zscene/CloneContext.h"
#include "zscenehelp/MakeClone.h"
#include "zutils/LogSite.h"

namespace ZScene {

void TransformImpl::update(UpdateContext*, UpdateState& state, uint32_t)
{
    // The flag is down only while generated values are pulled, so that these changes do not
    // schedule the node again. The wish for another update travels in wantsUpdate instead.
    mReportChanges = false;
    state.wantsUpdate = updateAttributes();
    mReportChanges = true;
    // This must follow the pull, or the world matrix would lag one update behind the attributes.
    mWorld.product(currentLocalMatrix(), *mInput.parentMatrix());
    notifyStorage(false);
}

ZUtils::Result TransformImpl::clone(CloneContext* context, ZUtils::Unknown** copy)
{
    return cloneWith<TransformImpl>(context, CTransform::kCLSID, static_cast<Transform*>(this), copy,
                                    [&](TransformImpl& other, Transform*) {
                                        other.copyTransform(*this);
                                        other.mInput.cloneFrom(&other, mInput, context);
                                        return ZUtils::kSuccess;
                                    });
}

ZUtils::Result TransformImpl::getLocalMatrix(ZMath::Matrix4f& out)
{
    out = currentLocalMatrix();
    return ZUtils::kSuccess;
}

const ZMath::Matrix4f& TransformImpl::currentLocalMatrix()
{
    bool rebuilt = false;
    const ZMath::Matrix4f& local = localMatrix(&rebuilt);
    if (rebuilt)
        notifyStorage(false);
    return local;
}

ZUtils::Result TransformImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version != kVersion)
        return ZIO::refuseStoredVersion();
    // Reading and writing share this path, so the order of calls is the stored layout: the parent,
    // then a group holding the transform and its attributes.
    ZUtils::Result result = mInput.persist(codec, "parent");
    if (ZUtils::failed(result))
        return result;
    result = codec->beginGroup("transform");
    if (ZUtils::failed(result))
        return result;
    result = persistTransform(codec);
    if (ZUtils::succeeded(result))
        result = persistAttributes(codec, "attrs");
    if (ZUtils::failed(result))
        return result;
    return codec->endGroup("transform");
}

} // namespace ZScene
