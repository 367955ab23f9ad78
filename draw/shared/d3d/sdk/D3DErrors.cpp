/*
 * Writes results of Direct3D calls to the log, with a text for the codes known here and the
 * hexadecimal number for others. Both report functions share one writer and differ in their log
 * site: one logs errors, the other information.
 */
#include "zdrawd3d/D3DErrors.h"

#include "zutils/LogSite.h"

namespace ZDraw {

// Null means the code has no text here; writeD3DReport() then prints the number, so test the
// pointer before use.
const char* hresultText(uint32_t result)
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
    case 0x88790001: // Direct3D 10
    case 0x887C0001: // Direct3D 11
        return "Too many unique state objects";
    case 0x88790002:
    case 0x887C0002:
        return "file not found";
    default:
        return nullptr;
    }
}

namespace {

void writeD3DReport(ZUtils::LogSite& site, int32_t result, const char* operation, const char* file, int line)
{
    if (!site.enabled()) {
        return;
    }
    // A failed HRESULT is negative as int32_t; the case labels and %x both work on the same bits
    // as unsigned.
    const uint32_t code = static_cast<uint32_t>(result);
    if (const char* text = hresultText(code)) {
        site.write("%s:%d in %s: %s", file, line, operation, text);
    } else {
        site.write("%s:%d in %s: 0x%x", file, line, operation, code);
    }
}

} // namespace

void reportHResult(int32_t result, const char* operation, const char* file, int line)
{
    static ZUtils::LogSite site(ZUtils::kLogError, "draw", "draw", 0);
    writeD3DReport(site, result, operation, file, line);
}

void reportNoD3DDevice(int32_t result, const char* operation, const char* file, int line)
{
    static ZUtils::LogSite site(ZUtils::kLogInfo, "draw", "draw", 0);
    writeD3DReport(site, result, operation, file, line);
}

} // namespace ZDraw
