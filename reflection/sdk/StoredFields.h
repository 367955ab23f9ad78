// The composite stored forms of the descriptions: texts, vectors and name maps, and
// the records of methods, types and constants.
#pragma once

#include <stdint.h>

#include <map>
#include <string>
#include <vector>

#include "zio/Persistent.h"
#include "zio/StoredCount.h"
#include "zreflection/Reflection.h"

namespace ZReflection {

// Counts and text sizes a stored form announces are checked (zio/StoredCount.h) before
// anything is allocated. Function types nest their parameters; deeper nesting is refused when read.
inline constexpr uint32_t kMaxTypeNesting = 16;

// A group named `name` holding "size" and, when that is not 0, "value".
ZUtils::Result codeText(ZIO::Codec* codec, const char* name, std::string& text);

// A group named `name` holding "size" and the elements. Reading ends at the first
// element that fails, keeping the ones before it: the stream is out of step after it,
// and a damaged count would otherwise have every further element fail in turn.
// Writing stops at the first failure.
template <class T, class CodeElement>
ZUtils::Result codeVector(ZIO::Codec* codec, const char* name, std::vector<T>& items, CodeElement codeElement)
{
    const bool reading = codec->isReading();
    size_t size = reading ? 0 : items.size();
    ZUtils::Result result = ZIO::beginCountedGroup(codec, name, size);
    if (ZUtils::failed(result))
        return result;
    if (reading) {
        items.clear();
        for (size_t i = 0; i < size; ++i) {
            T item{};
            if (ZUtils::failed(codeElement(item)))
                break;
            items.push_back(std::move(item));
        }
    } else {
        for (T& item : items) {
            result = codeElement(item);
            if (ZUtils::failed(result))
                return result;
        }
    }
    return codec->endGroup(name);
}

// A group named `name` holding "size" and, per entry in ascending key order, the key
// as "key" (coded by codeKey) and the reference as "value". Reading empties the map
// first; an entry whose key or value fails ends the map with that failure.
template <class Key, class T, class CodeKey>
ZUtils::Result codeMap(ZIO::Codec* codec, const char* name, std::map<Key, ZStore::Ref<T>>& entries, CodeKey codeKey)
{
    const bool reading = codec->isReading();
    size_t size = reading ? 0 : entries.size();
    ZUtils::Result result = ZIO::beginCountedGroup(codec, name, size);
    if (ZUtils::failed(result))
        return result;
    if (reading) {
        entries.clear();
        for (size_t i = 0; i < size; ++i) {
            Key key{};
            ZStore::Ref<T> value;
            result = codeKey(key);
            if (ZUtils::succeeded(result))
                result = value.code(codec, "value");
            if (ZUtils::failed(result))
                return result;
            entries.insert_or_assign(std::move(key), value);
        }
    } else {
        for (auto& [key, value] : entries) {
            Key copy = key;
            result = codeKey(copy);
            if (ZUtils::succeeded(result))
                result = value.code(codec, "value");
            if (ZUtils::failed(result))
                return result;
        }
    }
    return codec->endGroup(name);
}

// A map from names (text fields) to references.
template <class T>
ZUtils::Result codeNameMap(ZIO::Codec* codec, const char* name, std::map<std::string, ZStore::Ref<T>>& entries)
{
    return codeMap(codec, name, entries, [&](std::string& key) { return codeText(codec, "key", key); });
}

// One method record (its fields follow each other, no group), for holder version v.
ZUtils::Result codeMethodRecord(ZIO::Codec* codec, MethodRecord& method, uint32_t version);
// One type record (a group "element"). Fields that fail inside the group leave the
// record as far as it was read, and the reading goes on after the group; a missing
// group (the stream out of step) is kInvalidData.
ZUtils::Result codeTypeRecord(ZIO::Codec* codec, TypeRecord& type, uint32_t version, uint32_t depth = 0);
// One constant record (no group).
ZUtils::Result codeConstantRecord(ZIO::Codec* codec, ConstantRecord& constant, uint32_t version);

} // namespace ZReflection
