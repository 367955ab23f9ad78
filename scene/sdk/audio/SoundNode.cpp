/*
 * Keeps a 3D sound's samples and settings, and stores and copies them. Samples sit in a map by
 * symbol id, with a second map for those given a stream size; the two must be kept in step. A
 * changed setting reaches running playbacks in two ways: falloff and range are written to every
 * voice at once, while volume and node movement set flags on the microphone links. Attribute
 * updates run inside update, before the box that depends on them is built. persist reads and
 * writes through the same calls, so their order is the format.
 */
#include "SoundImpl.h"

#include "zio/StoredCount.h"
#include "zio/StoredVersion.h"
#include "zscene/CloneContext.h"
#include "zscenehelp/CodedReference.h"
#include "zscenehelp/MakeClone.h"
#include "zscenehelp/SceneLog.h"
#include "zutils/LogSite.h"
#include "zutils/Symbol.h"

namespace ZScene {

SoundImpl::~SoundImpl()
{
    AudioCache& cache = AudioCache::instance();
    // Cache entries are keyed by this object's address and the sample id, so they must go before
    // the address can be used by another sound.
    for (const auto& sample : mSamples)
        cache.removeBuffer({this, sample.first});
    // A load still queued finds no media and leaves the cache alone.
    for (const ZUtils::Ptr<SoundState>& state : mStates)
        state->pendingMedia = nullptr;
    mLinks.clear();
    mStates.clear();
}

void SoundImpl::declareAttributes()
{
    declareFloatAttribute(&mFalloff, kAttrFalloff, 0);
    declareFloatAttribute(&mRange, kAttrRange, 0);
    declareFloatAttribute(&mFadeIn, kAttrFadeIn, 0);
    declareFloatAttribute(&mFadeOut, kAttrFadeOut, 0);
    declareFloatAttribute(&mVolume, kAttrVolume, 0);
    ZUtils::CSymbolManager symbols;
    // Without a symbol manager there is no id to declare, and pitch is then a plain member set
    // through setPitch.
    if (symbols)
        declareFloatAttribute(&mPitch, symbols->intern("ZScene::Pitch"), 0);
}

void SoundImpl::update(UpdateContext*, UpdateState& state, uint32_t)
{
    // Attributes come first, because they can write mRange, from which the box is made.
    state.wantsUpdate = hasAttributes() ? updateAttributes() : false;
    // A range of 100 gives a cube from -100 to 100 on each axis around the node, which is then
    // carried into world space.
    state.box = ZMath::Box3f(-mRange, -mRange, -mRange, mRange, mRange, mRange).transform(worldMatrix());
    state.hasBox = true;
    // The node may have moved, so every link is marked both to be computed afresh and to be sent
    // to its voices.
    for (MicrophoneLink& link : mLinks)
        link.flags |= MicrophoneLink::kSend | MicrophoneLink::kRecompute;
}

ZUtils::Result SoundImpl::getBoundingBox(ZMath::Box3f& box, ZMath::Matrix4f& matrix)
{
    // Unlike update, this leaves the box in the node's own space and hands out the matrix beside
    // it.
    box = ZMath::Box3f(-mRange, -mRange, -mRange, mRange, mRange, mRange);
    matrix = worldMatrix();
    return ZUtils::kSuccess;
}

ZUtils::Result SoundImpl::addSample(uint32_t id, ZIO::MediaObject* media)
{
    return addSample(id, media, false, 0);
}

ZUtils::Result SoundImpl::addSample(uint32_t id, ZIO::MediaObject* media, bool hasStreamSize, uint32_t streamSize)
{
    ZUtils::CSymbolManager symbols;
    // An id must be a symbol already interned; 0 and unknown numbers are refused, as is any id
    // when there is no symbol manager.
    if (id == 0 || !symbols || !symbols->isMapped(id))
        return ZUtils::raiseError(ZUtils::kInvalidData, "Invalid sample id", sceneCategory().id());
    // A present sample is not replaced: remove it first, then add the new one.
    if (mSamples.count(id))
        return ZUtils::raiseError(kSampleExists, "Sample already present", sceneCategory().id());
    mSamples[id] = media;
    // An entry exists only for a sample given a stream size, and a size of 0 is stored as
    // kDefaultStreamSize. So the 0 from streamSizeOf means that none was given.
    if (hasStreamSize)
        mStreamSizes[id] = streamSize ? streamSize : kDefaultStreamSize;
    notifyStorage(true);
    return ZUtils::kSuccess;
}

ZUtils::Result SoundImpl::removeSample(uint32_t id)
{
    if (!mSamples.erase(id))
        return ZUtils::raiseError(kNoSuchSample, "No such sample", sceneCategory().id());
    // Dropped along with the sample, so that the same id added later without a stream size does
    // not inherit the old one.
    mStreamSizes.erase(id);
    notifyStorage(true);
    return ZUtils::kSuccess;
}

uint32_t SoundImpl::streamSizeOf(uint32_t id) const
{
    auto found = mStreamSizes.find(id);
    return found == mStreamSizes.end() ? 0 : found->second;
}

ZUtils::Result SoundImpl::getSampleInfo(uint32_t id, uint32_t* channels, float* duration, ZIO::MediaObject** media)
{
    auto found = mSamples.find(id);
    if (found == mSamples.end())
        return ZUtils::raiseError(kNoSuchSample, "No such sample", sceneCategory().id());
    if (media) {
        *media = found->second.get();
        // The caller receives a reference of its own and must release it.
        if (*media)
            (*media)->addRef();
    }
    // The media alone needs no buffer. Channels and duration do, and a temporary one is filled
    // from the media for this call, so passing null for both avoids that cost.
    if (!channels && !duration)
        return ZUtils::kSuccess;
    ZAudio::CBuffer buffer;
    if (!buffer)
        return ZUtils::kFailure;
    ZUtils::Result result = buffer->setMedia(found->second.get());
    if (ZUtils::failed(result))
        return result;
    if (duration)
        *duration = buffer->getDuration();
    if (channels)
        *channels = buffer->getChannels();
    return ZUtils::kSuccess;
}

ZUtils::Result SoundImpl::getSampleIds(ZUtils::SymbolIDCollector** out)
{
    *out = nullptr;
    // The caller's pointer is already null here, so a failure leaves no stale value in it.
    ZUtils::CSymbolIDCollector ids;
    if (!ids)
        return ZUtils::kFailure;
    for (const auto& sample : mSamples)
        ids->add(1, &sample.first);
    *out = ids.detach();
    return ZUtils::kSuccess;
}

void SoundImpl::setVoiceDistances(ZUtils::Result (ZAudio::Sound3D::*set)(float), float distance)
{
    // A slot may have no voice yet, so each one is checked before the call.
    for (const ZUtils::Ptr<SoundState>& state : mStates)
        for (VoiceSlot& slot : state->voices)
            if (slot.voice)
                (slot.voice.get()->*set)(distance);
}

ZUtils::Result SoundImpl::setFalloff(float falloff)
{
    if (falloff == mFalloff)
        return ZUtils::kSuccess;
    // The member is written before the voices and the announcement, so whoever reacts to the
    // change reads the new falloff.
    mFalloff = falloff;
    setVoiceDistances(&ZAudio::Sound3D::setMinDistance, falloff);
    announce(kAttrFalloff);
    return ZUtils::kSuccess;
}

ZUtils::Result SoundImpl::setRange(float range)
{
    if (range == mRange)
        return ZUtils::kSuccess;
    mRange = range;
    setVoiceDistances(&ZAudio::Sound3D::setMaxDistance, range);
    announce(kAttrRange);
    // The box depends on the range.
    if (mContainer)
        mContainer->onChildChanged(this, 1, mEntry);
    return ZUtils::kSuccess;
}

ZUtils::Result SoundImpl::setFadeIn(float seconds)
{
    if (seconds != mFadeIn) {
        mFadeIn = seconds;
        announce(kAttrFadeIn);
    }
    return ZUtils::kSuccess;
}

ZUtils::Result SoundImpl::setFadeOut(float seconds)
{
    if (seconds != mFadeOut) {
        mFadeOut = seconds;
        announce(kAttrFadeOut);
    }
    return ZUtils::kSuccess;
}

ZUtils::Result SoundImpl::setMultiChannel(bool multiChannel)
{
    if (multiChannel == isMultiChannel())
        return ZUtils::kSuccess;
    // Only this bit changes, the other flags are kept: from 0, true gives 1 and false gives 0
    // again.
    mFlags = multiChannel ? mFlags | kMultiChannel : mFlags & ~kMultiChannel;
    notifyStorage(true);
    return ZUtils::kSuccess;
}

ZUtils::Result SoundImpl::setVolume(float decibels)
{
    if (decibels == mVolume)
        return ZUtils::kSuccess;
    mVolume = decibels;
    // Voices are not written here, because the volume heard is worked out per microphone link. The
    // links are marked to send it instead.
    for (MicrophoneLink& link : mLinks)
        link.flags |= MicrophoneLink::kSend;
    announce(kAttrVolume);
    return ZUtils::kSuccess;
}

ZUtils::Result SoundImpl::setAutoRemove(Node* node)
{
    if (node != mAutoRemove.get()) {
        mAutoRemove = node;
        notifyStorage(true);
    }
    return ZUtils::kSuccess;
}

ZUtils::Result SoundImpl::setPitch(float ratio)
{
    if (ratio != mPitch) {
        mPitch = ratio;
        notifyStorage(true);
    }
    return ZUtils::kSuccess;
}

ZUtils::Result SoundImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    // Data from a newer version is refused before anything is read, so the members stay untouched.
    if (version > kVersion)
        return ZIO::refuseStoredVersion();
    ZUtils::Result result = persistAttributes(codec, "attrs");
    if (ZUtils::succeeded(result))
        result = mInput.persist(codec, "parent");
    if (ZUtils::succeeded(result))
        result = codec->codeFloat("falloff", &mFalloff);
    if (ZUtils::succeeded(result))
        result = codec->codeFloat("range", &mRange);
    if (ZUtils::succeeded(result))
        result = codec->codeFloat("fadeIn", &mFadeIn);
    if (ZUtils::succeeded(result))
        result = codec->codeFloat("fadeOut", &mFadeOut);
    if (ZUtils::succeeded(result))
        result = codec->codeFloat("volume", &mVolume);
    if (ZUtils::succeeded(result))
        result = codec->codeUInt32("flags", &mFlags);
    if (ZUtils::failed(result))
        return result;
    result = codeHeldObject(codec, "autoRemove", mAutoRemove, 2);
    if (ZUtils::failed(result))
        return result;
    result = persistSamples(codec, version);
    // Data older than version 3 has no pitch, and the member keeps its value, 1.0 in a new sound.
    if (ZUtils::succeeded(result) && version >= 3)
        result = codec->codeFloat("pitch", &mPitch);
    return result;
}

ZUtils::Result SoundImpl::persistSamples(ZIO::Codec* codec, uint32_t version)
{
    bool reading = codec->isReading();
    size_t size = mSamples.size();
    // When writing, size goes in as the number of samples; when reading, it comes back as the
    // stored count that drives the loop below.
    ZUtils::Result result = ZIO::beginCountedGroup(codec, "samples", size);
    if (ZUtils::failed(result))
        return result;
    // Cleared only once the group has opened, so a failure to open it leaves the present samples
    // alone.
    if (reading)
        mSamples.clear();
    // Used only when writing. While reading, the map grows inside the loop and this iterator is
    // neither read nor advanced.
    auto entry = mSamples.begin();
    for (size_t index = 0; index < size && ZUtils::succeeded(result); ++index) {
        // When reading, the 0 is a placeholder that codeSymbol overwrites. An id stored twice
        // lands in the same entry, and the later value wins.
        uint32_t id = reading ? 0 : entry->first;
        result = codec->codeSymbol("key", &id);
        // A sample read lands in its entry of the map, which stays put.
        if (ZUtils::succeeded(result))
            result = codeHeldObject(codec, "value", reading ? mSamples[id] : entry->second, 4);
        if (ZUtils::failed(result))
            return result;
        if (!reading)
            ++entry;
    }
    if (ZUtils::succeeded(result))
        result = codec->endGroup("samples");
    // Version 1 data ends with the samples, so stopping here is a success.
    if (ZUtils::failed(result) || version < 2)
        return result;

    // The second group has its own count: three samples of which one has a stream size write 3 and
    // then 1.
    size = mStreamSizes.size();
    result = ZIO::beginCountedGroup(codec, "samplebuffersizes", size);
    if (ZUtils::failed(result))
        return result;
    if (reading)
        mStreamSizes.clear();
    auto stream = mStreamSizes.begin();
    for (size_t index = 0; index < size && ZUtils::succeeded(result); ++index) {
        uint32_t id = reading ? 0 : stream->first;
        // A local holds the size until it has been read, so a failed read adds no entry to the
        // map.
        uint32_t bytes = reading ? 0 : stream->second;
        result = codec->codeSymbol("key", &id);
        if (ZUtils::succeeded(result))
            result = codeStreamSize(codec, "value", bytes);
        if (ZUtils::failed(result))
            return result;
        if (reading)
            mStreamSizes[id] = bytes;
        else
            ++stream;
    }
    // The group is closed only when every entry succeeded; otherwise the first error is returned.
    return ZUtils::succeeded(result) ? codec->endGroup("samplebuffersizes") : result;
}

ZUtils::Result SoundImpl::clone(CloneContext* context, ZUtils::Unknown** copy)
{
    return cloneWith<SoundImpl>(context, CSound::kCLSID, static_cast<Sound*>(this), copy,
                                [&](SoundImpl& other, Sound*) {
                                    // Members are written directly, not through the setters, so
                                    // the copy announces no changes while it is being filled.
                                    other.mFalloff = mFalloff;
                                    other.mRange = mRange;
                                    other.mFadeIn = mFadeIn;
                                    other.mFadeOut = mFadeOut;
                                    other.mVolume = mVolume;
                                    other.mFlags = mFlags;
                                    // The copy must point at the copied node, not at the
                                    // original's, so the context is asked for the counterpart. If
                                    // there is none, or it is not a Node, the copy has no
                                    // auto-remove node.
                                    if (mAutoRemove) {
                                        ZUtils::Ptr<ZUtils::Unknown> mapped;
                                        context->getClone(mAutoRemove.get(), mapped.put());
                                        ZUtils::Ptr<Node> node;
                                        if (mapped && ZUtils::succeeded(node.query(mapped.get())))
                                            other.mAutoRemove = node;
                                    }
                                    // The map is copied, but the media objects in it are shared
                                    // with the original. Playbacks and microphone links are not
                                    // passed on, so the copy starts out silent.
                                    other.mSamples = mSamples;
                                    other.mStreamSizes = mStreamSizes;
                                    // The parent link goes through the context as well, so that it
                                    // can follow the copied scene.
                                    other.mInput.cloneFrom(&other, mInput, context);
                                    return ZUtils::kSuccess;
                                });
}

} // namespace ZScene
