// A text in a stored form as a group of its own: "size" (bytes of UTF-8) and, when not
// empty, "value" with its terminating zero. The size read back is checked before it
// sizes anything.
#pragma once

#include <string.h>

#include <vector>

#include "zio/Persistent.h"
#include "zio/StoredCount.h"
#include "zutils/String.h"

namespace HV {

inline ZUtils::Result codeStringGroup(ZIO::Codec* codec, const char* name, ZUtils::String& text)
{
    ZUtils::Result result = codec->beginGroup(name);
    if (ZUtils::failed(result))
        return result;
    if (codec->isReading()) {
        text = ZUtils::String();
        size_t size = 0;
        result = ZIO::codeStoredCount(codec, "size", size);
        if (ZUtils::succeeded(result) && size != 0) {
            std::vector<char> bytes(size + 1, '\0');
            result = codec->codeString("value", static_cast<uint32_t>(size + 1), bytes.data());
            bytes[size] = '\0';
            if (ZUtils::succeeded(result))
                text = ZUtils::String(bytes.data());
        }
    } else {
        size_t size = strlen(text.utf8());
        result = codec->codeSizeT("size", &size);
        if (ZUtils::succeeded(result) && size != 0)
            result = codec->codeString("value", static_cast<uint32_t>(size + 1), const_cast<char*>(text.utf8()));
    }
    if (ZUtils::failed(result))
        return result;
    return codec->endGroup(name);
}

} // namespace HV
