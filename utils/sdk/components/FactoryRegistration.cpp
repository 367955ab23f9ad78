// Installing and removing one class's factory with the library's lifetime.
#include "zutils/FactoryRegistration.h"

namespace ZUtils {

FactoryRegistrationBase::FactoryRegistrationBase(BaseFactoryImpl* factory, const UUID& clsid, const char* className,
                                                 const char* description, const char* libraryName, uint32_t priority,
                                                 Duplicate duplicate)
    : mClsid(clsid)
{
    if (!factory)
        return;
    if (duplicate == Duplicate::Quiet)
        setErrorSuppressed(kFactoryInstalledTwice);
    Result result = factory->install(clsid, className, description, libraryName, priority);
    if (succeeded(result))
        mManager = CFactoryManager();
    if (duplicate == Duplicate::Quiet)
        clearErrorSuppressed(kFactoryInstalledTwice);
    // The manager's class table holds the factory now (or nobody does).
    factory->release();
}

FactoryRegistrationBase::~FactoryRegistrationBase()
{
    if (mManager)
        mManager->removeFactory(mClsid);
}

} // namespace ZUtils
