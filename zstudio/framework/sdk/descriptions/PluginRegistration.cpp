/*
 * Logs a class that failed to install and derives a description's class id from the described id
 * and a name, so equal inputs give equal ids.
 */
#include "zsframework/PluginRegistration.h"

#include "zutils/LogSite.h"

namespace ZStudio {

void logInstallFailure(const char* className, const char* libraryName)
{
    Z_LOG_ERROR("zstudio", "The class %s of %s could not be installed", className, libraryName);
}

ZUtils::UUID descriptionClassId(const ZUtils::UUID& described, const char* name)
{
    ZUtils::UUID id{};
    id.createNameBased(described, name);
    return id;
}

} // namespace ZStudio
