/*
 * Plays one sample through one voice, from a background load to the fade at its end. A first play
 * queues a loader, whose load finds or creates the buffer and passes it to startWithBuffer, which
 * makes the voice, joins the audio manager's list and calls restart. A play while a voice exists
 * goes straight to restart. Setters store a value and announce it; attributeChanged then marks
 * dirty bits that updateAudio applies on its next turn. Methods that use the voice call
 * forgetOldDevice first, because an audio shutdown leaves the voice stale.
 */
#include "Sound2DImpl.h"

#include "SceneAudioManager.h"
#include "SoundState.h"
#include "zio/StoredVersion.h"
#include "zscene/CloneContext.h"
#include "zscenehelp/CodedReference.h"
#include "zscenehelp/MakeClone.h"
#include "zutils/LogSite.h"
#include "zutils/Symbol.h"

namespace ZScene {

// Loads the 2D sound's buffer on the background work queue and starts its voice.
class Sound2DLoader final : public ZUtils::Implement<ZUtils::WorkItem> {
public:
    Sound2DLoader(Sound2DImpl* sound, bool loop, float startTime) : mSound(sound), mLoop(loop), mStartTime(startTime) {}

    ZUtils::Result process(ZUtils::WorkQueue*, ZUtils::WorkHandle*) override
    {
        return mSound ? mSound->load(mLoop, mStartTime) : ZUtils::kSuccess;
    }
    ZUtils::Result cancel(ZUtils::WorkQueue*) override { return ZUtils::kSuccess; }
    // The sound is going: the loader does nothing more.
    void detach() { mSound = nullptr; }

private:
    // Not a counted reference, so a queued load does not keep its sound alive. The sound's
    // destructor clears it through detach.
    Sound2DImpl* mSound;
    bool mLoop;
    float mStartTime;
};

uint32_t Sound2DImpl::pitchSymbol()
{
    // Interned once per process. Without a symbol manager the result is 0, and declareAttributes
    // then leaves pitch out.
    static const uint32_t symbol = [] {
        ZUtils::CSymbolManager symbols;
        return symbols ? symbols->intern("ZScene::AttrPitch") : 0u;
    }();
    return symbol;
}

Sound2DImpl::Sound2DImpl(ZUtils::Unknown* outer) : PersistentAttributeProviderBase(outer)
{
    pitchSymbol();
}

Sound2DImpl::~Sound2DImpl()
{
    // The loader is detached before the cancel, so a work item that still runs afterwards finds no
    // sound and returns success.
    if (mLoader)
        mLoader->detach();
    if (mPendingLoad) {
        ZUtils::CBackgroundWorkQueue queue;
        // A second reference keeps the handle alive through the cancel, since workCancelled clears
        // mPendingLoad.
        ZUtils::Ptr<ZUtils::WorkHandle> pending = mPendingLoad;
        if (queue)
            queue->cancel(pending.get());
    }
    mVoice = nullptr;
    // The key holds this object's address, so an entry left behind could be taken for that of a
    // later sound at the same address.
    AudioCache::instance().removeBuffer(cacheKey());
}

void Sound2DImpl::declareAttributes()
{
    declareFloatAttribute(&mVolume, kAttrVolume, 0);
    declareFloatAttribute(&mFadeIn, kAttrFadeIn, 0);
    declareFloatAttribute(&mFadeOut, kAttrFadeOut, 0);
    declareFloatAttribute(&mPan, kAttrPan, 0);
    if (pitchSymbol())
        declareFloatAttribute(&mPitch, pitchSymbol(), 0);
}

void Sound2DImpl::forgetOldDevice()
{
    // A sound made at count 0 sees 1 after a shutdown, drops its playback once and saves the 1, so
    // later calls return here.
    if (mShutdowns == audioShutdowns())
        return;
    mShutdowns = audioShutdowns();
    // Only playback state goes. The sample and the settings stay, so the next play can load and
    // start anew.
    mVoice = nullptr;
    mPitchContext = nullptr;
    mFadingOut = false;
    mDirty = 0;
    mStartTime = 0.0f;
}

bool Sound2DImpl::isPlaying()
{
    forgetOldDevice();
    return static_cast<bool>(mVoice);
}

ZUtils::Result Sound2DImpl::store(float* member, float value, uint32_t attribute)
{
    // An equal value is not announced, so setting the same volume each frame causes no work.
    if (*member != value) {
        *member = value;
        ownerSide()->attributeChanged(attribute, 0, nullptr);
    }
    return ZUtils::kSuccess;
}

ZUtils::Result Sound2DImpl::setSample(ZIO::MediaObject* media, bool hasStreamSize, uint32_t streamSize)
{
    mSample = media;
    // 0 stands for no stream size. Without the flag any size is ignored: (false, 500) stores 0,
    // (true, 500) stores 500 and (true, 0) stores kDefaultStreamSize.
    mStreamSize = !hasStreamSize ? 0 : streamSize ? streamSize : kDefaultStreamSize;
    notifyStorage(true);
    return ZUtils::kSuccess;
}

ZUtils::Result Sound2DImpl::attributeChanged(uint32_t id, uint32_t slot, ZShell::Attribute* attribute)
{
    AttributeProviderBase::attributeChanged(id, slot, attribute);
    forgetOldDevice();
    // Without a voice there is nothing to mark: startWithBuffer and restart read the current
    // values when one starts.
    if (slot != 0 || !mVoice)
        return ZUtils::kSuccess;
    // Volume, fade-out and pitch wait for the next updateAudio, so several changes within a frame
    // reach the voice once. Pan is sent at once. Fade-in needs no mark, as restart reads it.
    if (id == kAttrVolume)
        mDirty |= kDirtyVolume;
    else if (id == kAttrFadeOut)
        mDirty |= kDirtyFadeOut;
    else if (id == kAttrPan)
        mVoice->setPan(mPan);
    else if (id == pitchSymbol())
        mDirty |= kDirtyPitch;
    return ZUtils::kSuccess;
}

ZUtils::Result Sound2DImpl::play(bool loop, float startTime)
{
    forgetOldDevice();
    mStartTime = startTime;
    if (mVoice) {
        mVoice->stop();
        return restart(loop);
    }
    // While a load is pending no second one is queued; the voice will start with the loop and
    // start time the loader already carries.
    if (mPendingLoad)
        return ZUtils::kSuccess;
    ZUtils::CBackgroundWorkQueue queue;
    if (!queue)
        return ZUtils::kFailure;
    mLoader = ZUtils::make<Sound2DLoader>(this, loop, startTime);
    ZUtils::Result result =
        queue->submit(mLoader.get(), nullptr, mPendingLoad.put(), static_cast<ZUtils::WorkQueueListener*>(this));
    return ZUtils::failed(result) ? result : ZUtils::kSuccess;
}

ZUtils::Result Sound2DImpl::restart(bool loop)
{
    // Cleared so that a replay during a fade-out can be stopped or faded again.
    mFadingOut = false;
    ZUtils::Ptr<ZAudio::Buffer> buffer;
    mVoice->getBuffer(buffer.put());
    // updateAudio measures the end fade against this length. A looping voice has no end to fade,
    // so its length is not taken.
    if (!loop)
        mDuration = buffer ? buffer->getDuration() : 0.0f;
    mVoice->setLoop(loop);
    ZUtils::Result result = mStartTime > 0.0f ? mVoice->setTimePosition(mStartTime) : mVoice->play();
    if (ZUtils::failed(result)) {
        // A voice that fails to start is dropped, so isPlaying does not report it.
        mVoice = nullptr;
        return result;
    }
    if (mFadeIn <= 0.0f) {
        mVoice->setVolume(mVolume);
        return ZUtils::kSuccess;
    }
    float silence = silenceLevel();
    // With silence at -100 and a volume of -6, the voice starts at -100 and rises to -6 over
    // mFadeIn seconds. If the volume is already at or below silence there is nothing to rise to,
    // and it is set directly.
    if (silence >= mVolume) {
        mVoice->setVolume(mVolume);
    } else {
        mVoice->setVolume(silence);
        fadeVoice(mVoice.get(), mVolume, mFadeIn, false);
    }
    return ZUtils::kSuccess;
}

ZUtils::Result Sound2DImpl::load(bool loop, float startTime)
{
    forgetOldDevice();
    ZUtils::Ptr<ZAudio::Buffer> buffer;
    ZUtils::Result result = ZUtils::kSuccess;
    // The buffer comes from the voice, else from the cache, else it is created from the sample.
    // With no sample it stays null, and startWithBuffer reports the failure.
    if (mVoice) {
        mVoice->getBuffer(buffer.put());
    } else if (ZUtils::failed(AudioCache::instance().findBuffer(cacheKey(), buffer.put())) && mSample) {
        result = AudioCache::instance().createBuffer(cacheKey(), mSample.get(), ZAudio::kBufferNonPositional,
                                                     mStreamSize, buffer.put());
    }
    if (ZUtils::succeeded(result))
        result = startWithBuffer(buffer.get(), loop, startTime);
    return result;
}

ZUtils::Result Sound2DImpl::startWithBuffer(ZAudio::Buffer* buffer, bool loop, float startTime)
{
    // A voice that already exists is left alone, and a load that was cancelled meanwhile has no
    // pending handle and must not start one.
    if (mVoice || !mPendingLoad)
        return ZUtils::kSuccess;
    if (!buffer) {
        Z_LOG_WARNING("scene", "Failed to create audio buffer");
        return ZUtils::kFailure;
    }
    refreshPitchContext(mPitchContext, mPitch);
    ZAudio::CSound2D voice;
    if (!voice)
        return ZUtils::kFailure;
    voice->setBuffer(buffer);
    voice->setContext(mPitchContext.get());
    voice->setPan(mPan);
    // Set before the sound joins the list: a turn without a voice reports the sound as ended and
    // gets it removed.
    mVoice = voice.get();
    if (ZUtils::Ptr<AudioManager> manager = screenAudioManager())
        manager->addRenderable(this);
    mStartTime = startTime;
    return restart(loop);
}

ZUtils::Result Sound2DImpl::stop()
{
    forgetOldDevice();
    // A second stop during the fade is ignored, so the fade is not begun again from the start.
    if (!mVoice || mFadingOut)
        return ZUtils::kSuccess;
    mFadingOut = true;
    mStartTime = 0.0f;
    // The voice is only stopped here. The next updateAudio sees that it no longer plays, drops it
    // and leaves the list.
    if (mFadeOut <= 0.0f)
        return mVoice->stop();
    fadeVoice(mVoice.get(), silenceLevel(), mFadeOut, true);
    return ZUtils::kSuccess;
}

float Sound2DImpl::getTime()
{
    forgetOldDevice();
    // Without a voice this is the start time the last play asked for, or 0 once a playback has
    // ended.
    return mVoice ? mVoice->getTimePosition() : mStartTime;
}

// May create the buffer on the caller's thread when neither a voice nor the cache has one; load
// can then find it under the same key.
float Sound2DImpl::getDuration()
{
    forgetOldDevice();
    ZUtils::Ptr<ZAudio::Buffer> buffer;
    if (mVoice)
        mVoice->getBuffer(buffer.put());
    else if (ZUtils::failed(AudioCache::instance().findBuffer(cacheKey(), buffer.put())) && mSample)
        AudioCache::instance().createBuffer(cacheKey(), mSample.get(), ZAudio::kBufferNonPositional, mStreamSize,
                                            buffer.put());
    return buffer ? buffer->getDuration() : 0.0f;
}

ZUtils::Result Sound2DImpl::updateAudio(ZUtils::Time, bool* keep)
{
    forgetOldDevice();
    *keep = mVoice && mVoice->getState() == ZAudio::kSoundPlaying;
    // With *keep false the manager takes the sound off its list, so a later play has to add it
    // again through startWithBuffer.
    if (!*keep) {
        mFadingOut = false;
        mVoice = nullptr;
        mStartTime = 0.0f;
        return ZUtils::kSuccess;
    }
    if (mDirty & kDirtyVolume) {
        mVoice->setVolume(mVolume);
        mDirty &= ~kDirtyVolume;
    }
    if (mDirty & kDirtyFadeOut) {
        // A new fade-out length matters here only to a fade under way, and only if it covers the
        // time left: at 9 of 10 seconds, a length of 2 starts the fade again.
        if (mFadingOut && mFadeOut != 0.0f && mFadeOut >= mDuration - mVoice->getTimePosition())
            fadeVoice(mVoice.get(), silenceLevel(), mFadeOut, true);
        mDirty &= ~kDirtyFadeOut;
    }
    if (mDirty & kDirtyPitch) {
        refreshPitchContext(mPitchContext, mPitch);
        mVoice->setContext(mPitchContext.get());
        mDirty &= ~kDirtyPitch;
    }
    // Begins the fade so that it covers the end: with a length of 10 and a fade-out of 2, the
    // first turn at 8 seconds or later starts it. mFadingOut keeps later turns from starting it
    // again.
    if (!mFadingOut && mFadeOut > 0.0f && !mVoice->getLoop() && mFadeOut >= mDuration - mVoice->getTimePosition()) {
        mFadingOut = true;
        fadeVoice(mVoice.get(), silenceLevel(), mFadeOut, true);
    }
    AudioCache::instance().findBuffer(cacheKey(), nullptr);
    return ZUtils::kSuccess;
}

ZUtils::Result Sound2DImpl::microphoneVolumeChanged(Microphone*)
{
    mDirty |= kDirtyVolume | kDirtyFadeOut;
    return ZUtils::kSuccess;
}

void Sound2DImpl::workCompleted(ZUtils::WorkQueue*, ZUtils::WorkHandle*, ZUtils::Result)
{
    // Clearing the handle lets the next play queue a load again.
    mPendingLoad = nullptr;
    mLoader = nullptr;
}

void Sound2DImpl::workCancelled(ZUtils::WorkQueue*, ZUtils::WorkHandle*)
{
    mPendingLoad = nullptr;
    mLoader = nullptr;
}

ZUtils::Result Sound2DImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version > kVersion)
        return ZIO::refuseStoredVersion();
    ZUtils::Result result = codec->codeFloat("fadeIn", &mFadeIn);
    if (ZUtils::succeeded(result))
        result = codec->codeFloat("fadeOut", &mFadeOut);
    if (ZUtils::succeeded(result))
        result = codec->codeFloat("volume", &mVolume);
    if (ZUtils::failed(result))
        return result;
    result = codeHeldObject(codec, "sample", mSample, 1);
    if (ZUtils::failed(result))
        return result;
    // The order of these calls is the stored format. Version 2 added the stream size and version 3
    // the pitch; older data leaves those members as they are.
    if (version >= 2 && ZUtils::failed(result = codeStreamSize(codec, "streamSize", mStreamSize)))
        return result;
    if (version >= 3)
        result = codec->codeFloat("pitch", &mPitch);
    return result;
}

ZUtils::Result Sound2DImpl::clone(CloneContext* context, ZUtils::Unknown** copy)
{
    return cloneWith<Sound2DImpl>(context, CSound2D::kCLSID, static_cast<Sound2D*>(this), copy,
                                  [&](Sound2DImpl& other, Sound2D*) {
                                      // The copy shares the media object but takes no voice and no
                                      // pending load, so it starts out silent.
                                      other.mSample = mSample;
                                      other.mStreamSize = mStreamSize;
                                      other.mFadeIn = mFadeIn;
                                      other.mFadeOut = mFadeOut;
                                      other.mVolume = mVolume;
                                      return ZUtils::kSuccess;
                                  });
}

} // namespace ZScene
