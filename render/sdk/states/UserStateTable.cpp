/*
 * Codes a user-state table through a codec, using the same field sequence for reading and writing
 * so that the two cannot drift apart. Each entry goes through as key, type, description and then
 * the values its type calls for. When reading, an entry is built apart from the table and added
 * once all its fields have succeeded.
 */
#include "UserStateTable.h"

#include <stddef.h>

#include <string>

#include "StoredForms.h"
#include "zio/Persistent.h"

namespace ZRender {

namespace {

// Longest description text read back.
constexpr uint32_t kDescriptionLimit = 4096;

// The order matches the rows of an entry: 0 default, 1 minimum, 2 maximum.
constexpr const char* kRanges[3] = {"defaultValue", "minimumValue", "maximumValue"};

ZUtils::Result codeDescriptionText(ZIO::Codec* codec, std::string& text)
{
    // The length passed counts the terminating null, so "abc" is written with 4.
    if (!codec->isReading())
        return codec->codeString("description", static_cast<uint32_t>(text.size() + 1), text.data());
    std::string buffer(kDescriptionLimit, '\0');
    ZUtils::Result result = codec->codeString("description", kDescriptionLimit, buffer.data());
    // Assigning from c_str() cuts the zero-filled buffer at the first null; assigning the buffer
    // itself would give a text of 4096 characters. On failure the text keeps its former value.
    if (ZUtils::succeeded(result))
        text = buffer.c_str();
    return result;
}

// Needs state.type to be set already, as it decides which fields are coded. The loops stop at the
// first failure and return it.
ZUtils::Result codeValues(ZIO::Codec* codec, UserStateDescription& state)
{
    ZUtils::Result result = ZUtils::kSuccess;
    switch (state.type) {
    case 1:
        return codec->codeBool("defaultValue", &state.defaultBool);
    case 2:
        for (int i = 0; i < 3 && ZUtils::succeeded(result); ++i)
            result = codec->codeInt32(kRanges[i], &state.integers[i].x);
        return result;
    case 3:
        for (int i = 0; i < 3 && ZUtils::succeeded(result); ++i)
            result = codec->codeFloat(kRanges[i], &state.floats[i].x);
        return result;
    case 4:
        for (int i = 0; i < 3 && ZUtils::succeeded(result); ++i)
            result = codec->codeVec4f(kRanges[i], &state.floats[i]);
        return result;
    case 5:
        // One field per row, "defaultValue0" to "defaultValue3".
        for (unsigned row = 0; row < 4 && ZUtils::succeeded(result); ++row) {
            std::string name = "defaultValue" + std::to_string(row);
            result = codec->codeVec4f(name.c_str(), &state.matrix[row]);
        }
        return result;
    case 6:
        for (int i = 0; i < 3 && ZUtils::succeeded(result); ++i) {
            int32_t* components[4] = {&state.integers[i].x, &state.integers[i].y, &state.integers[i].z,
                                      &state.integers[i].w};
            for (int c = 0; c < 4 && ZUtils::succeeded(result); ++c) {
                // Twelve integers in all, each with its own name; i = 1 and c = 2 give
                // "minimumValue[2]".
                std::string name = std::string(kRanges[i]) + "[" + std::to_string(c) + "]";
                result = codec->codeInt32(name.c_str(), components[c]);
            }
        }
        return result;
    default:
        return ZUtils::kSuccess;
    }
}

// The order is part of the stored form, and type must precede the values because a read picks
// their layout from it.
ZUtils::Result codeEntry(ZIO::Codec* codec, SymbolSlotKey& key, UserStateDescription& state)
{
    ZUtils::Result result = codec->codeSymbol("symbol", &key.symbol);
    if (ZUtils::succeeded(result))
        result = codec->codeUInt32("slot", &key.slot);
    if (ZUtils::succeeded(result))
        result = codec->codeUInt32("type", &state.type);
    if (ZUtils::succeeded(result))
        result = codeDescriptionText(codec, state.description);
    if (ZUtils::succeeded(result))
        result = codeValues(codec, state);
    return result;
}

} // namespace

ZUtils::Result persistUserStates(ZIO::Codec* codec, UserStateTable& table)
{
    return codeEntryGroup(codec, "userStates", table, [&](std::pair<const SymbolSlotKey, UserStateDescription>* entry) {
        if (entry) {
            // The key inside a table entry is const while the codec takes a pointer it may write
            // through, so a copy is coded.
            SymbolSlotKey stored = entry->first;
            return codeEntry(codec, stored, entry->second);
        }
        SymbolSlotKey key;
        UserStateDescription state;
        const ZUtils::Result read = codeEntry(codec, key, state);
        // A key that is read twice keeps the later entry, since the assignment replaces the
        // earlier one.
        if (ZUtils::succeeded(read))
            table[key] = std::move(state);
        return read;
    });
}

} // namespace ZRender
