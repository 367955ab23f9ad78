/*
 * Loads a sample for a playback in the background and supplies the fade, pitch and naming helpers
 * used by the playing code. The owning sound withdraws a load by clearing pendingMedia, which
 * process checks both before and after it fills the audio cache.
 */
#include "SoundState.h"

#include <algorithm>

#include "zutils/LogSite.h"
#include "zutils/Symbol.h"

namespace ZScene {

// Falls back to a fixed text both without a symbol manager and for an id it has no name for.
const char* sampleName(uint32_t id)
{
    ZUtils::CSymbolManager symbols;
    const char* name = symbols ? symbols->name(id) : nullptr;
    return name ? name : "<unknown>";
}

void fadeVoice(ZAudio::Sound* voice, float target, float seconds, bool stopAtEnd)
{
    ZAudio::FadeParams params{std::min(target, 0.0f), seconds, stopAtEnd};
    voice->fadeTo(&params);
}

void refreshPitchContext(ZUtils::Ptr<ZAudio::Context>& context, float pitch)
{
    // Pitch 1 needs no context, but one that already exists is still set back to 1 below.
    if (pitch != 1.0f && !context) {
        ZAudio::CContext made;
        if (!made)
            return;
        made->setEffect(kPitchEffect);
        context = made.get();
    }
    if (context)
        context->setFloatParameter(0, 0, pitch);
}

void SoundState::takeBuffer(ZAudio::Buffer* loaded)
{
    buffer = loaded;
    duration = loaded ? static_cast<float>(ZUtils::Time(loaded->getDuration())) : 0.0f;
}

ZUtils::Result SoundState::process(ZUtils::WorkQueue*, ZUtils::WorkHandle*)
{
    // Held until the load is done: the audio pass takes a state with pending media
    // as still loading.
    ZUtils::Ptr<ZIO::MediaObject> media = pendingMedia;
    // No media: the owning sound went away before the load ran.
    if (!media)
        return ZUtils::kSuccess;
    ZUtils::Ptr<ZAudio::Buffer> loaded;
    ZUtils::Result result =
        AudioCache::instance().createBuffer(key, media.get(), ZAudio::kBufferPositional, streamSize, loaded.put());
    // The sound may have given up during the load, in which case the entry just made leaves the
    // cache again.
    bool orphaned = !pendingMedia;
    pendingMedia = nullptr;
    if (orphaned) {
        AudioCache::instance().removeBuffer(key);
        return ZUtils::kSuccess;
    }
    if (ZUtils::failed(result) || !loaded) {
        Z_LOG_WARNING("scene", "Failed to create audio buffer '%s'", sampleName(key.sample));
        return ZUtils::kFailure;
    }
    takeBuffer(loaded.get());
    return ZUtils::kSuccess;
}

} // namespace ZScene
