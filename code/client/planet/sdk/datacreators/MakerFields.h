// Stored fields that several makers share: a pixel format kept as the class id it was
// made from (the null id for none; reading a class id makes a new format of it), a
// map maker's destination (the asset's name, category and data type, the texture class
// made and its pixel format), an asset's identity and a maker's sources by index.
#pragma once

#include <stdint.h>

#include <map>

#include "planet/DataCreators.h"
#include "zimagetools/ImageTools.h"
#include "zio/Persistent.h"
#include "zutils/Ptr.h"

namespace HV {

inline ZUtils::Result codePixelFormat(ZIO::Codec* codec, const char* name,
                                      ZUtils::Ptr<ZImageTools::PixelFormat>& format)
{
    ZUtils::UUID classId{};
    if (!codec->isReading() && format)
        format->getClassId(classId);
    const ZUtils::Result result = codec->codeUUID(name, &classId);
    if (ZUtils::failed(result) || !codec->isReading())
        return result;
    format.reset();
    if (classId != ZUtils::UUID{})
        format = ZUtils::Ptr<ZImageTools::PixelFormat>(classId);
    return result;
}

// "name", then "category"; the two symbols' coding reports no failure.
ZUtils::Result codeAssetId(ZIO::Codec* codec, AssetId& id);

// "name", then "category"; the first failure stops the coding and is the result.
inline ZUtils::Result codeNameAndCategory(ZIO::Codec* codec, uint32_t& name, uint32_t& category)
{
    const ZUtils::Result result = codec->codeSymbol("name", &name);
    return ZUtils::succeeded(result) ? codec->codeSymbol("category", &category) : result;
}

// The group "sources": "size", then per entry in ascending index order "key" and the
// entry's asset id. Reading empties the map first and skips an entry whose key cannot
// be read; the result is that of closing the group.
ZUtils::Result codeSources(ZIO::Codec* codec, std::map<uint32_t, AssetId>& sources);

// A map maker's destination fields.
struct MapDestination {
    uint32_t& name;
    uint32_t& category;
    uint32_t& dataType;
    ZUtils::UUID& textureClass;
    ZUtils::Ptr<ZImageTools::PixelFormat>& format;

    // Takes the values given; whether any of them differed.
    bool assign(uint32_t newName, uint32_t newCategory, uint32_t newDataType, const ZUtils::UUID& newTextureClass,
                ZImageTools::PixelFormat* newFormat)
    {
        if (newName == name && newCategory == category && newDataType == dataType && newTextureClass == textureClass &&
            newFormat == format.get())
            return false;
        name = newName;
        category = newCategory;
        dataType = newDataType;
        textureClass = newTextureClass;
        format = newFormat;
        return true;
    }
    // "name", "category", "dataType", "clsid" and "destinationFormatType".
    ZUtils::Result code(ZIO::Codec* codec)
    {
        ZUtils::Result result = codeNameAndCategory(codec, name, category);
        if (ZUtils::succeeded(result))
            result = codec->codeUInt32("dataType", &dataType);
        if (ZUtils::succeeded(result))
            result = codec->codeUUID("clsid", &textureClass);
        if (ZUtils::succeeded(result))
            result = codePixelFormat(codec, "destinationFormatType", format);
        return result;
    }
};

} // namespace HV
