/*
 * Holds a list of socket addresses, filled either by getaddrinfo or from a single sockaddr. The
 * three resolve calls end in resolve(), which replaces the list, and the getters and matches()
 * read it. mOwnedByLookup records which way the list was made, because each way needs its own
 * release.
 */
#include "AddressImpl.h"

#include <netdb.h>
#include <netinet/in.h>
#include <string.h>

#include <cstdio>
#include <new>

#include "NetLog.h"
#include "SocketManager.h"
#include "zio/URI.h"

namespace ZNet {

AddressImpl::AddressImpl()
{
    SocketManager::theManager();
}

AddressImpl::~AddressImpl()
{
    freeEntries();
}

void AddressImpl::freeEntries()
{
    if (!mEntries)
        return;
    if (mOwnedByLookup) {
        freeaddrinfo(mEntries);
    } else {
        // fromSocketAddress() allocated the address as a sockaddr_storage, so it is deleted as
        // that type and apart from its entry; freeaddrinfo must not get this list.
        delete reinterpret_cast<sockaddr_storage*>(mEntries->ai_addr);
        delete mEntries;
    }
    mEntries = nullptr;
}

ZUtils::Ptr<Address> AddressImpl::fromSocketAddress(const sockaddr_storage& address, socklen_t length, bool datagram)
{
    ZUtils::Ptr<AddressImpl> result = ZUtils::make<AddressImpl>();
    addrinfo* entry = new addrinfo{};
    auto* copy = new sockaddr_storage(address);
    entry->ai_family = address.ss_family;
    entry->ai_socktype = datagram ? SOCK_DGRAM : SOCK_STREAM;
    entry->ai_addrlen = length;
    entry->ai_addr = reinterpret_cast<sockaddr*>(copy);
    result->mEntries = entry;
    result->mOwnedByLookup = false;
    return ZUtils::Ptr<Address>(result.get());
}

ZUtils::Result AddressImpl::resolveURI(const char* uri, Address* hint)
{
    ZIO::URI parsed(uri ? uri : "");
    std::string service = parsed.getPort();
    std::string scheme = parsed.getScheme();
    // A port in the URI wins. Otherwise http gives 80, rtsp gives 554, and another scheme is
    // passed on by name for getaddrinfo to look up as a service.
    if (service.empty())
        service = scheme == "http" ? "80" : scheme == "rtsp" ? "554" : scheme;
    return resolve(parsed.getHost(), service.c_str(), false, hint);
}

ZUtils::Result AddressImpl::resolvePort(const char* host, int port, bool datagram, Address* hint)
{
    char service[16];
    snprintf(service, sizeof service, "%d", port);
    return resolve(host, service, datagram, hint);
}

ZUtils::Result AddressImpl::resolve(const char* host, const char* service, bool datagram, Address* hint)
{
    // The old list goes before the lookup, so a failed lookup leaves the address empty, not at its
    // earlier value.
    freeEntries();
    mOwnedByLookup = true;
    addrinfo hints{};
    const addrinfo* hinted = hint ? hint->getAddrInfo() : nullptr;
    // The hint gives just the address family: with an IPv4 hint the lookup returns IPv4 entries
    // alone.
    hints.ai_family = hinted ? hinted->ai_family : AF_UNSPEC;
    hints.ai_socktype = datagram ? SOCK_DGRAM : SOCK_STREAM;
    // Without a host, AI_PASSIVE yields the wildcard address, fit for bind.
    hints.ai_flags = host ? 0 : AI_PASSIVE;
    int error = getaddrinfo(host, service, &hints, &mEntries);
    if (error == 0)
        return ZUtils::kSuccess;
    mEntries = nullptr;
    Z_LOG_ERROR("network", "'%s' looking up address: '%s:%s'", gai_strerror(error), host ? host : "",
                service ? service : "");
    return ZUtils::kInvalidData;
}

int AddressImpl::getPort()
{
    if (!mEntries)
        return 0;
    const sockaddr* a = mEntries->ai_addr;
    if (a->sa_family == AF_INET)
        return ntohs(reinterpret_cast<const sockaddr_in*>(a)->sin_port);
    if (a->sa_family == AF_INET6)
        return ntohs(reinterpret_cast<const sockaddr_in6*>(a)->sin6_port);
    return 0;
}

const char* AddressImpl::getHost(bool numeric)
{
    // getHost() and getService() share mText, so the pointer from one call does not outlast the
    // next call of either.
    mText.clear();
    if (!mEntries)
        return mText.c_str();
    char buffer[NI_MAXHOST];
    int error = getnameinfo(mEntries->ai_addr, mEntries->ai_addrlen, buffer, sizeof buffer, nullptr, 0,
                            numeric ? NI_NUMERICHOST : 0);
    if (error != 0 && !numeric)
        error = getnameinfo(mEntries->ai_addr, mEntries->ai_addrlen, buffer, sizeof buffer, nullptr, 0, NI_NUMERICHOST);
    if (error == 0)
        mText = buffer;
    return mText.c_str();
}

const char* AddressImpl::getService(bool numeric)
{
    mText.clear();
    if (!mEntries)
        return mText.c_str();
    char buffer[NI_MAXSERV];
    if (getnameinfo(mEntries->ai_addr, mEntries->ai_addrlen, nullptr, 0, buffer, sizeof buffer,
                    numeric ? NI_NUMERICSERV : 0) == 0)
        mText = buffer;
    return mText.c_str();
}

bool AddressImpl::matches(Address* other)
{
    if (!other)
        return false;
    // One equal pair is enough. The bytes compared include the port, so the same host on ports 80
    // and 554 does not match.
    for (const addrinfo* a = mEntries; a; a = a->ai_next)
        for (const addrinfo* b = other->getAddrInfo(); b; b = b->ai_next)
            if (a->ai_family == b->ai_family && a->ai_socktype == b->ai_socktype && a->ai_addrlen == b->ai_addrlen &&
                memcmp(a->ai_addr, b->ai_addr, a->ai_addrlen) == 0)
                return true;
    return false;
}

} // namespace ZNet
