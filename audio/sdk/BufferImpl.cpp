/*
 * Loads one audio sample into the device and gives each attached sound a handle to it. Media and
 * mode are set while unloaded, then setLoaded creates the device buffer; the first sound takes the
 * buffer's own handle and the others get duplicates. Sounds may attach before or after loading.
 * Methods that rely on the loaded state first call forgetOldDevice, which drops handles of a
 * device that is gone without releasing them.
 */
#include "BufferImpl.h"

#include <algorithm>

#include "AudioCategory.h"
#include "AudioManagerImpl.h"
#include "FormatImpl.h"
#include "SoundImpl.h"
#include "zio/URIManager.h"

namespace ZAudio {

BufferImpl::~BufferImpl()
{
    setLoaded(false);
}

void BufferImpl::forgetOldDevice()
{
    if (!mHandles.stale())
        return;
    mHandles.made();
    mLoaded = false;
    mHandle = 0;
}

bool BufferImpl::isLoaded()
{
    forgetOldDevice();
    return mLoaded;
}

// The sample is created before any member is changed, so rejected media leaves the buffer as it
// was.
ZUtils::Result BufferImpl::setMedia(ZIO::MediaObject* media)
{
    if (media == mMedia.get())
        return ZUtils::kSuccess;
    forgetOldDevice();
    if (mLoaded) {
        Z_LOG_ERROR("audio", "Cannot set the media of a buffer which is loaded. Unload the buffer first.");
        return ZUtils::kFailure;
    }
    if (media) {
        ZUtils::Ptr<Sample> sample;
        ZIO::CURIManager uris;
        if (!uris || ZUtils::failed(uris->createMediaHandler(media, Sample::kIID, sample.putVoid())) || !sample) {
            Z_LOG_ERROR("audio", "The media is not a valid audio sample");
            return ZUtils::kInvalidData;
        }
        mSample = sample;
        // A stream size set earlier is kept. Otherwise the sample's data size counts or, if that
        // is 0, the media's size capped at 32 bits: 5000000000 becomes 4294967295.
        if (!(mStreamed && mSize != 0)) {
            mSize = mSample->getDataSize();
            if (mSize == 0)
                mSize = static_cast<uint32_t>(std::min<uint64_t>(media->size(), 0xFFFFFFFFu));
        }
    } else {
        mSize = 0;
    }
    mMedia = media;
    return ZUtils::kSuccess;
}

ZUtils::Result BufferImpl::setMode(uint32_t mode)
{
    if (mode == mMode)
        return ZUtils::kSuccess;
    forgetOldDevice();
    if (mLoaded) {
        Z_LOG_ERROR("audio", "Cannot set the mode of a buffer which is loaded. Unload the buffer first.");
        return ZUtils::kFailure;
    }
    mMode = mode;
    return ZUtils::kSuccess;
}

// Size 0 turns streaming off. This may be called while loaded: the live handles are still treated
// according to mLoadedStreamed, and mStreamed counts at the next load.
ZUtils::Result BufferImpl::setStreamSize(uint32_t size)
{
    mSize = size;
    mStreamed = size != 0;
    return ZUtils::kSuccess;
}

ZUtils::Result BufferImpl::duplicate(uint32_t* handle)
{
    *handle = 0;
    Device* d = audioDevice();
    if (!d)
        return ZUtils::kFailure;
    return mLoadedStreamed ? d->duplicateStreamBuffer(mHandle, handle) : d->duplicateBuffer(mHandle, handle);
}

// Stream and plain handles go back through different device calls, chosen by how the buffer was
// loaded. A handle of 0 is skipped, so sounds that never got one need no test.
void BufferImpl::releaseHandle(uint32_t handle)
{
    Device* d = audioDevice();
    if (!d || handle == 0)
        return;
    if (mLoadedStreamed)
        d->releaseStreamBuffer(handle);
    else
        d->releaseBuffer(handle);
}

ZUtils::Result BufferImpl::setLoaded(bool loaded)
{
    forgetOldDevice();
    if (loaded == mLoaded)
        return ZUtils::kSuccess;
    if (!loaded) {
        // Stopping a sound can drop the last outside reference to it: every sound is
        // held until all are stopped.
        std::vector<ZUtils::Ptr<SoundImpl>> sounds(mSounds.begin(), mSounds.end());
        // The buffer's own handle must be released just once. With own handle 5 and sounds holding
        // 5 and 6, the loop releases both; if the sound with 5 has left, the step after the loop
        // releases 5.
        bool ownHandleHeld = false;
        for (const ZUtils::Ptr<SoundImpl>& sound : sounds) {
            sound->stop();
            ownHandleHeld = ownHandleHeld || sound->bufferHandle() == mHandle;
            releaseHandle(sound->bufferHandle());
            sound->setBufferHandle(0);
        }
        // The sound that held the buffer's own handle may have left before.
        if (!ownHandleHeld)
            releaseHandle(mHandle);
        mLoaded = false;
        mHandle = 0;
        return ZUtils::kSuccess;
    }
    if (!mMedia) {
        Z_LOG_ERROR("audio", "Cannot load buffer with invalid media");
        return ZUtils::kFailure;
    }
    Device* d = audioDevice();
    if (!d)
        return ZUtils::kFailure;
    ZUtils::Result result;
    uint32_t handle = 0;
    if (mStreamed) {
        result = d->createStreamBuffer(mSample.get(), mSize, &handle);
    } else {
        result = d->createBuffer(deviceMode(), &handle);
        if (ZUtils::succeeded(result)) {
            result = d->loadBuffer(mSample.get(), mSize, handle);
            // The handle already exists at this point, so a failed load has to give it back.
            if (ZUtils::failed(result))
                d->releaseBuffer(handle);
        }
    }
    if (ZUtils::failed(result)) {
        mHandle = 0;
        return result;
    }
    mHandle = handle;
    // Set before the duplicates are made: if one fails, setLoaded(false) below would otherwise
    // return at once and leave the handles made so far unreleased.
    mLoaded = true;
    mLoadedStreamed = mStreamed;
    mHandles.made();
    for (size_t i = 0; i < mSounds.size(); ++i) {
        uint32_t soundHandle = mHandle;
        if (i > 0) {
            result = duplicate(&soundHandle);
            if (ZUtils::failed(result)) {
                setLoaded(false);
                return result;
            }
        }
        mSounds[i]->setBufferHandle(soundHandle);
    }
    return ZUtils::kSuccess;
}

float BufferImpl::getDuration()
{
    return mSample ? mSample->getDuration() : 0.0f;
}

namespace {

// The getter selects the format value to read; without a sample or a format the answer is 0.
uint32_t sampleFormatValue(Sample* sample, ZUtils::Result (Format::*getter)(uint32_t*))
{
    if (!sample)
        return 0;
    ZUtils::Ptr<Format> format;
    if (ZUtils::failed(sample->getFormat(format.put())))
        return 0;
    return formatValue(format.get(), getter);
}

} // namespace

uint32_t BufferImpl::getBitsPerSample()
{
    return sampleFormatValue(mSample.get(), &Format::getBitsPerSample);
}

uint32_t BufferImpl::getBitRate()
{
    return sampleFormatValue(mSample.get(), &Format::getBitRate);
}

uint32_t BufferImpl::getChannels()
{
    return sampleFormatValue(mSample.get(), &Format::getChannels);
}

bool BufferImpl::isPlaying()
{
    for (SoundImpl* sound : mSounds)
        if (sound->getState() == kSoundPlaying)
            return true;
    return false;
}

// While unloaded the sound gets handle 0, and setLoaded gives it a real one later. If the
// duplicate fails, the sound is not added.
ZUtils::Result BufferImpl::attach(SoundImpl* sound, uint32_t* handle)
{
    *handle = 0;
    forgetOldDevice();
    if (mLoaded) {
        if (mSounds.empty()) {
            *handle = mHandle;
        } else {
            ZUtils::Result result = duplicate(handle);
            if (ZUtils::failed(result)) {
                *handle = 0;
                return result;
            }
        }
    }
    mSounds.push_back(sound);
    return ZUtils::kSuccess;
}

// The buffer's own handle is not released here: it lives until unloading and goes to the next
// sound that attaches to an empty list. After a change of device mLoaded is false, so the old
// handle is not passed to the new device. mSounds adds no references, so a sound has to detach
// before it is destroyed.
void BufferImpl::detach(SoundImpl* sound, uint32_t handle)
{
    forgetOldDevice();
    if (mLoaded && handle != 0 && handle != mHandle)
        releaseHandle(handle);
    auto found = std::find(mSounds.begin(), mSounds.end(), sound);
    if (found != mSounds.end())
        mSounds.erase(found);
}

} // namespace ZAudio
