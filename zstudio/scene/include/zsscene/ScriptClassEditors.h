// The script runtime's and reflection's editor objects in zsscene: the handler of
// script classes (ZScripting::Class, no page; it names compiled scripts as internal
// classes) and the handlers of reflected interfaces (ZReflection::Interface) and
// namespaces (ZReflection::Namespace), each with a read-only Description row, their
// qualified name in the "name" column and kept out of the object lists.
#pragma once

#include "zutils/UUID.h"

namespace ZStudio {

inline constexpr const char* kInterfaceDescriptionKey = "zstudio:scene:InterfaceDescription";
inline constexpr const char* kNamespaceDescriptionKey = "zstudio:scene:NamespaceDescription";

inline constexpr ZUtils::UUID kClassHandlerClass = ZUtils::UUID::literal("{19217D90-7FE0-11DD-A3EA-00FFF7E4FA55}");
inline constexpr ZUtils::UUID kInterfaceHandlerClass = ZUtils::UUID::literal("{17DB7CB0-7744-11DC-8AEC-00FFED6A01CA}");
inline constexpr ZUtils::UUID kNamespaceHandlerClass = ZUtils::UUID::literal("{5C3838A0-7747-11DC-8AEC-00FFED6A01CA}");
// Compiled script objects, internal to the tools.
inline constexpr ZUtils::UUID kCompiledScriptClass = ZUtils::UUID::literal("{050525A0-6DAC-11DC-AB64-0010C64F1AAE}");

} // namespace ZStudio
