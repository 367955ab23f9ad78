// One instance of every class the component registries (and the loaded libraries)
// declare for an interface, with its class id; their plug-ins are loaded as they are
// made. `iid` names the interface when it is known only at run time (I is then an
// interface every such class answers, ZUtils::Unknown).
#pragma once

#include <utility>
#include <vector>

#include "zutils/ClassFactory.h"
#include "zutils/EnumWalk.h"
#include "zutils/Enumerators.h"
#include "zutils/FactoryManager.h"
#include "zutils/Ptr.h"

namespace ZStudioHost {

template <class I>
std::vector<std::pair<ZUtils::UUID, ZUtils::Ptr<I>>> instancesOf(const ZUtils::UUID& iid = I::kIID)
{
    std::vector<std::pair<ZUtils::UUID, ZUtils::Ptr<I>>> found;
    ZUtils::CFactoryManager manager;
    ZUtils::Ptr<ZUtils::EnumUnknown> classes;
    if (!manager || ZUtils::failed(manager->enumClasses(iid, classes.put())) || !classes)
        return found;
    ZUtils::forEachOffering<ZUtils::ClassFactoryExt>(classes.get(), [&](ZUtils::ClassFactoryExt* factory) {
        ZUtils::Ptr<I> instance;
        ZUtils::UUID classId{};
        if (ZUtils::succeeded(factory->getCLSID(classId)) &&
            ZUtils::succeeded(manager->createInstanceFromFactory(factory, nullptr, iid, instance.putVoid())) &&
            instance)
            found.emplace_back(classId, instance);
    });
    return found;
}

} // namespace ZStudioHost
