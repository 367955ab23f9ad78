// An audio driver for the audio library's tests: it hands out handles, answers "playing"
// as the test says, and records every call as text ("createVoice(ctx=1,vol=-3.0)").
#pragma once

#include <map>
#include <string>
#include <vector>

#include "zaudio/Device.h"
#include "zutils/Implement.h"

namespace ZAudioTest {

// Tests steer this driver through its public fields. They fill failures before the operation that
// should fail, change playing to make a voice end by itself, and clear calls to leave their
// preparations out of a later check. Clearing calls touches nothing else: handles go on counting
// and the voices keep their state.
class RecordingDevice : public ZUtils::Implement<ZAudio::Device> {
public:
    // The calls since the last clear, and how many of them start with the text.
    std::vector<std::string> calls;
    // Matches the start of the recorded text, so the argument can be an operation's name or a
    // whole call with its arguments.
    size_t count(const std::string& prefix) const;
    // The calls joined by " ", from the first that starts with the text.
    std::string from(const std::string& prefix) const;
    // Operations (by name) that fail with the code.
    std::map<std::string, ZUtils::Result> failures;
    // Voices that play.
    std::map<uint32_t, bool> playing;
    // Start positions by voice, written by playFrom and playStreamFrom. A test can store a value
    // here to choose what getPosition answers.
    std::map<uint32_t, float> positions;
    // The answers of hasUnlimitedMemory and getMemorySize. Set them before the code under test
    // asks.
    bool unlimited = false;
    uint32_t memory = 65536;
    // The window handed to init.
    void* window = nullptr;
    // Kept as the exact number, because the recorded text has only one decimal.
    float masterVolume = 0.0f;

    // The parameter has the same name as the window member and would hide it, so the definition
    // calls it nativeWindow and can then assign the member.
    ZUtils::Result init(ZAudio::SoundDriverParam* param, void* window) override;
    // The short operations that go through record can be made to fail by name like the longer
    // ones.
    ZUtils::Result getCaps(ZAudio::SoundDriverParam*) override { return record("getCaps"); }
    // True even before init is called, so it says nothing about whether init has run.
    bool isInitialized() override { return true; }
    void reservedOperation() override {}
    // This and the other plain queries leave no text in calls. Code under test may ask them as
    // often as it likes without upsetting a test that expects an exact list of calls.
    bool hasUnlimitedMemory() override { return unlimited; }
    uint32_t getMemorySize() override { return memory; }
    int32_t getVoiceLimit() override { return 32; }
    ZUtils::Result getStatistic(uint32_t kind, uint32_t* value) override;
    ZUtils::Result resetStatistics() override { return record("resetStatistics"); }
    ZUtils::Result createBuffer(uint32_t mode, uint32_t* id) override;
    ZUtils::Result releaseBuffer(uint32_t id) override;
    ZUtils::Result duplicateBuffer(uint32_t id, uint32_t* newId) override;
    // Copies into a buffer that already exists, so it uses record and not made: no new handle is
    // given out.
    ZUtils::Result duplicateBufferInto(uint32_t, uint32_t) override { return record("duplicateBufferInto"); }
    ZUtils::Result loadBuffer(ZAudio::Sample* sample, uint32_t size, uint32_t id) override;
    ZUtils::Result createStreamBuffer(ZAudio::Sample* sample, uint32_t size, uint32_t* id) override;
    ZUtils::Result releaseStreamBuffer(uint32_t id) override;
    ZUtils::Result duplicateStreamBuffer(uint32_t id, uint32_t* newId) override;
    ZUtils::Result createContext(float volume, uint32_t effect, uint32_t, uint32_t, uint32_t, uint32_t* id) override;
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
    // The parameter hides the playing map, which the function has to read, so the definition names
    // it answer.
    ZUtils::Result isPlaying(uint32_t id, bool* playing) override;
    ZUtils::Result stop(uint32_t id) override;
    float getPosition(uint32_t id) override;
    ZUtils::Result update() override { return record("update"); }
    ZUtils::Result setMasterVolume(float volume) override;
    ZUtils::Result setListener(const float position[3], const float velocity[3],
                               const ZMath::Quat4f& orientation) override;
    // The lowest volume in the scale that the tests use, where 0 is the loudest that a context
    // keeps.
    float getMinimumVolume() override { return -100.0f; }

private:
    ZUtils::Result record(const std::string& call);
    ZUtils::Result made(const std::string& call, uint32_t* id);

    // Starts at 1 because 0 stands for "no handle": made writes 0 on failure, and the tests expect
    // 0 from a sound whose buffer was unloaded.
    uint32_t mNextHandle = 1;
};

} // namespace ZAudioTest
