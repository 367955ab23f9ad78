// The factory manager: installed factories, creation, hooks and listeners.
#include "FactoryManagerImpl.h"

#include <stdlib.h>
#include <string.h>

#include <atomic>

#include "zutils/Allocator.h"
#include "zutils/LogSite.h"

#include "zutilsdata23.h"

#include "BuiltInFactories.h"
#include "ComponentCategories.h"
#include "EnumClasses.h"

namespace ZUtils {

namespace {

// This copy of the foundation's manager object, holding the copy's reference.
std::atomic<FactoryManagerImpl*> sCopyManager{nullptr};
// Lets one thread at a time start this copy's manager; copyManager() takes it only while
// sCopyManager is still null.
std::mutex sStartLock;

void releaseCopyManager()
{
    // The exchange empties the pointer before the release, so the reference held here is dropped
    // once only.
    if (FactoryManagerImpl* manager = sCopyManager.exchange(nullptr))
        manager->release();
}

// Whether `a` goes before `b` in an interface's list.
bool ranksBefore(const RankedFactory& a, const RankedFactory& b)
{
    if (a.priority != b.priority)
        return a.priority < b.priority;
    // The address settles equal priorities, which gives every pair of different factories a fixed
    // order for the binary search in addFactory(). The addresses are compared as integers because
    // `<` on pointers to unrelated objects has no specified result.
    return reinterpret_cast<uintptr_t>(a.factory) < reinterpret_cast<uintptr_t>(b.factory);
}

} // namespace

// Starts the manager with a double check: the acquire load here pairs with the release store
// below, so a thread that sees the pointer also sees the finished object. The pointer is returned
// without adding a reference.
FactoryManagerImpl* FactoryManagerImpl::copyManager()
{
    if (FactoryManagerImpl* manager = sCopyManager.load(std::memory_order_acquire))
        return manager;
    // Choosing the process allocator reads the configuration, which may itself need
    // the manager: let that happen before this start goes on.
    Allocator* allocator = CAllocator::theAllocator();

    std::lock_guard<std::mutex> guard(sStartLock);
    // Another thread may have finished the start while this one waited for the lock, or the
    // allocator's choice may have started the manager on this thread.
    if (FactoryManagerImpl* manager = sCopyManager.load(std::memory_order_acquire))
        return manager;
    FactoryManagerData* data = factManData();
    // Without shared data this copy is the first in the process and has to fill the tables. A
    // later copy adopts them and skips the built-in factories and start registries, which would
    // otherwise be entered twice.
    bool firstCopy = data == nullptr;
    if (firstCopy) {
        void* storage = allocator->allocate(sizeof(FactoryManagerData));
        if (!storage)
            return nullptr;
        data = new (storage) FactoryManagerData;
    }
    FactoryManagerImpl* manager = new (allocator) FactoryManagerImpl(data);
    if (!manager) {
        // Only tables made in this call are given back; those found through factManData() belong
        // to the other copies as well.
        if (firstCopy) {
            data->~FactoryManagerData();
            allocator->free(data);
        }
        return nullptr;
    }
    if (firstCopy)
        setFactManData(data);
    // Stored before the built-in factories and registries go in. Code they run may ask for
    // copyManager() on this same thread, and must then find the pointer at the top instead of
    // waiting for sStartLock, which is not recursive and is held here.
    sCopyManager.store(manager, std::memory_order_release);
    // Registered after the allocator was chosen, so it runs before the allocator goes.
    atexit(&releaseCopyManager);
    if (firstCopy) {
        installBuiltInFactories(manager);
        manager->loadStartRegistries();
    }
    // Until this is set, loadRegistry() goes straight to the files and asks no registry loaders.
    manager->markStarted();
    return manager;
}

CFactoryManager::CFactoryManager()
{
    reset(FactoryManagerImpl::copyManager());
}

Result PtrBase::createInstance(const UUID& clsid, Unknown* outer, const UUID& iid, void** out)
{
    CFactoryManager manager;
    if (!manager) {
        *out = nullptr;
        return kFailure;
    }
    return manager->createInstance(clsid, outer, iid, out);
}

// A class id has one installed factory. A free id takes the new factory and enters it in its
// interface lists; an id held by a stand-by factory passes the new one on to it and leaves the
// tables alone; an id held by another kind of factory refuses with kFactoryInstalledTwice.
Result FactoryManagerImpl::addFactory(const UUID& clsid, ClassFactoryExt* factory)
{
    // Ask the factory before taking the lock.
    RankedFactory entry{factory->priority(), factory};
    Vector<UUID> ids;
    uint32_t idCount = factory->interfaceCount();
    for (uint32_t i = 0; i < idCount; ++i) {
        UUID id;
        if (succeeded(factory->getInterface(i, id)))
            ids.add(id);
    }

    bool present = false;
    bool entered = false;
    Ptr<ClassFactoryExt> installed;
    {
        std::lock_guard<std::mutex> guard(mData->lock);
        if (Ptr<ClassFactoryExt>* found = mData->classes.find(clsid))
            installed = *found;
        present = installed.get() != nullptr;
        // The class table takes the counted reference that keeps the uncounted pointers in the
        // interface lists valid. Both are therefore changed under one lock, and nothing goes into
        // the lists unless this insert succeeded.
        entered = !present && mData->classes.insert(clsid, Ptr<ClassFactoryExt>(factory));
        for (uint32_t i = 0; entered && i < ids.count(); ++i) {
            Vector<RankedFactory>* list = mData->interfaces.findOrAdd(ids[i]);
            if (!list)
                continue;
            uint32_t low = 0;
            uint32_t high = list->count();
            while (low < high) {
                uint32_t middle = low + (high - low) / 2;
                // Take a list with priorities 1, 4, 4 and a new factory of priority 4 whose
                // address lies between those of the two fours. The middle entry ranks before it,
                // so low becomes 2; the last one does not, so the search ends at low = 2.
                if (ranksBefore((*list)[middle], entry))
                    low = middle + 1;
                else
                    high = middle;
            }
            list->insert(entry, low);
        }
    }
    Ptr<ProxyClassFactory> standBy;
    // The lock has been left by now, since binding calls the stand-by factory and the listeners.
    // The reference in `installed` keeps the factory alive even if another thread removes the
    // class meanwhile.
    if (present && succeeded(standBy.query(installed.get())))
        return bindToStandBy(clsid, standBy.get(), factory);
    if (present) {
        char id[UUID::kTextLength + 1];
        clsid.encode(id);
        return raiseErrorf(kFactoryInstalledTwice, gComCategory.id(),
                           "Adding class factory %s (%s) twice - ignoring the second factory", id,
                           factory->className());
    }
    if (!entered)
        return raiseError(kFailure, "Not enough memory to install a class factory", gComCategory.id());
    notifyFactory(clsid, FactoryManagerListener::FactoryEntered);
    Ptr<ProxyClassFactory> enteredStandBy;
    // A stand-by factory is only announced as entered. Its class is reported available later, when
    // bindToStandBy() has given it the real factory.
    if (failed(enteredStandBy.query(factory)))
        notifyFactory(clsid, FactoryManagerListener::FactoryAvailable);
    return kSuccess;
}

Result FactoryManagerImpl::removeFactory(const UUID& clsid)
{
    Ptr<ClassFactoryExt> current;
    {
        std::lock_guard<std::mutex> guard(mData->lock);
        Ptr<ClassFactoryExt>* found = mData->classes.find(clsid);
        if (!found)
            return kClassNotAvailable;
        current = *found;
    }
    // A class declared by a registry stays declared: its stand-by factory only
    // forgets the real factory.
    Ptr<ProxyClassFactory> standBy;
    if (succeeded(standBy.query(current.get())))
        return standBy->setFactory(nullptr);
    // The listeners are told while the class is still in the tables, so they can still look its
    // factory up.
    notifyFactory(clsid, FactoryManagerListener::FactoryRemoved);

    // Released after the lock is left: the factory's destructor may run.
    Ptr<ClassFactoryExt> removed;
    {
        std::lock_guard<std::mutex> guard(mData->lock);
        // Looked up again because the lock was open during the notification. If a listener or
        // another thread has removed the class by now, the goal is reached and the call succeeds.
        Ptr<ClassFactoryExt>* installed = mData->classes.find(clsid);
        if (!installed)
            return kSuccess;
        removed = std::move(*installed);
        mData->classes.remove(clsid);
        // The lists hold uncounted pointers, so each one has to be gone before `removed` gives up
        // its reference. Every list is searched by pointer, which avoids asking the factory for
        // its interfaces while the lock is held.
        for (auto& node : mData->interfaces) {
            Vector<RankedFactory>& list = node.value;
            for (uint32_t i = 0; i < list.count(); ++i) {
                if (list[i].factory == removed.get()) {
                    list.removeAtOrdered(i);
                    break;
                }
            }
        }
    }
    return kSuccess;
}

Ptr<ClassFactoryExt> FactoryManagerImpl::findFactory(const UUID& clsid)
{
    for (;;) {
        {
            std::lock_guard<std::mutex> guard(mData->lock);
            if (Ptr<ClassFactoryExt>* installed = mData->classes.find(clsid))
                return *installed;
        }
        // A listener that answers true has made the class available: look again.
        bool retry = false;
        // Asked without the lock, so a listener can install the missing factory through
        // addFactory() from inside its call. The first one to answer true ends the round.
        for (uint32_t i = 0; FactoryManagerListener* listener = listenerAt(i); ++i) {
            if (listener->classNotFound(clsid)) {
                retry = true;
                break;
            }
        }
        if (!retry)
            return nullptr;
    }
}

Result FactoryManagerImpl::getClassFactory(const UUID& clsid, ClassFactory** out)
{
    Ptr<ClassFactoryExt> factory = findFactory(clsid);
    if (!factory) {
        char id[UUID::kTextLength + 1];
        clsid.encode(id);
        return raiseErrorf(kClassNotAvailable, gComCategory.id(), "Class factory not found for %s", id);
    }
    *out = factory.detach();
    return kSuccess;
}

Result FactoryManagerImpl::getFactoryExt(const UUID& clsid, ClassFactoryExt** out)
{
    Ptr<ClassFactoryExt> factory = findFactory(clsid);
    if (!factory)
        return raiseError(kClassNotAvailable, nullptr, gComCategory.id());
    return factory->queryInterface(ClassFactoryExt::kIID, reinterpret_cast<void**>(out));
}

Vector<Ptr<ClassFactoryExt>> FactoryManagerImpl::factoriesOf(const UUID& iid)
{
    Vector<Ptr<ClassFactoryExt>> factories;
    // The lock covers only the copying. Callers walk the returned references without it, and can
    // call the factories even while some are being removed from the tables.
    std::lock_guard<std::mutex> guard(mData->lock);
    if (const Vector<RankedFactory>* list = mData->interfaces.find(iid)) {
        factories.resizeFor(list->count(), true);
        for (const RankedFactory& entry : *list)
            factories.add(Ptr<ClassFactoryExt>(entry.factory));
    }
    return factories;
}

Result FactoryManagerImpl::getFactoryByName(const char* className, ClassFactory** out)
{
    // The search covers the factories that report Unknown::kIID among their interfaces. Where two
    // share a name, the one ranked first is returned, and the reference held by the temporary list
    // passes to the caller.
    for (Ptr<ClassFactoryExt>& factory : factoriesOf(Unknown::kIID)) {
        if (strcmp(factory->className(), className) == 0) {
            *out = factory.detach();
            return kSuccess;
        }
    }
    return kClassNotAvailable;
}

Result FactoryManagerImpl::getFactoryForInterface(const UUID& iid, ClassFactory** out)
{
    std::lock_guard<std::mutex> guard(mData->lock);
    const Vector<RankedFactory>* list = mData->interfaces.find(iid);
    // An interface whose factories have all been removed keeps its empty list, so finding a list
    // is not enough.
    if (!list || list->empty()) {
        *out = nullptr;
        return kClassNotAvailable;
    }
    // The lowest priority number wins: of factories with priorities 2 and 7, the one with 2 is
    // taken. The reference is added under the lock, before a removal could release the factory.
    ClassFactoryExt* first = (*list)[0].factory;
    first->addRef();
    *out = first;
    return kSuccess;
}

Result FactoryManagerImpl::create(const UUID& clsid, ClassFactory* factory, Unknown* outer, const UUID& iid, void** out)
{
    if (!mData->hooked.load(std::memory_order_acquire))
        return factory->createInstance(outer, iid, out);
    Ptr<CreationHook> hook;
    {
        std::lock_guard<std::mutex> guard(mData->lock);
        hook = mData->hookHead;
    }
    // The flag and the head are read at different moments. If the last hook was removed in
    // between, the head is null here and the factory makes the object directly.
    if (hook)
        return hook->createInstance(clsid, factory, outer, iid, out);
    return factory->createInstance(outer, iid, out);
}

Result FactoryManagerImpl::createInstance(const UUID& clsid, Unknown* outer, const UUID& iid, void** out)
{
    Ptr<ClassFactory> factory;
    Result result = getClassFactory(clsid, factory.put());
    if (failed(result)) {
        *out = nullptr;
        return result;
    }
    return create(clsid, factory.get(), outer, iid, out);
}

Result FactoryManagerImpl::createInstanceOfInterface(Unknown* outer, const UUID& iid, void** out)
{
    Ptr<ClassFactory> factory;
    Result result = getFactoryForInterface(iid, factory.put());
    if (failed(result)) {
        *out = nullptr;
        return result;
    }
    // The hook sees the null id when the factory does not offer ClassFactoryExt and so cannot name
    // its class.
    UUID clsid = UUID::Null;
    Ptr<ClassFactoryExt> described;
    if (succeeded(described.query(factory.get())))
        described->getCLSID(clsid);
    return create(clsid, factory.get(), outer, iid, out);
}

Result FactoryManagerImpl::createInstanceFromFactory(ClassFactory* factory, Unknown* outer, const UUID& iid, void** out)
{
    // Only a hook is told the class id.
    if (!mData->hooked.load(std::memory_order_acquire))
        return factory->createInstance(outer, iid, out);
    UUID clsid = UUID::Null;
    Ptr<ClassFactoryExt> described;
    if (succeeded(described.query(factory)))
        described->getCLSID(clsid);
    return create(clsid, factory, outer, iid, out);
}

Result FactoryManagerImpl::enumClasses(const UUID& iid, EnumUnknown** out)
{
    *out = nullptr;
    EnumClasses* classes = EnumClasses::create();
    if (!classes)
        return kFailure;
    for (Ptr<ClassFactoryExt>& factory : factoriesOf(iid)) {
        if (!classes->add(factory.get())) {
            // Gives up the only reference to the new enumerator, and with it the factories added
            // so far.
            classes->release();
            return kFailure;
        }
    }
    *out = classes;
    return kSuccess;
}

Result FactoryManagerImpl::pushCreationHook(CreationHook* hook)
{
    Ptr<CreationHook> previous;
    {
        std::lock_guard<std::mutex> guard(mData->lock);
        previous = mData->hookHead;
    }
    // The new hook is linked to the old head before it becomes the head itself, so a creation that
    // meets it finds the chain complete. After pushing A and then B, creation goes to B, whose
    // next hook is A.
    if (previous)
        hook->setNext(previous.get());
    std::lock_guard<std::mutex> guard(mData->lock);
    mData->hookHead = hook;
    mData->hooked.store(hook != nullptr, std::memory_order_release);
    return kSuccess;
}

Result FactoryManagerImpl::removeCreationHook(CreationHook* hook)
{
    Ptr<CreationHook> current;
    {
        std::lock_guard<std::mutex> guard(mData->lock);
        current = mData->hookHead;
    }
    Ptr<CreationHook> previous;
    // Walks the chain until `current` is the wanted hook; `previous` is then the one in front of
    // it, or null if the wanted hook is the head. Removing B from C, B, A stops with previous = C,
    // whose next hook becomes A. `previous` also keeps its hook alive while `current` is
    // overwritten.
    while (current && current.get() != hook) {
        previous = current;
        previous->getNext(current.put());
    }
    if (!current)
        return kFailure;
    Ptr<CreationHook> next;
    hook->getNext(next.put());
    if (previous) {
        previous->setNext(next.get());
    } else {
        std::lock_guard<std::mutex> guard(mData->lock);
        mData->hookHead = next;
        // The flag follows the head: once the last hook is gone, creation goes back to the path
        // without the lock.
        mData->hooked.store(next.get() != nullptr, std::memory_order_release);
    }
    return kSuccess;
}

Result FactoryManagerImpl::getCreationHook(CreationHook** out)
{
    std::lock_guard<std::mutex> guard(mData->lock);
    // The copy holds a reference of its own, which detach() hands to the caller. Without hooks the
    // result is a null pointer and still success.
    Ptr<CreationHook> head = mData->hookHead;
    *out = head.detach();
    return kSuccess;
}

// No reference is taken, so a listener has to be removed before it is destroyed.
Result FactoryManagerImpl::addListener(FactoryManagerListener* listener)
{
    std::lock_guard<std::mutex> guard(mData->lock);
    return mData->listeners.add(listener) == VectorBase::kNoIndex ? kFailure : kSuccess;
}

Result FactoryManagerImpl::removeListener(FactoryManagerListener* listener)
{
    std::lock_guard<std::mutex> guard(mData->lock);
    uint32_t index = mData->listeners.indexOf(listener);
    if (index == VectorBase::kNoIndex)
        return kFailure;
    // The slot is emptied, not taken out, so that a notification under way keeps its place. If A
    // at index 0 removes itself during its call, the loop goes on to index 1 and reaches B; had
    // the list closed up, B would have moved to index 0 and been passed over.
    mData->listeners[index] = nullptr;
    return kSuccess;
}

FactoryManagerListener* FactoryManagerImpl::listenerAt(uint32_t index)
{
    std::lock_guard<std::mutex> guard(mData->lock);
    Vector<FactoryManagerListener*>& listeners = mData->listeners;
    // Taking out a null slot moves the next listener to this same index, so the caller's loop
    // misses nobody. Null slots below `index` wait for a later walk.
    while (index < listeners.count() && !listeners[index])
        listeners.removeAtOrdered(index);
    return index < listeners.count() ? listeners[index] : nullptr;
}

void FactoryManagerImpl::notifyFactory(const UUID& clsid, uint32_t kind)
{
    // The lock is taken for each lookup and left before the call, so listeners may add or remove
    // listeners from inside it. One added meanwhile goes to the end and is told too.
    for (uint32_t i = 0; FactoryManagerListener* listener = listenerAt(i); ++i)
        listener->factoryAdded(clsid, kind);
}

Result FactoryManagerImpl::update()
{
    // There is no work to do here: the call only checks that it comes from the main thread.
    if (inMainThread())
        return kSuccess;
    Z_LOG_ERROR("com", "FactoryManager::update should be called from the main thread");
    return kFailure;
}

} // namespace ZUtils
