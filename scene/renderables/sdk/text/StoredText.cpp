#include "StoredText.h"

#include <string.h>

#include <vector>

#include "zscenehelp/StoredCount.h"

namespace ZScene {

ZUtils::Result codeStoredText(ZIO::Codec* codec, const char* name, ZUtils::String& text)
{
    ZUtils::Result result = codec->beginGroup(name);
    if (ZUtils::failed(result))
        return result;
    size_t size = strlen(text.utf8());
    if (ZUtils::failed(result = codec->codeSizeT("size", &size)))
        return result;
    if (codec->isReading()) {
        text = ZUtils::String();
        if (ZUtils::failed(result = checkStoredCount(size)))
            return result;
        if (size != 0) {
            std::vector<char> buffer(size + 1, '\0');
            if (ZUtils::failed(result = codec->codeString("value", uint32_t(size + 1), buffer.data())))
                return result;
            buffer[size] = '\0';
            text = ZUtils::String(buffer.data());
        }
    } else if (size != 0) {
        std::vector<char> buffer(text.utf8(), text.utf8() + size + 1);
        if (ZUtils::failed(result = codec->codeString("value", uint32_t(size + 1), buffer.data())))
            return result;
    }
    return codec->endGroup(name);
}

} // namespace ZScene
