// The stored form of the console state lists: a group named after the list holding
// "size" and the entries, each "id" (symbol), "index" and its value ("value" for bool,
// integer and float; "value[0]" to "value[3]" for four bytes and for the four rows of
// a matrix; "provider", an attribute-provider object, for providers).
#pragma once

#include <utility>
#include <vector>

#include "StoredForms.h"
#include "WiiStateList.h"
#include "zdraw/WiiRenderer.h"
#include "zshell/Attribute.h"

namespace ZRender {

inline ZUtils::Result codeWiiValue(ZIO::Codec* codec, bool& value)
{
    return codec->codeBool("value", &value);
}
inline ZUtils::Result codeWiiValue(ZIO::Codec* codec, int32_t& value)
{
    return codec->codeUInt32("value", reinterpret_cast<uint32_t*>(&value));
}
inline ZUtils::Result codeWiiValue(ZIO::Codec* codec, float& value)
{
    return codec->codeFloat("value", &value);
}
inline ZUtils::Result codeWiiValue(ZIO::Codec* codec, ZDraw::Vec4b& value)
{
    static const char* const kNames[] = {"value[0]", "value[1]", "value[2]", "value[3]"};
    uint8_t* bytes[] = {&value.x, &value.y, &value.z, &value.w};
    ZUtils::Result result = ZUtils::kSuccess;
    for (int i = 0; i < 4 && ZUtils::succeeded(result); ++i)
        result = codec->codeUInt8(kNames[i], bytes[i]);
    return result;
}
inline ZUtils::Result codeWiiValue(ZIO::Codec* codec, ZDraw::Matrix4f& value)
{
    static const char* const kNames[] = {"value[0]", "value[1]", "value[2]", "value[3]"};
    ZUtils::Result result = ZUtils::kSuccess;
    for (int row = 0; row < 4 && ZUtils::succeeded(result); ++row)
        result = codec->codeVec4f(kNames[row], &value[row]);
    return result;
}
inline ZUtils::Result codeWiiValue(ZIO::Codec* codec, ZUtils::Ptr<ZShell::AttributeProvider>& value)
{
    return codeObjectField(codec, "provider", value, 4);
}

// Codes the list as the group `name`; reading replaces it, dropping entries that fail.
template <class T>
ZUtils::Result codeWiiStateList(ZIO::Codec* codec, const char* name, WiiStateList<T>& list)
{
    using Entry = typename WiiStateList<T>::Entry;
    std::vector<Entry> entries = list.entries();
    const ZUtils::Result result = ZIO::codeListGroup(codec, name, entries, [](ZIO::Codec* c, Entry& entry) {
        ZUtils::Result r = c->codeSymbol("id", &entry.id);
        if (ZUtils::succeeded(r))
            r = c->codeUInt32("index", &entry.index);
        return ZUtils::succeeded(r) ? codeWiiValue(c, entry.value) : r;
    });
    if (codec->isReading() && ZUtils::succeeded(result))
        list.assign(std::move(entries));
    return result;
}

} // namespace ZRender
