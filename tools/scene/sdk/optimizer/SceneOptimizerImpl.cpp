/*
 * Runs a chain of pluggable passes over a model of a container. loadModules() must come first,
 * since optimize() fails while the module list is empty; execute() makes both calls for the
 * console. optimize() builds the model, then works through a queue of the modules that are not in
 * mDisabled, and a module that asks for another run rejoins the queue at its end. The queue is
 * filled before the first module runs, so modules enabled or disabled after that count from the
 * next call.
 */
#include "SceneOptimizerImpl.h"

#include <algorithm>

#include "zscene/Node.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Storable.h"
#include "ztoolmeta/ToolMeta.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryManager.h"
#include "zutils/InstalledClasses.h"
#include "zutils/LogSection.h"
#include "zutils/LogSite.h"
#include "zutils/Logger.h"
#include "zutils/String.h"

namespace ZScene {

namespace {

constexpr const char* kUsage = "Usage: optimizecontainer <container_name>\n\nRemove unused nodes from a container and "
                               "convert groups of nodes\ninto more optimized nodes\n";

void writeTo(ZUtils::Logger* logger, const ZUtils::String& text)
{
    if (logger)
        logger->write(text.utf8());
}

} // namespace

ZUtils::Result SceneOptimizerImpl::loadModules()
{
    ZUtils::TraceSection trace("SceneOptimizer::loadModules");
    mModules.clear();
    ZUtils::CFactoryManager manager;
    ZUtils::forEachInstalledFactory(manager.get(), SceneOptimizerModule::kIID, [&](ZUtils::ClassFactoryExt* factory) {
        ZUtils::Ptr<SceneOptimizerModule> module;
        // A factory that cannot make a module is passed over; the return leaves only this
        // callback.
        if (ZUtils::failed(factory->createInstance(nullptr, SceneOptimizerModule::kIID, module.putVoid())) || !module)
            return;
        // Binary search; an equal key goes in front of the equal entry the search meets.
        int64_t lo = -1;
        int64_t hi = int64_t(mModules.size());
        int64_t at = -1;
        const uint32_t key = module->getPriority();
        // mModules is ascending by priority. Adding 30 to 10, 40, 50: mid 1 holds 40, so hi
        // becomes 1; mid 0 holds 10, so lo becomes 0; the module goes in at 1. An empty list skips
        // the loop and inserts at 0.
        while (hi - lo > 1) {
            int64_t mid = (lo + hi) / 2;
            uint32_t k = mModules[size_t(mid)]->getPriority();
            if (k == key) {
                at = mid;
                break;
            }
            if (k > key)
                hi = mid;
            else
                lo = mid;
        }
        mModules.insert(mModules.begin() + (at >= 0 ? at : hi), module);
    });
    return mModules.empty() ? ZUtils::kFailure : ZUtils::kSuccess;
}

void SceneOptimizerImpl::refreshToolMetadata(ZUtils::Unknown* container)
{
    ZUtils::Ptr<ZStore::Storable> stored;
    ZUtils::Ptr<ZStore::Database> database;
    if (ZUtils::failed(stored.query(container)) || ZUtils::failed(stored->getDatabase(database.put())) || !database)
        return;
    ZUtils::UUID databaseId{};
    ZToolMeta::CMetaManager manager;
    ZUtils::Ptr<ZToolMeta::DatabaseMeta> meta;
    // Only a database that already has tool metadata is refreshed; in every other case nothing is
    // written.
    if (ZUtils::failed(database->getDatabaseId(&databaseId)) || !manager ||
        ZUtils::failed(manager->getDatabaseMeta(databaseId, meta.put())) || !meta || !meta->hasMeta())
        return;
    meta->removeMeta();
    meta->markup();
    meta->commit();
}

ZUtils::Result SceneOptimizerImpl::optimize(ZUtils::Unknown* container)
{
    ZUtils::TraceSection trace("SceneOptimizer::optimize");
    if (mModules.empty())
        return ZUtils::kFailure;
    CSceneGraphBuilder builder;
    if (!builder)
        return ZUtils::kFailure;
    ZUtils::Ptr<SceneGraphNode> root;
    ZUtils::Result built = builder->build(container, root.put());
    if (ZUtils::failed(built))
        return built;
    std::vector<ZUtils::Ptr<SceneOptimizerModule>> work;
    for (auto& module : mModules)
        if (!isDisabled(module.get()))
            work.push_back(module);
    while (!work.empty()) {
        ZUtils::Ptr<SceneOptimizerModule> module = work.front();
        bool runAgain = false;
        ZUtils::Result result = module->optimizeScene(root.get(), &runAgain);
        // Taken off before the result is looked at, so a failing module leaves the queue even if
        // it set runAgain, and the rest still run.
        work.erase(work.begin());
        if (ZUtils::failed(result)) {
            Z_LOG_ERROR("Scene optimizer", "Optimization module \"%s\" failed: %s.", module->getName(),
                        ZUtils::resultToString(result));
            continue;
        }
        if (runAgain)
            work.push_back(module);
        // kFalse is a success code that reports no change, so the metadata refresh is saved.
        if (result != ZUtils::kFalse)
            refreshToolMetadata(container);
    }
    // Module failures are only logged; the call succeeds once the model has been built.
    return ZUtils::kSuccess;
}

bool SceneOptimizerImpl::isDisabled(SceneOptimizerModule* module) const
{
    // Modules are matched by pointer, not by name or priority.
    return std::find(mDisabled.begin(), mDisabled.end(), module) != mDisabled.end();
}

ZUtils::Result SceneOptimizerImpl::enableAllModules()
{
    mDisabled.clear();
    return ZUtils::kSuccess;
}

ZUtils::Result SceneOptimizerImpl::disableModule(SceneOptimizerModule* module)
{
    if (!isDisabled(module))
        mDisabled.push_back(module);
    return ZUtils::kSuccess;
}

ZUtils::Result SceneOptimizerImpl::enableModule(SceneOptimizerModule* module)
{
    mDisabled.erase(std::remove(mDisabled.begin(), mDisabled.end(), module), mDisabled.end());
    return ZUtils::kSuccess;
}

// Walks mModules, so the result is in priority order and an entry of mDisabled that is not in the
// loaded list does not appear.
ZUtils::Result SceneOptimizerImpl::listModules(bool disabled, ZUtils::UnknownCollector** out)
{
    ZUtils::CUnknownCollector collector;
    if (!collector)
        return ZUtils::kFailure;
    for (auto& module : mModules) {
        if (isDisabled(module.get()) != disabled)
            continue;
        ZUtils::Unknown* item = module.get();
        collector->add(1, &item);
    }
    *out = collector.detach();
    return ZUtils::kSuccess;
}

ZUtils::Result SceneOptimizerImpl::getEnabledModules(ZUtils::UnknownCollector** out)
{
    return listModules(false, out);
}

ZUtils::Result SceneOptimizerImpl::getDisabledModules(ZUtils::UnknownCollector** out)
{
    return listModules(true, out);
}

const char* SceneOptimizerImpl::name()
{
    return "optimizecontainer";
}

const char* SceneOptimizerImpl::shortName()
{
    return "copt";
}

const char* SceneOptimizerImpl::description()
{
    return "optimize a piece of scene graph";
}

const char* SceneOptimizerImpl::usage()
{
    return kUsage;
}

ZUtils::Result SceneOptimizerImpl::execute(uint32_t count, const char* const* words, ZStore::EditContext* context)
{
    ZUtils::Ptr<ZUtils::Logger> output;
    ZUtils::Ptr<ZUtils::Logger> error;
    context->getOutput(output.put());
    context->getError(error.put());
    ZUtils::String message;
    // words[1] is the container name, so a valid call has two words, counting words[0]. A wrong
    // count prints the usage to the output logger; the messages of the later checks go to the
    // error logger.
    if (count != 2) {
        message.printf("%s\n", kUsage);
        writeTo(output.get(), message);
        return ZUtils::kFailure;
    }
    ZUtils::Ptr<ZStore::Database> outputDatabase;
    context->getOutputDatabase(outputDatabase.put());
    if (!outputDatabase) {
        message.printf("Output database must be provided to run this command\n");
        writeTo(error.get(), message);
        return ZUtils::kFailure;
    }
    ZUtils::Ptr<Container> container = ZStore::findNamedObject<Container>(words[1]);
    if (!container) {
        message.printf("Container not found: %s\n", words[1]);
        writeTo(error.get(), message);
        return ZUtils::kFailure;
    }
    // With no module loaded, optimize() returns the failure, so the result is not tested here.
    loadModules();
    return optimize(container.get());
}

} // namespace ZScene
