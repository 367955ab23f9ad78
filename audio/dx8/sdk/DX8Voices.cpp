// Contexts, voices, their volume and pan, and the per-frame update.
#include <math.h>

#include <algorithm>

#include "DX8Device.h"
#include "DX8Errors.h"
#include "zutils/LogSite.h"

namespace ZAudio {

// Turns decibels into DirectSound's hundredths of a decibel, cut to its range: -6.5 gives -650, 3
// gives 0 and -120 gives -10000.
DSound::LONG DX8Device::volumeLevel(float sum)
{
    float level = std::trunc(sum * 100.0f);
    return static_cast<DSound::LONG>(std::clamp(level, -10000.0f, 0.0f));
}

// Maps -1 (left) to -10000, 0 to 0 and 1 (right) to 10000; 0.5 gives -10000 + 15000 = 5000.
// Nothing is clamped here, so the pan must already lie between -1 and 1.
DSound::LONG DX8Device::panLevel(float pan)
{
    return -10000 - static_cast<DSound::LONG>((static_cast<double>(pan) + 1.0) * -0.5 * 20000.0);
}

// Only the volume is used; the four unnamed arguments are ignored. The record lives until
// releaseContext deletes it.
ZUtils::Result DX8Device::createContext(float volume, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t* id)
{
    auto* context = new DX8Context();
    context->volume = volume;
    *id = store(mContexts, context);
    return ZUtils::kSuccess;
}

// Stops and detaches the voices of the context but does not delete them: their ids stay known and
// each still needs its own releaseVoice.
ZUtils::Result DX8Device::releaseContext(uint32_t id)
{
    DX8Context* context = lookup(mContexts, id);
    if (!context)
        return ZUtils::kInvalidData;
    for (DX8Voice* voice : context->voices) {
        // Must come before the buffer pointer is cleared, because stopVoice does nothing without
        // it.
        stopVoice(*voice);
        voice->soundBuffer = nullptr;
        // Also cancels a queued start, since update skips voices that are not valid.
        voice->valid = false;
        // The voice outlives its context: it must not reach back to it.
        voice->context = nullptr;
    }
    delete context;
    // The slot is emptied rather than erased: an id is its index plus 1, so erasing would shift
    // the ids behind it.
    mContexts[id - 1] = nullptr;
    return ZUtils::kSuccess;
}

// Voices that play get the new level at once; the others get it when update starts them.
ZUtils::Result DX8Device::setContextVolume(uint32_t id, float volume)
{
    DX8Context* context = lookup(mContexts, id);
    if (!context)
        return ZUtils::kInvalidData;
    context->volume = volume;
    for (DX8Voice* voice : context->voices)
        sendVolume(*voice);
    return ZUtils::kSuccess;
}

// Sets each context's own volume again, which makes its playing voices resend a level that
// includes the new master volume. A voice without a context is not reached here and waits for
// updateVoice.
ZUtils::Result DX8Device::setMasterVolume(float volume)
{
    mMasterVolume = volume;
    for (size_t i = 0; i < mContexts.size(); ++i)
        if (mContexts[i])
            setContextVolume(static_cast<uint32_t>(i + 1), mContexts[i]->volume);
    return ZUtils::kSuccess;
}

// The new voice is entered twice: in its context's list, for volume changes and release, and in
// mVoices, which gives the id. On failure the id is 0, which no voice has, as ids count from 1.
ZUtils::Result DX8Device::newVoice(uint32_t contextId, float volume, bool positional, uint32_t* id)
{
    *id = 0;
    DX8Context* context = lookup(mContexts, contextId);
    if (!context)
        return ZUtils::kInvalidData;
    auto* voice = new DX8Voice();
    voice->context = context;
    voice->volume = volume;
    voice->positional = positional;
    context->voices.push_back(voice);
    *id = store(mVoices, voice);
    return ZUtils::kSuccess;
}

ZUtils::Result DX8Device::createVoice(uint32_t context, float volume, uint32_t* id)
{
    return newVoice(context, volume, false, id);
}

ZUtils::Result DX8Device::createStreamVoice(uint32_t context, float volume, uint32_t* id)
{
    return newVoice(context, volume, false, id);
}

// Removes the pointers to the voice from its stream, its context and the start list before
// deleting it, since update would otherwise follow a dangling one.
ZUtils::Result DX8Device::releaseVoice(uint32_t id)
{
    DX8Voice* voice = lookup(mVoices, id);
    if (!voice)
        return ZUtils::kInvalidData;
    if (voice->valid) {
        stopVoice(*voice);
        voice->soundBuffer = nullptr;
        voice->valid = false;
    }
    // The back pointer is cleared only if it names this voice, so another voice's hold on the
    // stream is kept.
    if (voice->stream && voice->stream->voice == voice)
        voice->stream->voice = nullptr;
    if (voice->context) {
        auto& voices = voice->context->voices;
        voices.erase(std::remove(voices.begin(), voices.end(), voice), voices.end());
    }
    mStartList.erase(std::remove(mStartList.begin(), mStartList.end(), voice), mStartList.end());
    delete voice;
    mVoices[id - 1] = nullptr;
    return ZUtils::kSuccess;
}

ZUtils::Result DX8Device::setVoiceVolume(uint32_t id, float volume)
{
    DX8Voice* voice = lookup(mVoices, id);
    if (!voice)
        return ZUtils::kInvalidData;
    voice->volume = volume;
    sendVolume(*voice);
    return ZUtils::kSuccess;
}

// A voice that is not playing is skipped without loss, because update sets the level just before
// each start.
void DX8Device::sendVolume(DX8Voice& voice)
{
    if (voice.playing && voice.soundBuffer && voice.soundBuffer->buffer)
        voice.soundBuffer->buffer->SetVolume(voiceLevel(voice));
}

// The pan is only stored here; updateVoice sends it, and the flag stays raised until the voice
// plays.
ZUtils::Result DX8Device::setVoicePan(uint32_t id, float pan)
{
    DX8Voice* voice = lookup(mVoices, id);
    if (!voice)
        return ZUtils::kInvalidData;
    voice->pan = pan;
    voice->pendingFlags |= kPendingPan;
    return ZUtils::kSuccess;
}

ZUtils::Result DX8Device::play(uint32_t voice, uint32_t buffer, bool loop)
{
    return playFrom(voice, buffer, loop, 0.0f);
}

ZUtils::Result DX8Device::playStream(uint32_t voice, uint32_t stream, bool loop)
{
    return playStreamFrom(voice, stream, loop, 0.0f);
}

// Checks and queues the start; the sound begins in the next update. Until then getPosition answers
// with the start time, because of kPendingStart.
ZUtils::Result DX8Device::playFrom(uint32_t voiceId, uint32_t bufferId, bool loop, float seconds)
{
    DX8Voice* voice = lookup(mVoices, voiceId);
    DX8SoundBuffer* buffer = lookup(mSoundBuffers, bufferId);
    // A buffer that was never loaded has nothing to play.
    if (!voice || !buffer || !buffer->buffer)
        return ZUtils::kFailure;
    if (voice->positional && monoRuleRefuses(*voice, *buffer))
        return ZUtils::kFailure;
    voice->soundBuffer = buffer;
    voice->stream = nullptr;
    voice->loop = loop;
    voice->startTime = seconds;
    voice->valid = true;
    // The buffer may be new to this voice, so all settings are marked for sending, even unchanged
    // ones.
    voice->pendingFlags |= kPendingPan | kPendingPosition | kPendingVelocity | kPendingDistances | kPendingStart;
    mStartList.push_back(voice);
    return ZUtils::kSuccess;
}

// Fills the ring from the wanted time right away, but leaves the start to update. The order
// matters: the old voice is stopped and detached first, then the stream is reset, moved and
// filled, and only then given to the new voice.
ZUtils::Result DX8Device::playStreamFrom(uint32_t voiceId, uint32_t streamId, bool loop, float seconds)
{
    DX8Voice* voice = lookup(mVoices, voiceId);
    DX8StreamBuffer* stream = lookup(mStreamBuffers, streamId);
    if (!voice || !stream)
        return ZUtils::kFailure;
    // A voice already on the ring stops before the ring is filled anew.
    if (stream->voice && stream->voice->playing)
        stopVoice(*stream->voice);
    // The earlier voice loses its pointer too, so a later stop or position query on it cannot
    // touch a ring that now belongs to another.
    if (stream->voice && stream->voice != voice)
        stream->voice->stream = nullptr;
    stream->voice = nullptr;
    resetStream(*stream);
    seekStream(*stream, seconds);
    fillStream(*stream);
    stream->voice = voice;
    voice->stream = stream;
    // The loop wish is kept with the stream, because update plays the ring itself looping in
    // either case.
    stream->loop = loop;
    voice->startTime = seconds;
    voice->valid = true;
    voice->pendingFlags |= kPendingPan | kPendingPosition | kPendingVelocity | kPendingDistances;
    mStartList.push_back(voice);
    return ZUtils::kSuccess;
}

// A queued start alone does not make this true: the flag is set by startVoice, and a sound that
// ran out is noticed only by the next update.
ZUtils::Result DX8Device::isPlaying(uint32_t id, bool* playing)
{
    DX8Voice* voice = lookup(mVoices, id);
    if (!voice)
        return ZUtils::kInvalidData;
    *playing = voice->playing;
    return ZUtils::kSuccess;
}

// Every queued entry of the voice is removed, even if it was played twice since the last update.
// If it was queued but not yet playing, the start is dropped and the answer is still kFailure,
// which comes from stopVoice.
ZUtils::Result DX8Device::stop(uint32_t id)
{
    DX8Voice* voice = lookup(mVoices, id);
    if (!voice)
        return ZUtils::kInvalidData;
    // A queued start is dropped as well.
    mStartList.erase(std::remove(mStartList.begin(), mStartList.end(), voice), mStartList.end());
    return stopVoice(*voice);
}

// Fails when there is nothing to stop. A stream is rewound as well.
ZUtils::Result DX8Device::stopVoice(DX8Voice& voice)
{
    if (!voice.valid || !voice.playing || !voice.soundBuffer)
        return ZUtils::kFailure;
    voice.playing = false;
    if (voice.soundBuffer->buffer) {
        DSound::HRESULT hr = voice.soundBuffer->buffer->Stop();
        if (DSound::FAILED(hr))
            Z_LOG_ERROR("audio", "Could not stop voice : %s", errorText(hr));
    }
    if (voice.stream)
        rewindStream(*voice.stream);
    return ZUtils::kSuccess;
}

// Gives seconds; 0 also stands for an unknown voice or one with nothing to measure. Streams are
// handled first, because the play cursor of a ring wraps round and cannot tell the time.
float DX8Device::getPosition(uint32_t id)
{
    DX8Voice* voice = lookup(mVoices, id);
    if (!voice)
        return 0.0f;
    if (voice->stream) {
        DX8StreamBuffer& stream = *voice->stream;
        if (!stream.voice || !stream.voice->playing)
            return 0.0f;
        uint32_t bitRate = formatValue(stream.ring.format.get(), &Format::getBitRate);
        // Bytes times 8 over bits per second: 176400 bytes at 1411200 bits per second are 1
        // second.
        return bitRate ? static_cast<float>(stream.readPosition - stream.startPosition) * 8.0f / bitRate : 0.0f;
    }
    if (!voice->soundBuffer)
        return 0.0f;
    // The new start has not reached the buffer yet, so its cursor would still describe the earlier
    // play.
    if (voice->pendingFlags & kPendingStart)
        return voice->startTime;
    DX8SoundBuffer& buffer = *voice->soundBuffer;
    DSound::DWORD cursor = 0;
    if (buffer.buffer) {
        DSound::HRESULT hr = buffer.buffer->GetCurrentPosition(&cursor, nullptr);
        if (DSound::FAILED(hr)) {
            Z_LOG_ERROR("audio", "Could not get current position : %s", errorText(hr));
            cursor = 0;
        }
    }
    // Bits per second: 44100 * 16 * 2 = 1411200, so a cursor at byte 88200 gives 0.5 seconds. A
    // missing format makes this 0, which is caught before the division.
    uint32_t divisor = buffer.sampleRate * formatValue(buffer.format.get(), &Format::getBitsPerSample) *
                       formatValue(buffer.format.get(), &Format::getChannels);
    return divisor ? static_cast<float>(static_cast<uint32_t>(cursor * 8)) / static_cast<float>(divisor) : 0.0f;
}

// Prepares the buffer and plays it. Each failure clears valid, so updates pass over the voice
// until it is played again.
ZUtils::Result DX8Device::startVoice(DX8Voice& voice, DX8SoundBuffer& soundBuffer, bool loop, float seconds)
{
    voice.soundBuffer = &soundBuffer;
    setBufferEffect(soundBuffer, contextEffect(voice), voice.pendingFlags);
    if (voice.context)
        applyContextEffect(*voice.context, soundBuffer);
    // Tested after the effect calls, so the pointer they leave in the record is the one that
    // plays.
    if (!soundBuffer.buffer) {
        voice.valid = false;
        return ZUtils::kFailure;
    }
    if (voice.positional && (voice.pendingFlags & (kPendingPosition | kPendingVelocity | kPendingDistances)))
        applyVoice3D(voice, soundBuffer.buffer);
    DSound::IDirectSoundBuffer8* buffer = soundBuffer.buffer;
    DSound::HRESULT hr = buffer->AcquireResources(DSound::DSBPLAY_LOCHARDWARE, 0, nullptr);
    // Hardware voices are limited, so software mixing is the fallback; only when both fail is the
    // start given up.
    if (DSound::FAILED(hr))
        hr = buffer->AcquireResources(DSound::DSBPLAY_LOCSOFTWARE, 0, nullptr);
    if (DSound::FAILED(hr)) {
        Z_LOG_ERROR("audio", "Couldn't acquire resources : %s", errorText(hr));
        voice.valid = false;
        return ZUtils::kFailure;
    }
    uint32_t channels = formatValue(soundBuffer.format.get(), &Format::getChannels);
    uint32_t bits = formatValue(soundBuffer.format.get(), &Format::getBitsPerSample);
    float frames = static_cast<float>(soundBuffer.sampleRate) * seconds;
    // The byte offset of the start time: 0.5 seconds at 44100 Hz, 16-bit stereo, are 22050 frames
    // * 32 bits / 8 = 88200 bytes.
    auto offset = static_cast<DSound::DWORD>(frames * static_cast<float>(channels * bits) * 0.125f);
    hr = buffer->SetCurrentPosition(offset);
    if (DSound::FAILED(hr)) {
        Z_LOG_ERROR("audio", "Couldn't set buffer position : %s", errorText(hr));
        voice.valid = false;
        return ZUtils::kFailure;
    }
    hr = buffer->Play(0, 0, loop ? DSound::DSBPLAY_LOOPING : 0);
    if (DSound::FAILED(hr)) {
        Z_LOG_ERROR("audio", "Couldn't play : %s", errorText(hr));
        voice.valid = false;
        return ZUtils::kFailure;
    }
    voice.playing = true;
    return ZUtils::kSuccess;
}

// Returns true only if 3D values were sent, which tells update that a commit is due.
bool DX8Device::updateVoice(DX8Voice& voice, float master)
{
    if (!voice.valid || !voice.playing)
        return false;
    if (!voice.soundBuffer || !voice.soundBuffer->buffer) {
        voice.playing = false;
        return false;
    }
    DSound::IDirectSoundBuffer8* buffer = voice.soundBuffer->buffer;
    DSound::DWORD status = 0;
    DSound::HRESULT hr = buffer->GetStatus(&status);
    if (DSound::FAILED(hr)) {
        Z_LOG_ERROR("audio", "Could not get buffer status : %s", errorText(hr));
        // A failed query counts as not playing, so the voice is ended below.
        status = 0;
    }
    if (status & DSound::DSBSTATUS_BUFFERLOST)
        Z_LOG_ERROR("audio", "Buffer lost");
    // This is where a sound that reached its end is noticed, and its stream rewound.
    if (!(status & DSound::DSBSTATUS_PLAYING)) {
        buffer->Stop();
        voice.playing = false;
        if (voice.stream)
            rewindStream(*voice.stream);
        return false;
    }
    bool sent3D = false;
    if (voice.positional && (voice.pendingFlags & (kPendingPosition | kPendingVelocity | kPendingDistances))) {
        applyVoice3D(voice, buffer);
        sent3D = true;
    }
    float sum = voice.volume + master;
    sum = sum + contextVolume(voice);
    // With -12.5 for the voice, -6 for the context and 0 for the master, the level is -1850, sent
    // as -1849 and then -1850.
    auto level = static_cast<DSound::LONG>(std::trunc(sum * 100.0f));
    if (level > -10000) {
        // Set one step off first, so that the level is sent even when it is unchanged.
        // Above 0 the service refuses the level and keeps the last one it took.
        buffer->SetVolume(level == 0 ? -1 : level + 1);
        buffer->SetVolume(level);
    }
    if (voice.pendingFlags & kPendingPan) {
        voice.pendingFlags &= ~kPendingPan;
        buffer->SetPan(panLevel(voice.pan));
    }
    return sent3D;
}

// Works in a fixed order: queued starts, playing voices, stream refills, then the 3D commit.
ZUtils::Result DX8Device::update()
{
    if (!mInitialised)
        return ZUtils::kFailure;
    ZUtils::Time now = ZUtils::Time::now();
    mElapsed = static_cast<float>(static_cast<double>(now.units() - mPreviousUpdate.units()) / 65536.0);
    mPreviousUpdate = now;
    // A long gap between updates is cut: 32768 units give 0.5, which becomes 0.1.
    if (mElapsed > 0.1f)
        mElapsed = 0.1f;

    // The list is taken whole: a start can queue nothing new, but releases may edit it.
    std::vector<DX8Voice*> starts;
    starts.swap(mStartList);
    for (DX8Voice* voice : starts) {
        if (!voice->valid)
            continue;
        // A stream voice gets its ring as its buffer here, not when it is queued.
        if (voice->stream)
            voice->soundBuffer = &voice->stream->ring;
        DX8SoundBuffer* buffer = voice->soundBuffer;
        if (!buffer)
            continue;
        // Set before the start, so the first samples are already at the right level.
        if (buffer->buffer)
            buffer->buffer->SetVolume(voiceLevel(*voice));
        // The ring starts at 0 because playStreamFrom has already moved the stream to the start
        // time.
        ZUtils::Result result = voice->stream ? startVoice(*voice, *buffer, true, 0.0f)
                                              : startVoice(*voice, *buffer, voice->loop, voice->startTime);
        if (ZUtils::failed(result)) {
            ++mFailedStarts;
            mFailedStartBytes += buffer->size;
        }
        voice->pendingFlags &= ~kPendingStart;
    }

    bool sent3D = false;
    for (DX8Voice* voice : mVoices)
        if (voice && updateVoice(*voice, mMasterVolume))
            sent3D = true;
    // Comes after the voices, whose pass may have rewound streams that ended.
    for (DX8StreamBuffer* stream : mStreamBuffers)
        if (stream)
            refillStream(*stream);
    // Last, so that one commit covers the listener and the values sent by playing voices.
    commitListener(sent3D);
    return ZUtils::kSuccess;
}

} // namespace ZAudio
