#include "StoredForms.h"

#include "RenderLog.h"

namespace ZRender {

ZUtils::Result checkStoredCount(size_t count, size_t limit)
{
    if (count <= limit)
        return ZUtils::kSuccess;
    return ZUtils::raiseErrorf(ZUtils::kInvalidData, ioCategoryId(), "Stored count out of range: %zu", count);
}

ZUtils::Result codeTextField(ZIO::Codec* codec, const char* name, std::string& text)
{
    ZUtils::Result result = codec->beginGroup(name);
    if (ZUtils::failed(result))
        return result;
    size_t size = text.size();
    result = codec->codeSizeT("size", &size);
    if (ZUtils::failed(result))
        return result;
    if (codec->isReading()) {
        text.clear();
        result = checkStoredCount(size, kMaxStoredText);
        if (ZUtils::failed(result))
            return result;
        if (size != 0) {
            std::string buffer(size + 1, '\0');
            result = codec->codeString("value", static_cast<uint32_t>(size + 1), buffer.data());
            if (ZUtils::failed(result))
                return result;
            text = buffer.c_str();
        }
    } else if (size != 0) {
        result = codec->codeString("value", static_cast<uint32_t>(size + 1), text.data());
        if (ZUtils::failed(result))
            return result;
    }
    return codec->endGroup(name);
}

} // namespace ZRender
