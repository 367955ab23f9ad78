// Alias schemes: a scheme whose URIs stand for a target text followed by the rest of
// the URI ("root:/data/ui.z2" with the target "/opt/app" opens "/opt/app/data/ui.z2").
// Plain aliases are made through the URI manager's addAlias; "root", "zsdk" and
// "localdata" are singleton alias schemes with operations of their own.
#pragma once

#include "zio/Media.h"

namespace ZIO {

class URIManager;

class AliasProtocol : public URIHandler {
public:
    Z_INTERFACE(AliasProtocol, URIHandler, "{8B4C06BD-130B-11DA-93F5-0003C923BD89}");

    // The target text.
    virtual const char* target() = 0;
    // Sets the scheme and target texts and registers the alias with the manager under
    // the scheme; the registration's result.
    virtual ZUtils::Result init(URIManager* manager, const char* scheme, const char* target) = 0;
};

// The installation root ("root:").
class RootProtocol : public AliasProtocol {
public:
    Z_INTERFACE(RootProtocol, AliasProtocol, "{F8B16062-FF49-4250-9E96-42215F3395ED}");
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{F8EFDF44-E912-4283-9776-52811F21DFF2}");

    // kInvalidData (raised) for a target that starts with the scheme's name.
    virtual ZUtils::Result setRoot(const char* path) = 0;
};

// The engine kit's folder ("zsdk:").
class ZSDKProtocol : public AliasProtocol {
public:
    Z_INTERFACE(ZSDKProtocol, AliasProtocol, "{CC24B5DB-DEC0-11DB-9AF4-0003C923BD89}");
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{F85FB119-9562-4787-BC2C-94837CE94D81}");

    virtual void locate() = 0;
};

// A per-user writable folder ("localdata:").
class LocalDataProtocol : public AliasProtocol {
public:
    Z_INTERFACE(LocalDataProtocol, AliasProtocol, "{042518F2-1C8A-11DF-A853-001BFC65C205}");
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{CE9FDA2B-1C85-11DF-A853-001BFC65C205}");

    virtual ZUtils::Result setFolder(const char* folder) = 0;
};

} // namespace ZIO
