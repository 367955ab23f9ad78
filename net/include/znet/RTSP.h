// The RTSP client: an "rtsp" URI opens (through the URI manager) as a media object that
// also offers the RTSP requests. Media then flow over an RTP socket pair: reading the
// play stream receives RTP payloads, writing the record stream sends them.
//
//     ZUtils::Ptr<ZNet::RTSPConnection> rtsp(ZNet::kRTSPConnectionClass);
//     rtsp->setup("rtsp://127.0.0.1:8554/live");
//     ZUtils::Ptr<ZIO::ReadStream> media;
//     rtsp->play(media.put());
//
// Every operation answers 0, or a failure: also when the server answers with a status
// other than 2xx (kRefusedByServer, with the status line raised as the error text).
#pragma once

#include <stdint.h>

#include "zio/Streams.h"
#include "znet/Net.h"
#include "zutils/Unknown.h"

namespace ZNet {

inline constexpr ZUtils::Result kRefusedByServer = ZUtils::resultCode(0x80040403);

class RTSPConnection : public ZUtils::Unknown {
public:
    Z_INTERFACE(RTSPConnection, ZUtils::Unknown, "{7C40684C-3873-4D53-9D33-1A187DE78252}");

    // Makes `uri` the object's URI and sets up an RTP socket pair with the server.
    virtual ZUtils::Result setup(const char* uri) = 0;
    // Copies up to *size bytes of the description (SDP) into buffer; *size becomes the
    // count copied.
    virtual ZUtils::Result describe(void* buffer, uint32_t* size) = 0;
    virtual ZUtils::Result announce(const void* data, uint32_t length) = 0;
    // The RTP socket, receiving, as the media's read stream (kFailure before setup).
    virtual ZUtils::Result play(ZIO::ReadStream** stream) = 0;
    // The RTP socket, sending, as the media's write stream (kFailure before setup).
    virtual ZUtils::Result record(ZIO::WriteStream** stream) = 0;
};

inline constexpr ZUtils::UUID kRTSPConnectionClass = ZUtils::UUID::literal("{D8EA4FB7-2C25-4DD3-85F0-AE1504F38A6D}");
// The "rtsp" scheme handler (a ZIO::URIHandler).
inline constexpr ZUtils::UUID kRTSPProtocolClass = ZUtils::UUID::literal("{1B8201AF-D7B4-11DB-9AF4-0003C923BD89}");

} // namespace ZNet
