// A media redirector: a media object that owns no resource of its own and forwards
// every call to the object the URI manager resolves for its target URI. It is also
// persistent, so an object can store a link to another URI in place of the data;
// after loading, the link resolves again.
//
//     ZUtils::Ptr<ZIO::MediaRedirector> link(ZIO::MediaRedirector::kCLSID);
//     link->setTarget("root:/data/x.z2");
//     link->size();                                  // the size of root:/data/x.z2
#pragma once

#include "zio/Media.h"

namespace ZIO {

class MediaRedirector : public MediaObject {
public:
    Z_INTERFACE(MediaRedirector, MediaObject, "{F98DD9A0-2070-11DA-8F03-000FEAE922AD}");
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{77E800DC-2071-11DA-8F03-000FEAE922AD}");

    // Points the redirector at the URI and resolves it; the resolution's result.
    virtual ZUtils::Result setTarget(const char* uri) = 0;
    // The target's media object, with a reference for the caller.
    virtual ZUtils::Result getTarget(MediaObject** object) = 0;
};

} // namespace ZIO
