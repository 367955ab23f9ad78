#include "ZsdkProtocol.h"

#include "zio/URIManager.h"
#include "zutils/FactoryManager.h"

namespace ZIO {

namespace {

constexpr const char* kRegistry = "zsdk.zcom";
// Where the registry lies below the kit's folder: the Windows layout, then the
// layout of the Linux build (programs, plug-ins and registries in bin/).
constexpr const char* kRegistryLocations[] = {"/win32/bin/zsdk.zcom", "/bin/zsdk.zcom"};

} // namespace

ZSDKProtocolImpl::ZSDKProtocolImpl()
{
    CURIManager manager;
    if (manager)
        init(manager.get(), "zsdk", "");
    locate();
}

void ZSDKProtocolImpl::locate()
{
    ZUtils::CFactoryManager factories;
    char buffer[1024];
    uint32_t length = sizeof buffer;
    if (!factories || ZUtils::failed(factories->findRegistry(kRegistry, &length, buffer)) || length > sizeof buffer)
        return;
    CURIManager manager;
    ZUtils::String target = kitFolder(buffer, manager ? manager->getRoot() : nullptr);
    if (!target.empty())
        setGuardedTarget(target);
}

ZUtils::String ZSDKProtocolImpl::kitFolder(const char* registryPath, const char* root)
{
    ZUtils::String path(registryPath);
    for (const char* location : kRegistryLocations) {
        ZUtils::String ending(location);
        if (path.endsWith(ending))
            return path(0, path.size() - ending.size());
    }
    ZUtils::String target(root);
    ZUtils::String win32("/win32");
    if (target.endsWith(win32))
        target.truncate(target.size() - win32.size());
    return target;
}

} // namespace ZIO
