// A fresh audio manager bound to a recording driver, for the audio library's tests.
#pragma once

#include <gtest/gtest.h>

#include "AudioManagerImpl.h"
#include "RecordingDevice.h"
#include "TestSample.h"
#include "zaudio/Buffer.h"
#include "zutils/Implement.h"

namespace ZAudioTest {

// Hands out the one device it was given.
class DeviceFactory : public ZUtils::Implement<ZUtils::ClassFactory> {
public:
    explicit DeviceFactory(ZAudio::Device* device) : mDevice(device) {}
    ZUtils::Result createInstance(ZUtils::Unknown*, const ZUtils::UUID& iid, void** out) override
    {
        return mDevice->queryInterface(iid, out);
    }
    ZUtils::Result lockServer(bool) override { return ZUtils::kSuccess; }

private:
    ZUtils::Ptr<ZAudio::Device> mDevice;
};

// The test clock of fades, in seconds.
extern double gNow;

class AudioFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A buffer of the test media in the mode, loaded or not.
    ZUtils::Ptr<ZAudio::Buffer> makeBuffer(bool load, uint32_t streamSize = 0);
    // One manager update.
    void frame() { manager->update(); }

    ZUtils::Ptr<ZAudio::AudioManagerImpl> manager;
    ZUtils::Ptr<RecordingDevice> device;
};

} // namespace ZAudioTest
