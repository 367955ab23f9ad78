/*
 * Keeps a list of the sounds in reach and tells them about this microphone's position and volume.
 * trackOverlap adds a sound and gives it the address of mWorld, update rewrites that matrix in
 * place and announces the move, and untrackOverlap or the destructor ends the link. Loops over the
 * list work on a copy or a swapped-out list, because a sound that is told something may cause the
 * list to change.
 */
#include "MicrophoneImpl.h"

#include <algorithm>

#include "zio/StoredVersion.h"
#include "zscene/CloneContext.h"
#include "zscenehelp/MakeClone.h"
#include "zutils/LogSite.h"

namespace ZScene {

MicrophoneImpl::~MicrophoneImpl()
{
    // The sounds keep this microphone's address and that of its matrix: they forget
    // both before it goes.
    std::vector<ZUtils::Ptr<AudioRenderable>> heard;
    // Emptied by the swap before the calls, so that a call back into this object finds no sounds
    // left.
    heard.swap(mHeard);
    for (const ZUtils::Ptr<AudioRenderable>& sound : heard)
        sound->removeMicrophone(this, false);
}

void MicrophoneImpl::declareAttributes()
{
    declareFloatAttribute(&mVolume, kAttrVolume, 0);
}

void MicrophoneImpl::update(UpdateContext*, UpdateState& state, uint32_t)
{
    if (hasAttributes())
        updateAttributes();
    // Assigned in place, since the sounds hold this matrix's address. It must be current before
    // microphoneMoved is called.
    mWorld = *mInput.parentMatrix();
    const ZMath::Vec3<float>& point = mWorld.position();
    // A point has no extent, so both corners are the same: at (1, 2, 3) the box runs from (1, 2,
    // 3) to (1, 2, 3).
    state.box = ZMath::Box3f(point.x, point.y, point.z, point.x, point.y, point.z);
    state.hasBox = true;
    // The list may change while the sounds are told.
    std::vector<ZUtils::Ptr<AudioRenderable>> heard = mHeard;
    for (const ZUtils::Ptr<AudioRenderable>& sound : heard)
        sound->microphoneMoved(this);
    state.wantsUpdate = false;
}

// Gives an empty box at the local origin plus the matrix that places it, whereas update reports
// the point directly in world space.
ZUtils::Result MicrophoneImpl::getBoundingBox(ZMath::Box3f& box, ZMath::Matrix4f& matrix)
{
    box = ZMath::Box3f(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    matrix = *mInput.parentMatrix();
    return ZUtils::kSuccess;
}

ZUtils::Result MicrophoneImpl::setType(uint32_t type)
{
    if (type != mType) {
        mType = type;
        notifyStorage(true);
    }
    return ZUtils::kSuccess;
}

// The value is stored before attribute listeners and sounds are told, so that they read the new
// one. An unchanged volume tells nobody.
ZUtils::Result MicrophoneImpl::setVolume(float decibels)
{
    if (decibels == mVolume)
        return ZUtils::kSuccess;
    mVolume = decibels;
    ownerSide()->attributeChanged(kAttrVolume, 0, nullptr);
    // The copy also holds a reference to each sound until the loop ends.
    std::vector<ZUtils::Ptr<AudioRenderable>> heard = mHeard;
    for (const ZUtils::Ptr<AudioRenderable>& sound : heard)
        sound->microphoneVolumeChanged(this);
    return ZUtils::kSuccess;
}

// Overlapping objects that are not sounds are ignored and count as success. Each call adds an
// entry and untrackOverlap erases one, so the calls must come in pairs.
ZUtils::Result MicrophoneImpl::trackOverlap(Overlappable* other)
{
    ZUtils::Ptr<AudioRenderable> sound;
    if (!other || ZUtils::failed(sound.query(other)))
        return ZUtils::kSuccess;
    // Refreshed first, because the sound may read the matrix at once, and before the first update
    // it would still be identity.
    mWorld = *mInput.parentMatrix();
    sound->addMicrophone(this, &mWorld);
    mHeard.push_back(sound);
    return ZUtils::kSuccess;
}

ZUtils::Result MicrophoneImpl::untrackOverlap(Overlappable* other)
{
    ZUtils::Ptr<AudioRenderable> sound;
    if (!other || ZUtils::failed(sound.query(other)))
        return ZUtils::kSuccess;
    sound->removeMicrophone(this, true);
    // Searched after the sound has been told, so that a change to the list during that call can't
    // invalidate the iterator.
    auto found = std::find_if(mHeard.begin(), mHeard.end(), [&sound](const ZUtils::Ptr<AudioRenderable>& heard) {
        return heard.get() == sound.get();
    });
    if (found != mHeard.end())
        mHeard.erase(found);
    return ZUtils::kSuccess;
}

// Takes exactly one version, and the field order is the format. Reading sets the fields directly,
// without the notifications of the setters.
ZUtils::Result MicrophoneImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version != kVersion)
        return ZIO::refuseStoredVersion();
    ZUtils::Result result = persistAttributes(codec, "attrs");
    if (ZUtils::succeeded(result))
        result = mInput.persist(codec, "parent");
    if (ZUtils::succeeded(result))
        result = codec->codeUInt32("type", &mType);
    if (ZUtils::succeeded(result))
        result = codec->codeFloat("volume", &mVolume);
    return result;
}

ZUtils::Result MicrophoneImpl::clone(CloneContext* context, ZUtils::Unknown** copy)
{
    // Type, volume and the parent input are carried over. The heard sounds are not: they know this
    // microphone's address, so the copy starts with an empty list and gets its own through
    // trackOverlap.
    return cloneWith<MicrophoneImpl>(context, CMicrophone::kCLSID, static_cast<Microphone*>(this), copy,
                                     [&](MicrophoneImpl& other, Microphone*) {
                                         other.mType = mType;
                                         other.mVolume = mVolume;
                                         other.mInput.cloneFrom(&other, mInput, context);
                                         return ZUtils::kSuccess;
                                     });
}

} // namespace ZScene
