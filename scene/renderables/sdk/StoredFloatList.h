// A list of floats (a std::vector or std::deque) coded as the counted group `group`, one
// "element" per value. Reading replaces the list; a value that fails to read leaves the
// stream out of step, so the list ends there.
#pragma once

#include <stddef.h>

#include "zio/Persistent.h"
#include "zio/StoredCount.h"

namespace ZScene {

template <class Floats>
ZUtils::Result codeFloatList(ZIO::Codec* codec, const char* group, Floats& list)
{
    size_t size = list.size();
    ZUtils::Result result = ZIO::beginCountedGroup(codec, group, size);
    if (ZUtils::failed(result))
        return result;
    if (codec->isReading()) {
        list.clear();
        for (size_t i = 0; i < size; ++i) {
            float value = 0.0f;
            if (ZUtils::failed(codec->codeFloat("element", &value)))
                break;
            list.push_back(value);
        }
    } else {
        for (float& value : list)
            if (ZUtils::failed(result = codec->codeFloat("element", &value)))
                return result;
    }
    return codec->endGroup(group);
}

} // namespace ZScene
