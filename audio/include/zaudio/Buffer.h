// A buffer: the audio data of one media object, loaded into the device once (whole, or
// streamed through a ring of a chosen size) and shared by every sound that plays it.
#pragma once

#include <stdint.h>

#include "zio/Media.h"
#include "zutils/Ptr.h"

namespace ZAudio {

class Buffer : public ZUtils::Unknown {
public:
    Z_INTERFACE(Buffer, ZUtils::Unknown, "{6620A9E0-7D96-11D8-8853-000A3A50670E}");

    virtual ZUtils::Result getMedia(ZIO::MediaObject** media) = 0;
    // Only while unloaded.
    virtual ZUtils::Result setMedia(ZIO::MediaObject* media) = 0;
    virtual uint32_t getMode() = 0;
    // Only while unloaded (BufferMode).
    virtual ZUtils::Result setMode(uint32_t mode) = 0;
    virtual bool isLoaded() = 0;
    virtual ZUtils::Result setLoaded(bool loaded) = 0;
    // A non-zero size streams the buffer through a ring of that many bytes; applies at
    // the next load.
    virtual ZUtils::Result setStreamSize(uint32_t size) = 0;
    virtual uint32_t getStreamSize() = 0;
    virtual float getDuration() = 0;
    virtual uint32_t getBitsPerSample() = 0;
    virtual uint32_t getBitRate() = 0;
    virtual uint32_t getChannels() = 0;
    // Whether any sound attached to it plays.
    virtual bool isPlaying() = 0;
};

class CBuffer : public ZUtils::Ptr<Buffer> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{00586280-AE74-11D8-9DDC-02004C4F4F50}");
    CBuffer() : Ptr(kCLSID) {}
};

} // namespace ZAudio
