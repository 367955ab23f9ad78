// Feeds arbitrary bytes, in pieces of a size taken from the first byte, to the
// net-stream receiver's frame search and decodes every frame found with Ping and Pong
// allowed (the codec's classes are compiled in).
#include <stddef.h>
#include <stdint.h>

#include <string>

#include "netstream/Frames.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    size_t piece = data[0] % 97 + 1;
    std::string received;
    size_t readPos = 0;
    for (size_t at = 1; at < size; at += piece) {
        received.append(reinterpret_cast<const char*>(data + at), std::min(piece, size - at));
        for (;;) {
            const auto* unread = reinterpret_cast<const uint8_t*>(received.data()) + readPos;
            ZNet::FrameScan scan = ZNet::scanFrames(unread, received.size() - readPos);
            if (scan.consumed > received.size() - readPos || scan.bodyEnd < scan.bodyBegin)
                __builtin_trap();
            readPos += scan.consumed;
            if (!scan.found)
                break;
            ZNet::decodeMessage(unread + scan.bodyBegin, scan.bodyEnd - scan.bodyBegin, {});
        }
    }
    return 0;
}
