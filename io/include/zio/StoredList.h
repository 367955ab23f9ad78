// A list in a stored form: a counted group ("size", then the elements), each element
// coded in both directions by one function; writing codes every element and stops at the
// first that fails. Two reading rules, by what the elements hold:
//
// - codeStoredList, for records held by value: reading empties the list, codes each
//   record into a fresh one and keeps the records that read: a record that fails is left
//   out, and damaged data (storedListEnds) ends the list there.
//
//     ZIO::codeStoredList(codec, "usedRegistries", mUsedRegistries,
//                         [&](std::string& name) { return ZIO::codeTextGroup(codec, "element", name); });
//
// - codeListGroup, for elements that refer to stored objects: each element is read in its
//   place in the list (a stored object may be delivered into it after the call, once the
//   database has loaded it); an element of a class not installed is dropped, and any
//   other failed element ends the list.
// - codeRecordsInPlace, for records that may hold links, read in their places as well:
//   a record that fails is cleared and its place taken by the next, and damaged data
//   (storedListEnds) ends the list there.
//
// Lists read in place reserve their room before the first element, bounded by what the
// codec's stream still holds (zio/CodecReadBound.h), not by the count they announce.
#pragma once

#include <stddef.h>

#include <type_traits>
#include <utility>
#include <vector>

#include "zio/CodecReadBound.h"
#include "zio/Persistent.h"
#include "zio/StoredCount.h"
#include "zutils/Result.h"

namespace ZIO {

// The counted group of the list coders below: reading hands the stored count to
// `readElements` (which may answer a Result: a failure ends the group there); writing
// codes every element with `writeElement` and stops at the first that fails.
template <class List, class ReadElements, class WriteElement>
ZUtils::Result codeCountedList(Codec* codec, const char* group, List& list, ReadElements&& readElements,
                               WriteElement&& writeElement)
{
    size_t size = list.size();
    ZUtils::Result result = beginCountedGroup(codec, group, size);
    if (ZUtils::failed(result))
        return result;
    if (codec->isReading()) {
        if constexpr (std::is_void_v<decltype(readElements(size))>)
            readElements(size);
        else if (ZUtils::failed(result = readElements(size)))
            return result;
    } else {
        for (auto& element : list) {
            result = writeElement(element);
            if (ZUtils::failed(result))
                return result;
        }
    }
    return codec->endGroup(group);
}

// `list` holds its records by value and adds them with push_back.
template <class List, class CodeRecord>
ZUtils::Result codeStoredList(Codec* codec, const char* group, List& list, CodeRecord codeRecord)
{
    const auto read = [&](size_t size) {
        list.clear();
        for (size_t i = 0; i < size; ++i) {
            typename List::value_type record{};
            const ZUtils::Result result = codeRecord(record);
            if (ZUtils::succeeded(result))
                list.push_back(std::move(record));
            else if (storedListEnds(result))
                break;
        }
    };
    return codeCountedList(codec, group, list, read, codeRecord);
}

// The room a list read in place takes for the `size` elements it announces: no more
// than the codec's stream still holds (every element takes at least a byte of it), so
// that a damaged count makes no room the stream could not fill.
inline size_t storedListRoom(Codec* codec, size_t size)
{
    const uint64_t most = readBoundOf(codec);
    return most < size ? static_cast<size_t>(most) : size;
}

// Each element is coded by code(codec, element). The list never grows past the room
// reserved for it while reading (storedListRoom), so an element keeps its place until
// the objects it refers to have been delivered. A failed element is taken out again;
// the elements before it are kept.
template <class T, class CodeElement>
ZUtils::Result codeListGroup(Codec* codec, const char* name, std::vector<T>& list, CodeElement code)
{
    const auto read = [&](size_t size) {
        list.clear();
        const size_t room = storedListRoom(codec, size);
        list.reserve(room);
        for (size_t i = 0; i < size && list.size() < room; ++i) {
            list.emplace_back();
            const ZUtils::Result element = code(codec, list.back());
            if (ZUtils::failed(element)) {
                list.pop_back();
                if (element != ZUtils::kClassNotAvailable)
                    break;
            }
        }
    };
    return codeCountedList(codec, name, list, read, [&](T& element) { return code(codec, element); });
}

// The list grows as its records arrive, within the room reserved for it first
// (storedListRoom), so that no record moves once read.
template <class Record, class CodeRecord>
ZUtils::Result codeRecordsInPlace(Codec* codec, const char* group, std::vector<Record>& records, CodeRecord code)
{
    const auto read = [&](size_t size) {
        records.clear();
        const size_t room = storedListRoom(codec, size);
        records.reserve(room);
        // Whether the last place is a cleared one, left by a record that failed.
        bool cleared = false;
        for (size_t i = 0; i < size; ++i) {
            if (!cleared) {
                if (records.size() == room)
                    break;
                records.emplace_back();
            }
            const ZUtils::Result result = code(records.back());
            cleared = ZUtils::failed(result);
            if (!cleared)
                continue;
            records.back() = Record();
            if (storedListEnds(result))
                break;
        }
        if (cleared)
            records.pop_back();
    };
    return codeCountedList(codec, group, records, read, code);
}

} // namespace ZIO
