/*
 * Registers the root scheme on the current folder and lets callers move it.
 */
#include "RootProtocol.h"

#include "IOLog.h"
#include "zio/URIManager.h"

namespace ZIO {

ZUtils::Result refuseRecursiveAlias()
{
    return ZUtils::raiseError(ZUtils::kInvalidData, "Attempting to set a recursive alias", ioCategory());
}

RootProtocolImpl::RootProtocolImpl()
{
    CURIManager manager;
    if (manager)
        init(manager.get(), "root", ".");
}

ZUtils::Result RootProtocolImpl::setRoot(const char* path)
{
    ZUtils::Result result = setGuardedTarget(ZUtils::String(path));
    if (!mZSDKLocated) {
        // Set before the call, so locating runs once per protocol object, even if the new target
        // was refused.
        mZSDKLocated = true;
        ZUtils::Ptr<ZSDKProtocol> zsdk(ZSDKProtocol::kCLSID);
        if (zsdk)
            zsdk->locate();
    }
    return result;
}

} // namespace ZIO
