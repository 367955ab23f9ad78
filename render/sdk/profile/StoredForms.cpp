/*
 * Codes a text as a group with its byte length first and the characters only when there are any.
 */
#include "StoredForms.h"

namespace ZRender {

ZUtils::Result codeTextField(ZIO::Codec* codec, const char* name, std::string& text)
{
    size_t size = text.size();
    ZUtils::Result result = ZIO::beginCountedGroup(codec, name, size);
    if (ZUtils::failed(result))
        return result;
    if (codec->isReading()) {
        text.clear();
        if (size != 0) {
            // One byte more than the length, for the terminator: "abc" has size 3 and is coded as
            // 4 bytes.
            std::string buffer(size + 1, '\0');
            result = codec->codeString("value", static_cast<uint32_t>(size + 1), buffer.data());
            if (ZUtils::failed(result))
                return result;
            // Copies up to the first zero byte, so the terminator does not count in the length.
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
