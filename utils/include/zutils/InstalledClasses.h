// The installed classes that offer an interface, in the factory manager's order: their
// factories walked one at a time, or their class ids (none when there is no factory
// manager).
//
//     ZUtils::CFactoryManager manager;
//     ZUtils::forEachInstalledFactory(manager.get(), Loader::kIID, [&](ZUtils::ClassFactoryExt* factory) { ... });
//     for (const ZUtils::UUID& classId : ZUtils::installedClassIds(ShaderProgram::kIID)) ...
#pragma once

#include <vector>

#include "zutils/ClassFactory.h"
#include "zutils/EnumWalk.h"
#include "zutils/FactoryManager.h"
#include "zutils/Ptr.h"
#include "zutils/UUID.h"

namespace ZUtils {

// Calls visit(factory) with the factory of each class of the manager that offers the
// interface; a visit that returns false stops the walk. False, with no visit, when
// there is no manager or it could not list the classes.
template <class Visit>
bool forEachInstalledFactory(FactoryManager* manager, const UUID& interfaceId, Visit visit)
{
    Ptr<EnumUnknown> factories;
    if (!manager || failed(manager->enumClasses(interfaceId, factories.put())) || !factories)
        return false;
    forEachOffering<ClassFactoryExt>(factories.get(), visit);
    return true;
}

inline std::vector<UUID> installedClassIds(const UUID& interfaceId)
{
    std::vector<UUID> ids;
    CFactoryManager manager;
    forEachInstalledFactory(manager.get(), interfaceId, [&](ClassFactoryExt* factory) {
        UUID id{};
        if (succeeded(factory->getCLSID(id)))
            ids.push_back(id);
    });
    return ids;
}

} // namespace ZUtils
