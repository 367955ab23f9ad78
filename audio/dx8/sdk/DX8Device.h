// The DirectSound audio driver.
//
// Index of the code:
//   DX8Device.cpp     construction, init, caps, limits, statistics, destruction
//   DX8Buffers.cpp    sound buffers and ring streams: creation, loading, copying, filling
//   DX8Voices.cpp     contexts, voices, volume and pan, the per-frame update
//   DX8Positional.cpp positional voices and the listener
//   DX8Effects.cpp    context effects: pitch and the standard effects
//
// Every id it hands out (buffer, stream, context, voice) is the 1-based index into its
// table; 0 is never an id, a released id's entry is emptied and reused. Ids that were
// never handed out or were released are refused (or ignored) rather than trusted.
#pragma once

#include <stdint.h>

#include <vector>

#include "DX8Records.h"
#include "zaudio/Device.h"
#include "zaudiodx8/DX8Param.h"
#include "zmath/Quat.h"
#include "zutils/Implement.h"
#include "zutils/Time.h"

namespace ZAudio {

class DX8Device : public ZUtils::Implement<Device> {
public:
    DX8Device();
    ~DX8Device() override;

    ZUtils::Result init(SoundDriverParam* param, void* window) override;
    ZUtils::Result getCaps(SoundDriverParam* caps) override;
    bool isInitialized() override { return mInitialised; }
    void reservedOperation() override {}
    bool hasUnlimitedMemory() override { return false; }
    uint32_t getMemorySize() override { return 0xFFFFFFFFu; }
    int32_t getVoiceLimit() override { return -1; }
    ZUtils::Result getStatistic(uint32_t kind, uint32_t* value) override;
    ZUtils::Result resetStatistics() override;

    ZUtils::Result createBuffer(uint32_t mode, uint32_t* id) override;
    ZUtils::Result releaseBuffer(uint32_t id) override;
    ZUtils::Result duplicateBuffer(uint32_t id, uint32_t* newId) override;
    ZUtils::Result duplicateBufferInto(uint32_t destination, uint32_t source) override;
    ZUtils::Result loadBuffer(Sample* sample, uint32_t size, uint32_t id) override;
    ZUtils::Result createStreamBuffer(Sample* sample, uint32_t size, uint32_t* id) override;
    ZUtils::Result releaseStreamBuffer(uint32_t id) override;
    ZUtils::Result duplicateStreamBuffer(uint32_t id, uint32_t* newId) override;

    ZUtils::Result createContext(float volume, uint32_t effect, uint32_t reserved1, uint32_t reserved2,
                                 uint32_t reserved3, uint32_t* id) override;
    ZUtils::Result releaseContext(uint32_t id) override;
    ZUtils::Result setContextVolume(uint32_t id, float volume) override;
    ZUtils::Result setContextEffect(uint32_t id, uint32_t effect) override;
    ZUtils::Result clearContextEffect(uint32_t id) override;
    ZUtils::Result setContextFloatParameter(uint32_t id, uint32_t key1, uint32_t key2, float value) override;
    ZUtils::Result setContextIntParameter(uint32_t id, uint32_t key1, uint32_t key2, uint32_t value) override;

    ZUtils::Result createVoice(uint32_t context, float volume, uint32_t* id) override;
    ZUtils::Result createStreamVoice(uint32_t context, float volume, uint32_t* id) override;
    ZUtils::Result create3DVoice(uint32_t context, float volume, uint32_t* id) override;
    ZUtils::Result createStream3DVoice(uint32_t context, float volume, uint32_t* id) override;
    ZUtils::Result releaseVoice(uint32_t id) override;
    ZUtils::Result setVoiceVolume(uint32_t id, float volume) override;
    ZUtils::Result setVoicePosition(uint32_t id, const float position[3]) override;
    ZUtils::Result setVoiceVelocity(uint32_t id, const float velocity[3]) override;
    ZUtils::Result setVoiceDistances(uint32_t id, float minDistance, float maxDistance) override;
    ZUtils::Result setVoicePan(uint32_t id, float pan) override;
    ZUtils::Result play(uint32_t voice, uint32_t buffer, bool loop) override;
    ZUtils::Result playStream(uint32_t voice, uint32_t stream, bool loop) override;
    ZUtils::Result playFrom(uint32_t voice, uint32_t buffer, bool loop, float position) override;
    ZUtils::Result playStreamFrom(uint32_t voice, uint32_t stream, bool loop, float position) override;
    ZUtils::Result isPlaying(uint32_t id, bool* playing) override;
    ZUtils::Result stop(uint32_t id) override;
    float getPosition(uint32_t id) override;

    ZUtils::Result update() override;
    ZUtils::Result setMasterVolume(float volume) override;
    ZUtils::Result setListener(const float position[3], const float velocity[3],
                               const ZMath::Quat4f& orientation) override;
    float getMinimumVolume() override { return -100.0f; }

    // Volume in hundredths of a decibel of a sum of decibels, clamped to [-10000, 0].
    static DSound::LONG volumeLevel(float sum);
    // Pan level of a pan in [-1, 1].
    static DSound::LONG panLevel(float pan);
    // The elapsed seconds of the last update (at most 0.1).
    float elapsed() const { return mElapsed; }
    // Whether the desktop stood in for a window in some init (every buffer made since
    // gets global focus).
    static bool desktopWindowUsed();

private:
    // Lets the tests look at the records.
    friend struct DX8DeviceProbe;

    // Tables.
    template <class T>
    static uint32_t store(std::vector<T*>& table, T* record);
    template <class T>
    static T* lookup(const std::vector<T*>& table, uint32_t id);

    // Buffers and streams (DX8Buffers.cpp).
    ZUtils::Result createDirectSoundBuffer(DX8SoundBuffer& record);
    ZUtils::Result decodeFormat(Sample* sample, ZUtils::Ptr<Format>& actual);
    ZUtils::Result copySoundBuffer(DX8SoundBuffer& destination, DX8SoundBuffer& source);
    ZUtils::Result copyBufferData(DX8SoundBuffer& source, DX8SoundBuffer& destination);
    uint32_t fillStream(DX8StreamBuffer& stream);
    void refillStream(DX8StreamBuffer& stream);
    ZUtils::Result seekStream(DX8StreamBuffer& stream, float seconds);
    void rewindStream(DX8StreamBuffer& stream);
    void resetStream(DX8StreamBuffer& stream);
    DX8StreamBuffer* duplicateStream(DX8StreamBuffer& source);
    void freeStream(DX8StreamBuffer* stream);

    // Voices (DX8Voices.cpp).
    ZUtils::Result newVoice(uint32_t context, float volume, bool positional, uint32_t* id);
    ZUtils::Result startVoice(DX8Voice& voice, DX8SoundBuffer& soundBuffer, bool loop, float seconds);
    bool updateVoice(DX8Voice& voice, float master);
    ZUtils::Result stopVoice(DX8Voice& voice);
    float contextVolume(const DX8Voice& voice) const { return voice.context ? voice.context->volume : 0.0f; }
    // The level of the master, context and voice volumes summed.
    DSound::LONG voiceLevel(const DX8Voice& voice) const
    {
        return volumeLevel(mMasterVolume + contextVolume(voice) + voice.volume);
    }
    // Sends a playing voice's level to its buffer.
    void sendVolume(DX8Voice& voice);
    uint32_t contextEffect(const DX8Voice& voice) const { return voice.context ? voice.context->effectKind : 0; }

    // Positional voices and the listener (DX8Positional.cpp).
    bool monoRuleRefuses(const DX8Voice& voice, DX8SoundBuffer& buffer);
    void applyVoice3D(DX8Voice& voice, DSound::IDirectSoundBuffer8* buffer);
    void commitListener(bool voicesSent3D);

    // Effects (DX8Effects.cpp).
    void setBufferEffect(DX8SoundBuffer& buffer, uint32_t kind, uint32_t& pendingFlags);
    void applyContextEffect(DX8Context& context, DX8SoundBuffer& buffer);
    ZUtils::Result setContextParameter(DX8Context& context, uint32_t id, const uint8_t value[4]);

    bool mInitialised = false;
    DSound::IDirectSound8* mDirectSound = nullptr;
    float mMasterVolume = 0.0f;
    ZUtils::Time mPreviousUpdate;
    float mElapsed = 0.0f;
    std::vector<DX8Voice*> mStartList;
    std::vector<DX8Context*> mContexts;
    std::vector<DX8SoundBuffer*> mSoundBuffers;
    std::vector<DX8Voice*> mVoices;
    std::vector<DX8StreamBuffer*> mStreamBuffers;
    std::vector<DX8OutputDevice> mOutputDevices;
    uint32_t mFailedStarts = 0;
    uint32_t mFailedStartBytes = 0;
    DSound::IDirectSound3DListener* mListener = nullptr;
    float mListenerPosition[3] = {0, 0, 0};
    float mListenerVelocity[3] = {0, 0, 0};
    ZMath::Quat4f mListenerOrientation{0, 0, 0, 1};
    bool mListenerDirty = false;
};

template <class T>
uint32_t DX8Device::store(std::vector<T*>& table, T* record)
{
    for (size_t i = 0; i < table.size(); ++i) {
        if (!table[i]) {
            table[i] = record;
            return static_cast<uint32_t>(i + 1);
        }
    }
    table.push_back(record);
    return static_cast<uint32_t>(table.size());
}

template <class T>
T* DX8Device::lookup(const std::vector<T*>& table, uint32_t id)
{
    return id >= 1 && id <= table.size() ? table[id - 1] : nullptr;
}

} // namespace ZAudio
