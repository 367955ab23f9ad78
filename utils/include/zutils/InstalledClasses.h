// The class ids of the installed classes that offer an interface, in the factory
// manager's order: none when there is no factory manager.
//
//     for (const ZUtils::UUID& classId : ZUtils::installedClassIds(ShaderProgram::kIID)) ...
#pragma once

#include <vector>

#include "zutils/ClassFactory.h"
#include "zutils/EnumWalk.h"
#include "zutils/FactoryManager.h"
#include "zutils/Ptr.h"
#include "zutils/UUID.h"

namespace ZUtils {

inline std::vector<UUID> installedClassIds(const UUID& interfaceId)
{
    std::vector<UUID> ids;
    CFactoryManager manager;
    Ptr<EnumUnknown> factories;
    if (!manager || failed(manager->enumClasses(interfaceId, factories.put())) || !factories)
        return ids;
    forEachOffering<ClassFactoryExt>(factories.get(), [&](ClassFactoryExt* factory) {
        UUID id{};
        if (succeeded(factory->getCLSID(id)))
            ids.push_back(id);
    });
    return ids;
}

} // namespace ZUtils
