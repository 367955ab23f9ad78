// The process-wide audio cache: turns media objects into loaded audio buffers, keyed
// by the sound that asked and its sample id, keeps them within the audio library's
// cache budget and evicts the least recently used ones first.
//
//     AudioCache& cache = AudioCache::instance();
//     ZUtils::Ptr<ZAudio::Buffer> buffer;
//     cache.createBuffer({this, id}, media, ZAudio::kBufferPositional, 0, buffer.put());
//     cache.findBuffer({this, id}, nullptr);       // touch: most recently used
//
// A key whose media was missing, absent or not mono is remembered as a failure (found,
// with no buffer) until it is removed. The bytes of the buffers the cache holds count
// against the budget: the audio library reports its whole cache as free.
#pragma once

#include <stdint.h>

#include <list>
#include <map>
#include <optional>

#include "zaudio/AudioManager.h"
#include "zaudio/Buffer.h"
#include "zio/Media.h"
#include "zscene/Audio.h"
#include "zutils/Ptr.h"

namespace ZIO {
class Codec;
}

namespace ZScene {

struct AudioCacheKey {
    const void* owner = nullptr;
    uint32_t sample = 0;

    bool operator<(const AudioCacheKey& other) const
    {
        return owner != other.owner ? owner < other.owner : sample < other.sample;
    }
};

class AudioCache {
public:
    // Made on first use; lives for the process.
    static AudioCache& instance();

    // The audio library's manager buffers are loaded through (replaces the previous).
    void setDevice(ZAudio::AudioManager* device) { mDevice = device; }

    // A loaded buffer for the key (mode: ZAudio::BufferMode; stream size 0 loads
    // whole); `out` (may be null) receives it with a reference.
    ZUtils::Result createBuffer(const AudioCacheKey& key, ZIO::MediaObject* media, uint32_t mode, uint32_t streamSize,
                                ZAudio::Buffer** out);
    // kFailure for an unknown key; 0 with no buffer for a remembered failure; else 0
    // with the buffer (a reference added, may be null) and the entry made the most
    // recently used.
    ZUtils::Result findBuffer(const AudioCacheKey& key, ZAudio::Buffer** out);
    // Unloads and forgets the key's buffer; forgets a remembered failure.
    void removeBuffer(const AudioCacheKey& key);
    // Forgets every entry (buffers released without unloading).
    void clear();

    // Bytes of the buffers held.
    uint64_t heldBytes() const { return mHeldBytes; }

private:
    struct Entry {
        AudioCacheKey key;
        ZUtils::Ptr<ZAudio::Buffer> buffer;
        uint64_t bytes = 0;
    };
    using UseList = std::list<Entry>;

    // The device's free bytes less those the cache holds.
    uint64_t freeBytes();
    void rememberFailure(const AudioCacheKey& key);
    // Unlinks the entry, unloads and releases its buffer.
    void dropEntry(UseList::iterator entry);

    ZUtils::Ptr<ZAudio::AudioManager> mDevice;
    // Least recently used first.
    UseList mUse;
    // No entry: a remembered failure.
    std::map<AudioCacheKey, std::optional<UseList::iterator>> mKeys;
    uint64_t mHeldBytes = 0;
};

// Codes a stream buffer size (createBuffer's streamSize) as the size field `name`; a
// stored size past 32 bits reads as UINT32_MAX. `bytes` keeps its value when the field
// fails.
ZUtils::Result codeStreamSize(ZIO::Codec* codec, const char* name, uint32_t& bytes);

} // namespace ZScene
