// The product's name and version: the line every program prints for "--version", and
// the text of the engine's system version object (zutils/Version.h).
#pragma once

#include <string>

namespace ZUtils {

inline constexpr const char* kProductName = "Halvoran";
inline constexpr const char* kProductVersion = "2.3.0.249";

// The line a program prints for "--version": "<program> (Halvoran) <version>".
inline std::string versionLine(const std::string& program)
{
    return program + " (" + kProductName + ") " + kProductVersion;
}

} // namespace ZUtils
