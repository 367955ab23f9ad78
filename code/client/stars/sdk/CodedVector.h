// The stored form of the sky objects' vectors: a group holding "size" and then the
// elements. Writing stops at the first element that fails and returns its result;
// reading keeps the elements read before the first failure.
#pragma once

#include <stddef.h>

#include <vector>

#include "zio/Persistent.h"

namespace HV {

template <class T, class CodeElement>
ZUtils::Result codeVector(ZIO::Codec* codec, const char* group, std::vector<T>& values, CodeElement codeElement)
{
    ZUtils::Result result = codec->beginGroup(group);
    if (ZUtils::failed(result))
        return result;
    size_t size = values.size();
    result = codec->codeSizeT("size", &size);
    if (ZUtils::failed(result))
        return result;
    if (codec->isReading()) {
        values.clear();
        for (size_t i = 0; i < size; ++i) {
            T value{};
            if (ZUtils::failed(codeElement(codec, value)))
                break;
            values.push_back(std::move(value));
        }
    } else {
        for (T& value : values) {
            result = codeElement(codec, value);
            if (ZUtils::failed(result))
                return result;
        }
    }
    return codec->endGroup(group);
}

} // namespace HV
