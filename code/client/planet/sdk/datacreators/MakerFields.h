// Stored fields that several makers share: a pixel format kept as the class id it was
// made from (the null id for none; reading a class id makes a new format of it).
#pragma once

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

} // namespace HV
