// What the message-stream tests share: a numbered test message (a note of 1 is answered
// with a note of 2), a message class no stream lists, a close listener, a controllable
// clock, and a connected pair of sockets over 127.0.0.1.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "hvnet/Net.h"
#include "hvnet/NetStream.h"
#include "zio/StoredVersion.h"
#include "zutils/Implement.h"
#include "zutils/Time.h"

namespace AppNetTest {

inline constexpr ZUtils::UUID kNoteClass = ZUtils::UUID::literal("{5A0E7C21-3B94-4D8E-A1F6-7C2D9E4B8A01}");
inline constexpr ZUtils::UUID kUnlistedClass = ZUtils::UUID::literal("{5A0E7C21-3B94-4D8E-A1F6-7C2D9E4B8A02}");

// The values of the notes dispatched, with the stream each came on, in order.
struct Dispatched {
    uint32_t value;
    HVNet::NetStream* stream;
};
std::vector<Dispatched>& dispatched();
std::vector<uint32_t> valuesOn(HVNet::NetStream* stream);

template <const ZUtils::UUID& ClassId>
class NumberMessage : public ZUtils::Implement<HVNet::WireMessage> {
public:
    // Objects made empty, as a codec makes them when it reads.
    static inline int sMade = 0;

    NumberMessage() { ++sMade; }
    explicit NumberMessage(uint32_t value) : mValue(value) {}
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, ClassId, 1);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t) override { return codec->codeUInt32("value", &mValue); }
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }
    ZUtils::Result dispatch(HVNet::NetStream* stream, ZUtils::Unknown*) override
    {
        dispatched().push_back({mValue, stream});
        if (mValue == 1)
            stream->send(ZUtils::make<NumberMessage>(2u).get());
        return ZUtils::kSuccess;
    }

private:
    uint32_t mValue = 0;
};

using Note = NumberMessage<kNoteClass>;
using Unlisted = NumberMessage<kUnlistedClass>;

class CloseRecorder : public ZUtils::Implement<HVNet::NetStreamListener> {
public:
    void disconnected(HVNet::NetStream*, ZUtils::Unknown*) override { ++disconnects; }
    void connectFailed(HVNet::NetStream*) override { ++connectFailures; }
    int disconnects = 0;
    int connectFailures = 0;
};

// The keep-alive's clock in the tests: set by hand.
struct TestClock {
    static inline ZUtils::Time sNow = ZUtils::Time(1000.0);
    static ZUtils::Time now() { return sNow; }
};

// A listening socket on 127.0.0.1 and a client socket connected to it, with the
// accepted end.
struct SocketPair {
    SocketPair();
    ZUtils::Ptr<HVNet::Socket> listening;
    ZUtils::Ptr<HVNet::Socket> client;
    ZUtils::Ptr<HVNet::Socket> accepted;
};

// Writes every byte without waiting, polling the engine while the socket is full;
// false when a write failed or the time passed.
bool sendAll(HVNet::Socket* socket, const std::string& bytes, double seconds = 10.0);
// What arrives on the socket within the time (polling the engine meanwhile).
std::string receiveFor(HVNet::Socket* socket, double seconds);

} // namespace AppNetTest
