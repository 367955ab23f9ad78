// A context: a shared volume and an effect with parameters, mirrored into a device
// context while active.
#pragma once

#include <stdint.h>

#include <map>
#include <utility>

#include "AudioManagerImpl.h"
#include "zaudio/Context.h"
#include "zutils/Implement.h"

namespace ZAudio {

class ContextImpl : public ZUtils::Implement<Context> {
public:
    ~ContextImpl() override;

    float getVolume() override { return mVolume; }
    bool isActive() override;
    ZUtils::Result getIntParameter(uint32_t key1, uint32_t key2, uint32_t* value) override;
    ZUtils::Result getFloatParameter(uint32_t key1, uint32_t key2, float* value) override;
    ZUtils::Result setVolume(float volume) override;
    ZUtils::Result setActive(bool active) override;
    uint32_t getEffect() override { return mEffect; }
    ZUtils::Result setEffect(uint32_t effect) override;
    ZUtils::Result setIntParameter(uint32_t key1, uint32_t key2, uint32_t value) override;
    ZUtils::Result setFloatParameter(uint32_t key1, uint32_t key2, float value) override;

    // The device context (0 before the first activation and after its device went).
    uint32_t deviceContext();

private:
    // After the device of the device context went, the context is inactive without
    // handing the old device context to any device.
    void forgetOldDevice();

    using Key = std::pair<uint32_t, uint32_t>;
    // One kind of effect parameter: the value kept under the keys, or kValueNotSet; a
    // new value is kept and, while active, sent to the device context by `send`.
    template <class T>
    static ZUtils::Result keptParameter(const std::map<Key, T>& parameters, uint32_t key1, uint32_t key2, T* value);
    template <class T>
    ZUtils::Result keepParameter(std::map<Key, T>& parameters,
                                 ZUtils::Result (Device::*send)(uint32_t, uint32_t, uint32_t, T), uint32_t key1,
                                 uint32_t key2, T value);

    float mVolume = 0.0f;
    uint32_t mEffect = 0;
    bool mActive = false;
    std::map<Key, uint32_t> mIntParameters;
    std::map<Key, float> mFloatParameters;
    uint32_t mDeviceContext = 0;
    DeviceHandles mHandles;
};

} // namespace ZAudio
