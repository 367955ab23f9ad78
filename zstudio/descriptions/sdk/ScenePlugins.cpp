/*
 * Finds the plug-ins that serve an id through an index that is made at the first look-up and kept
 * until forgetRegisteredPlugins empties it. A look-up copies the id's plug-ins under the index's
 * mutex and queries them for the wanted interface after the lock is gone. A plug-in registered
 * after the index was made is found only once the index has been forgotten and made again.
 */
#include "zsdescriptions/ScenePlugins.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "zutils/ClassFactory.h"
#include "zutils/EnumWalk.h"
#include "zutils/FactoryManager.h"
#include "zutils/Ptr.h"

namespace ZStudio {

namespace {

// The registered plug-ins that serve each id, in the order the factory manager lists
// them; made at the first look-up (each plug-in built and asked for its ids once).
struct PluginIndex {
    std::mutex guard;
    bool made = false;
    std::map<ZUtils::UUID, std::vector<ZUtils::Ptr<UUIDPlugin>>> byId;
};

PluginIndex& pluginIndex()
{
    static PluginIndex index;
    return index;
}

// The caller must hold index.guard, as servingPlugins does.
void makeIndex(PluginIndex& index)
{
    // Set before the work starts, so a failed enumeration counts as made too: later look-ups find
    // an empty index and do not try again until it is forgotten.
    index.made = true;
    ZUtils::CFactoryManager manager;
    ZUtils::Ptr<ZUtils::EnumUnknown> classes;
    if (!manager || ZUtils::failed(manager->enumClasses(UUIDPlugin::kIID, classes.put())) || !classes)
        return;
    ZUtils::forEachOffering<ZUtils::ClassFactory>(classes.get(), [&](ZUtils::ClassFactory* factory) {
        ZUtils::Ptr<UUIDPlugin> plugin;
        ZUtils::CUUIDCollector ids;
        // A factory whose plug-in cannot be made or asked is left out. The same true goes back as
        // on the normal path, so one failure does not change the walk.
        if (ZUtils::failed(manager->createInstanceFromFactory(factory, nullptr, UUIDPlugin::kIID, plugin.putVoid())) ||
            !plugin || !ids || ZUtils::failed(plugin->registerUUIDs(ids.get())))
            return true;
        ZUtils::forEachItem(ids.get(), [&](const ZUtils::UUID& id) {
            std::vector<ZUtils::Ptr<UUIDPlugin>>& serving = index.byId[id];
            // A plug-in that lists the same id twice is still kept once for it.
            if (std::none_of(serving.begin(), serving.end(),
                             [&](const auto& kept) { return kept.get() == plugin.get(); }))
                serving.push_back(plugin);
            return true;
        });
        return true;
    });
}

} // namespace

namespace {

// The kept plug-ins that serve the id (the index made at the first look-up).
std::vector<ZUtils::Ptr<UUIDPlugin>> servingPlugins(const ZUtils::UUID& id)
{
    PluginIndex& index = pluginIndex();
    // Held while the index is made, so two threads cannot both build it. The mutex is not
    // recursive: code that runs while plug-ins are built and asked for their ids must not look up
    // plug-ins itself.
    const std::lock_guard<std::mutex> lock(index.guard);
    if (!index.made)
        makeIndex(index);
    auto found = index.byId.find(id);
    return found == index.byId.end() ? std::vector<ZUtils::Ptr<UUIDPlugin>>{} : found->second;
}

} // namespace

ZUtils::Result findRegisteredPlugin(const ZUtils::UUID& id, const ZUtils::UUID& pluginInterface, void** out)
{
    *out = nullptr;
    // The first plug-in that answers with a non-null pointer wins, in the index's order; a success
    // with null moves on to the next.
    for (const ZUtils::Ptr<UUIDPlugin>& plugin : servingPlugins(id))
        if (ZUtils::succeeded(plugin->queryInterface(pluginInterface, out)) && *out)
            return ZUtils::kSuccess;
    *out = nullptr;
    return ZUtils::kFailure;
}

std::vector<ZUtils::Ptr<ZUtils::Unknown>> findRegisteredPlugins(const ZUtils::UUID& id,
                                                                const ZUtils::UUID& pluginInterface)
{
    std::vector<ZUtils::Ptr<ZUtils::Unknown>> found;
    for (const ZUtils::Ptr<UUIDPlugin>& plugin : servingPlugins(id)) {
        ZUtils::Ptr<ZUtils::Unknown> answer;
        if (ZUtils::succeeded(plugin->queryInterface(pluginInterface, answer.putVoid())) && answer)
            found.push_back(std::move(answer));
    }
    return found;
}

void forgetRegisteredPlugins()
{
    // Declared outside the block so that the plug-ins are released after the lock is dropped.
    // Otherwise a plug-in's destructor could run while the mutex is held.
    std::map<ZUtils::UUID, std::vector<ZUtils::Ptr<UUIDPlugin>>> gone;
    {
        PluginIndex& index = pluginIndex();
        const std::lock_guard<std::mutex> lock(index.guard);
        gone.swap(index.byId);
        index.made = false;
    }
}

} // namespace ZStudio
