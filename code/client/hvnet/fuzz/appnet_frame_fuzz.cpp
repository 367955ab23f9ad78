// Feeds arbitrary bytes, in pieces of a size taken from the first byte, to the message
// stream's frame reader and decodes every frame it takes with only ping and pong
// listed (the codec's classes are compiled in).
#include <stddef.h>
#include <stdint.h>

#include <algorithm>
#include <vector>

#include "Frames.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const std::vector<ZUtils::UUID> allowed = {HVNet::CPing::kCLSID, HVNet::CPong::kCLSID};
    size_t piece = data[0] % 97 + 1;
    HVNet::FrameReader reader;
    for (size_t at = 1; at < size; at += piece) {
        reader.append(data + at, std::min(piece, size - at));
        for (;;) {
            const uint8_t* frame = nullptr;
            size_t length = 0;
            HVNet::FrameReader::Take taken = reader.take(&frame, &length);
            if (taken == HVNet::FrameReader::Take::TooLarge)
                return 0;
            if (taken == HVNet::FrameReader::Take::None)
                break;
            HVNet::decodeMessage(frame, length, allowed);
        }
        if (reader.buffered() > HVNet::kMaxFrame)
            __builtin_trap();
    }
    return 0;
}
