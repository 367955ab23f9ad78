/*
 * Opens a named archive group and codes its version, refusing data newer than the caller can read.
 */
#include "zsframework/ArchiveVersions.h"

namespace ZStudio {

ZUtils::Result beginVersionedGroup(ZIO::Codec* archive, const char* group, uint32_t current, uint32_t* version,
                                   const ErrorLocation& where)
{
    *version = current;
    ZUtils::Result result = archive->beginGroup(group);
    if (ZUtils::succeeded(result))
        result = archive->codeUInt32("version", version);
    // When writing, the version is the caller's own current one, so only reading can meet a newer
    // number; older versions pass.
    if (ZUtils::succeeded(result) && archive->isReading() && *version > current) {
        reportError(where, studioLogCategory(), "Cannot restore %s version '%u' expected version '%u' or earlier",
                    group, *version, current);
        return ZUtils::kFailure;
    }
    return result;
}

} // namespace ZStudio
