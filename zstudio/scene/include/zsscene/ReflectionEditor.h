// The reflection's editor objects in zsscene: the handler of ZReflection::Reflection and
// ZReflection::CReflection, whose page shows the reflection's top namespace, read-only
// (the namespace opens with its own editor). The interface and class descriptions have
// name-based ids.
#pragma once

#include "zutils/UUID.h"

namespace ZStudio {

inline constexpr const char* kReflectionRootKey = "zstudio:scene:ReflectionRoot";

inline constexpr ZUtils::UUID kReflectionHandlerClass = ZUtils::UUID::literal("{1905F2F0-7744-11DC-8AEC-00FFED6A01CA}");

} // namespace ZStudio
