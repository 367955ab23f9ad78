#include "zsdescriptions/ScenePlugins.h"

#include "zutils/ClassFactory.h"
#include "zutils/EnumWalk.h"
#include "zutils/FactoryManager.h"
#include "zutils/Ptr.h"

namespace ZStudio {

namespace {

bool serves(UUIDPlugin* plugin, const ZUtils::UUID& id)
{
    ZUtils::CUUIDCollector ids;
    if (!ids || ZUtils::failed(plugin->registerUUIDs(ids.get())))
        return false;
    bool listed = false;
    ZUtils::forEachItem(ids.get(), [&](const ZUtils::UUID& each) {
        listed = each == id;
        return !listed;
    });
    return listed;
}

} // namespace

ZUtils::Result findRegisteredPlugin(const ZUtils::UUID& id, const ZUtils::UUID& pluginInterface, void** out)
{
    *out = nullptr;
    ZUtils::CFactoryManager manager;
    ZUtils::Ptr<ZUtils::EnumUnknown> classes;
    if (!manager || ZUtils::failed(manager->enumClasses(UUIDPlugin::kIID, classes.put())) || !classes)
        return ZUtils::kFailure;
    ZUtils::Result found = ZUtils::kFailure;
    ZUtils::forEachOffering<ZUtils::ClassFactory>(classes.get(), [&](ZUtils::ClassFactory* factory) {
        ZUtils::Ptr<UUIDPlugin> plugin;
        if (ZUtils::succeeded(
                manager->createInstanceFromFactory(factory, nullptr, UUIDPlugin::kIID, plugin.putVoid())) &&
            plugin && serves(plugin.get(), id) && ZUtils::succeeded(plugin->queryInterface(pluginInterface, out)))
            found = ZUtils::kSuccess;
        return found != ZUtils::kSuccess;
    });
    return found;
}

} // namespace ZStudio
