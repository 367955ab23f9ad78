// Installing an editor plug-in's classes while the plug-in is loaded: one static
// registration per class installs its factory (ZUtils' factory templates) with the
// factory manager and revokes it at unload. A class whose factory cannot be installed
// stays uncreatable and its failure is logged as an error in the category "zstudio".
//
//     static const ZStudio::PluginSingleton<SceneMgrImpl> sSceneMgr(
//         kSceneMgrClass, "ZStudio::CSceneMgr", "Scene object management", "zsscene");
//
// Description classes get name-based ids: namespace the described id, text the
// described type's full name, so two libraries describing one type agree on its id.
#pragma once

#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"
#include "zutils/UUID.h"

namespace ZStudio {

// Logs that the class could not be installed.
void logInstallFailure(const char* className, const char* libraryName);

template <class Factory>
class PluginClass : public ZUtils::FactoryRegistration<Factory> {
public:
    PluginClass(const ZUtils::UUID& classId, const char* className, const char* description, const char* libraryName)
        : ZUtils::FactoryRegistration<Factory>(classId, className, description, libraryName, 0)
    {
        if (!this->installed())
            logInstallFailure(className, libraryName);
    }
};

// The registration of a class made once: every create answers its one object.
template <class T>
using PluginSingleton = PluginClass<ZUtils::SingletonFactoryImpl<T>>;
// The registration of a class made anew for every create.
template <class T>
using PluginNewEachTime = PluginClass<ZUtils::NonAggregatableFactoryImpl<T>>;

// The id of the class that describes the type `name` whose own id is `described`.
ZUtils::UUID descriptionClassId(const ZUtils::UUID& described, const char* name);

} // namespace ZStudio
