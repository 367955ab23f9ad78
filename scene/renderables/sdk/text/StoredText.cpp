/*
 * Codes a text field in either direction through one counted group; when writing, the size comes
 * from the current text, when reading, from the stored group.
 */
#include "StoredText.h"

#include <string.h>

#include <vector>

#include "zio/StoredCount.h"

namespace ZScene {

ZUtils::Result codeStoredText(ZIO::Codec* codec, const char* name, ZUtils::String& text)
{
    size_t size = strlen(text.utf8());
    ZUtils::Result result = ZIO::beginCountedGroup(codec, name, size);
    if (ZUtils::failed(result))
        return result;
    if (codec->isReading()) {
        text = ZUtils::String();
        if (size != 0) {
            std::vector<char> buffer(size + 1, '\0');
            if (ZUtils::failed(result = codec->codeString("value", uint32_t(size + 1), buffer.data())))
                return result;
            // Ends the text even when the stored value lacks its zero.
            buffer[size] = '\0';
            text = ZUtils::String(buffer.data());
        }
    } else if (size != 0) {
        // codeString takes a writable buffer, so the text is copied, terminator included.
        std::vector<char> buffer(text.utf8(), text.utf8() + size + 1);
        if (ZUtils::failed(result = codec->codeString("value", uint32_t(size + 1), buffer.data())))
            return result;
    }
    return codec->endGroup(name);
}

} // namespace ZScene
