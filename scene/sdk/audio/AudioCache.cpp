/*
 * Loads audio media into buffers within the device's budget and hands them out by key. Two
 * structures work together: mUse owns the buffers in order of use, and mKeys maps a key to its
 * place in that list, or to nothing for a remembered failure. Code that removes a list entry must
 * also erase or overwrite its key, and mHeldBytes has to follow both. This depends on std::list
 * iterators staying valid while other entries come and go.
 */
#include "AudioCache.h"

#include <stddef.h>

#include "zio/Persistent.h"
#include "zio/URI.h"
#include "zutils/LogSite.h"

namespace ZScene {

namespace {

// Names the media in log messages in redacted form. A null URI is turned into an empty string
// first.
ZUtils::String mediaName(ZIO::MediaObject* media)
{
    const char* uri = media->uri();
    return ZIO::redactedURI(uri ? uri : "");
}

} // namespace

AudioCache& AudioCache::instance()
{
    // Never destroyed: it holds objects of the audio library, whose code and globals
    // may be gone when this library's globals are destroyed at exit.
    static AudioCache* const cache = new AudioCache;
    return *cache;
}

// With 1000 bytes reported and 300 held, 700 are free. With 1200 held the answer is 0, where a
// plain unsigned subtraction would wrap to a huge number. Without a device nothing is free.
uint64_t AudioCache::freeBytes()
{
    uint64_t free = mDevice ? mDevice->getFreeCacheSize() : 0;
    return free > mHeldBytes ? free - mHeldBytes : 0;
}

// Drops a buffer the key still has, then overwrites the key at once, because its iterator is no
// longer valid.
void AudioCache::rememberFailure(const AudioCacheKey& key)
{
    auto found = mKeys.find(key);
    if (found != mKeys.end() && found->second)
        dropEntry(*found->second);
    mKeys[key] = std::nullopt;
}

// Leaves mKeys alone, so the caller has to deal with the key. The buffer is moved out first, since
// erasing the entry would otherwise release it before it can be unloaded. Unloading also affects
// holders who got the buffer from findBuffer.
void AudioCache::dropEntry(UseList::iterator entry)
{
    ZUtils::Ptr<ZAudio::Buffer> buffer = std::move(entry->buffer);
    mHeldBytes -= entry->bytes;
    mUse.erase(entry);
    if (buffer)
        buffer->setLoaded(false);
}

// Failures that lie in the media are remembered for the key. Those of the device, the space or the
// loading are not, so a later call can try again.
ZUtils::Result AudioCache::createBuffer(const AudioCacheKey& key, ZIO::MediaObject* media, uint32_t mode,
                                        uint32_t streamSize, ZAudio::Buffer** out)
{
    if (out)
        *out = nullptr;
    if (!media) {
        Z_LOG_WARNING("scene", "cannot create audio buffer, no media provided");
        rememberFailure(key);
        return kUnusableAudioMedia;
    }
    if (!mDevice) {
        Z_LOG_WARNING("scene", "cannot create audio buffer, audio cache is not yet initialized");
        return ZUtils::kFailure;
    }
    if (!mDevice->isInitialized()) {
        Z_LOG_WARNING("scene", "cannot create audio buffer, zaudio subsystem is not initialised");
        return ZUtils::kFailure;
    }
    if (!media->exists()) {
        Z_LOG_WARNING("scene", "cannot create audio buffer, %s does not exist", mediaName(media).utf8());
        rememberFailure(key);
        return kUnusableAudioMedia;
    }
    uint64_t size = media->size();
    if (freeBytes() < size) {
        uint32_t cacheSize = mDevice->getCacheSize();
        // Media larger than the whole cache is refused before anything is evicted, as emptying the
        // cache wouldn't help.
        if (cacheSize < size) {
            Z_LOG_WARNING("scene",
                          "cannot create audio buffer, the size of %s (%d) cannot fit in the audio cache (size=%d)",
                          mediaName(media).utf8(), static_cast<int>(size), static_cast<int>(cacheSize));
            return kAudioCacheFull;
        }
        // Evicts from the least recently used end until the media fits. With 1000 bytes reported,
        // 900 held and 300 needed, dropping a 400 byte entry leaves 500 free and the loop stops.
        while (!mUse.empty() && freeBytes() < size) {
            // The key is erased first, because it is read from the entry that dropEntry destroys.
            mKeys.erase(mUse.front().key);
            dropEntry(mUse.begin());
        }
        // Even an empty list may not be enough, when the device itself reports less free space
        // than the media needs.
        if (freeBytes() < size) {
            Z_LOG_WARNING("scene",
                          "cannot create audio buffer, the size of %s(%d) cannot fit in the audio cache (free size=%d)",
                          mediaName(media).utf8(), static_cast<int>(size), static_cast<int>(freeBytes()));
            return kAudioCacheFull;
        }
    }
    ZAudio::CBuffer buffer;
    if (!buffer)
        return ZUtils::kFailure;
    buffer->setMode(mode);
    buffer->setStreamSize(streamSize);
    ZUtils::Result result = buffer->setMedia(media);
    if (ZUtils::failed(result)) {
        Z_LOG_WARNING("scene", "cannot create audio buffer for %s, allocation failed", mediaName(media).utf8());
        return result;
    }
    // The channel count is asked for once the media is set, and before loading, so an unsuitable
    // sample isn't loaded.
    if (mode == ZAudio::kBufferPositional && buffer->getChannels() > 1) {
        Z_LOG_WARNING("scene", "%s cannot be used as a Sound sample, because it is not mono", mediaName(media).utf8());
        rememberFailure(key);
        return kUnusableAudioMedia;
    }
    result = buffer->setLoaded(true);
    if (ZUtils::failed(result)) {
        Z_LOG_WARNING("scene", "cannot create audio buffer for %s, failed to load", mediaName(media).utf8());
        return result;
    }
    // Looked up only now, since the eviction above may have removed this key's entry. Until this
    // point an old buffer stays in place, so a failed load doesn't lose it.
    auto found = mKeys.find(key);
    if (found != mKeys.end() && found->second)
        dropEntry(*found->second);
    // The entry records the same size that is added to mHeldBytes, so that dropEntry later
    // subtracts exactly that.
    mUse.push_back(Entry{key, buffer, size});
    mHeldBytes += size;
    mKeys[key] = std::prev(mUse.end());
    if (out)
        *out = buffer.detach();
    return ZUtils::kSuccess;
}

ZUtils::Result AudioCache::findBuffer(const AudioCacheKey& key, ZAudio::Buffer** out)
{
    if (out)
        *out = nullptr;
    auto found = mKeys.find(key);
    if (found == mKeys.end())
        return ZUtils::kFailure;
    if (!found->second)
        return ZUtils::kSuccess;
    // Moves the entry to the most recently used end without copying it, so the iterator in mKeys
    // stays valid.
    mUse.splice(mUse.end(), mUse, *found->second);
    if (out) {
        *out = (*found->second)->buffer.get();
        if (*out)
            (*out)->addRef();
    }
    return ZUtils::kSuccess;
}

void AudioCache::removeBuffer(const AudioCacheKey& key)
{
    auto found = mKeys.find(key);
    if (found == mKeys.end())
        return;
    // Copied out before the erase, which destroys the map element holding it.
    std::optional<UseList::iterator> entry = found->second;
    mKeys.erase(found);
    if (entry)
        dropEntry(*entry);
}

void AudioCache::clear()
{
    mKeys.clear();
    mHeldBytes = 0;
    // Released without unloading: the device is about to go.
    UseList entries;
    // Swapped into a local list so that mUse is already empty while the buffers are released.
    entries.swap(mUse);
    entries.clear();
}

ZUtils::Result codeStreamSize(ZIO::Codec* codec, const char* name, uint32_t& bytes)
{
    // The codec works on a size_t, so a wider copy is coded and clamped on the way back: a stored
    // 5000000000 becomes 4294967295.
    size_t coded = bytes;
    const ZUtils::Result result = codec->codeSizeT(name, &coded);
    if (ZUtils::succeeded(result))
        bytes = static_cast<uint32_t>(coded > UINT32_MAX ? UINT32_MAX : coded);
    return result;
}

} // namespace ZScene
