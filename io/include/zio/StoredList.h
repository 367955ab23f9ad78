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
#pragma once

#include <stddef.h>

#include <type_traits>
#include <utility>
#include <vector>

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

// Each element is coded by code(codec, element). The list never grows past the size
// reserved for it while reading, so an element keeps its place until the objects it
// refers to have been delivered. A failed element is taken out again; the elements
// before it are kept.
template <class T, class CodeElement>
ZUtils::Result codeListGroup(Codec* codec, const char* name, std::vector<T>& list, CodeElement code)
{
    const auto read = [&](size_t size) {
        list.clear();
        list.reserve(size);
        for (size_t i = 0; i < size; ++i) {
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

template <class Record, class CodeRecord>
ZUtils::Result codeRecordsInPlace(Codec* codec, const char* group, std::vector<Record>& records, CodeRecord code)
{
    const auto read = [&](size_t size) {
        records.clear();
        records.resize(size);
        size_t kept = 0;
        for (size_t i = 0; i < size; ++i) {
            const ZUtils::Result result = code(records[kept]);
            if (ZUtils::succeeded(result)) {
                ++kept;
                continue;
            }
            records[kept] = Record();
            if (storedListEnds(result))
                break;
        }
        records.resize(kept);
    };
    return codeCountedList(codec, group, records, read, code);
}

} // namespace ZIO
