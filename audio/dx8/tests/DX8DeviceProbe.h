// What the driver's tests look at inside the driver, and a started driver to test.
#pragma once

#include <gtest/gtest.h>

#include "DX8Device.h"
#include "MemorySample.h"

namespace ZAudio {

struct DX8DeviceProbe {
    static DX8SoundBuffer* buffer(DX8Device& device, uint32_t id) { return lookup(device.mSoundBuffers, id); }
    static DX8StreamBuffer* stream(DX8Device& device, uint32_t id) { return lookup(device.mStreamBuffers, id); }
    static DX8Voice* voice(DX8Device& device, uint32_t id) { return lookup(device.mVoices, id); }
    static bool hasListener(DX8Device& device) { return device.mListener != nullptr; }
    static size_t queued(DX8Device& device) { return device.mStartList.size(); }

private:
    template <class T>
    static T* lookup(const std::vector<T*>& table, uint32_t id)
    {
        return DX8Device::lookup(table, id);
    }
};

} // namespace ZAudio

namespace ZAudioTest {

class DriverFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        device = ZUtils::make<ZAudio::DX8Device>();
        ASSERT_EQ(device->init(nullptr, nullptr), ZUtils::kSuccess);
        ASSERT_EQ(device->createContext(0.0f, 0, 0, 0, 0, &context), ZUtils::kSuccess);
    }

    // A loaded buffer of a sample, in the mode.
    uint32_t loadedBuffer(MemorySample* sample, uint32_t mode = 0)
    {
        uint32_t id = 0;
        EXPECT_EQ(device->createBuffer(mode, &id), ZUtils::kSuccess);
        EXPECT_EQ(device->loadBuffer(sample, sample->getDataSize() ? sample->getDataSize() : 1u << 30, id),
                  ZUtils::kSuccess);
        return id;
    }

    // A voice of the context that loops the buffer from the next update on.
    uint32_t loopingVoice(uint32_t buffer)
    {
        uint32_t voice = 0;
        EXPECT_EQ(device->createVoice(context, 0.0f, &voice), ZUtils::kSuccess);
        device->play(voice, buffer, true);
        return voice;
    }

    ZAudio::DX8SoundBuffer& record(uint32_t id) { return *ZAudio::DX8DeviceProbe::buffer(*device, id); }
    // Whether the driver says the voice plays; a voice it does not know fails the test.
    bool playing(uint32_t voice)
    {
        bool answer = false;
        EXPECT_EQ(device->isPlaying(voice, &answer), ZUtils::kSuccess);
        return answer;
    }
    // Runs updates for about the given seconds.
    void run(double seconds);

    ZUtils::Ptr<ZAudio::DX8Device> device;
    uint32_t context = 0;
};

} // namespace ZAudioTest
