// Installing a library's classes while the library is loaded.
//
// Each class gets one static registration object in the library; it installs the
// class's factory when the library is loaded and removes it when the library is
// unloaded:
//
//     static const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<CircleImpl>>
//         sCircle(CCircle::kCLSID, "Shapes::CCircle", "A circle");
//
// The optional last arguments are the library name (for the registry files) and
// the priority (smaller values are preferred among the classes of an interface).
// A class installed twice keeps its first factory; the second registration raises
// kFactoryInstalledTwice and installs nothing.
#pragma once

#include <stdint.h>

#include "zutils/ClassFactory.h"
#include "zutils/FactoryManager.h"

namespace ZUtils {

// The non-template part of every registration.
class FactoryRegistrationBase {
public:
    FactoryRegistrationBase(const FactoryRegistrationBase&) = delete;
    FactoryRegistrationBase& operator=(const FactoryRegistrationBase&) = delete;

    // Whether this registration installed its factory (and removes it at unload).
    bool installed() const { return static_cast<bool>(mManager); }

protected:
    // How a second factory for an installed class is reported.
    enum class Duplicate { Raise, Quiet };

    // Installs `factory` (whose creation reference it takes over; null when it
    // could not be allocated) for the class.
    FactoryRegistrationBase(BaseFactoryImpl* factory, const UUID& clsid, const char* className, const char* description,
                            const char* libraryName, uint32_t priority, Duplicate duplicate);
    // Removes the factory when this registration installed it.
    ~FactoryRegistrationBase();

private:
    UUID mClsid;
    Ptr<FactoryManager> mManager;
};

// Installs a Factory (one of the templates of ClassFactory.h, or a factory class
// with a default constructor derived from BaseFactoryImpl) for one class.
template <class Factory>
class FactoryRegistration : public FactoryRegistrationBase {
public:
    FactoryRegistration(const UUID& clsid, const char* className, const char* description,
                        const char* libraryName = nullptr, uint32_t priority = 0)
        : FactoryRegistrationBase(new (CAllocator::theAllocator()) Factory(), clsid, className, description,
                                  libraryName, priority, Duplicate::Raise)
    {}

protected:
    FactoryRegistration(const UUID& clsid, const char* className, const char* description, Duplicate duplicate)
        : FactoryRegistrationBase(new (CAllocator::theAllocator()) Factory(), clsid, className, description, nullptr, 0,
                                  duplicate)
    {}
};

} // namespace ZUtils
