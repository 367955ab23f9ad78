// The text type of every interface: zero-terminated UTF-8 from the process
// allocator, with its length in code points.
//
//     ZUtils::String name("caf\xC3\xA9");          // UTF-8 text: size() 4, spaceUsed() 5
//     ZUtils::String line;
//     line.printf("%s has %u code points", name.utf8(), name.size());   // appends
//     if (line.startsWith("caf")) ...
//
//     // From and to UTF-16 (char16_t units, as stored formats hold them):
//     ZUtils::String title(u"Title");
//     char16_t* units = title.newUTF16();       // process allocator; null when empty
//
// A string without buffer (default, or made from null or "") is the empty text
// everywhere; utf8() then gives "". Positions inside a string are StringIterators
// (byte offsets moving by code points). Comparison orders by code point. Nothing
// here takes a lock: a string is used by one task at a time.
#pragma once

#include <stdarg.h>
#include <stdint.h>

#include "zutils/StringIterator.h"

namespace ZUtils {

class String {
public:
    enum Encoding : uint32_t {
        Latin1 = 0, // one byte per code point, 0 to 255
        UTF8 = 1,
        UTF16 = 2, // 16-bit units in host order
        UTF32 = 3, // 32-bit units in host order
    };

    String() = default;
    // A copy of UTF-8 text; null or "" give a string without buffer.
    String(const char* utf8);
    // `count` copies of a code point.
    String(uint32_t codepoint, uint32_t count);
    // Converted data (see importData); byteCount 0 means up to the terminating zero unit.
    String(const void* data, uint32_t byteCount, Encoding encoding);
    // Zero-terminated UTF-16 text.
    explicit String(const char16_t* utf16);
    String(const String& other);
    String(String&& other) noexcept;
    ~String();

    String& operator=(const String& other);
    String& operator=(String&& other) noexcept;

    // Replaces the contents with the converted data. byteCount 0: the data run to
    // their terminating zero unit (one byte, or a zero 16-bit or 32-bit unit).
    void importData(const void* data, uint32_t byteCount, Encoding encoding);
    // Appends the converted data.
    void appendData(const void* data, uint32_t byteCount, Encoding encoding);
    // Converts the text into `out`. Returns the bytes the whole conversion needs,
    // plus the terminator's size when `terminate` is set (0 for an empty string).
    // With a null `out`, or a capacity too small for one unit, nothing is written
    // (measuring). Otherwise whole units are written while they fit in `capacity`
    // bytes and, when `terminate` is set, room is kept for the terminator, which is
    // always written. Latin-1 drops (and does not count) code points above 255.
    uint32_t exportData(void* out, uint32_t capacity, Encoding encoding, bool terminate) const;
    // A new zero-terminated UTF-16 copy from the process allocator (free it with
    // CAllocator::theAllocator()->free), or null for an empty string.
    char16_t* newUTF16() const;

    // The UTF-8 text ("" without buffer); valid until the string changes.
    const char* utf8() const { return mData ? mData : ""; }
    // Number of code points.
    uint32_t size() const { return mSize; }
    bool empty() const { return spaceUsed() == 0; }
    // Capacity of the buffer in bytes (0 without buffer).
    uint32_t space() const { return mCapacity; }
    // Length of the UTF-8 text in bytes.
    uint32_t spaceUsed() const;
    // Makes the buffer hold at least `bytes` bytes (never shrinks).
    void resizeFor(uint32_t bytes);
    // Cuts after `count` code points (nothing when count is not below the size).
    void truncate(uint32_t count);
    // Cuts at the iterator's position.
    void truncate(const StringIterator& at);

    // Byte-wise equality; a string without buffer equals "".
    bool operator==(const String& other) const;
    // A null pointer equals only a string without buffer.
    bool operator==(const char* text) const;
    bool operator!=(const String& other) const { return !(*this == other); }
    bool operator!=(const char* text) const { return !(*this == text); }
    // -1, 0 or 1 by code points in order; a prefix orders first.
    int compare(const String& other) const;
    // compare after lower-casing A to Z.
    int icompare(const String& other) const;
    bool operator<(const String& other) const { return compare(other) < 0; }
    bool operator<=(const String& other) const { return compare(other) <= 0; }
    bool operator>(const String& other) const { return compare(other) > 0; }
    bool operator>=(const String& other) const { return compare(other) >= 0; }
    // The code point at a code-point index (0 past the end).
    uint32_t operator[](uint32_t index) const;
    // An empty text always matches; a longer one never does.
    bool startsWith(const String& text) const;
    bool endsWith(const String& text) const;
    bool contains(uint32_t codepoint) const;

    StringIterator begin() const;
    // The position of the terminating zero (-1 without buffer).
    StringIterator end() const;
    // First occurrence (an invalid iterator when absent).
    StringIterator find(uint32_t codepoint) const;
    StringIterator find(const String& text) const;
    // Last occurrence.
    StringIterator findReverse(uint32_t codepoint) const;
    StringIterator findReverse(const String& text) const;

    // Substrings. Between two positions: an invalid `to`, or the end, means up to
    // the end; empty unless `from` is valid and before `to`.
    String operator()(const StringIterator& from, const StringIterator& to) const;
    String operator()(const StringIterator& from) const;
    // Code points first up to but excluding last; empty unless first < last.
    String operator()(uint32_t first, uint32_t last) const;
    String operator()(uint32_t first) const;

    String& operator+=(const String& other);
    String& operator+=(const char* utf8);
    // Appends one code point.
    String& operator+=(uint32_t codepoint);

    // Editing between two positions of this string. An invalid (or past-the-end)
    // `to` means the end; nothing happens when `from` is invalid or after `to`.
    void remove(const StringIterator& from, const StringIterator& to);
    void replace(const String& text, const StringIterator& from, const StringIterator& to);
    void insert(const String& text, const StringIterator& at);
    void insert(uint32_t codepoint, const StringIterator& at);
    // Replaces every occurrence of `what`, scanning on after each replacement (so
    // a replacement is never searched again). An empty `what` changes nothing.
    void substitute(const String& what, const String& with);
    // Remove every code point of `set` from the start, the end, or both ends.
    void stripStart(const String& set);
    void stripEnd(const String& set);
    void stripBoth(const String& set);
    // stripBoth, then every inner run of code points of `set` becomes `codepoint`.
    void trim(const String& set, uint32_t codepoint);

    // Appends printf-style formatted text (to replace the contents, empty the
    // string first). The encoding argument is accepted for callers that pass one;
    // the formatted text is always appended as UTF-8.
    String& printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    String& printf(Encoding encoding, const char* format, ...) __attribute__((format(printf, 3, 4)));
    String& vprintf(const char* format, va_list arguments) __attribute__((format(printf, 2, 0)));
    String& vprintf(Encoding encoding, const char* format, va_list arguments) __attribute__((format(printf, 3, 0)));

private:
    friend class StringIterator;

    bool makeSpace(uint32_t bytes);
    void freeBuffer();
    bool appendRaw(const char* bytes, uint32_t count);
    void replaceBytes(uint32_t from, uint32_t to, const char* bytes, uint32_t count);
    void recount();
    uint32_t clampedPosition(const StringIterator& it) const;
    uint32_t byteOffsetOf(uint32_t codepointIndex) const;

    uint32_t mSize = 0;
    uint32_t mCapacity = 0;
    char* mData = nullptr;
};

String operator+(const String& first, const String& second);

} // namespace ZUtils
