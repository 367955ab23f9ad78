/*
 * Forwards each address operation to the wrapped engine address and gives its absence a defined
 * answer: lookups return kInvalidAddress, getters return 0, an empty text or null, and a
 * comparison is false. Addresses passed in as hints or for comparison are first unwrapped with
 * engineAddressOf, since the engine takes its own type.
 */
#include "AddressImpl.h"

namespace HVNet {

AddressImpl::AddressImpl() : mAddress(ZNet::CAddress::kCLSID) {}

AddressImpl::AddressImpl(ZNet::Address* address) : mAddress(address) {}

ZUtils::Result AddressImpl::lookupURI(const char* uri)
{
    return mAddress ? mAddress->resolveURI(uri, nullptr) : kInvalidAddress;
}

ZUtils::Result AddressImpl::lookupPort(const char* host, int port, bool datagram, Address* hint)
{
    return mAddress ? mAddress->resolvePort(host, port, datagram, engineAddressOf(hint)) : kInvalidAddress;
}

ZUtils::Result AddressImpl::lookup(const char* host, const char* service, bool datagram, Address* hint)
{
    return mAddress ? mAddress->resolve(host, service, datagram, engineAddressOf(hint)) : kInvalidAddress;
}

int AddressImpl::getPort()
{
    return mAddress ? mAddress->getPort() : 0;
}

void AddressImpl::getHost(bool numeric, ZUtils::String& host)
{
    host = ZUtils::String(mAddress ? mAddress->getHost(numeric) : "");
}

void AddressImpl::getService(bool numeric, ZUtils::String& service)
{
    service = ZUtils::String(mAddress ? mAddress->getService(numeric) : "");
}

const addrinfo* AddressImpl::getEntries()
{
    return mAddress ? mAddress->getAddrInfo() : nullptr;
}

bool AddressImpl::matches(Address* other)
{
    ZNet::Address* theirs = engineAddressOf(other);
    return mAddress && theirs && mAddress->matches(theirs);
}

ZNet::Address* engineAddressOf(Address* address)
{
    // The cast is unchecked, so it relies on AddressImpl being the only implementation of Address.
    return address ? static_cast<AddressImpl*>(address)->engineAddress() : nullptr;
}

} // namespace HVNet
