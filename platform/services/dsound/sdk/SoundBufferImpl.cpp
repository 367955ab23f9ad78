// A DirectSound buffer over an OpenAL source.
//
// What is where: the format and gain conversions; construction and the interfaces a
// buffer answers (8, 3D, listener); caps and format; Lock and Unlock; the blocks
// queued ahead of the play cursor and their service; the cursors; Play, Stop and the
// status; volume, pan and frequency; the effects; the 3D settings and their commit.
#include "SoundBufferImpl.h"

#include <math.h>
#include <string.h>

#include <algorithm>

#include "Wrappers.h"

#include <AL/alext.h>

namespace DSound {

namespace {

// Blocks handed to OpenAL ahead of the play cursor.
constexpr size_t kBlocksAhead = 3;
// The length of one block in seconds.
constexpr double kBlockSeconds = 0.025;
// The most a secondary buffer may hold (DirectSound's limit).
constexpr DWORD kMaxBufferBytes = 0x0FFFFFFF;

// Gives the OpenAL format of a PCM layout, or 0 for one that cannot be played; the constructor and
// SetFormat both refuse on 0. The frame size must agree with channels and bits: 16-bit stereo
// needs nBlockAlign 4. A 24-bit mono format with nBlockAlign 3 passes that check but still ends as
// 0, since only 8 and 16 bits are mapped.
ALenum alFormatOf(const WAVEFORMATEX& format)
{
    if (format.wFormatTag != WAVE_FORMAT_PCM || format.nBlockAlign != format.nChannels * format.wBitsPerSample / 8)
        return 0;
    if (format.nChannels == 1)
        return format.wBitsPerSample == 8 ? AL_FORMAT_MONO8 : format.wBitsPerSample == 16 ? AL_FORMAT_MONO16 : 0;
    if (format.nChannels == 2)
        return format.wBitsPerSample == 8 ? AL_FORMAT_STEREO8 : format.wBitsPerSample == 16 ? AL_FORMAT_STEREO16 : 0;
    return 0;
}

// Converts attenuation to a linear amplitude factor. Twenty decibels are a factor of ten, hence
// 2000 hundredths: 0 gives 1.0, -600 about 0.5, -2000 gives 0.1 and -10000 gives 0.00001.
float gainOf(LONG hundredthsOfDecibel)
{
    return static_cast<float>(pow(10.0, hundredthsOfDecibel / 2000.0));
}

} // namespace

// Each early return leaves mValid false, which the creator must check through valid(). A primary
// buffer takes a default format and makes no OpenAL objects, so mSource stays 0 and mData empty;
// methods that touch the source must rule it out first.
SoundBufferImpl::SoundBufferImpl(std::shared_ptr<Output> output, const DSBUFFERDESC& description)
    : mOutput(std::move(output)), mFlags(description.dwFlags)
{
    if (isPrimary()) {
        mFormat = {WAVE_FORMAT_PCM, 2, 44100, 44100 * 4, 4, 16, 0};
        mValid = true;
        return;
    }
    if (!description.lpwfxFormat || description.dwBufferBytes == 0 || description.dwBufferBytes > kMaxBufferBytes)
        return;
    mFormat = *description.lpwfxFormat;
    mALFormat = alFormatOf(mFormat);
    if (!mALFormat || mFormat.nSamplesPerSec == 0)
        return;
    mData.assign(description.dwBufferBytes, 0);
    mFrequency = mFormat.nSamplesPerSec;
    mOutput->makeCurrent();
    // Clears an error left by earlier calls, so that the check below speaks only of alGenSources.
    alGetError();
    alGenSources(1, &mSource);
    if (alGetError() != AL_NO_ERROR) {
        mSource = 0;
        return;
    }
    // One buffer more than can be queued, so queueAhead does not run out. From here on each buffer
    // name is either in mFreeBuffers or in mQueue.
    mFreeBuffers.resize(kBlocksAhead + 1);
    alGenBuffers(static_cast<ALsizei>(mFreeBuffers.size()), mFreeBuffers.data());
    if (alGetError() != AL_NO_ERROR) {
        mFreeBuffers.clear();
        return;
    }
    mOutput->add(this);
    mValid = true;
    // Needed before the first sound: a new source stands at the world's origin, while an
    // unpositioned buffer has to follow the listener.
    applyPlacement();
}

// Also cleans up after a constructor that gave up halfway, hence the tests of mSource and
// mFreeBuffers.
SoundBufferImpl::~SoundBufferImpl()
{
    if (isPrimary())
        return;
    mOutput->makeCurrent();
    mOutput->remove(this);
    // The effect slot was placed on mSource, so it goes while the source still exists.
    mEfx.reset();
    if (mSource) {
        alSourceStop(mSource);
        // Brings the queued names back into mFreeBuffers, so that the deletion below covers them
        // all; OpenAL refuses to delete a buffer still attached to a source.
        unqueueAll();
        alDeleteSources(1, &mSource);
    }
    if (!mFreeBuffers.empty())
        alDeleteBuffers(static_cast<ALsizei>(mFreeBuffers.size()), mFreeBuffers.data());
}

HRESULT SoundBufferImpl::QueryBuffer8(IDirectSoundBuffer8** out)
{
    AddRef();
    *out = this;
    return DS_OK;
}

HRESULT SoundBufferImpl::Query3DBuffer(IDirectSound3DBuffer** out)
{
    *out = nullptr;
    if (isPrimary() || !(mFlags & DSBCAPS_CTRL3D))
        return DSERR_NOINTERFACE;
    *out = new Buffer3DImpl(this);
    return DS_OK;
}

// The listener shares the output rather than this buffer, so it stays usable after the primary
// buffer is released.
HRESULT SoundBufferImpl::QueryListener(IDirectSound3DListener** out)
{
    *out = nullptr;
    if (!isPrimary() || !(mFlags & DSBCAPS_CTRL3D))
        return DSERR_NOINTERFACE;
    *out = new ListenerImpl(mOutput);
    return DS_OK;
}

HRESULT SoundBufferImpl::GetCaps(DWORD* flags, DWORD* bytes)
{
    if (flags)
        *flags = mFlags;
    if (bytes)
        *bytes = static_cast<DWORD>(mData.size());
    return DS_OK;
}

HRESULT SoundBufferImpl::GetFormat(WAVEFORMATEX* format)
{
    if (!format)
        return DSERR_INVALIDPARAM;
    *format = mFormat;
    return DS_OK;
}

// Only records the primary buffer's format for GetFormat; the OpenAL device is left as it is.
HRESULT SoundBufferImpl::SetFormat(const WAVEFORMATEX* format)
{
    if (!isPrimary())
        return DSERR_INVALIDCALL;
    if (!format || !alFormatOf(*format) || format->nSamplesPerSec == 0)
        return DSERR_BADFORMAT;
    mFormat = *format;
    return DS_OK;
}

// Hands out pointers straight into mData, split in two where the span runs past the end. In a
// 1000-byte buffer, offset 900 with 200 bytes gives 100 bytes at 900 and 100 at 0. The outputs are
// cleared first, so a refused call leaves no stale pointer. Only one lock can be held at a time.
HRESULT SoundBufferImpl::Lock(DWORD offset, DWORD bytes, void** part1, DWORD* bytes1, void** part2, DWORD* bytes2,
                              DWORD flags)
{
    if (!part1 || !bytes1)
        return DSERR_INVALIDPARAM;
    *part1 = nullptr;
    *bytes1 = 0;
    if (part2)
        *part2 = nullptr;
    if (bytes2)
        *bytes2 = 0;
    DWORD size = static_cast<DWORD>(mData.size());
    if (isPrimary() || mLocked)
        return DSERR_INVALIDCALL;
    if (HRESULT failure = injectedFailure(Operation::Lock))
        return failure;
    if (flags & DSBLOCK_ENTIREBUFFER) {
        offset = 0;
        bytes = size;
    }
    if (offset >= size || bytes == 0 || bytes > size)
        return DSERR_INVALIDPARAM;
    DWORD first = std::min(bytes, size - offset);
    if (first < bytes && !part2)
        return DSERR_INVALIDPARAM;
    *part1 = mData.data() + offset;
    *bytes1 = first;
    if (first < bytes) {
        *part2 = mData.data();
        *bytes2 = bytes - first;
    }
    mLocked = true;
    return DS_OK;
}

// The caller wrote into mData directly, so there is nothing to copy back and the arguments are
// ignored.
HRESULT SoundBufferImpl::Unlock(void*, DWORD, void*, DWORD)
{
    if (!mLocked)
        return DSERR_INVALIDCALL;
    mLocked = false;
    return DS_OK;
}

// Sizes a block as 25 ms of whole frames, cut to a quarter of the buffer when that is less. At
// 22050 Hz mono 16-bit, 551 frames make 1102 bytes; a 1000-byte buffer gets 250 instead. A quarter
// shorter than one frame is not used, so the result is at least one frame.
DWORD SoundBufferImpl::blockBytes() const
{
    DWORD align = std::max<DWORD>(mFormat.nBlockAlign, 1);
    DWORD frames = std::max<DWORD>(static_cast<DWORD>(mFormat.nSamplesPerSec * kBlockSeconds), 1);
    DWORD bytes = frames * align;
    // A ring holds several blocks, so that the part ahead of the play cursor is short.
    DWORD quarter = static_cast<DWORD>(mData.size()) / 4 / align * align;
    if (quarter >= align && quarter < bytes)
        bytes = quarter;
    return bytes;
}

// Tops the source's queue up from mNextOffset and keeps mQueue in the same order as OpenAL's own
// queue. alBufferData copies the bytes, so data written to mData later is heard only if its block
// was not queued yet. At the end a looping buffer wraps to 0; otherwise mAtEnd bars further
// queueing until Play or SetCurrentPosition clears it.
void SoundBufferImpl::queueAhead()
{
    DWORD size = static_cast<DWORD>(mData.size());
    DWORD align = std::max<DWORD>(mFormat.nBlockAlign, 1);
    while (mQueue.size() < kBlocksAhead && !mAtEnd && !mFreeBuffers.empty()) {
        if (mNextOffset >= size) {
            if (!mLooping) {
                mAtEnd = true;
                break;
            }
            mNextOffset = 0;
        }
        // Only whole frames are queued: with 16-bit mono and 3 bytes left, 2 are queued and the
        // odd byte is passed over later.
        DWORD length = std::min(blockBytes(), size - mNextOffset) / align * align;
        if (length == 0) {
            // A tail shorter than a frame is skipped.
            mNextOffset = size;
            continue;
        }
        ALuint buffer = mFreeBuffers.back();
        mFreeBuffers.pop_back();
        alBufferData(buffer, mALFormat, mData.data() + mNextOffset, static_cast<ALsizei>(length),
                     static_cast<ALsizei>(mFormat.nSamplesPerSec));
        alSourceQueueBuffers(mSource, 1, &buffer);
        mQueue.push_back({buffer, mNextOffset, length});
        mNextOffset += length;
    }
}

// Detaches the whole queue at once. OpenAL accepts this only on a source that is not playing, so
// callers stop a playing source first.
void SoundBufferImpl::unqueueAll()
{
    alSourcei(mSource, AL_BUFFER, 0);
    for (const Block& block : mQueue)
        mFreeBuffers.push_back(block.buffer);
    mQueue.clear();
}

// Nothing here runs in the background: playback advances past the queued blocks only when Play,
// Stop, GetStatus or GetCurrentPosition calls this. The queue holds about 75 ms at the normal
// rate, and less when the buffer is short or pitched up. Finished blocks must be taken off before
// queueAhead, which counts mQueue to see what is wanted.
void SoundBufferImpl::service()
{
    if (!mPlaying)
        return;
    // Comes before the queries because on the silent output this is what moves playback on.
    mOutput->makeCurrent();
    ALint processed = 0;
    alGetSourcei(mSource, AL_BUFFERS_PROCESSED, &processed);
    while (processed-- > 0 && !mQueue.empty()) {
        ALuint buffer = mQueue.front().buffer;
        alSourceUnqueueBuffers(mSource, 1, &buffer);
        mFreeBuffers.push_back(buffer);
        mQueue.pop_front();
    }
    queueAhead();
    ALint state = AL_STOPPED;
    alGetSourcei(mSource, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING)
        return;
    if (mQueue.empty()) {
        // Every byte was played: the buffer stops at its end.
        mPlaying = false;
        // The next Play therefore starts from the beginning, unlike after Stop.
        mStoppedCursor = 0;
        unqueueAll();
        return;
    }
    // The source ran dry before the caller came back: it goes on with what is queued.
    alSourcePlay(mSource);
}

// Turns OpenAL's offset, counted from the first block still queued, into a place in mData. With
// blocks at 1102 and 2204 of 1102 bytes each, an offset of 1500 passes the first and leaves 398,
// so the cursor is 2602. Callers run service first, which keeps the queue short and current.
DWORD SoundBufferImpl::playCursor()
{
    if (!mPlaying || mQueue.empty())
        return mStoppedCursor;
    ALint offset = 0;
    alGetSourcei(mSource, AL_BYTE_OFFSET, &offset);
    DWORD left = static_cast<DWORD>(std::max(offset, 0));
    for (const Block& block : mQueue) {
        if (left < block.length)
            return block.offset + left;
        left -= block.length;
    }
    return mNextOffset % std::max<DWORD>(static_cast<DWORD>(mData.size()), 1);
}

HRESULT SoundBufferImpl::GetCurrentPosition(DWORD* play, DWORD* write)
{
    if (isPrimary())
        return DSERR_INVALIDCALL;
    if (HRESULT failure = injectedFailure(Operation::GetCurrentPosition))
        return failure;
    service();
    DWORD cursor = playCursor();
    DWORD size = static_cast<DWORD>(mData.size());
    if (play)
        *play = cursor;
    // The write cursor is the end of what is queued, since bytes before it are already copied.
    // Right after playing from 1000 with three blocks of 1102 bytes it is 4306. When stopped, both
    // cursors are equal.
    if (write)
        *write = mPlaying && !mQueue.empty() ? mNextOffset % size : cursor;
    return DS_OK;
}

HRESULT SoundBufferImpl::SetCurrentPosition(DWORD play)
{
    if (isPrimary())
        return DSERR_INVALIDCALL;
    DWORD align = std::max<DWORD>(mFormat.nBlockAlign, 1);
    if (play >= mData.size())
        return DSERR_INVALIDPARAM;
    // Rounds down to a frame start, as 1003 becomes 1000 with 4-byte frames; otherwise the
    // channels or sample bytes would be read out of step.
    play = play / align * align;
    mOutput->makeCurrent();
    bool playing = mPlaying;
    if (playing)
        alSourceStop(mSource);
    // The queued blocks belong to the old position, so they are dropped and, if playing, replaced
    // from the new one.
    unqueueAll();
    mStoppedCursor = play;
    mNextOffset = play;
    mAtEnd = false;
    if (playing) {
        queueAhead();
        alSourcePlay(mSource);
    }
    return DS_OK;
}

HRESULT SoundBufferImpl::AcquireResources(DWORD flags, DWORD, DWORD*)
{
    if (isPrimary() || !(mFlags & DSBCAPS_LOCDEFER))
        return DSERR_INVALIDCALL;
    // Every voice is mixed in software.
    return (flags & DSBPLAY_LOCHARDWARE) ? DSERR_CONTROLUNAVAIL : DS_OK;
}

// Resumes at mStoppedCursor. On a buffer already playing it does not restart, but only takes over
// the looping flag and tops up the queue.
HRESULT SoundBufferImpl::Play(DWORD, DWORD, DWORD flags)
{
    if (isPrimary())
        return DS_OK;
    mOutput->makeCurrent();
    mLooping = (flags & DSBPLAY_LOOPING) != 0;
    if (mPlaying) {
        service();
        return DS_OK;
    }
    unqueueAll();
    mNextOffset = mStoppedCursor;
    mAtEnd = false;
    queueAhead();
    // Happens when less than a whole frame is left after the cursor; mPlaying then stays false.
    if (mQueue.empty())
        return DS_OK;
    alSourcePlay(mSource);
    mPlaying = true;
    return DS_OK;
}

HRESULT SoundBufferImpl::Stop()
{
    if (isPrimary() || !mPlaying)
        return DS_OK;
    mOutput->makeCurrent();
    service();
    // Must be read before the source stops and while mPlaying is still true, or the position would
    // be lost. If service has just found the end, this gives 0.
    mStoppedCursor = playCursor();
    alSourceStop(mSource);
    unqueueAll();
    mPlaying = false;
    return DS_OK;
}

HRESULT SoundBufferImpl::GetStatus(DWORD* status)
{
    if (!status)
        return DSERR_INVALIDPARAM;
    // Without this a buffer that has run out would still be reported as playing.
    service();
    *status = mPlaying ? DSBSTATUS_PLAYING | (mLooping ? DSBSTATUS_LOOPING : 0) : 0;
    return DS_OK;
}

HRESULT SoundBufferImpl::SetVolume(LONG volume)
{
    if (!(mFlags & DSBCAPS_CTRLVOLUME) || isPrimary())
        return DSERR_CONTROLUNAVAIL;
    if (volume < -10000 || volume > 0)
        return DSERR_INVALIDPARAM;
    mVolume = volume;
    mOutput->makeCurrent();
    alSourcef(mSource, AL_GAIN, gainOf(volume));
    return DS_OK;
}

HRESULT SoundBufferImpl::GetVolume(LONG* volume)
{
    *volume = mVolume;
    return DS_OK;
}

HRESULT SoundBufferImpl::SetPan(LONG pan)
{
    if (!(mFlags & DSBCAPS_CTRLPAN) || isPrimary())
        return DSERR_CONTROLUNAVAIL;
    if (pan < -10000 || pan > 10000)
        return DSERR_INVALIDPARAM;
    mPan = pan;
    applyPlacement();
    return DS_OK;
}

HRESULT SoundBufferImpl::GetPan(LONG* pan)
{
    *pan = mPan;
    return DS_OK;
}

HRESULT SoundBufferImpl::SetFrequency(DWORD frequency)
{
    if (!(mFlags & DSBCAPS_CTRLFREQUENCY) || isPrimary())
        return DSERR_CONTROLUNAVAIL;
    if (frequency != 0 && (frequency < 100 || frequency > 200000))
        return DSERR_INVALIDPARAM;
    // Zero restores the format's own rate. The data keeps its rate in OpenAL and only the pitch
    // changes: 11025 for a 22050 Hz buffer gives 0.5.
    mFrequency = frequency ? frequency : mFormat.nSamplesPerSec;
    mOutput->makeCurrent();
    alSourcef(mSource, AL_PITCH, static_cast<float>(mFrequency) / static_cast<float>(mFormat.nSamplesPerSec));
    return DS_OK;
}

HRESULT SoundBufferImpl::GetFrequency(DWORD* frequency)
{
    *frequency = mFrequency;
    return DS_OK;
}

// The new list is built in full before the old one is touched, so an unknown effect class leaves
// the earlier effects in force. Only the first effect is placed in OpenAL; the others just keep
// their parameters.
HRESULT SoundBufferImpl::SetFX(DWORD count, const DSEFFECTDESC* effects, DWORD* results)
{
    if (!(mFlags & DSBCAPS_CTRLFX) || isPrimary())
        return DSERR_CONTROLUNAVAIL;
    if (mPlaying)
        return DSERR_INVALIDCALL;
    if (count > 0 && !effects)
        return DSERR_INVALIDPARAM;
    std::vector<PlacedEffect> placed;
    for (DWORD i = 0; i < count; ++i) {
        std::vector<uint8_t> parameters = defaultParameters(effects[i].guidDSFXClass);
        if (parameters.empty())
            return DSERR_OBJECTNOTFOUND;
        placed.push_back({effects[i].guidDSFXClass, std::move(parameters), 0});
        if (results)
            results[i] = 0;
    }
    mOutput->makeCurrent();
    mEfx.reset();
    mEffects = std::move(placed);
    if (!mEffects.empty())
        mEfx = EfxSlot::place(mEffects[0].effect, mSource);
    return DS_OK;
}

// The index counts only effects of the asked class: with two reverbs at places 0 and 2, index 1
// finds place 2.
HRESULT SoundBufferImpl::GetObjectInPath(EffectClass effect, DWORD index, IDirectSoundFXParams** out)
{
    *out = nullptr;
    DWORD seen = 0;
    for (size_t i = 0; i < mEffects.size(); ++i) {
        if (mEffects[i].effect != effect)
            continue;
        if (seen++ == index) {
            *out = new FXParamsImpl(this, i);
            return DS_OK;
        }
    }
    return DSERR_OBJECTNOTFOUND;
}

void SoundBufferImpl::effectChanged(size_t index)
{
    if (index != 0 || !mEfx || mEffects.empty())
        return;
    mOutput->makeCurrent();
    mEfx->apply(mEffects[0].parameters, mEffects[0].preset);
}

// Deferred settings are kept apart from the applied ones, so a call that places the source again
// before the commit does not let them through early.
HRESULT SoundBufferImpl::set3D(const Settings3D& settings, DWORD apply)
{
    mDeferred3D = settings;
    mHas3DSettings = true;
    if (apply == DS3D_IMMEDIATE)
        commit3D();
    return DS_OK;
}

void SoundBufferImpl::commit3D()
{
    // A listener's commit reaches the output's buffers whether or not they were given 3D settings;
    // those without are left alone.
    if (!mHas3DSettings)
        return;
    mApplied3D = mDeferred3D;
    applyPlacement();
}

void SoundBufferImpl::applyPlacement()
{
    mOutput->makeCurrent();
    if ((mFlags & DSBCAPS_CTRL3D) && mApplied3D.mode != DS3DMODE_DISABLE) {
        const Settings3D& s = mApplied3D;
        alSourcei(mSource, AL_SOURCE_RELATIVE, s.mode == DS3DMODE_HEADRELATIVE ? AL_TRUE : AL_FALSE);
        // DirectSound's axes are left-handed, OpenAL's right-handed.
        alSource3f(mSource, AL_POSITION, s.position.x, s.position.y, -s.position.z);
        alSource3f(mSource, AL_VELOCITY, s.velocity.x, s.velocity.y, -s.velocity.z);
        alSourcef(mSource, AL_REFERENCE_DISTANCE, s.minDistance);
        alSourcef(mSource, AL_MAX_DISTANCE, s.maxDistance);
        return;
    }
    // Unpositioned: at the listener, or on the pan's arc in front of it.
    float x = static_cast<float>(mPan) / 10000.0f;
    alSourcei(mSource, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(mSource, AL_POSITION, x, 0.0f, x == 0.0f ? 0.0f : -sqrtf(1.0f - x * x));
    // Clears a velocity that 3D settings may have left before the mode was disabled.
    alSource3f(mSource, AL_VELOCITY, 0.0f, 0.0f, 0.0f);
    // OpenAL does not position stereo sources as it does mono ones, so the position above is not
    // enough for them.
    if (mFormat.nChannels == 2 && alIsExtensionPresent("AL_EXT_STEREO_ANGLES")) {
        // A stereo buffer pans by turning its two channels (at +-30 degrees) towards one
        // side, both reaching it (+-90 degrees) at full pan.
        const float sixth = static_cast<float>(M_PI / 6.0);
        const float half = static_cast<float>(M_PI / 2.0);
        float angles[2];
        // Angles are in radians, positive to the left. Half right turns the pair from 30 and -30
        // degrees to -30 and -60; full right puts both at -90. The far channel has 120 degrees to
        // go and the near one 60, hence the two factors.
        if (x >= 0.0f) {
            angles[0] = sixth - x * (sixth + half);
            angles[1] = -sixth - x * (half - sixth);
        } else {
            angles[0] = sixth - x * (half - sixth);
            angles[1] = -sixth - x * (sixth + half);
        }
        alSourcefv(mSource, AL_STEREO_ANGLES, angles);
    }
}

} // namespace DSound
