// The installation root scheme ("root:") and the recursion guard that the singleton
// alias schemes (root, zsdk, localdata) set their targets with.
#pragma once

#include "AliasProtocol.h"
#include "zio/AliasProtocol.h"
#include "zutils/String.h"

namespace ZIO {

// An alias scheme whose target may not start with its own scheme's name: such a
// target would open the scheme again and again. The test ignores case, as the URI
// manager does when it routes a URI to its scheme.
template <class Interface>
class GuardedAliasProtocol : public AliasProtocolBase<Interface> {
protected:
    // Sets the target, or keeps it and raises kInvalidData for a recursive one.
    ZUtils::Result setGuardedTarget(const ZUtils::String& target);
};

ZUtils::Result refuseRecursiveAlias();

template <class Interface>
ZUtils::Result GuardedAliasProtocol<Interface>::setGuardedTarget(const ZUtils::String& target)
{
    if (target(0, this->mScheme.size()).icompare(this->mScheme) == 0)
        return refuseRecursiveAlias();
    this->mTarget = target;
    return ZUtils::kSuccess;
}

// "root:": the installation folder, "." until a root is set.
class RootProtocolImpl : public GuardedAliasProtocol<RootProtocol> {
public:
    RootProtocolImpl();

    // Points the scheme at a folder. The first call also makes the zsdk scheme look
    // for the engine kit again, which may lie next to the root.
    ZUtils::Result setRoot(const char* path) override;

private:
    bool mZSDKLocated = false;
};

} // namespace ZIO
