// A buffer: the audio data of one media object, loaded into the device whole or as a
// stream, and shared by the sounds attached to it (each holds its own device copy).
#pragma once

#include <stdint.h>

#include <vector>

#include "AudioManagerImpl.h"
#include "zaudio/Buffer.h"
#include "zaudio/Sample.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZAudio {

class SoundImpl;

class BufferImpl : public ZUtils::Implement<Buffer> {
public:
    ~BufferImpl() override;

    ZUtils::Result getMedia(ZIO::MediaObject** media) override { return ZUtils::handOut(mMedia, media); }
    ZUtils::Result setMedia(ZIO::MediaObject* media) override;
    uint32_t getMode() override { return mMode; }
    ZUtils::Result setMode(uint32_t mode) override;
    bool isLoaded() override;
    ZUtils::Result setLoaded(bool loaded) override;
    ZUtils::Result setStreamSize(uint32_t size) override;
    uint32_t getStreamSize() override { return mSize; }
    float getDuration() override;
    uint32_t getBitsPerSample() override;
    uint32_t getBitRate() override;
    uint32_t getChannels() override;
    bool isPlaying() override;

    // Attaches the sound and gives the device handle it plays: 0 while unloaded, the
    // buffer's own handle for the first sound, a duplicate for the others.
    ZUtils::Result attach(SoundImpl* sound, uint32_t* handle);
    // Releases the sound's copy (not the buffer's own handle) and forgets the sound.
    void detach(SoundImpl* sound, uint32_t handle);
    // Whether the loaded data are a stream (as loaded, whatever the stream size says now).
    bool playsStream() const { return mLoadedStreamed; }
    // The buffer's own device handle (the stream of every sound when streamed).
    uint32_t handle() const { return mHandle; }

private:
    // After the device that loaded the buffer went, the buffer is unloaded without
    // handing its handles to any device (the sounds forget their copies themselves).
    void forgetOldDevice();
    uint32_t deviceMode() const { return mMode == 1 || mMode == 2 ? mMode : 0; }
    ZUtils::Result duplicate(uint32_t* handle);
    void releaseHandle(uint32_t handle);

    ZUtils::Ptr<ZIO::MediaObject> mMedia;
    uint32_t mMode = 0;
    ZUtils::Ptr<Sample> mSample;
    uint32_t mSize = 0;
    uint32_t mHandle = 0;
    bool mStreamed = false;
    bool mLoaded = false;
    bool mLoadedStreamed = false;
    std::vector<SoundImpl*> mSounds;
    DeviceHandles mHandles;
};

} // namespace ZAudio
