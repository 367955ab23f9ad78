// A list of records in a stored form: a counted group ("size", then the records), each
// record coded in both directions by one function. Writing codes every record and
// stops at the first that fails. Reading empties the list, codes each record into a
// fresh one and keeps the records that read: a record that fails is left out, and
// damaged data (storedListEnds) ends the list there.
//
//     ZIO::codeStoredList(codec, "usedRegistries", mUsedRegistries,
//                         [&](std::string& name) { return ZIO::codeTextGroup(codec, "element", name); });
#pragma once

#include <stddef.h>

#include <utility>

#include "zio/Persistent.h"
#include "zio/StoredCount.h"

namespace ZIO {

// `list` holds its records by value and adds them with push_back.
template <class List, class CodeRecord>
ZUtils::Result codeStoredList(Codec* codec, const char* group, List& list, CodeRecord codeRecord)
{
    size_t size = list.size();
    ZUtils::Result result = beginCountedGroup(codec, group, size);
    if (ZUtils::failed(result))
        return result;
    if (codec->isReading()) {
        list.clear();
        for (size_t i = 0; i < size; ++i) {
            typename List::value_type record{};
            const ZUtils::Result read = codeRecord(record);
            if (ZUtils::succeeded(read))
                list.push_back(std::move(record));
            else if (storedListEnds(read))
                break;
        }
    } else {
        for (auto& record : list) {
            result = codeRecord(record);
            if (ZUtils::failed(result))
                return result;
        }
    }
    return codec->endGroup(group);
}

} // namespace ZIO
