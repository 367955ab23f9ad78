// The process-wide factory manager: the installed class factories, creation of
// instances by class or interface identifier, creation hooks and listeners.
//
//     ZUtils::CFactoryManager manager;    // starts the manager when needed
//     ZUtils::Ptr<ZUtils::EnumUnknown> classes;
//     manager->enumClasses(SymbolProvider::kIID, classes.put());   // by priority
//
// Most code never calls the manager directly: ZUtils::Ptr creates instances through
// it (Ptr.h) and FactoryRegistration installs factories (FactoryRegistration.h).
// Every copy of the foundation in the process shares the manager's tables.
#pragma once

#include <stdint.h>

#include "zutils/ClassFactory.h"
#include "zutils/Enumerators.h"
#include "zutils/Ptr.h"

namespace ZUtils {

// Told about changes of the installed factories and registries.
class FactoryManagerListener : public Unknown {
public:
    Z_INTERFACE(FactoryManagerListener, Unknown, "{E6CC84E6-81C5-11D9-8001-000EA6B57523}");

    // The `kind` of a notification.
    enum Kind : uint32_t {
        RegistryLoading = 0,      // a registry begins to be read (its entries follow)
        RegistryLoaded = 1,       // a registry has been read
        RegistryLoadedBefore = 2, // a registry was asked for again and is loaded already
        RegistryUnloaded = 3,     // a registry was unloaded
        FactoryEntered = 4,       // a factory was entered for a new class id
        FactoryRemoved = 5,       // a real factory was removed
        FactoryNotBound = 6,      // a real factory could not be bound to the class's stand-by factory
        FactoryAvailable = 7,     // a real factory of the class is now available
    };

    virtual void factoryAdded(const UUID& clsid, uint32_t kind) = 0;
    // true asks the manager to look the class up again (the listener has made it
    // available).
    virtual bool classNotFound(const UUID& clsid) = 0;
    virtual void registryChanged(const char* registryName, uint32_t kind) = 0;
    // true tells the manager that the listener has handled the registry.
    virtual bool registryNotFound(const char* path) = 0;
};

// A link in the chain through which the manager creates instances, handed to the
// manager directly.
class CreationHook : public Unknown {
public:
    Z_INTERFACE_WITHOUT_ID(CreationHook, Unknown);

    // Creates the instance, as a rule by calling the next hook or
    // factory->createInstance(outer, iid, out).
    virtual Result createInstance(const UUID& clsid, ClassFactory* factory, Unknown* outer, const UUID& iid,
                                  void** out) = 0;
    virtual void setNext(CreationHook* next) = 0;
    // The next hook with a reference added, or null.
    virtual void getNext(CreationHook** out) = 0;
};

class FactoryManager : public Unknown {
public:
    Z_INTERFACE(FactoryManager, Unknown, "{F0840950-083D-11DB-AFDA-00FFE4CA8D1F}");

    // Component registry files.
    virtual Result loadRegistry(const char* path, uint32_t* nameLength, char* nameBuffer) = 0;
    virtual Result findRegistry(const char* path, uint32_t* pathLength, char* pathBuffer) = 0;
    virtual Result parseRegistry(const char* path, const char* text, uint32_t length) = 0;
    virtual Result unloadRegistry(const char* path) = 0;
    virtual Result getClassRegistry(const UUID& clsid, uint32_t* nameLength, char* nameBuffer) = 0;
    virtual Result getRegistries(Unknown** out) = 0;
    virtual Result enumRegistryClasses(const char* registryName, EnumUnknown** out) = 0;

    // Installs `factory` for the class (one reference is kept). kFactoryInstalledTwice,
    // raised, when the class has a factory already; that one stays.
    virtual Result addFactory(const UUID& clsid, ClassFactoryExt* factory) = 0;
    // kClassNotAvailable (not raised) when the class has no factory.
    virtual Result removeFactory(const UUID& clsid) = 0;
    // The first factory, in priority order, whose className() equals the text;
    // kClassNotAvailable (not raised) when none.
    virtual Result getFactoryByName(const char* className, ClassFactory** out) = 0;
    // These two ask the listeners (classNotFound) before they fail with
    // kClassNotAvailable, raised.
    virtual Result getFactoryExt(const UUID& clsid, ClassFactoryExt** out) = 0;
    virtual Result getClassFactory(const UUID& clsid, ClassFactory** out) = 0;
    // The preferred (smallest priority value) factory of a class that implements
    // the interface; kClassNotAvailable (not raised) when none.
    virtual Result getFactoryForInterface(const UUID& iid, ClassFactory** out) = 0;
    // Creation through the creation hooks, if any.
    virtual Result createInstanceOfInterface(Unknown* outer, const UUID& iid, void** out) = 0;
    virtual Result createInstance(const UUID& clsid, Unknown* outer, const UUID& iid, void** out) = 0;
    virtual Result createInstanceFromFactory(ClassFactory* factory, Unknown* outer, const UUID& iid, void** out) = 0;

    // Libraries.
    virtual Result loadLibrary(const char* name, const char* folder, void** handle, bool quiet, uint32_t major,
                               uint32_t minor) = 0;
    virtual Result freeLibrary(void* handle) = 0;
    virtual Result getSymbol(void* handle, const char* name, void** out) = 0;

    // A new enumerator of the factories of every class that implements the
    // interface, in priority order (ties in a fixed order); empty when none.
    virtual Result enumClasses(const UUID& iid, EnumUnknown** out) = 0;

    // The hook becomes the head of the chain (its next is the old head).
    virtual Result pushCreationHook(CreationHook* hook) = 0;
    // kFailure when the hook is not in the chain.
    virtual Result removeCreationHook(CreationHook* hook) = 0;
    // The head with a reference added, or null.
    virtual Result getCreationHook(CreationHook** out) = 0;

    // Listeners are not counted: a listener removes itself before it goes away.
    virtual Result addListener(FactoryManagerListener* listener) = 0;
    // kFailure when it is not listening.
    virtual Result removeListener(FactoryManagerListener* listener) = 0;

    // Housekeeping on the main task; kFailure (logged) from any other task.
    virtual Result update() = 0;
};

// A reference to the process-wide factory manager.
class CFactoryManager : public Ptr<FactoryManager> {
public:
    static constexpr UUID kCLSID = UUID::literal("{CB700A70-0AA5-11DB-AFDA-00FFE4CA8D1F}");

    // Starts the manager when this copy of the foundation has not yet done so.
    CFactoryManager();
};

} // namespace ZUtils
