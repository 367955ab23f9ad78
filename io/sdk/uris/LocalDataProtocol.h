// The per-user data scheme ("localdata:"): a writable folder below the user's data
// folder ($XDG_DATA_HOME, by default ~/.local/share, made with mode 0700 when
// missing). Until the application chooses its folder, localdata:/x is <data>/x.
#pragma once

#include "RootProtocol.h"
#include "zutils/String.h"

namespace ZIO {

class LocalDataProtocolImpl : public GuardedAliasProtocol<LocalDataProtocol> {
public:
    LocalDataProtocolImpl();

    // The target becomes <data>/<folder>/.
    ZUtils::Result setFolder(const char* folder) override;

    // The user's data folder, made when missing; empty when there is no home folder.
    static ZUtils::String userDataFolder();

private:
    // The user's data folder followed by "/".
    ZUtils::String mBase;
};

} // namespace ZIO
