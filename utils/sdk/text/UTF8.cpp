/*
 * Decodes and counts UTF-8 sequences by the length that the lead byte announces. decode raises an
 * error for malformed input it detects, while countCodepoints looks at lead bytes only and checks
 * just that the last sequence fits.
 */
#include "UTF8.h"

#include "UtilsLog.h"
#include "zutils/LogSite.h"
#include "zutils/Result.h"

namespace ZUtils::UTF8 {

namespace {
uint32_t invalidCharacter(uint32_t& length)
{
    raiseError(kInvalidData, "Invalid UTF-8 character encountered", gUtilsCategory.id());
    length = 1;
    return 0;
}
} // namespace

uint32_t decode(const char* text, uint32_t& length)
{
    const unsigned char* t = reinterpret_cast<const unsigned char*>(text);
    unsigned char lead = t[0];
    if (lead < 0x80) {
        length = lead ? 1 : 0;
        return lead;
    }
    uint32_t codepoint;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        codepoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        codepoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        codepoint = lead & 0x07;
    } else {
        // Stray continuation bytes and the lead bytes of 5- and 6-byte forms end up here.
        return invalidCharacter(length);
    }
    // Continuation bytes are taken without checking their top bits, but the
    // terminating zero is never passed.
    for (uint32_t i = 1; i < length; ++i) {
        if (t[i] == 0)
            return invalidCharacter(length);
        // Each byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        codepoint = (codepoint << 6) | (t[i] & 0x3F);
    }
    return codepoint;
}

uint32_t countCodepoints(const char* text, uint32_t byteCount)
{
    const unsigned char* t = reinterpret_cast<const unsigned char*>(text);
    uint32_t count = 0;
    uint32_t position = 0;
    while (position < byteCount) {
        uint32_t length = sequenceLength(t[position]);
        // Compared with what is left, so that no sum can overflow. Bytes 61 E2 82 give 0: at
        // position 1 three bytes are announced and two are left.
        if (length > byteCount - position) {
            Z_LOG_WARNING("string", "Invalid UTF-8 data encountered");
            return 0;
        }
        position += length;
        ++count;
    }
    return count;
}

} // namespace ZUtils::UTF8
