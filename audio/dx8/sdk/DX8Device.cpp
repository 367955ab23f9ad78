/*
 * Starts and shuts down the DirectSound driver and reports on its outputs and load. The
 * constructor enumerates the output devices into a list that getCaps copies out and init searches
 * by description, so getCaps already works before init. init then creates the DirectSound object,
 * sets its cooperative level and uses a short-lived primary buffer to get the 3D listener and set
 * the output format. The statistics are computed from the voice table and two failure counters.
 * The destructor frees voices before the streams, buffers and contexts they point to.
 */
#include "DX8Device.h"

#include <string.h>

#include "DX8Errors.h"
#include "zutils/FactoryRegistration.h"
#include "zutils/LogSite.h"

namespace ZAudio {

namespace {

ZUtils::LogCategory sAudio("audio");

// Set by init and never cleared; all devices in the process share it.
bool sDesktopWindowUsed = false;
// Stands in for the desktop window, which Linux does not have.
char sDesktopWindow;

bool collectOutputDevice(const DSound::DeviceGuid* guid, const char16_t* description, const char16_t* module,
                         void* context)
{
    auto* devices = static_cast<std::vector<DX8OutputDevice>*>(context);
    DX8OutputDevice device;
    device.description = ZUtils::String(description);
    device.module = ZUtils::String(module);
    // DirectSound reports its default device with a null guid, so the entry's guid stays empty and
    // init passes null for it again.
    if (guid)
        device.guid = *guid;
    devices->push_back(std::move(device));
    return true;
}

const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<DX8Device>> sRegistration(kCLSIDDX8Device,
                                                                                               "ZAudio::DX8Device",
                                                                                               "DX8 sound driver",
                                                                                               "zaudiodx8");

} // namespace

bool DX8Device::desktopWindowUsed()
{
    return sDesktopWindowUsed;
}

DX8SoundBuffer::~DX8SoundBuffer()
{
    releaseBuffer();
}

// Nulls the pointer after the release, so a second call, or the destructor after an explicit
// release, does nothing.
void DX8SoundBuffer::releaseBuffer()
{
    if (buffer)
        buffer->Release();
    buffer = nullptr;
}

DX8Device::DX8Device() : mPreviousUpdate(ZUtils::Time::now())
{
    DSound::DirectSoundEnumerateW(&collectOutputDevice, &mOutputDevices);
}

DX8Device::~DX8Device()
{
    if (mListener)
        mListener->Release();
    mOutputDevices.clear();
    for (DX8Voice*& voice : mVoices) {
        if (voice) {
            stopVoice(*voice);
            // The stream outlives the voice here, so its back pointer must go first. A stream that
            // already belongs to another voice keeps its link.
            if (voice->stream && voice->stream->voice == voice)
                voice->stream->voice = nullptr;
            delete voice;
        }
        voice = nullptr;
    }
    for (DX8StreamBuffer*& stream : mStreamBuffers) {
        freeStream(stream);
        stream = nullptr;
    }
    for (DX8SoundBuffer*& buffer : mSoundBuffers) {
        delete buffer;
        buffer = nullptr;
    }
    for (DX8Context*& context : mContexts) {
        delete context;
        context = nullptr;
    }
    // The entries are voices deleted above, so they are only dropped.
    mStartList.clear();
    // The output itself closes with the last buffer made on it.
    if (mDirectSound)
        mDirectSound->Release();
}

ZUtils::Result DX8Device::init(SoundDriverParam* param, void* windowHint)
{
    // After a success, further calls change nothing and do not even check param; only a failed
    // init can be repeated.
    if (mInitialised)
        return ZUtils::kSuccess;
    DX8Param defaults{nullptr, nullptr, 1, 0, 0, 0};
    const DX8Param* start = &defaults;
    if (param) {
        if (!param->param_)
            return ZUtils::raiseError(ZUtils::kInvalidData, "SoundDriverParam::param_ must be a valid value",
                                      sAudio.id());
        if (param->size_ != sizeof(DX8Param))
            return ZUtils::raiseErrorf(ZUtils::kInvalidData, sAudio.id(),
                                       "SoundDriverParam::size_ has an invalid size (the size of DX8Param is %d)",
                                       static_cast<int>(sizeof(DX8Param)));
        start = static_cast<const DX8Param*>(param->param_);
    }

    const DSound::DeviceGuid* guid = nullptr;
    // The first matching description wins. A name that matches nothing leaves guid null, which
    // opens the default device instead of failing.
    if (start->deviceName_) {
        for (const DX8OutputDevice& device : mOutputDevices) {
            if (device.description == start->deviceName_) {
                guid = device.guid ? &*device.guid : nullptr;
                break;
            }
        }
    }
    DSound::IDirectSound8* directSound = nullptr;
    DSound::HRESULT hr = DSound::DirectSoundCreate8(guid, &directSound, nullptr);
    if (DSound::FAILED(hr)) {
        Z_LOG_ERROR("audio", "Could not create IDIRECTSOUND object : %s", errorText(hr));
        return ZUtils::kFailure;
    }
    if (DSound::playsToSilence(directSound))
        Z_LOG_WARNING("audio", "No sound output device could be opened: sounds play silently");
    // A repeated init replaces the object of the failed attempt.
    if (mDirectSound)
        mDirectSound->Release();
    mDirectSound = directSound;

    // The window in the parameters comes first. windowHint is the address of a window handle, not
    // the handle itself, hence the dereference.
    void* window = start->window_;
    if (!window && windowHint)
        window = *static_cast<void* const*>(windowHint);
    if (!window) {
        window = &sDesktopWindow;
        sDesktopWindowUsed = true;
    }
    bool priority = start->priority_ == 1;
    hr = mDirectSound->SetCooperativeLevel(window, priority ? DSound::DSSCL_PRIORITY : DSound::DSSCL_NORMAL);
    if (DSound::FAILED(hr)) {
        Z_LOG_ERROR("audio", "Could not set cooperative level : %s", errorText(hr));
        return ZUtils::kFailure;
    }

    DSound::DSBUFFERDESC description{};
    description.dwSize = sizeof(DSound::DSBUFFERDESC);
    description.dwFlags = DSound::DSBCAPS_PRIMARYBUFFER | DSound::DSBCAPS_CTRL3D;
    DSound::IDirectSoundBuffer8* primary = nullptr;
    hr = mDirectSound->CreateSoundBuffer(&description, &primary, nullptr);
    if (DSound::FAILED(hr)) {
        Z_LOG_ERROR("audio", "Could not retrieve the DirectSound primary buffer : %s", errorText(hr));
        // The primary buffer is optional: without it init still succeeds, but obtains no listener
        // and leaves the output format alone.
        mInitialised = true;
        return ZUtils::kSuccess;
    }
    if (!mListener)
        primary->QueryListener(&mListener);
    hr = DSound::DS_OK;
    // DirectSound refuses SetFormat on the primary buffer below priority level. Zero fields fall
    // back to stereo, 44100 Hz and 16 bits: 16 / 8 * 2 gives 4 bytes a frame, and 4 * 44100 gives
    // 176400 bytes a second.
    if (priority) {
        DSound::WAVEFORMATEX format{};
        format.wFormatTag = DSound::WAVE_FORMAT_PCM;
        format.nChannels = static_cast<uint16_t>(start->channels_ ? start->channels_ : 2);
        format.nSamplesPerSec = start->sampleRate_ ? start->sampleRate_ : 44100;
        format.wBitsPerSample = static_cast<uint16_t>(start->bitsPerSample_ ? start->bitsPerSample_ : 16);
        format.nBlockAlign = static_cast<uint16_t>(format.wBitsPerSample / 8 * format.nChannels);
        format.nAvgBytesPerSec = format.nBlockAlign * format.nSamplesPerSec;
        hr = primary->SetFormat(&format);
    }
    primary->Release();
    if (DSound::FAILED(hr)) {
        Z_LOG_ERROR("audio", "Could not set primary buffer format : %s", errorText(hr));
        return ZUtils::kFailure;
    }
    mInitialised = true;
    return ZUtils::kSuccess;
}

ZUtils::Result DX8Device::getCaps(SoundDriverParam* caps)
{
    if (!caps || caps->size_ != kCapsBlockSize || !caps->param_)
        return ZUtils::kInvalidData;
    auto* block = static_cast<SoundDriverCaps*>(caps->param_);
    // One byte for the closing zero, then each description with its own terminator: descriptions
    // of 3 and 5 bytes need 1 + 4 + 6 = 11.
    uint32_t needed = 1;
    for (const DX8OutputDevice& device : mOutputDevices)
        needed += device.description.spaceUsed() + 1;
    // A block that is too small gets the needed capacity and still kSuccess, with no text written.
    // The caller then calls again with that much room.
    if (block->capacity < needed || !block->text) {
        block->capacity = needed;
        return ZUtils::kSuccess;
    }
    char* out = block->text;
    for (const DX8OutputDevice& device : mOutputDevices) {
        uint32_t length = device.description.spaceUsed();
        memcpy(out, device.description.utf8(), length);
        out[length] = 0;
        out += length + 1;
    }
    *out = 0;
    return ZUtils::kSuccess;
}

ZUtils::Result DX8Device::getStatistic(uint32_t kind, uint32_t* value)
{
    uint32_t result = 0;
    switch (kind) {
    case 0:
        for (DX8Voice* voice : mVoices)
            result += voice && voice->playing ? 1 : 0;
        break;
    case 1:
        result = mFailedStarts;
        break;
    case 2:
    case 3:
        // Kind 2 sums the bytes behind all voices, kind 3 only behind playing ones. A buffer
        // counts once for each voice that holds it, and a stream counts its ring.
        for (DX8Voice* voice : mVoices) {
            if (!voice || (kind == 3 && !voice->playing))
                continue;
            if (voice->soundBuffer)
                result += voice->soundBuffer->size;
            else if (voice->stream)
                result += voice->stream->ring.size;
        }
        break;
    case 4:
        result = mFailedStartBytes;
        break;
    default:
        return ZUtils::raiseError(ZUtils::kInvalidData, nullptr, sAudio.id());
    }
    *value = result;
    return ZUtils::kSuccess;
}

ZUtils::Result DX8Device::resetStatistics()
{
    mFailedStarts = 0;
    mFailedStartBytes = 0;
    return ZUtils::kSuccess;
}

} // namespace ZAudio
