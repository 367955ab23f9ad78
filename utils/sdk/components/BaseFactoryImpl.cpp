// The common part of every class factory.
#include <new>

#include "zutils/ClassFactory.h"
#include "zutils/Collectors.h"
#include "zutils/FactoryManager.h"
#include "zutils/Vector.h"

#include "ComponentCategories.h"

namespace ZUtils {

// The interface ids of a class, each kept once, in the order of first report.
class BaseFactoryImplIds final : public IIDAccumulator {
public:
    void add(const UUID& id) override
    {
        if (ids.indexOf(id) == VectorBase::kNoIndex)
            ids.add(id);
    }

    Vector<UUID> ids;
};

BaseFactoryImpl::~BaseFactoryImpl()
{
    // Undoes ids() by hand: the list was built in allocator storage, so it is destroyed and freed
    // in two steps. A factory never asked for its interfaces has none.
    if (BaseFactoryImplIds* ids = mIds.load(std::memory_order_acquire)) {
        ids->~BaseFactoryImplIds();
        CAllocator::theAllocator()->free(ids);
    }
}

// Each text may be null; className and the other getters then answer an empty string.
void BaseFactoryImpl::describe(const UUID& clsid, const char* className, const char* description,
                               const char* libraryName, uint32_t priority)
{
    mClsid = clsid;
    mClassName = className;
    mDescription = description;
    mLibraryName = libraryName;
    mPriority = priority;
}

Result BaseFactoryImpl::install(const UUID& clsid, const char* className, const char* description,
                                const char* libraryName, uint32_t priority)
{
    // Described first, so that the factory can answer for its class as soon as the manager has it.
    describe(clsid, className, description, libraryName, priority);
    CFactoryManager manager;
    if (!manager)
        return kFailure;
    return manager->addFactory(clsid, this);
}

Result BaseFactoryImpl::allocationFailed(void** out)
{
    *out = nullptr;
    return raiseErrorf(kFailure, gComCategory.id(), "Not enough memory for an instance of %s", className());
}

// Makes the list on first use, without a lock. Null means that there was no memory, and the next
// call tries again.
BaseFactoryImplIds* BaseFactoryImpl::ids()
{
    BaseFactoryImplIds* ids = mIds.load(std::memory_order_acquire);
    if (ids)
        return ids;
    void* storage = CAllocator::theAllocator()->allocate(sizeof(BaseFactoryImplIds));
    if (!storage)
        return nullptr;
    ids = new (storage) BaseFactoryImplIds;
    // Filled before it is published below, so no thread sees a partial list. Racing threads may
    // each run the reporter on a list of their own.
    if (mReporter)
        mReporter(ids);
    // Another thread may have made the list meanwhile: the first one stays.
    BaseFactoryImplIds* first = nullptr;
    // On failure the exchange loads the winner's pointer into first, and this list, which no other
    // thread has seen, can be freed.
    if (!mIds.compare_exchange_strong(first, ids, std::memory_order_acq_rel)) {
        ids->~BaseFactoryImplIds();
        CAllocator::theAllocator()->free(ids);
        return first;
    }
    return ids;
}

// A lock is simply a reference to the factory, so each lock needs one matching unlock.
Result BaseFactoryImpl::lockServer(bool lock)
{
    if (lock)
        addRef();
    else
        release();
    return kSuccess;
}

uint32_t BaseFactoryImpl::interfaceCount()
{
    BaseFactoryImplIds* list = ids();
    return list ? list->ids.count() : 0;
}

Result BaseFactoryImpl::getInterface(uint32_t index, UUID& out)
{
    // out is written only on success; valid indexes run from 0 to interfaceCount() - 1.
    BaseFactoryImplIds* list = ids();
    if (!list || index >= list->ids.count())
        return raiseError(kNoInterface, nullptr, gUtilsCategory.id());
    out = list->ids[index];
    return kSuccess;
}

Result BaseFactoryImpl::getInterfaces(EnumUUID** out)
{
    *out = nullptr;
    // Held by a Ptr, so the early returns below release it, and *out stays null until the
    // collection is complete.
    Ptr<UUIDCollector> collector;
    Result result = collector.create(CUUIDCollector::kCLSID);
    if (failed(result))
        return result;
    uint32_t count = interfaceCount();
    for (uint32_t i = 0; i < count; ++i) {
        UUID id;
        result = getInterface(i, id);
        if (failed(result))
            return result;
        result = collector->add(1, &id);
        if (failed(result))
            return result;
    }
    *out = collector.detach();
    return kSuccess;
}

Result BaseFactoryImpl::getCLSID(UUID& out)
{
    out = mClsid;
    return kSuccess;
}

const char* BaseFactoryImpl::className()
{
    return mClassName ? mClassName : "";
}

const char* BaseFactoryImpl::classDescription()
{
    return mDescription ? mDescription : "";
}

const char* BaseFactoryImpl::libraryName()
{
    return mLibraryName ? mLibraryName : "";
}

uint32_t BaseFactoryImpl::priority()
{
    return mPriority;
}

} // namespace ZUtils
