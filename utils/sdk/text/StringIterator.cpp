/*
 * Moves a cursor over a String's UTF-8 bytes one code point at a time. Its state is mPosition, a
 * byte offset into the buffer of mString: -1 means before the beginning, and the offset of the
 * terminating zero means the end. Single and counted steps go through stepForward and stepBack.
 * The searches and token readers pass a test of the bytes at a code point to findForward or
 * findBackward, which step until it holds.
 */
#include "zutils/StringIterator.h"

#include <string.h>

#include "UTF8.h"
#include "zutils/String.h"

namespace ZUtils {

namespace {

// Whether the bytes at `at` begin with the (zero-free) sequence.
bool startsWithBytes(const char* at, const char* sequence, uint32_t length)
{
    return strncmp(at, sequence, length) == 0;
}

// Whether the code point at `at` is one of the code points of `set`.
bool isMember(const String& set, const char* at)
{
    return UTF8::setContains(set.utf8(), at, UTF8::stepLength(at));
}

} // namespace

const char* StringIterator::data() const
{
    return mString ? mString->mData : nullptr;
}

const unsigned char* StringIterator::address() const
{
    return reinterpret_cast<const unsigned char*>(data() + mPosition);
}

bool StringIterator::valid() const
{
    // The order matters: sign, buffer and range are tested before address() is dereferenced.
    return mPosition >= 0 && data() && static_cast<uint32_t>(mPosition) < mString->mCapacity && *address() != 0;
}

// Turns the byte offset into a code point index by walking from the start, so the cost grows with
// the offset. In "aéb" byte offset 3 gives 2, as at goes 0, 1, 3. Without a string or before the
// beginning the result is 0xFFFFFFFF.
uint32_t StringIterator::position() const
{
    const char* text = data();
    if (mPosition < 0 || !text)
        return 0xFFFFFFFFu;
    uint32_t index = 0;
    for (int32_t at = 0; at < mPosition && text[at] != 0; ++index)
        at += static_cast<int32_t>(UTF8::stepLength(text + at));
    return index;
}

uint32_t StringIterator::operator*() const
{
    // decode also gives 0 for malformed bytes, so a 0 alone does not prove the end; valid() tells
    // the two apart.
    if (!valid())
        return 0;
    uint32_t length = 0;
    return UTF8::decode(data() + mPosition, length);
}

// Does nothing at the end or at -1, so stepping forward never brings an iterator back from before
// the beginning.
void StringIterator::stepForward()
{
    if (valid())
        mPosition += static_cast<int32_t>(UTF8::stepLength(data() + mPosition));
}

void StringIterator::stepBack()
{
    const char* text = data();
    // Stepping back from the first code point gives -1, and further steps back keep it.
    if (mPosition <= 0 || !text) {
        mPosition = -1;
        return;
    }
    --mPosition;
    // Passes over continuation bytes to reach the lead byte: from the end of "aé", offset 3, it
    // goes to 2 and then to 1.
    while (mPosition > 0 && UTF8::isContinuation(static_cast<unsigned char>(text[mPosition])))
        --mPosition;
}

StringIterator& StringIterator::operator++()
{
    stepForward();
    return *this;
}

StringIterator& StringIterator::operator--()
{
    stepBack();
    return *this;
}

StringIterator& StringIterator::operator+=(int32_t steps)
{
    // Widened before the negation, as -2147483648 has no positive int32_t; it becomes 2147483648
    // steps back.
    if (steps < 0)
        return *this -= static_cast<uint32_t>(-static_cast<int64_t>(steps));
    return *this += static_cast<uint32_t>(steps);
}

StringIterator& StringIterator::operator+=(uint32_t steps)
{
    for (uint32_t i = 0; i < steps && valid(); ++i)
        stepForward();
    return *this;
}

StringIterator& StringIterator::operator-=(int32_t steps)
{
    if (steps < 0)
        return *this += static_cast<uint32_t>(-static_cast<int64_t>(steps));
    return *this -= static_cast<uint32_t>(steps);
}

StringIterator& StringIterator::operator-=(uint32_t steps)
{
    for (uint32_t i = 0; i < steps && mPosition >= 0; ++i)
        stepBack();
    return *this;
}

StringIterator StringIterator::operator+(int32_t steps) const
{
    StringIterator moved(*this);
    return moved += steps;
}

StringIterator StringIterator::operator+(uint32_t steps) const
{
    StringIterator moved(*this);
    return moved += steps;
}

StringIterator StringIterator::operator-(int32_t steps) const
{
    StringIterator moved(*this);
    return moved -= steps;
}

StringIterator StringIterator::operator-(uint32_t steps) const
{
    StringIterator moved(*this);
    return moved -= steps;
}

// Moves forward to the first position (this one included) where match holds;
// at the end when there is none.
template <typename Match>
bool StringIterator::findForward(Match match)
{
    if (mPosition < 0 || !data())
        return false;
    for (; valid(); stepForward())
        if (match(data() + mPosition))
            return true;
    return false;
}

// Moves backward to the first position (this one included; from the end, the last
// code point) where match holds; invalid when there is none.
template <typename Match>
bool StringIterator::findBackward(Match match)
{
    if (mPosition < 0 || !data())
        return false;
    // At the end there is no code point to test, so the search starts one back. In an empty string
    // this gives -1 and the loop does not run.
    if (!valid())
        stepBack();
    for (; mPosition >= 0; stepBack())
        if (match(data() + mPosition))
            return true;
    return false;
}

bool StringIterator::find(uint32_t codepoint)
{
    // No code point of the text is zero, so a test that always fails just moves the iterator to
    // the end.
    if (codepoint == 0) {
        findForward([](const char*) { return false; });
        return false;
    }
    char encoded[4];
    uint32_t length = UTF8::encode(codepoint, encoded);
    return findForward([&](const char* at) { return startsWithBytes(at, encoded, length); });
}

bool StringIterator::skip(uint32_t codepoint)
{
    char encoded[4];
    uint32_t length = codepoint ? UTF8::encode(codepoint, encoded) : 0;
    // Code point 0 leaves nothing to skip: length is 0, encoded is not read and the current code
    // point matches at once.
    return findForward([&](const char* at) { return !length || !startsWithBytes(at, encoded, length); });
}

bool StringIterator::findReverse(uint32_t codepoint)
{
    if (codepoint == 0) {
        findBackward([](const char*) { return false; });
        return false;
    }
    char encoded[4];
    uint32_t length = UTF8::encode(codepoint, encoded);
    return findBackward([&](const char* at) { return startsWithBytes(at, encoded, length); });
}

bool StringIterator::skipReverse(uint32_t codepoint)
{
    char encoded[4];
    uint32_t length = codepoint ? UTF8::encode(codepoint, encoded) : 0;
    return findBackward([&](const char* at) { return !length || !startsWithBytes(at, encoded, length); });
}

bool StringIterator::find(const String& text)
{
    uint32_t length = text.spaceUsed();
    // Empty text is refused without moving the iterator, whereas a search that fails leaves it at
    // the end.
    if (length == 0)
        return false;
    return findForward([&](const char* at) { return startsWithBytes(at, text.utf8(), length); });
}

bool StringIterator::findReverse(const String& text)
{
    uint32_t length = text.spaceUsed();
    if (length == 0)
        return false;
    return findBackward([&](const char* at) { return startsWithBytes(at, text.utf8(), length); });
}

bool StringIterator::findAny(const String& set)
{
    return findForward([&](const char* at) { return isMember(set, at); });
}

bool StringIterator::skipAny(const String& set)
{
    return findForward([&](const char* at) { return !isMember(set, at); });
}

bool StringIterator::findAnyReverse(const String& set)
{
    return findBackward([&](const char* at) { return isMember(set, at); });
}

bool StringIterator::skipAnyReverse(const String& set)
{
    return findBackward([&](const char* at) { return !isMember(set, at); });
}

// Puts the text up to the next separator into token and moves past that one separator. "a,,b"
// gives "a", "" and "b". "a," gives only "a", since the position after the comma is the end and
// the next call returns false.
template <typename Separator>
bool StringIterator::takeToken(Separator isSeparator, String& token)
{
    if (!valid())
        return false;
    StringIterator separator(*this);
    bool found = separator.findForward(isSeparator);
    token = (*mString)(*this, separator);
    if (!found) {
        mPosition = separator.mPosition; // the end
        return true;
    }
    *this = separator;
    stepForward();
    return true;
}

bool StringIterator::nextToken(uint32_t separator, String& token)
{
    char encoded[4];
    uint32_t length = separator ? UTF8::encode(separator, encoded) : 0;
    return takeToken([&](const char* at) { return length && startsWithBytes(at, encoded, length); }, token);
}

bool StringIterator::nextToken(const String& separators, String& token)
{
    return takeToken([&](const char* at) { return isMember(separators, at); }, token);
}

} // namespace ZUtils
