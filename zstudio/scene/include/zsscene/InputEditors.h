// The input types' editor objects in zsscene: the handlers of ZInput::Device (its type,
// name and whether it is connected, all read-only; it names the input mapping's value
// operators as internal classes), of ZScene::InputHolder (the input mapping it holds)
// and of ZInput::InputMapping (whether it is active), with name-based interface and
// class descriptions (no class description for devices: several classes are devices).
#pragma once

#include "zutils/UUID.h"

namespace ZStudio {

inline constexpr const char* kInputDeviceTypeKey = "zstudio:scene:InputDeviceType";
inline constexpr const char* kInputDeviceNameKey = "zstudio:scene:InputDeviceName";
inline constexpr const char* kInputDeviceConnectedKey = "zstudio:scene:InputDeviceConnected";
inline constexpr const char* kInputHolderInputMappingKey = "zstudio:scene:InputHolderInputMapping";
inline constexpr const char* kInputMappingActiveKey = "zstudio:scene:InputMappingActive";

inline constexpr ZUtils::UUID kInputDeviceHandlerClass =
    ZUtils::UUID::literal("{73233060-F3F2-11DB-AB63-0010C64F1AAE}");
inline constexpr ZUtils::UUID kInputHolderHandlerClass =
    ZUtils::UUID::literal("{62A39620-F3F2-11DB-AB63-0010C64F1AAE}");
inline constexpr ZUtils::UUID kInputMappingHandlerClass =
    ZUtils::UUID::literal("{ECB89E54-B6BF-11DB-8F00-000FEAE922AD}");

} // namespace ZStudio
