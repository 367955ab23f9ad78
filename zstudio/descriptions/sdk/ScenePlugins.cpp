#include "zsdescriptions/ScenePlugins.h"

#include "zutils/ClassFactory.h"
#include "zutils/Enumerators.h"
#include "zutils/FactoryManager.h"
#include "zutils/Ptr.h"

namespace ZStudio {

namespace {

bool serves(UUIDPlugin* plugin, const ZUtils::UUID& id)
{
    ZUtils::CUUIDCollector ids;
    if (!ids || ZUtils::failed(plugin->registerUUIDs(ids.get())))
        return false;
    ZUtils::UUID listed{};
    while (ids->next(1, &listed, nullptr) == ZUtils::kSuccess) {
        if (listed == id)
            return true;
    }
    return false;
}

} // namespace

ZUtils::Result findRegisteredPlugin(const ZUtils::UUID& id, const ZUtils::UUID& pluginInterface, void** out)
{
    *out = nullptr;
    ZUtils::CFactoryManager manager;
    ZUtils::Ptr<ZUtils::EnumUnknown> classes;
    if (!manager || ZUtils::failed(manager->enumClasses(UUIDPlugin::kIID, classes.put())) || !classes)
        return ZUtils::kFailure;
    ZUtils::Unknown* item = nullptr;
    while (classes->next(1, &item, nullptr) == ZUtils::kSuccess) {
        ZUtils::Ptr<ZUtils::Unknown> held;
        held.attach(item);
        ZUtils::Ptr<ZUtils::ClassFactory> factory;
        ZUtils::Ptr<UUIDPlugin> plugin;
        if (ZUtils::failed(factory.query(item)) ||
            ZUtils::failed(
                manager->createInstanceFromFactory(factory.get(), nullptr, UUIDPlugin::kIID, plugin.putVoid())) ||
            !plugin || !serves(plugin.get(), id))
            continue;
        if (ZUtils::succeeded(plugin->queryInterface(pluginInterface, out)))
            return ZUtils::kSuccess;
    }
    return ZUtils::kFailure;
}

} // namespace ZStudio
