// A connection as the sessions and net streams hold it: the socket with the read and
// write streams it offers.
#pragma once

#include "zio/Streams.h"
#include "znet/Net.h"
#include "zutils/Ptr.h"

namespace ZNet {

struct SocketStreams {
    // Holds the socket and queries its streams; a stream the socket does not offer,
    // and every part for a null socket, is null.
    void attach(Socket* newSocket)
    {
        socket = newSocket;
        in.reset();
        out.reset();
        if (newSocket) {
            in.query(newSocket);
            out.query(newSocket);
        }
    }

    ZUtils::Ptr<Socket> socket;
    ZUtils::Ptr<ZIO::ReadStream> in;
    ZUtils::Ptr<ZIO::WriteStream> out;
};

} // namespace ZNet
