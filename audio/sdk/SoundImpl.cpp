/*
 * Plays a buffer through a device voice and keeps volume, loop, pan, context and fade in the
 * sound, so they outlast the voice. play() and startAt() load the buffer through prepare(), then
 * start() makes a voice, sends it the settings, begins playback and calls watch() to join the
 * manager's list. From there updateSound() notices the end of playback and moves the fade, while
 * stop() releases the voice and leaves the list. Methods that use device handles call
 * forgetOldDevice() first, which clears handles of a device that went and so must precede any look
 * at mVoice or mState.
 */
#include "SoundImpl.h"

#include <math.h>

#include <algorithm>

#include "AudioCategory.h"
#include "AudioManagerImpl.h"
#include "BufferImpl.h"
#include "ContextImpl.h"

namespace ZAudio {

SoundImpl::SoundImpl(bool positional)
{
    if (positional)
        mPositional = std::make_unique<PositionalRecord>();
}

SoundImpl::~SoundImpl()
{
    // Comes first, so that neither the voice nor the buffer copy of a gone device is released on
    // the current one. The buffer is still told to detach, because it holds plain pointers to its
    // sounds.
    forgetOldDevice();
    dropVoice(audioDevice());
    if (mBufferImpl)
        mBufferImpl->detach(this, mBufferHandle);
}

ZUtils::Result SoundImpl::queryInterface(const ZUtils::UUID& id, void** out)
{
    return ZUtils::answerInterface(this, interfaceFor(id), out);
}

uint32_t SoundImpl::addRef()
{
    return mRefs.fetch_add(1, std::memory_order_relaxed) + 1;
}

uint32_t SoundImpl::release()
{
    // Release ordering publishes this thread's writes and acquire ordering shows the last owner
    // those of the others before the delete. addRef() can be relaxed, since its caller already
    // holds a reference.
    uint32_t count = mRefs.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (count == 0)
        delete this;
    return count;
}

void SoundImpl::forgetOldDevice()
{
    if (!mHandles.stale())
        return;
    mHandles.made();
    mVoice = 0;
    mBufferHandle = 0;
    mRegistered = false;
    mFading = false;
    // A failed sound stays failed; only the states that need a voice fall back to stopped.
    if (mState == kSoundPlaying || mState == kSoundPaused)
        mState = kSoundStopped;
}

uint32_t SoundImpl::getState()
{
    forgetOldDevice();
    return mState;
}

void SoundImpl::setBufferHandle(uint32_t handle)
{
    // Must run before the new handle is stored: a later stale check would otherwise wipe it along
    // with the old ones.
    forgetOldDevice();
    mBufferHandle = handle;
    mHandles.made();
}

ZUtils::Result SoundImpl::setBuffer(Buffer* buffer)
{
    forgetOldDevice();
    if (buffer == mBuffer.get())
        return ZUtils::kSuccess;
    // Detaches before mBuffer changes, because that assignment may drop the last reference to the
    // old buffer and leave mBufferImpl dangling.
    if (mBufferImpl)
        mBufferImpl->detach(this, mBufferHandle);
    mBufferHandle = 0;
    mBuffer = buffer;
    mBufferImpl = dynamic_cast<BufferImpl*>(buffer);
    if (mBufferImpl && ZUtils::failed(mBufferImpl->attach(this, &mBufferHandle))) {
        // Kept, but not attached: it cannot play until it is given a buffer again.
        mBufferImpl = nullptr;
        mBufferHandle = 0;
    }
    mHandles.made();
    return ZUtils::kSuccess;
}

float SoundImpl::getDuration()
{
    return mBuffer ? mBuffer->getDuration() : 0.0f;
}

float SoundImpl::getTimePosition()
{
    forgetOldDevice();
    // pause() has stopped the voice, so the position saved there is given instead of asking the
    // device.
    if (mState == kSoundPaused)
        return mPausedPosition;
    Device* device = audioDevice();
    if (mState != kSoundPlaying || !device)
        return 0.0f;
    return device->getPosition(mVoice);
}

ZUtils::Result SoundImpl::setTimePosition(float position)
{
    if (position < 0.0f)
        return ZUtils::raiseError(ZUtils::kInvalidData, "Time position should be positive", gAudioCategory.id());
    return startAt(position);
}

// Needs a buffer; play() and startAt() check for one before they call it.
ZUtils::Result SoundImpl::prepare()
{
    forgetOldDevice();
    if (!mBuffer->isLoaded()) {
        ZUtils::Result result = mBuffer->setLoaded(true);
        if (ZUtils::failed(result))
            return result;
    }
    if (mContext && !mContext->isActive())
        mContext->setActive(true);
    return ZUtils::kSuccess;
}

ZUtils::Result SoundImpl::play()
{
    forgetOldDevice();
    if (mState == kSoundPlaying)
        return ZUtils::kSuccess;
    // Playing a paused sound starts it over from 0 on the voice it kept; resume() alone continues
    // where it was paused.
    if (mState == kSoundPaused) {
        mPausedPosition = 0.0f;
        return resume();
    }
    // A failure is not final: the next play() tries again from the stopped state.
    if (mState == kSoundFailed)
        mState = kSoundStopped;
    if (!mBuffer)
        return ZUtils::kInvalidData;
    ZUtils::Result result = prepare();
    if (ZUtils::failed(result))
        return result;
    return start(std::nullopt);
}

ZUtils::Result SoundImpl::startAt(float position)
{
    if (!mBuffer)
        return ZUtils::kInvalidData;
    ZUtils::Result result = prepare();
    if (ZUtils::failed(result))
        return result;
    float duration = mBuffer->getDuration();
    // A position past the end wraps for a looping sound and is refused otherwise. With a duration
    // of 4 and a position of 10, 10 / 4 is 2.5, the fraction 0.5 remains and playback starts at 2.
    // A duration of 0 gives 0, which avoids the division.
    if (position > duration) {
        if (!mLoop)
            return ZUtils::kInvalidData;
        float whole = 0.0f;
        position = duration > 0.0f ? duration * modff(position / duration, &whole) : 0.0f;
    }
    return start(position);
}

// No position means the plain play calls of the device; a given one, even 0, selects the calls
// that take a start position.
ZUtils::Result SoundImpl::start(std::optional<float> position)
{
    if (mVoice)
        return ZUtils::kSuccess;
    Device* device = audioDevice();
    if (!device || !mBufferImpl)
        return ZUtils::kFailure;
    bool streamed = mBufferImpl->playsStream();
    // A sound whose buffer copy could not be made has none to play.
    uint32_t played = streamed ? mBufferImpl->handle() : mBufferHandle;
    if (played == 0)
        return ZUtils::kFailure;
    uint32_t context = 0;
    ZUtils::Result result;
    // A context of another library has no device context known here, so 0 is passed for it. A
    // sound without any context uses the manager's default one.
    if (mContext) {
        auto* own = dynamic_cast<ContextImpl*>(mContext.get());
        context = own ? own->deviceContext() : 0;
    } else {
        result = AudioManagerImpl::theManager()->defaultContext(&context);
        if (ZUtils::failed(result))
            return result;
    }
    uint32_t voice = 0;
    if (streamed)
        result = mPositional ? device->createStream3DVoice(context, mVolume, &voice)
                             : device->createStreamVoice(context, mVolume, &voice);
    else
        result = mPositional ? device->create3DVoice(context, mVolume, &voice)
                             : device->createVoice(context, mVolume, &voice);
    if (ZUtils::failed(result))
        return result;
    mVoice = voice;
    mHandles.made();
    // Sent before playback begins, so the first audio heard already has the kept settings. The
    // volume went in when the voice was made.
    if (mPositional) {
        device->setVoicePosition(mVoice, mPositional->position);
        device->setVoiceVelocity(mVoice, mPositional->velocity);
        device->setVoiceDistances(mVoice, mPositional->minDistance, mPositional->maxDistance);
    } else {
        device->setVoicePan(mVoice, mPan);
    }
    if (streamed)
        result = position ? device->playStreamFrom(mVoice, played, mLoop, *position)
                          : device->playStream(mVoice, played, mLoop);
    else
        result = position ? device->playFrom(mVoice, played, mLoop, *position) : device->play(mVoice, played, mLoop);
    if (ZUtils::failed(result)) {
        // The voice must go: while one is held, start() returns success without playing, and a
        // retry would do nothing.
        dropVoice(device);
        mState = kSoundFailed;
        return result;
    }
    mState = kSoundPlaying;
    watch();
    return result;
}

void SoundImpl::watch()
{
    if (mRegistered)
        return;
    if (AudioManagerImpl* manager = AudioManagerImpl::theManager()) {
        // Set before the call and tested above, so a sound joins the manager's list once however
        // often it is started or faded.
        mRegistered = true;
        manager->addUpdatedSound(this);
    }
}

void SoundImpl::dropVoice(Device* device)
{
    if (mVoice && device)
        device->releaseVoice(mVoice);
    // Forgotten even without a device, as there is then nothing to release it on.
    mVoice = 0;
}

ZUtils::Result SoundImpl::stop()
{
    // The manager's list may hold the last reference: the sound lives to the end.
    ZUtils::Ptr<SoundImpl> self(this);
    forgetOldDevice();
    Device* device = audioDevice();
    // A paused voice was already stopped by pause(), so it only needs releasing.
    if (mState == kSoundPlaying && device && mVoice)
        device->stop(mVoice);
    dropVoice(device);
    mState = kSoundStopped;
    if (mRegistered) {
        mRegistered = false;
        if (AudioManagerImpl* manager = AudioManagerImpl::theManager())
            manager->removeUpdatedSound(this);
    }
    return ZUtils::kSuccess;
}

ZUtils::Result SoundImpl::pause()
{
    forgetOldDevice();
    Device* device = audioDevice();
    if (mState != kSoundPlaying || !device)
        return ZUtils::kSuccess;
    // Read while the voice still plays, then kept for resume(). The voice is not released, and the
    // sound stays on the manager's list.
    mPausedPosition = device->getPosition(mVoice);
    device->stop(mVoice);
    mState = kSoundPaused;
    return ZUtils::kSuccess;
}

ZUtils::Result SoundImpl::resume()
{
    forgetOldDevice();
    Device* device = audioDevice();
    if (mState != kSoundPaused || !mBuffer || !mBufferImpl || !device)
        return ZUtils::kInvalidData;
    bool streamed = mBufferImpl->playsStream();
    // A streamed sound plays the buffer's own handle, any other its own copy, as in start().
    uint32_t played = streamed ? mBufferImpl->handle() : mBufferHandle;
    ZUtils::Result result = streamed ? device->playStreamFrom(mVoice, played, mLoop, mPausedPosition)
                                     : device->playFrom(mVoice, played, mLoop, mPausedPosition);
    if (ZUtils::failed(result)) {
        dropVoice(device);
        mState = kSoundFailed;
        return result;
    }
    mState = kSoundPlaying;
    return result;
}

ZUtils::Result SoundImpl::getFade(FadeParams* fade)
{
    if (!fade)
        return ZUtils::kInvalidData;
    if (!mFading)
        return ZUtils::kFailure;
    fade->targetVolume = mFadeTargetVolume;
    // The time left, not the full length: a fade of 2 seconds begun at 10 gives 0.5 at 11.5, and
    // never less than 0.
    fade->duration = static_cast<float>(std::max(0.0, mFadeStartTime + mFadeDuration - audioNow()));
    fade->stopWhenDone = mStopWhenDone;
    return ZUtils::kSuccess;
}

ZUtils::Result SoundImpl::fadeTo(const FadeParams* fade)
{
    if (!fade)
        return ZUtils::kInvalidData;
    if (fade->targetVolume > 0.0f)
        return ZUtils::raiseError(ZUtils::kInvalidData, "Volume should be negative", gAudioCategory.id());
    forgetOldDevice();
    // Only a real change over a positive time needs the watch; the cases below take effect at
    // once.
    if (fade->targetVolume != mVolume && fade->duration > 0.0f) {
        mFading = true;
        mFadeStartVolume = mVolume;
        mFadeTargetVolume = fade->targetVolume;
        mFadeDuration = fade->duration;
        mFadeStartTime = audioNow();
        mStopWhenDone = fade->stopWhenDone;
        watch();
        return ZUtils::kSuccess;
    }
    if (fade->targetVolume != mVolume) {
        setVolume(fade->targetVolume);
        if (fade->stopWhenDone)
            stop();
    } else if (fade->stopWhenDone) {
        stop();
    } else {
        // The volume is already the wanted one, so a fade still running is ended where it stands.
        mFading = false;
    }
    return ZUtils::kSuccess;
}

ZUtils::Result SoundImpl::setContext(Context* context)
{
    if (context == mContext.get())
        return ZUtils::kSuccess;
    mContext = context;
    forgetOldDevice();
    Device* device = audioDevice();
    // The context is fixed when a voice is made, so a playing sound needs a new voice. The
    // position is read before stop() releases the old one, and self keeps the sound alive should
    // the manager's list hold the last reference.
    if (mState == kSoundPlaying && device) {
        float position = device->getPosition(mVoice);
        ZUtils::Ptr<SoundImpl> self(this);
        stop();
        startAt(position);
    }
    return ZUtils::kSuccess;
}

ZUtils::Result SoundImpl::setVolume(float volume)
{
    if (volume > 0.0f)
        return ZUtils::raiseError(ZUtils::kInvalidData, "Volume should be negative", gAudioCategory.id());
    mVolume = volume;
    forgetOldDevice();
    Device* device = audioDevice();
    if (mState == kSoundPlaying && device)
        device->setVoiceVolume(mVoice, volume);
    // Ends a running fade, whose next step would otherwise overwrite this volume.
    mFading = false;
    return ZUtils::kSuccess;
}

ZUtils::Result SoundImpl::setLoop(bool loop)
{
    mLoop = loop;
    forgetOldDevice();
    Device* device = audioDevice();
    if (mState != kSoundPlaying || !device)
        return ZUtils::kSuccess;
    // The device takes the loop flag when playback starts, so the sound is started again from its
    // present position. The old voice is dropped first, since start() does nothing while one is
    // held.
    float position = device->getPosition(mVoice);
    device->stop(mVoice);
    dropVoice(device);
    ZUtils::Result result = start(position);
    if (!mVoice)
        mState = kSoundFailed;
    return result;
}

void SoundImpl::copySettingsTo(SoundImpl* other) const
{
    other->mVolume = mVolume;
    other->mLoop = mLoop;
    other->mContext = mContext;
    other->mPan = mPan;
    // A copy of the record, not a shared one, so moving the clone leaves this sound in place.
    if (mPositional)
        other->mPositional = std::make_unique<PositionalRecord>(*mPositional);
}

ZUtils::Result SoundImpl::clone(Sound** sound)
{
    SoundImpl* made = makeSibling();
    *sound = nullptr;
    // Success with a null *sound: callers must test the pointer as well as the result.
    if (!made)
        return ZUtils::kSuccess;
    copySettingsTo(made);
    // Goes through setBuffer() so that the clone attaches itself and gets its own device handle.
    // Playback state and fade are not carried over.
    made->setBuffer(mBuffer.get());
    *sound = static_cast<Sound*>(made->interfaceFor(Sound::kIID));
    return ZUtils::kSuccess;
}

bool SoundImpl::updateSound()
{
    forgetOldDevice();
    if (mState != kSoundPlaying)
        return mRegistered;
    Device* device = audioDevice();
    bool playing = false;
    // A missing device counts as a failed query, so the sound ends up failed rather than stopped.
    ZUtils::Result result = device ? device->isPlaying(mVoice, &playing) : ZUtils::kFailure;
    if (ZUtils::failed(result) || !playing) {
        dropVoice(device);
        // The returned flag tells the manager to drop the sound, so removeUpdatedSound() is not
        // called here.
        mRegistered = false;
        mState = ZUtils::failed(result) ? kSoundFailed : kSoundStopped;
    }
    // mRegistered was cleared above if there was no device, so device is not null inside this
    // block.
    if (mRegistered && mFading) {
        double now = audioNow();
        if (now >= mFadeStartTime + mFadeDuration) {
            mFading = false;
            mVolume = mFadeTargetVolume;
            if (mStopWhenDone) {
                device->setVoiceVolume(mVoice, mVolume);
                stop();
            }
        } else {
            // A straight line over time: from 0 to -20 in 2 seconds, 0.5 seconds in gives 0 + -20
            // / 2 * 0.5 = -5.
            mVolume = mFadeStartVolume +
                      (mFadeTargetVolume - mFadeStartVolume) / mFadeDuration * static_cast<float>(now - mFadeStartTime);
        }
        // Tested again because stop() above may have released the voice.
        if (mState == kSoundPlaying)
            device->setVoiceVolume(mVoice, mVolume);
    }
    return mRegistered;
}

} // namespace ZAudio
