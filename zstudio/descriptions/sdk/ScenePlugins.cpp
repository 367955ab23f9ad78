#include "zsdescriptions/ScenePlugins.h"

#include <utility>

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

namespace {

// Calls `each` with every registered plug-in that serves the id and answers the
// interface (a reference of its own in `found`) until it returns false.
template <class Each>
void walkRegisteredPlugins(const ZUtils::UUID& id, const ZUtils::UUID& pluginInterface, Each each)
{
    ZUtils::CFactoryManager manager;
    ZUtils::Ptr<ZUtils::EnumUnknown> classes;
    if (!manager || ZUtils::failed(manager->enumClasses(UUIDPlugin::kIID, classes.put())) || !classes)
        return;
    ZUtils::forEachOffering<ZUtils::ClassFactory>(classes.get(), [&](ZUtils::ClassFactory* factory) {
        ZUtils::Ptr<UUIDPlugin> plugin;
        ZUtils::Ptr<ZUtils::Unknown> found;
        if (ZUtils::succeeded(
                manager->createInstanceFromFactory(factory, nullptr, UUIDPlugin::kIID, plugin.putVoid())) &&
            plugin && serves(plugin.get(), id) &&
            ZUtils::succeeded(plugin->queryInterface(pluginInterface, found.putVoid())))
            return each(std::move(found));
        return true;
    });
}

} // namespace

ZUtils::Result findRegisteredPlugin(const ZUtils::UUID& id, const ZUtils::UUID& pluginInterface, void** out)
{
    *out = nullptr;
    walkRegisteredPlugins(id, pluginInterface, [out](ZUtils::Ptr<ZUtils::Unknown> found) {
        *out = found.detach();
        return false;
    });
    return *out ? ZUtils::kSuccess : ZUtils::kFailure;
}

std::vector<ZUtils::Ptr<ZUtils::Unknown>> findRegisteredPlugins(const ZUtils::UUID& id,
                                                                const ZUtils::UUID& pluginInterface)
{
    std::vector<ZUtils::Ptr<ZUtils::Unknown>> found;
    walkRegisteredPlugins(id, pluginInterface, [&found](ZUtils::Ptr<ZUtils::Unknown> each) {
        found.push_back(std::move(each));
        return true;
    });
    return found;
}

} // namespace ZStudio
