// The engine kit's scheme ("zsdk:"): the installation folder of the kit, found from
// where the component registry "zsdk.zcom" was read, or else next to the root.
#pragma once

#include "RootProtocol.h"
#include "zutils/String.h"

namespace ZIO {

class ZSDKProtocolImpl : public GuardedAliasProtocol<ZSDKProtocol> {
public:
    ZSDKProtocolImpl();

    // With the registry at <kit>/win32/bin/zsdk.zcom, or at <kit>/bin/zsdk.zcom as the
    // Linux build lays it out, the target is <kit>; with the registry elsewhere, the
    // root's target without a trailing "/win32". Nothing changes when the factory
    // manager does not know the registry.
    void locate() override;

    // The target for a registry found at `registryPath`, with the root's target
    // `root` (null when there is none); empty when neither gives one.
    static ZUtils::String kitFolder(const char* registryPath, const char* root);
};

} // namespace ZIO
