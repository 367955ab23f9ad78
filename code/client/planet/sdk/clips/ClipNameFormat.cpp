/*
 * Turns a printf-like format and a chunk key into a clip name. The template walk parses the format
 * for both uses: isValid passes it callbacks that do nothing and fill passes callbacks that build
 * the text, so the two accept the same formats. Literal characters are not checked while parsing,
 * which is why fill also puts the finished text through isSafeName.
 */
#include "ClipNameFormat.h"

#include <stdint.h>

#include <string>

namespace HV {

namespace {

// Widths above this are refused: no chunk index needs them.
constexpr uint32_t kMaxWidth = 20;

// Walks the format: literal text and "%%" go to `literal`, each conversion to
// `conversion` with its zero flag, width and whether it is unsigned. False when the
// format is malformed or does not hold exactly four conversions.
template <class Literal, class Conversion>
bool walk(const char* format, Literal&& literal, Conversion&& conversion)
{
    if (!format)
        return false;
    int count = 0;
    for (const char* p = format; *p; ++p) {
        if (*p != '%') {
            literal(*p);
            continue;
        }
        ++p;
        if (*p == '%') {
            literal('%');
            continue;
        }
        bool zero = false;
        if (*p == '0') {
            zero = true;
            ++p;
        }
        uint32_t width = 0;
        while (*p >= '0' && *p <= '9') {
            width = width * 10 + static_cast<uint32_t>(*p - '0');
            // Tested after each digit, so width is at most 20 before the next multiplication and
            // cannot overflow: "%99d" is refused at its second digit.
            if (width > kMaxWidth)
                return false;
            ++p;
        }
        // A "%" that ends the text also stops here, with p on the terminating zero, so the loop
        // does not step past the end.
        if (*p != 'd' && *p != 'i' && *p != 'u')
            return false;
        if (++count > 4)
            return false;
        conversion(count - 1, zero, width, *p == 'u');
    }
    return count == 4;
}

void appendNumber(std::string& out, uint32_t value, bool zero, uint32_t width, bool isUnsigned)
{
    const bool negative = !isUnsigned && static_cast<int32_t>(value) < 0;
    // Worked out in 64 bits so that the lowest int32 can be negated: 0x80000000 under "%d" gives
    // 2147483648 after the minus sign.
    uint64_t magnitude = negative ? uint64_t(0) - int64_t(static_cast<int32_t>(value)) : value;
    char digits[16];
    uint32_t count = 0;
    do {
        digits[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude);
    const uint32_t length = count + (negative ? 1 : 0);
    const uint32_t pad = width > length ? width - length : 0;
    // Spaces go before the sign, zeros after it: -5 under "%04d" gives "-005". Spaces are not name
    // characters, so fill refuses a name that was padded with them.
    if (!zero)
        out.append(pad, ' ');
    if (negative)
        out += '-';
    if (zero)
        out.append(pad, '0');
    while (count)
        out += digits[--count];
}

bool isNameCharacter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '-';
}

} // namespace

bool ClipNameFormat::isValid(const char* format)
{
    return walk(
        format, [](char) {}, [](int, bool, uint32_t, bool) {});
}

bool ClipNameFormat::fill(const char* format, const ChunkKey& key, std::string& name)
{
    const uint32_t values[4] = {key.group, key.level, key.x, key.y};
    std::string out;
    bool ok = walk(
        format, [&](char c) { out += c; },
        [&](int index, bool zero, uint32_t width, bool isUnsigned) {
            appendNumber(out, values[index], zero, width, isUnsigned);
        });
    if (!ok || !isSafeName(out)) {
        name.clear();
        return false;
    }
    name = std::move(out);
    return true;
}

bool ClipNameFormat::isSafeName(std::string_view name)
{
    if (name.empty())
        return false;
    size_t start = 0;
    // With <=, a trailing "/" still yields a last, empty part and is refused: for "a/" start
    // becomes 2, the size.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos)
            end = name.size();
        std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        for (char c : part)
            if (!isNameCharacter(c))
                return false;
        start = end + 1;
    }
    return true;
}

} // namespace HV
