// Feeds arbitrary bytes to the RTSP message parsing: the request head with its length
// and Transport header, and the same bytes as an RTP data packet and an RTCP compound
// packet.
#include <stddef.h>
#include <stdint.h>

#include <string>
#include <string_view>

#include "message/RequestHead.h"
#include "rtsp/RTPPacket.h"
#include "rtsp/RTSPTransport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    ZNet::RequestHead request;
    size_t consumed = 0;
    if (request.parse(bytes, consumed) == ZNet::RequestHead::Complete) {
        request.contentLength();
        if (const std::string* header = request.findHeader("Transport")) {
            ZNet::TransportSpec transport(*header);
            int low = 0;
            int high = 0;
            transport.range("client_port", low, high);
            transport.integer("ttl");
            transport.text();
        }
    }
    ZNet::RTPHeader header;
    if (ZNet::parseRTPHeader(data, size, header) && header.payloadOffset + header.payloadLength > size)
        __builtin_trap();
    ZNet::parseRTCP(data, size);
    return 0;
}
