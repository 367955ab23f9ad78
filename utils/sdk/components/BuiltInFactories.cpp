/*
 * Registers with the given manager one factory for each of four process-wide objects: the factory
 * manager, the log, the allocator and the default configuration. Each factory holds a function
 * that returns its object, and createInstance passes the request on to that object's
 * queryInterface instead of constructing anything.
 */
#include "BuiltInFactories.h"

#include "zutils/Allocator.h"
#include "zutils/Config.h"
#include "zutils/Log.h"

#include "FactoryManagerImpl.h"

namespace ZUtils {

namespace {

// The class of the process allocator.
constexpr UUID kAllocatorClass = UUID::literal("{208D235A-5782-11DB-8C45-000D93B8A9CC}");

// Answers every request with a process-wide object that exists independently of
// the factory. It reports the object's main interface, then Unknown.
template <class I>
class ProcessObjectFactory final : public BaseFactoryImpl {
public:
    using Serve = I* (*)();

    ProcessObjectFactory(Serve serve, const UUID& clsid, const char* className, const char* description)
        : BaseFactoryImpl(&reportIds), mServe(serve)
    {
        // No library name and priority 0: libraryName() then answers an empty string.
        describe(clsid, className, description, nullptr, 0);
    }

    Result createInstance(Unknown* outer, const UUID& iid, void** out) override
    {
        // The object already exists, so it cannot be made part of an outer one; out is cleared
        // before the refusal.
        if (outer) {
            *out = nullptr;
            return kNoAggregation;
        }
        return mServe()->queryInterface(iid, out);
    }

private:
    static void reportIds(IIDAccumulator* accumulator)
    {
        accumulator->add(I::kIID);
        accumulator->add(Unknown::kIID);
    }

    Serve mServe;
};

template <class I>
void install(FactoryManager* manager, I* (*serve)(), const UUID& clsid, const char* className, const char* description)
{
    auto* factory = new (CAllocator::theAllocator()) ProcessObjectFactory<I>(serve, clsid, className, description);
    if (!factory)
        return;
    manager->addFactory(clsid, factory);
    // Drops the reference held since creation; from here on the factory lives only as long as
    // others hold it.
    factory->release();
}

FactoryManager* theFactoryManager()
{
    return FactoryManagerImpl::copyManager();
}

} // namespace

void installBuiltInFactories(FactoryManager* manager)
{
    install<FactoryManager>(manager, &theFactoryManager, CFactoryManager::kCLSID, "ZUtils::CFactoryManager",
                            "The singleton ZCom FactoryManager");
    install<Log>(manager, &CLog::theLog, CLog::kCLSID, "ZUtils::CLog", "The singleton ZUtils::CLog");
    install<Allocator>(manager, &CAllocator::theAllocator, kAllocatorClass, "ZUtils::CAllocator",
                       "The singleton ZUtils::CAllocator");
    install<ConfigHost>(manager, &CDefaultConfig::theConfig, CDefaultConfig::kCLSID, "ZUtils::CDefaultConfig",
                        "The singleton ZUtils::CDefaultConfig");
}

} // namespace ZUtils
