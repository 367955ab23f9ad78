/*
 * Turns a failed Direct3D result into one error log line with its place and operation, as a known
 * text or else the raw code in hex.
 */
#include "DX11Errors.h"

#include "zutils/LogSite.h"

namespace ZDraw {

namespace {

// Takes the code unsigned, so a negative result matches the hex labels: -2147024882 arrives as
// 0x8007000E. A null return makes the caller print the number.
const char* errorText(uint32_t result)
{
    switch (result) {
    case 0x8007000E:
        return "out of memory";
    case 0x80070057:
        return "invalid argument";
    case 0x8876021C:
        return "Was still drawing";
    case 0x8876086C:
        return "Invalid call";
    case 0x887C0001:
        return "Too many unique state objects";
    case 0x887C0002:
        return "file not found";
    default:
        return nullptr;
    }
}

} // namespace

void reportDX11Error(int32_t result, const char* operation, const char* file, int line)
{
    static ZUtils::LogSite site(ZUtils::kLogError, "draw", "draw/dx11", 0);
    if (!site.enabled()) {
        return;
    }
    const uint32_t code = static_cast<uint32_t>(result);
    if (const char* text = errorText(code)) {
        site.write("%s:%d in %s: %s", file, line, operation, text);
    } else {
        site.write("%s:%d in %s: 0x%x", file, line, operation, code);
    }
}

} // namespace ZDraw
