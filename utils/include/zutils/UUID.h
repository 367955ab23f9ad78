// 128-bit identifiers of classes, interfaces, categories and persistent objects.
//
// The 16 bytes lie in host (little-endian) order as in RFC 4122 and the Windows
// GUID. Identifiers written in the code are compile-time constants:
//
//     inline constexpr ZUtils::UUID kLogClass =
//         ZUtils::UUID::literal("{2D831560-3F45-11DB-8C45-000D93B8A9CC}");
//
// The text form is lower-case without braces ("2d831560-3f45-11db-8c45-000d93b8a9cc").
// New identifiers are time-based (version 1, with a random node, never the network
// card's address), name-based (version 3, MD5) or random (version 4, from the
// operating system's random source).
#pragma once

#include <stdint.h>

#include "zutils/Result.h"

namespace ZUtils {

class String;

struct UUID {
    uint32_t data1;   // time low
    uint16_t data2;   // time mid
    uint16_t data3;   // time high; the top four bits are the version
    uint8_t data4[8]; // clock sequence (variant in the top bits of byte 0), then the node

    static const UUID Null;

    // Bytes in the text form, without the terminating zero.
    static constexpr uint32_t kTextLength = 36;

    // An identifier from its text form, with or without braces, checked at compile time.
    static consteval UUID literal(const char* text);

    void clear() { *this = UUID{}; }
    bool isNull() const;

    // Writes the text form and a terminating zero: `out` must hold 37 bytes.
    void encode(char* out) const;
    // The text form as a string (include zutils/String.h to use it).
    String toString() const;
    // Parses the text form (scan format "%x-%x-%x-%02x%02x-%02x%02x%02x%02x%02x%02x",
    // so upper-case digits are accepted). Anything else makes this the null UUID and
    // returns kFailure without raising an error.
    Result decode(const char* text);

    // Converts the first three fields between host and network (big-endian) order.
    void toNetwork();
    void fromNetwork();

    // A random (version 4) identifier. Fails (raising kFailure; this becomes the
    // null UUID) only when the operating system's random source fails.
    Result createRandom();
    static Result generateRandom(UUID* out, uint32_t count);
    // The name-based (version 3) identifier of `name` in a namespace; always 0.
    Result createNameBased(const UUID& namespaceId, const char* name);
    // Time-based (version 1) identifiers; consecutive ones have increasing times.
    Result createTimeBased();
    static Result generateTimeBased(UUID* out, uint32_t count);
    // createTimeBased, falling back to createRandom when it fails.
    Result create();

    bool operator==(const UUID& other) const;
    bool operator!=(const UUID& other) const { return !(*this == other); }
    bool operator<(const UUID& other) const;
};

static_assert(sizeof(UUID) == 16);

inline constexpr UUID UUID::Null{};

// -1, 0 or 1: the first field as unsigned 32-bit, then the second and third as
// unsigned 16-bit, then bytes 8 to 15 in order.
int compare(const UUID& a, const UUID& b);

inline bool UUID::operator<(const UUID& other) const
{
    return compare(*this, other) < 0;
}

namespace UUIDText {
// Reached only at compile time: a UUID literal that is not a well-formed identifier
// calls this non-constexpr function and so fails to compile.
void malformedUUIDLiteral();

consteval uint32_t hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return static_cast<uint32_t>(c - '0');
    if (c >= 'a' && c <= 'f')
        return static_cast<uint32_t>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F')
        return static_cast<uint32_t>(c - 'A' + 10);
    malformedUUIDLiteral();
    return 0;
}

consteval uint32_t hexValue(const char* text, int digits)
{
    uint32_t value = 0;
    for (int i = 0; i < digits; ++i)
        value = value * 16 + hexDigit(text[i]);
    return value;
}
} // namespace UUIDText

consteval UUID UUID::literal(const char* text)
{
    bool braced = text[0] == '{';
    const char* t = braced ? text + 1 : text;
    if (t[8] != '-' || t[13] != '-' || t[18] != '-' || t[23] != '-')
        UUIDText::malformedUUIDLiteral();
    if (braced ? (t[36] != '}' || t[37] != 0) : t[36] != 0)
        UUIDText::malformedUUIDLiteral();
    UUID id{};
    id.data1 = UUIDText::hexValue(t, 8);
    id.data2 = static_cast<uint16_t>(UUIDText::hexValue(t + 9, 4));
    id.data3 = static_cast<uint16_t>(UUIDText::hexValue(t + 14, 4));
    id.data4[0] = static_cast<uint8_t>(UUIDText::hexValue(t + 19, 2));
    id.data4[1] = static_cast<uint8_t>(UUIDText::hexValue(t + 21, 2));
    for (int i = 0; i < 6; ++i)
        id.data4[2 + i] = static_cast<uint8_t>(UUIDText::hexValue(t + 24 + 2 * i, 2));
    return id;
}

} // namespace ZUtils
