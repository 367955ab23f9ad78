// ZUtils::String: UTF-8 text in a buffer from the process allocator.
//
// What is where:
//   helpers            unit access and code-point walking over UTF-8/16/32 and Latin-1
//   Construction       constructors, assignment, buffer growth
//   Conversion         importing and appending text of any encoding, exporting
//   Size, truncation   lengths in units and code points, truncate
//   Comparison         byte-wise comparison, access by index
//   Iterators          iterators and substrings
//   Editing            append, replace, remove, substitute, strip and trim
//   Formatting         printf and vprintf (arguments may point into the string)
#include "zutils/String.h"

#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <utility>

#include "UTF8.h"
#include "zutils/Allocator.h"

namespace ZUtils {

namespace {

Allocator* allocator()
{
    return CAllocator::theAllocator();
}

// The default limit stops one short of the 32-bit maximum, so length + 1, the size with its
// terminator, still fits in a uint32_t.
uint32_t textLength(const char* text, size_t limit = 0xFFFFFFFEu)
{
    size_t length = strnlen(text, limit);
    return static_cast<uint32_t>(length);
}

// Reads one unit of `size` bytes at index `index` (the data may be unaligned).
template <typename Unit>
Unit unitAt(const void* data, size_t index)
{
    Unit unit;
    memcpy(&unit, static_cast<const unsigned char*>(data) + index * sizeof(Unit), sizeof(Unit));
    return unit;
}

// A byteCount of 0 means the data ends at a zero unit and has to be scanned for it. Otherwise the
// division drops a partial unit at the end: 5 bytes of UTF-16 count as 2 units.
template <typename Unit>
size_t unitCount(const void* data, uint32_t byteCount)
{
    if (byteCount != 0)
        return byteCount / sizeof(Unit);
    size_t count = 0;
    while (unitAt<Unit>(data, count) != 0)
        ++count;
    return count;
}

// Walks the code points of data in an encoding, stopping at a zero code point.
// Unpaired or misordered surrogates in UTF-16 become code points of their own.
template <typename Visit>
void forEachCodepoint(const void* data, uint32_t byteCount, String::Encoding encoding, Visit visit)
{
    switch (encoding) {
    case String::Latin1: {
        const unsigned char* bytes = static_cast<const unsigned char*>(data);
        size_t count =
            byteCount ? strnlen(static_cast<const char*>(data), byteCount) : strlen(static_cast<const char*>(data));
        for (size_t i = 0; i < count; ++i)
            visit(bytes[i]);
        break;
    }
    case String::UTF16: {
        size_t count = unitCount<char16_t>(data, byteCount);
        // The step is inside the body because a surrogate pair takes two units and anything else
        // takes one.
        for (size_t i = 0; i < count;) {
            uint32_t unit = unitAt<char16_t>(data, i);
            if (unit == 0)
                break;
            if ((unit & 0xFC00) == 0xD800 && i + 1 < count) {
                uint32_t next = unitAt<char16_t>(data, i + 1);
                visit((((unit & 0x3FF) << 10) | (next & 0x3FF)) + 0x10000);
                i += 2;
            } else {
                visit(unit);
                ++i;
            }
        }
        break;
    }
    case String::UTF32: {
        size_t count = unitCount<uint32_t>(data, byteCount);
        for (size_t i = 0; i < count; ++i) {
            uint32_t codepoint = unitAt<uint32_t>(data, i);
            if (codepoint == 0)
                break;
            visit(codepoint);
        }
        break;
    }
    // UTF-8 is not walked here; appendData copies it directly before it would reach this function.
    default:
        break;
    }
}

// This is also the size of one unit, and exportData uses it for both purposes.
uint32_t terminatorSize(String::Encoding encoding)
{
    switch (encoding) {
    case String::UTF16:
        return 2;
    case String::UTF32:
        return 4;
    default:
        return 1;
    }
}

// appendData and exportData test this first. Without it, exportData would treat a value above
// UTF32 as UTF-32, because that is its last else branch.
bool isKnownEncoding(String::Encoding encoding)
{
    return encoding <= String::UTF32;
}

// strcmp promises only the sign of its result, so compare passes it through here to return exactly
// -1, 0 or 1.
int sign(int value)
{
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

// Only A to Z change, whatever the locale. Bytes of multi-byte UTF-8 sequences lie outside that
// range and pass through untouched.
char lowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

// --- Construction and assignment ---

String::String(const char* utf8)
{
    if (utf8 && *utf8)
        *this += utf8;
}

String::String(uint32_t codepoint, uint32_t count)
{
    // The product is formed in 64 bits so that a large count is refused instead of wrapping to a
    // small buffer. The extra byte is for the terminator.
    uint64_t bytes = static_cast<uint64_t>(count) * UTF8::reservedSize(codepoint) + 1;
    if (bytes > 0xFFFFFFFFu || !makeSpace(static_cast<uint32_t>(bytes)))
        return;
    char encoded[4];
    // A zero code point gets length 0, which keeps the loop from running: the result is an empty
    // text that still owns a buffer, with mSize 0.
    uint32_t length = codepoint ? UTF8::encode(codepoint, encoded) : 0;
    char* out = mData;
    for (uint32_t i = 0; i < count && length; ++i, out += length)
        memcpy(out, encoded, length);
    *out = 0;
    mSize = length ? count : 0;
}

String::String(const void* data, uint32_t byteCount, Encoding encoding)
{
    appendData(data, byteCount, encoding);
}

String::String(const char16_t* utf16)
{
    appendData(utf16, 0, UTF16);
}

// The copy asks for the capacity of the other string, spare room included, not just for the bytes
// in use. If no memory can be had, it stays empty.
String::String(const String& other)
{
    if (other.mCapacity != 0 && makeSpace(other.mCapacity)) {
        memcpy(mData, other.mData, other.spaceUsed() + 1);
        mSize = other.mSize;
    }
}

// The source is left with no buffer, so its destructor frees nothing and it can be assigned to
// again.
String::String(String&& other) noexcept
    : mSize(std::exchange(other.mSize, 0)), mCapacity(std::exchange(other.mCapacity, 0)),
      mData(std::exchange(other.mData, nullptr))
{}

String::~String()
{
    freeBuffer();
}

String& String::operator=(const String& other)
{
    if (this != &other) {
        // The new text gets its own buffer before the old one is released by the move. If that
        // allocation fails, the copy is empty and so is this string afterwards.
        String copy(other);
        *this = std::move(copy);
    }
    return *this;
}

String& String::operator=(String&& other) noexcept
{
    // Without this test, moving a string onto itself would free its own text first.
    if (this != &other) {
        freeBuffer();
        mSize = std::exchange(other.mSize, 0);
        mCapacity = std::exchange(other.mCapacity, 0);
        mData = std::exchange(other.mData, nullptr);
    }
    return *this;
}

// All three fields are reset together, so the object is a valid empty string afterwards and not
// just ready for destruction.
void String::freeBuffer()
{
    if (mData)
        allocator()->free(mData);
    mData = nullptr;
    mCapacity = 0;
    mSize = 0;
}

namespace {

// The buffer size to ask for when text added to a string needs `needed` bytes: half as
// much again as the buffer has, at least, so that a text built piece by piece is copied
// a few times in all rather than at every piece (with an allocator that hands out the
// exact size asked for, building it would take time quadratic in its length). 0 when
// more than 32 bits would be needed.
uint32_t grownSize(uint64_t needed, uint32_t capacity)
{
    // Callers include the terminator in needed and add in 64 bits, so an overflow shows up here
    // instead of wrapping.
    if (needed > 0xFFFFFFFFu)
        return 0;
    if (needed <= capacity)
        return static_cast<uint32_t>(needed);
    // With a capacity of 100, needing 101 bytes asks for 150, while needing 400 asks for 400. With
    // no buffer yet, the request is exactly what is needed.
    return static_cast<uint32_t>(
        std::min<uint64_t>(std::max<uint64_t>(needed, uint64_t(capacity) + capacity / 2), 0xFFFFFFFFu));
}

} // namespace

// The size includes the terminator, and the buffer only ever grows here. On failure the old buffer
// and text stay as they were. On success the text may have moved, so pointers into mData taken
// earlier must not be used; byte offsets stay good. mSize is not touched.
bool String::makeSpace(uint32_t bytes)
{
    if (mCapacity >= bytes)
        return true;
    char* block = static_cast<char*>(allocator()->allocate(bytes));
    if (!block)
        return false;
    // The block may be larger than requested. Recording its real size lets later appends use the
    // slack without another allocation.
    uint32_t usable = allocator()->sizeOf(block);
    if (mData) {
        memcpy(block, mData, spaceUsed() + 1);
        allocator()->free(mData);
    } else {
        // A new block must start as an empty text, because spaceUsed finds the length by looking
        // for the terminator.
        block[0] = 0;
    }
    mData = block;
    mCapacity = usable > bytes ? usable : bytes;
    return true;
}

void String::resizeFor(uint32_t bytes)
{
    makeSpace(bytes);
}

// Appends bytes without counting them; false (nothing changed) when no room can be had.
bool String::appendRaw(const char* bytes, uint32_t count)
{
    if (mData && bytes >= mData && bytes < mData + mCapacity) {
        // Appending part of this string's own text: copy it before the buffer moves.
        String copy;
        // The copy has its own memory, so the second call does not come back into this branch.
        return copy.appendRaw(bytes, count) && appendRaw(copy.mData, count);
    }
    // The old length is taken before the buffer can move; as an offset it is still right in the
    // new block.
    uint32_t used = spaceUsed();
    const uint32_t wanted = grownSize(static_cast<uint64_t>(used) + count + 1, mCapacity);
    if (!wanted || !makeSpace(wanted))
        return false;
    memcpy(mData + used, bytes, count);
    mData[used + count] = 0;
    return true;
}

// --- Conversion ---

void String::importData(const void* data, uint32_t byteCount, Encoding encoding)
{
    // Conversion goes into a separate string first, since writing straight into mData could
    // overwrite source text not yet read.
    String converted(data, byteCount, encoding);
    if (mData) {
        // Keep this buffer when it can hold the result (the data may have been this text).
        uint32_t bytes = converted.spaceUsed();
        // Strictly less, because the terminator needs a byte too: a 10-byte buffer takes a result
        // of 9 bytes but not of 10.
        if (bytes < mCapacity) {
            memcpy(mData, converted.utf8(), bytes + 1);
            mSize = converted.mSize;
            return;
        }
    }
    *this = std::move(converted);
}

void String::appendData(const void* data, uint32_t byteCount, Encoding encoding)
{
    if (!data || !isKnownEncoding(encoding))
        return;
    if (encoding == UTF8) {
        const char* text = static_cast<const char*>(data);
        // For UTF-8, byteCount is an upper limit and a zero byte ends the text earlier. A
        // byteCount of 0 reads up to the terminator.
        uint32_t length = textLength(text, byteCount ? byteCount : 0xFFFFFFFEu);
        uint32_t used = spaceUsed();
        // appendRaw does not update mSize, so only the newly added bytes are counted. They start
        // at offset used, even if the buffer was reallocated.
        if (length != 0 && appendRaw(text, length))
            mSize += UTF8::countCodepoints(mData + used, length);
        return;
    }
    // The source lies in this string's own buffer, which may be freed by growing and whose
    // terminator is overwritten by the first appended byte. The text is therefore converted into a
    // separate string and then appended.
    if (mData && data >= mData && data < mData + mCapacity) {
        String converted(data, byteCount, encoding);
        *this += converted;
        return;
    }
    // Two passes over the data: the first adds up the reserved size of each code point, the second
    // encodes into the buffer. A single allocation is enough, and the sum is 64 bits wide so it
    // cannot wrap.
    uint64_t measured = 0;
    forEachCodepoint(data, byteCount, encoding, [&](uint32_t codepoint) { measured += UTF8::reservedSize(codepoint); });
    if (measured == 0)
        return;
    uint32_t used = spaceUsed();
    const uint32_t wanted = grownSize(used + measured + 1, mCapacity);
    if (!wanted || !makeSpace(wanted))
        return;
    char* out = mData + used;
    forEachCodepoint(data, byteCount, encoding, [&](uint32_t codepoint) { out += UTF8::encode(codepoint, out); });
    *out = 0;
    // The count is taken from the bytes really written, which need not equal the reserved size.
    mSize += UTF8::countCodepoints(mData + used, static_cast<uint32_t>(out - (mData + used)));
}

// Returns the bytes the whole converted text needs, not the bytes written, so a call with a null
// out measures, and a result above capacity means the text was cut short. An empty string returns
// 0 and writes nothing, not even a terminator.
uint32_t String::exportData(void* out, uint32_t capacity, Encoding encoding, bool terminate) const
{
    if (mSize == 0 || !isKnownEncoding(encoding))
        return 0;
    const uint32_t unitSize = terminatorSize(encoding);
    const bool writing = out && capacity >= unitSize;
    // Room for the terminator is set aside first, so a shortened text is still terminated. With
    // UTF-16 and a capacity of 5 the limit is 3: one unit is written, then the terminator in bytes
    // 2 and 3. For "abc" the result is still 8.
    const uint32_t limit = writing ? capacity - (terminate ? unitSize : 0) : 0;
    unsigned char* bytes = static_cast<unsigned char*>(out);
    uint64_t needed = 0;
    uint32_t written = 0;
    bool full = false;

    auto put = [&](const void* unit, uint32_t size) {
        // Counting goes on after the output is full, since the return value covers the entire
        // text.
        needed += size;
        if (!writing || full)
            return;
        if (written + size > limit) {
            full = true; // whole units only, and never a later one after a gap
            return;
        }
        memcpy(bytes + written, unit, size);
        written += size;
    };

    for (uint32_t position = 0; mData[position] != 0;) {
        if (encoding == UTF8) {
            uint32_t step = UTF8::stepLength(mData + position);
            put(mData + position, step);
            position += step;
            continue;
        }
        uint32_t length = 0;
        uint32_t codepoint = UTF8::decode(mData + position, length);
        position += length;
        if (codepoint == 0)
            continue; // an invalid byte: a zero unit would end the converted text
        if (encoding == Latin1) {
            // Code points above 0xFF have no Latin-1 form. They are left out and not counted in
            // the size either.
            if (codepoint <= 0xFF) {
                unsigned char unit = static_cast<unsigned char>(codepoint);
                put(&unit, 1);
            }
        } else if (encoding == UTF16) {
            if (codepoint < 0x10000) {
                char16_t unit = static_cast<char16_t>(codepoint);
                put(&unit, 2);
            } else {
                // For U+1F600 the offset is 0xF600. Its upper bits give 0x3D and its lower ten
                // bits 0x200, so the pair is 0xD83D, 0xDE00.
                uint32_t offset = codepoint - 0x10000;
                char16_t pair[2] = {static_cast<char16_t>(0xD800 + (offset >> 10)),
                                    static_cast<char16_t>(0xDC00 + (offset & 0x3FF))};
                // Both halves go out in one call, so a full buffer cannot keep the first without
                // the second.
                put(pair, 4);
            }
        } else {
            put(&codepoint, 4);
        }
    }
    if (terminate) {
        needed += unitSize;
        if (writing)
            memset(bytes + written, 0, unitSize);
    }
    // A size beyond 32 bits is reported as the maximum value, which newUTF16 takes as a failure.
    return needed > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(needed);
}

// The caller owns the returned block, which comes from the process allocator and must go back to
// it. Null is returned for an empty string as well as when memory runs out.
char16_t* String::newUTF16() const
{
    uint32_t bytes = exportData(nullptr, 0, UTF16, true);
    if (bytes == 0 || bytes == 0xFFFFFFFFu)
        return nullptr;
    char16_t* units = static_cast<char16_t*>(allocator()->allocate(bytes));
    if (units)
        exportData(units, bytes, UTF16, true);
    return units;
}

// --- Size and truncation ---

uint32_t String::spaceUsed() const
{
    // The byte length is not stored, so each call scans the text. It differs from mSize, which
    // counts code points: "é" uses 2 bytes but counts as 1.
    return mData ? textLength(mData) : 0;
}

// Editing methods that work on bytes call this last, because they do not know how many code points
// they added or removed.
void String::recount()
{
    mSize = mData ? UTF8::countCodepoints(mData, spaceUsed()) : 0;
}

// Walks from the start, so the cost grows with the index. In "aéb", index 2 is byte 3. An index
// past the end gives the offset of the terminator.
uint32_t String::byteOffsetOf(uint32_t codepointIndex) const
{
    uint32_t position = 0;
    if (!mData)
        return 0;
    for (uint32_t i = 0; i < codepointIndex && mData[position] != 0; ++i)
        position += UTF8::stepLength(mData + position);
    return position;
}

// Meant for the end of a range: an iterator with no position, or one beyond the text, stands for
// the end of the text.
uint32_t String::clampedPosition(const StringIterator& it) const
{
    uint32_t used = spaceUsed();
    if (it.mPosition < 0 || static_cast<uint32_t>(it.mPosition) > used)
        return used;
    return static_cast<uint32_t>(it.mPosition);
}

// Can only shorten; a count at or above the current size changes nothing. The buffer keeps its
// capacity.
void String::truncate(uint32_t count)
{
    if (count >= mSize || !mData)
        return;
    mData[byteOffsetOf(count)] = 0;
    mSize = count;
}

void String::truncate(const StringIterator& at)
{
    if (!mData || at.mPosition < 0 || static_cast<uint32_t>(at.mPosition) >= spaceUsed())
        return;
    mData[at.mPosition] = 0;
    // The iterator holds a byte offset, so the number of code points before it has to be counted.
    recount();
}

// --- Comparison and access ---

bool String::operator==(const String& other) const
{
    return strcmp(utf8(), other.utf8()) == 0;
}

bool String::operator==(const char* text) const
{
    // Null matches only a string that owns no buffer. A string emptied by editing keeps its
    // buffer, so it equals "" but not null.
    if (!text)
        return mData == nullptr;
    return strcmp(utf8(), text) == 0;
}

// UTF-8 keeps the order of code points, so comparing the bytes as unsigned values
// orders by code point.
int String::compare(const String& other) const
{
    return sign(strcmp(utf8(), other.utf8()));
}

int String::icompare(const String& other) const
{
    const char* a = utf8();
    const char* b = other.utf8();
    for (;; ++a, ++b) {
        // Compared as unsigned, so bytes from 0x80 up sort after ASCII even where char is signed.
        unsigned char ca = static_cast<unsigned char>(lowerAscii(*a));
        unsigned char cb = static_cast<unsigned char>(lowerAscii(*b));
        if (ca != cb)
            return ca < cb ? -1 : 1;
        // Both bytes are equal and zero, so both texts ended together.
        if (ca == 0)
            return 0;
    }
}

// Each access walks from the start of the text, so a loop over all indexes takes quadratic time.
uint32_t String::operator[](uint32_t index) const
{
    if (!mData)
        return 0;
    uint32_t length = 0;
    return UTF8::decode(mData + byteOffsetOf(index), length);
}

bool String::startsWith(const String& text) const
{
    uint32_t length = text.spaceUsed();
    // Comparing lengths first keeps memcmp inside this text. An empty argument matches, here and
    // in endsWith.
    return length <= spaceUsed() && memcmp(utf8(), text.utf8(), length) == 0;
}

bool String::endsWith(const String& text) const
{
    uint32_t length = text.spaceUsed();
    uint32_t used = spaceUsed();
    return length <= used && memcmp(utf8() + used - length, text.utf8(), length) == 0;
}

bool String::contains(uint32_t codepoint) const
{
    return find(codepoint).valid();
}

// --- Iterators and substrings ---

StringIterator String::begin() const
{
    // Position -1 stands for a string with no buffer, as opposed to position 0 of an empty text
    // that has one.
    return StringIterator(this, mData ? 0 : -1);
}

StringIterator String::end() const
{
    return StringIterator(this, mData ? static_cast<int32_t>(spaceUsed()) : -1);
}

StringIterator String::find(uint32_t codepoint) const
{
    StringIterator it = begin();
    return it.find(codepoint) ? it : StringIterator();
}

StringIterator String::find(const String& text) const
{
    StringIterator it = begin();
    return it.find(text) ? it : StringIterator();
}

StringIterator String::findReverse(uint32_t codepoint) const
{
    StringIterator it = end();
    return it.findReverse(codepoint) ? it : StringIterator();
}

StringIterator String::findReverse(const String& text) const
{
    StringIterator it = end();
    return it.findReverse(text) ? it : StringIterator();
}

String String::operator()(const StringIterator& from, const StringIterator& to) const
{
    String result;
    if (!from.valid())
        return result;
    uint32_t start = static_cast<uint32_t>(from.mPosition);
    uint32_t stop = clampedPosition(to);
    // An end at or before the start gives an empty result. The new text is recounted because
    // appendRaw leaves mSize alone.
    if (start < stop && result.appendRaw(mData + start, stop - start))
        result.recount();
    return result;
}

String String::operator()(const StringIterator& from) const
{
    return (*this)(from, end());
}

// Takes code point indexes with last excluded: 1 and 3 on "abcd" give "bc". A last beyond the end
// stops at the end, which the one-argument form relies on.
String String::operator()(uint32_t first, uint32_t last) const
{
    String result;
    if (first >= last || !mData)
        return result;
    uint32_t start = byteOffsetOf(first);
    uint32_t stop = byteOffsetOf(last);
    if (start < stop && result.appendRaw(mData + start, stop - start))
        result.mSize = UTF8::countCodepoints(result.mData, stop - start);
    return result;
}

String String::operator()(uint32_t first) const
{
    return (*this)(first, 0xFFFFFFFFu);
}

// --- Editing ---

String& String::operator+=(const String& other)
{
    uint32_t size = other.mSize;
    // The code points of the other text are already counted, so its size is added without a new
    // scan. Appending a string to itself works: appendRaw copies the overlapping text, and a size
    // of 3 becomes 6.
    if (other.mData && appendRaw(other.mData, other.spaceUsed()))
        mSize += size;
    return *this;
}

String& String::operator+=(const char* utf8)
{
    if (utf8)
        appendData(utf8, 0, UTF8);
    return *this;
}

String& String::operator+=(uint32_t codepoint)
{
    char encoded[4];
    // A zero code point is ignored, since a zero byte would end the text.
    if (codepoint != 0 && appendRaw(encoded, UTF8::encode(codepoint, encoded)))
        ++mSize;
    return *this;
}

String operator+(const String& first, const String& second)
{
    String result(first);
    result += second;
    return result;
}

// Requires from <= to <= the used bytes; the callers check this. It leaves mSize out of date, so
// they must recount afterwards.
void String::replaceBytes(uint32_t from, uint32_t to, const char* bytes, uint32_t count)
{
    // The new bytes lie in this buffer, which makeSpace may free and memmove shifts, so they are
    // taken from a copy.
    if (bytes && mData && bytes >= mData && bytes < mData + mCapacity) {
        String copy;
        copy.appendRaw(bytes, count);
        replaceBytes(from, to, copy.mData, count);
        return;
    }
    uint32_t used = spaceUsed();
    const uint32_t wanted = grownSize(static_cast<uint64_t>(used) - (to - from) + count + 1, mCapacity);
    if (!wanted || !makeSpace(wanted))
        return;
    // The tail moves together with its terminator, and the areas may overlap. Replacing bytes 1 to
    // 3 of "abcdef" with 4 bytes moves the 4 bytes of "def" and its terminator from offset 3 to 5.
    memmove(mData + from + count, mData + to, used - to + 1);
    if (count)
        memcpy(mData + from, bytes, count);
}

// Byte range [from, to) of this string for two iterators; false when `from` is not a
// position of the text.
static bool editRange(const String& text, const StringIterator& from, uint32_t to, uint32_t& start)
{
    // A start equal to the used size is accepted, which is what allows inserting at the very end.
    if (from.bytePosition() < 0 || static_cast<uint32_t>(from.bytePosition()) > text.spaceUsed())
        return false;
    start = static_cast<uint32_t>(from.bytePosition());
    return start <= to;
}

void String::remove(const StringIterator& from, const StringIterator& to)
{
    uint32_t start = 0;
    uint32_t stop = clampedPosition(to);
    // The order matters: editRange sets start, which the last test then compares with stop.
    if (!mData || !editRange(*this, from, stop, start) || start == stop)
        return;
    replaceBytes(start, stop, nullptr, 0);
    recount();
}

void String::replace(const String& text, const StringIterator& from, const StringIterator& to)
{
    // Without a buffer there is no position to refer to, so the iterators are ignored and the text
    // is simply assigned.
    if (!mData) {
        *this = text;
        return;
    }
    uint32_t start = 0;
    uint32_t stop = clampedPosition(to);
    if (!editRange(*this, from, stop, start))
        return;
    replaceBytes(start, stop, text.utf8(), text.spaceUsed());
    recount();
}

void String::insert(const String& text, const StringIterator& at)
{
    // An empty range removes nothing. If the string has a buffer and the iterator has no position
    // in it, nothing is inserted.
    replace(text, at, at);
}

void String::insert(uint32_t codepoint, const StringIterator& at)
{
    replace(String(codepoint, 1), at, at);
}

void String::substitute(const String& what, const String& with)
{
    // An empty pattern would match at every position, and with an empty replacement the loop would
    // never advance.
    if (what.empty() || !mData)
        return;
    // The texts may be this string itself: work on copies of them.
    const String pattern(what);
    const String replacement(with);
    const uint32_t patternLength = pattern.spaceUsed();
    const uint32_t replacementLength = replacement.spaceUsed();
    bool changed = false;
    for (uint32_t position = 0; mData[position] != 0;) {
        // strncmp stops at the terminator, so a pattern longer than the remaining text does not
        // read beyond it.
        if (strncmp(mData + position, pattern.mData, patternLength) == 0) {
            replaceBytes(position, position + patternLength, replacement.utf8(), replacementLength);
            // Continues after the inserted text, so it is not searched again. Replacing "a" with
            // "aa" therefore ends, turning "aba" into "aabaa".
            position += replacementLength;
            changed = true;
        } else {
            position += UTF8::stepLength(mData + position);
        }
    }
    if (changed)
        recount();
}

void String::stripStart(const String& set)
{
    if (!mData)
        return;
    uint32_t position = 0;
    while (mData[position] != 0) {
        uint32_t step = UTF8::stepLength(mData + position);
        if (!UTF8::setContains(set.utf8(), mData + position, step))
            break;
        position += step;
    }
    // The whole leading run is removed in one move instead of one per character.
    if (position != 0) {
        replaceBytes(0, position, nullptr, 0);
        recount();
    }
}

void String::stripEnd(const String& set)
{
    if (!mData)
        return;
    // The text is walked forwards, as code points are stepped over from their first byte. keep
    // ends up just after the last character not in the set: 2 for "ab  " with a set of one space,
    // and 0 when all characters are in it.
    uint32_t keep = 0;
    for (uint32_t position = 0; mData[position] != 0;) {
        uint32_t step = UTF8::stepLength(mData + position);
        position += step;
        if (!UTF8::setContains(set.utf8(), mData + position - step, step))
            keep = position;
    }
    if (mData[keep] != 0) {
        mData[keep] = 0;
        recount();
    }
}

void String::stripBoth(const String& set)
{
    // The end goes first, so the bytes cut there need not be shifted when the start is removed.
    stripEnd(set);
    stripStart(set);
}

// Strips both ends, then turns each inner run of set characters into one codepoint: "  a  b " with
// a space and '-' becomes "a-b". A codepoint of 0 joins the pieces with nothing between them.
void String::trim(const String& set, uint32_t codepoint)
{
    stripBoth(set);
    if (!mData)
        return;
    String joined;
    bool inRun = false;
    for (uint32_t position = 0; mData[position] != 0;) {
        uint32_t step = UTF8::stepLength(mData + position);
        if (UTF8::setContains(set.utf8(), mData + position, step)) {
            inRun = true;
        } else {
            // The separator is written only when a kept character follows the run.
            if (inRun)
                joined += codepoint;
            inRun = false;
            joined.appendRaw(mData + position, step);
        }
        position += step;
    }
    // appendRaw added pieces without counting them, so the total is computed once here.
    joined.recount();
    // When nothing changed, the string keeps its present buffer and capacity.
    if (joined != *this)
        *this = std::move(joined);
}

// --- Formatting ---

String& String::printf(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    vprintf(format, arguments);
    va_end(arguments);
    // The formatted text is added to what the string already holds; it does not replace it.
    return *this;
}

String& String::printf(Encoding encoding, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    vprintf(encoding, format, arguments);
    va_end(arguments);
    return *this;
}

String& String::vprintf(Encoding, const char* format, va_list arguments)
{
    return vprintf(format, arguments);
}

String& String::vprintf(const char* format, va_list arguments)
{
    char small[100];
    va_list again;
    // The first vsnprintf uses up the argument list, so a second pass needs its own copy, made
    // beforehand.
    va_copy(again, arguments);
    int length = vsnprintf(small, sizeof small, format, arguments);
    // vsnprintf returns the full length without the terminator, even if the output was cut. 99
    // characters still fit in the array; 100 need the second pass. A negative result means a
    // formatting error, and nothing is appended.
    if (length >= 0 && length < static_cast<int>(sizeof small)) {
        // A length of 0 makes appendData read up to the terminator, which is the first byte here,
        // so nothing is added.
        appendData(small, static_cast<uint32_t>(length), UTF8);
    } else if (length > 0) {
        // The arguments may point into this string: format into a separate block.
        uint32_t bytes = static_cast<uint32_t>(length) + 1;
        char* large = static_cast<char*>(allocator()->allocate(bytes));
        if (large) {
            vsnprintf(large, bytes, format, again);
            appendData(large, static_cast<uint32_t>(length), UTF8);
            allocator()->free(large);
        }
    }
    va_end(again);
    return *this;
}

} // namespace ZUtils
