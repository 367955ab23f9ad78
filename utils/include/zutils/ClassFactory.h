// Class factories: the objects that create instances of one class and describe it.
//
// A library makes each of its classes available by installing one factory for it
// (see FactoryRegistration.h). The three factory templates below cover the usual
// kinds; each takes the implementation class T:
//
// - SingletonFactoryImpl<T>: one instance for the factory's lifetime, created on the
//   first request under the process-wide singleton-creation lock.
// - NonAggregatableFactoryImpl<T>: a new T on every request; refuses (raising
//   kNoAggregation) a request with an outer object.
// - AggregatableFactoryImpl<T>: a new T(outer) on every request; T derives from
//   ImplementAggregatable. An outer object must ask for Unknown::kIID and receives
//   the new object's NDUnknown* (stored in the void* out).
//
// Instances are created from the process allocator and handed out with one
// reference for the caller; a failed request stores null.
#pragma once

#include <stdint.h>

#include <atomic>

#include "zutils/Allocator.h"
#include "zutils/Implement.h"
#include "zutils/Locks.h"

namespace ZUtils {

class EnumUUID;
class BaseFactoryImplIds;

class ClassFactory : public Unknown {
public:
    Z_INTERFACE(ClassFactory, Unknown, "{00000001-0000-0000-C000-000000000046}");

    // Creates an instance (aggregated inside `outer` when not null) and stores its
    // `iid` interface in `out`.
    virtual Result createInstance(Unknown* outer, const UUID& iid, void** out) = 0;
    // true adds a reference to the factory, false releases one.
    virtual Result lockServer(bool lock) = 0;
};

class ClassFactoryExt : public ClassFactory {
public:
    Z_INTERFACE(ClassFactoryExt, ClassFactory, "{60601DFE-644F-11D7-AAFF-00A0C9302C7B}");

    // The identifiers of the interfaces the class implements, each once.
    virtual uint32_t interfaceCount() = 0;
    // kNoInterface (raised) for an index not below interfaceCount().
    virtual Result getInterface(uint32_t index, UUID& out) = 0;
    // All of them in a new UUID collector, handed out with one reference.
    virtual Result getInterfaces(EnumUUID** out) = 0;
    virtual Result getCLSID(UUID& out) = 0;
    // UTF-8 texts, never null.
    virtual const char* className() = 0;
    virtual const char* classDescription() = 0;
    virtual const char* libraryName() = 0;
    // Smaller values are preferred when several classes implement an interface.
    virtual uint32_t priority() = 0;
};

// The common part of every factory: the class's description and its interface ids.
// A derived factory supplies createInstance and the function that reports the
// class's interface ids (normally T::_getIds).
class BaseFactoryImpl : public Implement<ClassFactoryExt> {
public:
    using IdReporter = void (*)(IIDAccumulator* accumulator);

    BaseFactoryImpl(const BaseFactoryImpl&) = delete;
    BaseFactoryImpl& operator=(const BaseFactoryImpl&) = delete;
    ~BaseFactoryImpl() override;

    // Records the class's description (the texts are kept, not copied, and may be
    // null) and installs this factory for `clsid` in the process-wide factory
    // manager. Returns the manager's result (kFactoryInstalledTwice, raised, when
    // the class has a factory already).
    Result install(const UUID& clsid, const char* className, const char* description, const char* libraryName,
                   uint32_t priority);

    Result lockServer(bool lock) override;
    uint32_t interfaceCount() override;
    Result getInterface(uint32_t index, UUID& out) override;
    Result getInterfaces(EnumUUID** out) override;
    Result getCLSID(UUID& out) override;
    const char* className() override;
    const char* classDescription() override;
    const char* libraryName() override;
    uint32_t priority() override;

protected:
    explicit BaseFactoryImpl(IdReporter reporter) : mReporter(reporter) {}

    // Records the description without installing (for factories that the manager
    // enters itself).
    void describe(const UUID& clsid, const char* className, const char* description, const char* libraryName,
                  uint32_t priority);

    // The result of a request whose object could not be allocated: stores null and
    // raises kFailure.
    Result allocationFailed(void** out);

private:
    BaseFactoryImplIds* ids();

    std::atomic<BaseFactoryImplIds*> mIds{nullptr};
    UUID mClsid{};
    const char* mClassName = nullptr;
    const char* mDescription = nullptr;
    const char* mLibraryName = nullptr;
    uint32_t mPriority = 0;
    IdReporter mReporter;
};

template <class T>
class SingletonFactoryImpl : public BaseFactoryImpl {
public:
    SingletonFactoryImpl() : BaseFactoryImpl(&T::_getIds) {}
    ~SingletonFactoryImpl() override
    {
        if (T* instance = mInstance.load(std::memory_order_acquire))
            instance->release();
    }

    // The single instance's `iid` interface; kNoAggregation (not raised) with an
    // outer object.
    Result createInstance(Unknown* outer, const UUID& iid, void** out) override
    {
        if (outer) {
            *out = nullptr;
            return kNoAggregation;
        }
        T* instance = mInstance.load(std::memory_order_acquire);
        if (!instance) {
            ReentrantMutexLocker lock(singletonCreate());
            instance = mInstance.load(std::memory_order_acquire);
            if (!instance) {
                instance = new (CAllocator::theAllocator()) T();
                if (!instance)
                    return allocationFailed(out);
                mInstance.store(instance, std::memory_order_release);
            }
        }
        return instance->queryInterface(iid, out);
    }

private:
    // Holds the creation reference until the factory is destroyed.
    std::atomic<T*> mInstance{nullptr};
};

template <class T>
class NonAggregatableFactoryImpl : public BaseFactoryImpl {
public:
    NonAggregatableFactoryImpl() : BaseFactoryImpl(&T::_getIds) {}

    Result createInstance(Unknown* outer, const UUID& iid, void** out) override
    {
        if (outer) {
            *out = nullptr;
            return raiseError(kNoAggregation);
        }
        T* object = new (CAllocator::theAllocator()) T();
        if (!object)
            return allocationFailed(out);
        Result result = object->queryInterface(iid, out);
        object->release();
        return result;
    }
};

template <class T>
class AggregatableFactoryImpl : public BaseFactoryImpl {
public:
    AggregatableFactoryImpl() : BaseFactoryImpl(&T::_getIds) {}

    Result createInstance(Unknown* outer, const UUID& iid, void** out) override
    {
        if (outer && iid != Unknown::kIID) {
            *out = nullptr;
            return kNoAggregation;
        }
        T* object = new (CAllocator::theAllocator()) T(outer);
        if (!object)
            return allocationFailed(out);
        if (outer) {
            *out = static_cast<NDUnknown*>(object);
            return kSuccess;
        }
        Result result = object->ndQueryInterface(iid, out);
        object->ndRelease();
        return result;
    }
};

} // namespace ZUtils
