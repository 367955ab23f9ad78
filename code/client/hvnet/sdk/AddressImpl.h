// An Internet address: the entries of a system address lookup, kept by the engine's
// networking address that this one wraps.
#pragma once

#include "hvnet/Net.h"
#include "znet/Net.h"
#include "zutils/Implement.h"

namespace HVNet {

class AddressImpl : public ZUtils::Implement<Address> {
public:
    AddressImpl();
    // An address holding the engine's address (a socket's bound or peer address).
    explicit AddressImpl(ZNet::Address* address);

    ZUtils::Result lookupURI(const char* uri) override;
    ZUtils::Result lookupPort(const char* host, int port, bool datagram, Address* hint) override;
    ZUtils::Result lookup(const char* host, const char* service, bool datagram, Address* hint) override;
    int getPort() override;
    void getHost(bool numeric, ZUtils::String& host) override;
    void getService(bool numeric, ZUtils::String& service) override;
    const addrinfo* getEntries() override;
    bool matches(Address* other) override;

    ZNet::Address* engineAddress() { return mAddress.get(); }

private:
    ZUtils::Ptr<ZNet::Address> mAddress;
};

// The engine's address inside one of ours (every Address is an AddressImpl); null for null.
ZNet::Address* engineAddressOf(Address* address);

} // namespace HVNet
