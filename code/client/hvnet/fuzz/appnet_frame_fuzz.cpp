// libFuzzer target: arbitrary bytes, in pieces of a size taken from the first byte, fed
// to the message stream's frame reader, and every frame it takes decoded with only ping
// and pong listed (the codec's classes are compiled in). Whatever the bytes, the reader
// must never hold more than its limit, and decoding must refuse or make a message.
//
// The seed corpus holds a ping and a pong frame as the stream writes them, and both in
// one stream; it is made by this program:
//   Z_FUZZ_WRITE_SEEDS=code/client/hvnet/fuzz/frame_corpus build-fuzz/bin/appnet_frame_fuzz
#include <stddef.h>
#include <stdint.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "Frames.h"
#include "FuzzStart.h"

namespace {

std::string frameOf(HVNet::WireMessage* message)
{
    ZUtils::Ptr<HVIO::Buffer> frame;
    if (!message || ZUtils::failed(HVNet::encodeFrame(message, 1766000000, frame)))
        return {};
    return std::string(reinterpret_cast<const char*>(frame->data()), frame->size());
}

int writeSeeds(const std::string& folder)
{
    HVNet::CPing ping;
    HVNet::CPong pong;
    const std::string pingFrame = frameOf(ping.get());
    const std::string pongFrame = frameOf(pong.get());
    // The first byte is the piece size.
    const std::pair<const char*, std::string> seeds[] = {
        {"ping", "\x10" + pingFrame},
        {"pong", "\x03" + pongFrame},
        {"ping_pong", "\x60" + pingFrame + "junk" + pongFrame},
    };
    for (const auto& [name, bytes] : seeds) {
        std::ofstream out(folder + "/" + name, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
    }
    return pingFrame.empty() || pongFrame.empty() ? 1 : 0;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    return FuzzStart::initialize(writeSeeds);
}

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
