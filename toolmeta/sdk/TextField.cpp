/*
 * Codes one string through a codec, with the same call serving reading and writing. The byte count
 * comes first and decides whether a value follows.
 */
#include "TextField.h"

#include <vector>

#include "zio/StoredCount.h"

namespace ZToolMeta {

ZUtils::Result codeTextField(ZIO::Codec* codec, const char* name, std::string& text)
{
    size_t size = text.size();
    ZUtils::Result result = ZIO::beginCountedGroup(codec, name, size);
    if (ZUtils::failed(result))
        return result;
    if (size != 0) {
        if (codec->isReading()) {
            std::vector<char> buffer(size + 1, '\0');
            result = codec->codeString("value", static_cast<uint32_t>(size + 1), buffer.data());
            // Ends the buffer whatever bytes were read: a stored size of 3 gives a 4-byte buffer
            // whose index 3 is forced to zero, so the assignment below stops inside it.
            buffer[size] = '\0';
            if (ZUtils::succeeded(result))
                text.assign(buffer.data()); // up to the first zero byte
        } else {
            result = codec->codeString("value", static_cast<uint32_t>(size + 1), text.data());
        }
    } else if (codec->isReading()) {
        text.clear();
    }
    if (ZUtils::failed(result))
        return result;
    return codec->endGroup(name);
}

} // namespace ZToolMeta
