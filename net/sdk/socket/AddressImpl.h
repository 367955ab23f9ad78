// A resolved Internet address: the list of socket addresses of a host and service.
#pragma once

#include <sys/socket.h>

#include <string>

#include "znet/Net.h"
#include "zutils/Implement.h"

namespace ZNet {

class AddressImpl : public ZUtils::Implement<Address> {
public:
    AddressImpl();
    ~AddressImpl() override;

    // An address of one entry made from a socket address.
    static ZUtils::Ptr<Address> fromSocketAddress(const sockaddr_storage& address, socklen_t length, bool datagram);

    ZUtils::Result resolveURI(const char* uri, Address* hint) override;
    ZUtils::Result resolvePort(const char* host, int port, bool datagram, Address* hint) override;
    ZUtils::Result resolve(const char* host, const char* service, bool datagram, Address* hint) override;
    int getPort() override;
    const char* getHost(bool numeric) override;
    const char* getService(bool numeric) override;
    const addrinfo* getAddrInfo() override { return mEntries; }
    bool matches(Address* other) override;

private:
    void freeEntries();

    bool mOwnedByLookup = false;
    addrinfo* mEntries = nullptr;
    std::string mText;
};

} // namespace ZNet
