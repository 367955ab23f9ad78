// The playing side of the 3D sound: play and stop, the per-frame audio pass and the
// microphone links. Each voice is placed relative to its microphone (the audio
// library's listener stays at the origin) and plays at the microphone's volume plus
// the sound's.
#include <math.h>

#include <algorithm>

#include "SceneAudioManager.h"
#include "SoundImpl.h"
#include "zutils/LogSite.h"

namespace ZScene {

namespace {

// Accepts a null voice, which counts as not playing.
bool plays(ZAudio::Sound* voice)
{
    return voice && voice->getState() == ZAudio::kSoundPlaying;
}

// Cuts the voice off at once, without a fade, and withdraws any request for a new one. A caller
// that wants a replacement has to set toCreate after this call.
void dropVoice(VoiceSlot& slot)
{
    if (slot.voice)
        slot.voice->stop();
    slot.voice = nullptr;
    slot.toCreate = false;
}

} // namespace

// The entry points that touch states or voices call this first, so that none of them works with
// voices or buffers of an audio device that has been shut down. The microphone links survive, and
// a later play makes voices for them again.
void SoundImpl::forgetOldDevice()
{
    if (mShutdowns == audioShutdowns())
        return;
    mShutdowns = audioShutdowns();
    // The shutdown emptied the manager's list: the sound is listed no more. A load
    // still queued finds no media and leaves the cache alone.
    for (const ZUtils::Ptr<SoundState>& state : mStates)
        state->pendingMedia = nullptr;
    mStates.clear();
    mPitchContext = nullptr;
    mStopped = true;
}

// A sound that is fading out still has states with live voices but reports false, because stop
// sets mStopped at once.
bool SoundImpl::isPlaying()
{
    forgetOldDevice();
    return !mStopped && !mStates.empty();
}

void SoundImpl::registerWithManager(bool listed)
{
    ZUtils::Ptr<AudioManager> manager = screenAudioManager();
    if (!manager)
        return;
    if (listed)
        manager->addRenderable(this);
    else
        manager->removeRenderable(this);
}

// Adds decibels, then clamps: a microphone at -6 and a sound at -10 give -16, while a microphone
// at +3 and a sound at -1 give 0 instead of 2.
float SoundImpl::heardVolume(const MicrophoneLink& link) const
{
    // Volumes are at most 0 dB: a microphone above 0 dB cannot raise a sound further.
    return std::min(link.microphone->getVolume() + mVolume, 0.0f);
}

// The result also indexes the voices of each state, and is -1 for a microphone that has no link.
ptrdiff_t SoundImpl::linkIndex(Microphone* microphone) const
{
    for (size_t index = 0; index < mLinks.size(); ++index)
        if (mLinks[index].microphone == microphone)
            return static_cast<ptrdiff_t>(index);
    return -1;
}

// Brings one voice back after a replay or when a microphone returns. A voice still playing,
// perhaps in the middle of a fade-out, is kept and faded up with no stop at the end. A finished or
// absent one is only requested here, and updateState makes it on the next pass.
void SoundImpl::fadeBackIn(const MicrophoneLink& link, VoiceSlot& slot)
{
    if (!slot.voice) {
        slot.toCreate = true;
    } else if (plays(slot.voice.get())) {
        fadeVoice(slot.voice.get(), heardVolume(link), mFadeIn, false);
    } else {
        // The order matters, since dropVoice clears toCreate.
        dropVoice(slot);
        slot.toCreate = true;
    }
}

// Starts a sample or restarts it. Nothing is heard from this call itself: it prepares a state, and
// the next audio pass makes the voices once the buffer is there. Returns kNoSuchSample when the id
// is neither cached nor among the sound's samples.
ZUtils::Result SoundImpl::play(uint32_t id, bool loop)
{
    forgetOldDevice();
    ZUtils::Ptr<SoundState> state;
    ZUtils::Ptr<ZIO::MediaObject> media;
    // A sound that is not multi-channel has one playback per sample, so a second play of the same
    // id reuses its state. A multi-channel sound skips the search and stacks a new state on each
    // call.
    if (!isMultiChannel()) {
        for (const ZUtils::Ptr<SoundState>& existing : mStates)
            if (existing->key.sample == id)
                state = existing;
    }
    if (state) {
        // Links that are dying stay out of a restart, so their voices carry on fading to silence.
        for (size_t index = 0; index < mLinks.size() && index < state->voices.size(); ++index)
            if (!(mLinks[index].flags & MicrophoneLink::kDying))
                fadeBackIn(mLinks[index], state->voices[index]);
    } else {
        AudioCacheKey key{this, id};
        ZUtils::Ptr<ZAudio::Buffer> cached;
        uint32_t streamSize = 0;
        // A failed lookup means the sample must be loaded from its media. A lookup that succeeds
        // without giving a buffer ends the play as a failure.
        if (ZUtils::failed(AudioCache::instance().findBuffer(key, cached.put()))) {
            auto sample = mSamples.find(id);
            if (sample == mSamples.end())
                return kNoSuchSample;
            media = sample->second;
            streamSize = streamSizeOf(id);
        } else if (!cached) {
            Z_LOG_WARNING("scene", "Failed to create audio buffer '%s'", sampleName(id));
            return ZUtils::kFailure;
        }
        state = ZUtils::make<SoundState>();
        if (!state)
            return ZUtils::kFailure;
        state->key = key;
        // Null when the buffer came from the cache. Otherwise it marks the state as loading, and
        // updateState leaves the voices alone until it is cleared.
        state->pendingMedia = media;
        if (cached)
            state->takeBuffer(cached.get());
        state->streamSize = streamSize;
        // One slot per link, dying ones included, because slot and link are matched by index
        // alone.
        for (const MicrophoneLink& link : mLinks)
            state->voices.push_back(VoiceSlot{nullptr, !(link.flags & MicrophoneLink::kDying)});
        mStates.push_back(state);
    }
    // The flags are replaced, not merged, so replaying a looping sample with loop false ends its
    // looping. kRestart makes the next pass take its own time as the start of the playback.
    state->flags = SoundState::kRestart | (loop ? SoundState::kLoop : 0);
    registerWithManager(true);
    mStopped = false;
    // Submitted last, when the state is fully filled in, since the work item may run as soon as it
    // is queued.
    if (media) {
        ZUtils::CBackgroundWorkQueue queue;
        if (queue)
            queue->submit(state.get(), nullptr, nullptr, nullptr);
    }
    return ZUtils::kSuccess;
}

// Ends all playbacks in one of two ways. With a fade-out and at least one microphone, the states
// stay in the list and later passes remove them as their voices fall silent. Otherwise everything
// is dropped here and the sound leaves the manager's list.
ZUtils::Result SoundImpl::stop()
{
    forgetOldDevice();
    if (mStates.empty())
        return ZUtils::kSuccess;
    if (!mLinks.empty() && mFadeOut > 0.0f) {
        float silence = silenceLevel();
        for (const ZUtils::Ptr<SoundState>& state : mStates) {
            // updateState keeps a looping state alive even without voices, so the flag has to go
            // for the state to end after its fade.
            state->flags &= ~SoundState::kLoop;
            for (VoiceSlot& slot : state->voices) {
                if (slot.voice)
                    fadeVoice(slot.voice.get(), silence, mFadeOut, true);
                // A voice still waiting to be made must not start after the stop.
                slot.toCreate = false;
            }
        }
        // Besides reporting the sound as stopped, this keeps updateState from sending a new
        // volume, which would turn the fading voices towards an audible level again.
        mStopped = true;
        return ZUtils::kSuccess;
    }
    // Both answers are read before the states are cleared, because they decide below whether the
    // sound is taken off the list.
    bool hadLinks = !mLinks.empty();
    bool anyOnce = std::any_of(mStates.begin(), mStates.end(),
                               [](const ZUtils::Ptr<SoundState>& state) { return !state->loops(); });
    // The manager's list may hold the last reference to this sound.
    ZUtils::Ptr<SoundImpl> self(this);
    for (const ZUtils::Ptr<SoundState>& state : mStates) {
        // Tells a load still queued or running that its result is no longer wanted.
        // SoundState::process checks this before and after loading.
        state->pendingMedia = nullptr;
        for (VoiceSlot& slot : state->voices)
            dropVoice(slot);
    }
    mStates.clear();
    if (hadLinks || anyOnce)
        registerWithManager(false);
    mStopped = true;
    return ZUtils::kSuccess;
}

// Makes the voice for one slot and either plays it from the beginning or lets it join a playback
// already under way, at the point that playback has reached. On failure the slot stays empty.
void SoundImpl::createVoice(SoundState& state, VoiceSlot& slot, bool restart, ZUtils::Time now)
{
    // Cleared before anything can fail, so that a voice that cannot be made is tried once and not
    // on each pass.
    slot.toCreate = false;
    ZAudio::CSound3D voice;
    if (!voice)
        return;
    voice->setBuffer(state.buffer.get());
    if (state.loops())
        voice->setLoop(true);
    voice->setMinDistance(mFalloff);
    voice->setMaxDistance(mRange);
    ZUtils::Result result;
    if (restart) {
        result = voice->play();
    } else {
        ZUtils::Time elapsed = now - state.start;
        ZUtils::Time duration(state.duration);
        // Moves the start forward by whole periods. With a duration of 2 s and 5 s elapsed,
        // periods is 2, the start advances by 4 s and the voice joins at 1 s. The new start is
        // kept in the state, so later voices count from the same period. A duration of 0 skips the
        // block, which also keeps the division valid.
        if (duration > ZUtils::Time(0) && elapsed > duration) {
            int64_t periods = elapsed.units() / duration.units();
            state.start += ZUtils::Time::fromUnits(duration.units() * periods);
            elapsed = now - state.start;
        }
        result = voice->setTimePosition(static_cast<float>(elapsed));
    }
    if (ZUtils::failed(result))
        return;
    slot.voice = voice.get();
}

// Gives the voice its position and velocity relative to the microphone. The velocity comes from
// the change in relative position, so movement of either the sound or the microphone shows in it.
void SoundImpl::sendPlacement(MicrophoneLink& link, ZAudio::Sound3D* voice, ZUtils::Time now)
{
    // The link is shared by all states. The first voice sent in a pass computes the values and
    // clears the flag, and the voices of other states reuse them, so the velocity is not derived
    // twice from one movement.
    if (link.flags & MicrophoneLink::kRecompute) {
        ZMath::Vec3<float> relative = worldMatrix().position() - link.matrix->position();
        // A time of 0 marks a link never placed before. There is no earlier position to compare
        // with, so it starts at rest.
        if (link.lastTime == ZUtils::Time(0)) {
            link.velocity = ZMath::Vec3<float>(0.0f, 0.0f, 0.0f);
            link.lastTime = now;
        } else if (link.lastTime != now) {
            // Going from x = 10 to x = 8 in half a second gives -2 * (1 / 0.5) = -4 units per
            // second. The test above rules out a zero interval.
            float seconds = static_cast<float>(now - link.lastTime);
            link.velocity = (relative - link.relative) * (1.0f / seconds);
            link.lastTime = now;
        }
        // Stored only now, because the velocity above needs the previous position.
        link.relative = relative;
        link.flags &= ~MicrophoneLink::kRecompute;
    }
    const float velocity[3] = {link.velocity.x, link.velocity.y, link.velocity.z};
    const float position[3] = {link.relative.x, link.relative.y, link.relative.z};
    voice->setVelocity(velocity);
    voice->setPosition(position);
}

// Sends a changed volume without breaking off a fade. A running fade is aimed at the new level
// with the duration and stop setting it reports; without one the volume is set directly.
void SoundImpl::sendVolume(const MicrophoneLink& link, ZAudio::Sound3D* voice)
{
    float target = heardVolume(link);
    ZAudio::FadeParams running{};
    if (ZUtils::succeeded(voice->getFade(&running)))
        fadeVoice(voice, target, running.duration, running.stopWhenDone);
    else
        voice->setVolume(target);
}

// Runs one playback through one audio pass: makes requested voices, lets go of finished ones and
// updates the rest. Returns false when the playback is over and updateAudio should remove it.
bool SoundImpl::updateState(SoundState& state, ZUtils::Time now, bool* keep)
{
    bool restart = (state.flags & SoundState::kRestart) != 0;
    // The start is taken on the first pass after play, even if the buffer is still loading. If the
    // load ends 0.4 s later, restart is false by then and createVoice lets the voice join 0.4 s
    // into the sample.
    if (restart) {
        state.start = now;
        state.flags &= ~SoundState::kRestart;
    }
    if (state.pendingMedia) {
        *keep = true;
        return true;
    }
    // A loop lives on with no voice at all, so that a microphone added later can join it. Other
    // playbacks need a playing voice, or the timing below when there are no links.
    bool alive = state.loops();
    float silence = silenceLevel();
    for (size_t index = 0; index < mLinks.size() && index < state.voices.size(); ++index) {
        MicrophoneLink& link = mLinks[index];
        VoiceSlot& slot = state.voices[index];
        bool created = false;
        if (slot.toCreate) {
            if (state.buffer) {
                createVoice(state, slot, restart, now);
                created = static_cast<bool>(slot.voice);
                if (created) {
                    if (mFadeIn > 0.0f) {
                        // The voice starts from silence so that the fade-in has a level to rise
                        // from.
                        slot.voice->setVolume(std::min(silence, 0.0f));
                        fadeVoice(slot.voice.get(), heardVolume(link), mFadeIn, false);
                    } else {
                        slot.voice->setVolume(heardVolume(link));
                    }
                }
            }
            // Also cleared when there is no buffer, for instance after a failed load: the request
            // lapses and is not repeated on later passes.
            slot.toCreate = false;
        }
        if (!slot.voice)
            continue;
        // Set on each pass, since the pitch context may be made long after the voice. It is null
        // as long as no pitch other than 1 has been needed.
        slot.voice->setContext(mPitchContext.get());
        // The sample ran out or a fade with a stop at its end is done. toCreate is false here, so
        // the slot stays empty until a replay or a returning microphone asks again.
        if (!plays(slot.voice.get())) {
            slot.voice = nullptr;
            continue;
        }
        alive = true;
        // Counted across all states, so that settleLinks can tell when the last voice of a leaving
        // microphone is silent. Such a voice gets no placement or volume, which leaves its
        // fade-out undisturbed.
        if (link.flags & MicrophoneLink::kDying) {
            ++link.liveVoices;
        } else if ((link.flags & MicrophoneLink::kSend) || created) {
            // A voice made in this pass is placed even when nothing moved since the
            // link was last sent.
            sendPlacement(link, slot.voice.get(), now);
            // A voice made in this pass already has its volume or fade-in from above, and a
            // stopped sound must go on fading towards silence.
            if (!created && !mStopped && (link.flags & MicrophoneLink::kSend))
                sendVolume(link, slot.voice.get());
        }
        AudioCache::instance().findBuffer(state.key, nullptr);
        *keep = true;
    }
    // With no microphone there is no voice to tell when the sample ends, so it is timed instead.
    // At pitch 2 a 4 s sample stays alive until 2 s have passed, as 2 * 2 = 4.
    if (mLinks.empty() && !state.loops()) {
        ZUtils::Time elapsed = (now - state.start) * ZUtils::Time(mPitch);
        alive = elapsed <= ZUtils::Time(state.duration);
        *keep = true;
    }
    if (!alive && state.buffer && !state.buffer->isLoaded())
        Z_LOG_WARNING("scene", "sound cache overflow, sound stopped for clip '%s'", sampleName(state.key.sample));
    return alive;
}

// Removes the link and the slot at the same index in each state together. Removing just one of
// them would pair the later voices with the wrong microphones.
void SoundImpl::eraseLink(size_t index)
{
    for (const ZUtils::Ptr<SoundState>& state : mStates) {
        if (index < state->voices.size()) {
            dropVoice(state->voices[index]);
            state->voices.erase(state->voices.begin() + static_cast<ptrdiff_t>(index));
        }
    }
    mLinks.erase(mLinks.begin() + static_cast<ptrdiff_t>(index));
}

// Runs once all states have been updated, because each of them reads the send and recompute flags
// and adds to liveVoices. It clears those flags for the next pass and erases dying links that have
// no playing voice left.
void SoundImpl::settleLinks()
{
    // Goes from the back, so that erasing a link does not shift those still to be visited.
    for (size_t index = mLinks.size(); index-- > 0;) {
        MicrophoneLink& link = mLinks[index];
        bool dying = (link.flags & MicrophoneLink::kDying) != 0;
        link.flags &= MicrophoneLink::kDying;
        if (!dying)
            continue;
        if (link.liveVoices == 0)
            eraseLink(index);
        else
            link.liveVoices = 0;
    }
}

// The audio pass over the whole sound: pitch first, then each state, then the links, and last the
// case where the final playback ended by itself.
ZUtils::Result SoundImpl::updateAudio(ZUtils::Time now, bool* keep)
{
    *keep = false;
    // Removing the auto-remove node or the last state may drop outside references.
    ZUtils::Ptr<SoundImpl> self(this);
    forgetOldDevice();
    if (!mStopped && !mStates.empty())
        refreshPitchContext(mPitchContext, mPitch);
    // The index advances only when the state is kept, since erasing moves the next one into its
    // place.
    for (size_t index = 0; index < mStates.size();) {
        ZUtils::Ptr<SoundState> state = mStates[index];
        if (updateState(*state, now, keep))
            ++index;
        else
            mStates.erase(mStates.begin() + static_cast<ptrdiff_t>(index));
    }
    settleLinks();
    // Reached when the sound played out, not after stop, which sets mStopped. The auto-remove node
    // is therefore not removed on account of a stopped sound.
    if (!mStopped && mStates.empty()) {
        mPitchContext = nullptr;
        if (mAutoRemove && mContainer) {
            ZUtils::Ptr<Node> removed = mAutoRemove;
            mContainer->removeNode(removed.get());
            *keep = false;
        }
    }
    return ZUtils::kSuccess;
}

// Links a microphone, or refreshes the link it already has. The matrix is kept as a pointer and
// read in later passes, so it has to stay valid as long as the link exists.
ZUtils::Result SoundImpl::addMicrophone(Microphone* microphone, const ZMath::Matrix4f* matrix)
{
    if (!microphone || !matrix)
        return ZUtils::kInvalidData;
    forgetOldDevice();
    // removeMicrophone may have taken the sound off the list while its loops went on without a
    // microphone. They need audio passes again now.
    if (mLinks.empty() && !mStates.empty())
        registerWithManager(true);
    ptrdiff_t found = linkIndex(microphone);
    bool added = found < 0;
    if (added) {
        mLinks.push_back(MicrophoneLink{});
        found = static_cast<ptrdiff_t>(mLinks.size() - 1);
    }
    MicrophoneLink& link = mLinks[static_cast<size_t>(found)];
    link.microphone = microphone;
    link.matrix = matrix;
    // Assigned, not merged: this also clears kDying, so a microphone that returns during its
    // fade-out keeps its link.
    link.flags = MicrophoneLink::kSend | MicrophoneLink::kRecompute;
    for (const ZUtils::Ptr<SoundState>& state : mStates) {
        // The slots added here ask for a voice, so a new microphone also joins playbacks that are
        // already running.
        if (state->voices.size() < mLinks.size())
            state->voices.resize(mLinks.size(), VoiceSlot{nullptr, true});
        if (!added)
            fadeBackIn(link, state->voices[static_cast<size_t>(found)]);
    }
    return ZUtils::kSuccess;
}

// Unlinks a microphone, either at once or after a fade-out. A microphone that was not linked
// counts as success.
ZUtils::Result SoundImpl::removeMicrophone(Microphone* microphone, bool fadeOut)
{
    forgetOldDevice();
    ptrdiff_t found = linkIndex(microphone);
    if (found < 0)
        return ZUtils::kSuccess;
    size_t index = static_cast<size_t>(found);
    if (fadeOut && mFadeOut != 0.0f) {
        float silence = silenceLevel();
        for (const ZUtils::Ptr<SoundState>& state : mStates) {
            if (index >= state->voices.size())
                continue;
            VoiceSlot& slot = state->voices[index];
            if (slot.voice)
                fadeVoice(slot.voice.get(), silence, mFadeOut, true);
            slot.toCreate = false;
        }
        // The link and its slots stay in place while the voices fade. settleLinks erases them
        // after a pass that finds none of them playing.
        mLinks[index].flags |= MicrophoneLink::kDying;
        return ZUtils::kSuccess;
    }
    ZUtils::Ptr<SoundImpl> self(this);
    eraseLink(index);
    // Also true when there are no states. A playback that does not loop keeps the sound listed,
    // because updateState has to time its end without a microphone.
    bool allLoop = std::all_of(mStates.begin(), mStates.end(),
                               [](const ZUtils::Ptr<SoundState>& state) { return state->loops(); });
    if (mLinks.empty() && allLoop)
        registerWithManager(false);
    return ZUtils::kSuccess;
}

// Only marks the link, so several moves between two passes cost one computation. The matrix is
// read when the pass runs.
ZUtils::Result SoundImpl::microphoneMoved(Microphone* microphone)
{
    ptrdiff_t found = linkIndex(microphone);
    if (found < 0)
        return ZUtils::kFailure;
    mLinks[static_cast<size_t>(found)].flags |= MicrophoneLink::kSend | MicrophoneLink::kRecompute;
    return ZUtils::kSuccess;
}

ZUtils::Result SoundImpl::microphoneVolumeChanged(Microphone* microphone)
{
    ptrdiff_t found = linkIndex(microphone);
    if (found < 0)
        return ZUtils::kFailure;
    // Without kRecompute the pass sends the stored position and velocity again and works out only
    // the volume afresh.
    mLinks[static_cast<size_t>(found)].flags |= MicrophoneLink::kSend;
    return ZUtils::kSuccess;
}

} // namespace ZScene
