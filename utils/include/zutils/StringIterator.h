// A position in a ZUtils::String that moves by whole code points.
//
// The position is a byte offset into the string's UTF-8 data; -1 means invalid.
// An iterator is valid while it stands on a code point: its position is not -1,
// the string has a buffer and the byte there is not the terminating zero. The end
// position (String::end) is the offset of the terminating zero, so it is not valid:
//
//     for (ZUtils::StringIterator it = text.begin(); it.valid(); ++it)
//         use(*it);                          // *it is the code point
//
//     ZUtils::StringIterator it = line.begin();
//     ZUtils::String field;
//     while (it.nextToken(',', field))      // "a,,b" gives "a", "", "b"
//         use(field);
//
// An iterator refers to its string without owning it; it must not outlive it, and
// edits of the string leave iterators at their byte offsets.
#pragma once

#include <stdint.h>

namespace ZUtils {

class String;

class StringIterator {
public:
    // An invalid iterator (no string, position -1).
    StringIterator() = default;
    StringIterator(const StringIterator& other) = default;
    StringIterator& operator=(const StringIterator& other) = default;

    bool valid() const;
    // The code-point index of the position (the number of steps from the start);
    // the index of the end position is the string's size. An invalid iterator
    // gives 0xFFFFFFFF.
    uint32_t position() const;
    // The byte offset into the string's UTF-8 data (-1 when invalid).
    int32_t bytePosition() const { return mPosition; }
    const String* string() const { return mString; }

    // The code point at the position (0 at the end or when invalid).
    uint32_t operator*() const;

    // One code point forward, never past the end.
    StringIterator& operator++();
    // One code point back; stepping back from the first code point makes the
    // iterator invalid.
    StringIterator& operator--();
    StringIterator& operator+=(int32_t steps);
    StringIterator& operator+=(uint32_t steps);
    StringIterator& operator-=(int32_t steps);
    StringIterator& operator-=(uint32_t steps);
    StringIterator operator+(int32_t steps) const;
    StringIterator operator+(uint32_t steps) const;
    StringIterator operator-(int32_t steps) const;
    StringIterator operator-(uint32_t steps) const;

    // Comparisons look at the byte positions only.
    bool operator==(const StringIterator& other) const { return mPosition == other.mPosition; }
    bool operator!=(const StringIterator& other) const { return mPosition != other.mPosition; }
    bool operator<(const StringIterator& other) const { return mPosition < other.mPosition; }
    bool operator<=(const StringIterator& other) const { return mPosition <= other.mPosition; }
    bool operator>(const StringIterator& other) const { return mPosition > other.mPosition; }
    bool operator>=(const StringIterator& other) const { return mPosition >= other.mPosition; }

    // Moves forward to the next position holding the code point (staying when it
    // is already there). True when found; otherwise the iterator ends at the end.
    bool find(uint32_t codepoint);
    // Moves forward past a run of the code point; true when a code point remains.
    bool skip(uint32_t codepoint);
    // The same backwards; true while the iterator is still valid.
    bool findReverse(uint32_t codepoint);
    bool skipReverse(uint32_t codepoint);

    // Moves to the next (previous) position where the bytes of `text` start, as
    // find(codepoint) does. An empty text gives false without moving.
    bool find(const String& text);
    bool findReverse(const String& text);

    // As find and skip, with membership in `set` (being one of its code points).
    bool findAny(const String& set);
    bool skipAny(const String& set);
    bool findAnyReverse(const String& set);
    bool skipAnyReverse(const String& set);

    // Takes the text up to the next separator into `token` and moves past the
    // separator; the rest of the text when there is none. False at the end (so a
    // separator at the very end gives no empty last token).
    bool nextToken(uint32_t separator, String& token);
    bool nextToken(const String& separators, String& token);

private:
    friend class String;

    StringIterator(const String* string, int32_t position) : mString(string), mPosition(position) {}

    const char* data() const;
    const unsigned char* address() const;
    void stepForward();
    void stepBack();
    template <typename Match>
    bool findForward(Match match);
    template <typename Match>
    bool findBackward(Match match);
    template <typename Separator>
    bool takeToken(Separator isSeparator, String& token);

    const String* mString = nullptr;
    int32_t mPosition = -1;
};

} // namespace ZUtils
