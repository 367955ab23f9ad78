/*
 * Answers two questions about script files with pairs of parallel lists: entry i of one list
 * belongs to entry i of the other. Both methods clear the outputs first and hand the filled lists
 * over only at the end, so a failed call leaves null and the caller owns what a successful one
 * returns.
 */
#include "ScriptFileTypes.h"

#include "zscripting/Interpreter.h"
#include "zutils/Collectors.h"

namespace ZScripting {

ZUtils::Result ScriptFileTypes::getFileMimeTypes(ZUtils::StringCollector** extensions,
                                                 ZUtils::StringCollector** mimeTypes)
{
    *extensions = nullptr;
    *mimeTypes = nullptr;
    ZUtils::CStringCollector extensionList;
    ZUtils::CStringCollector mimeTypeList;
    if (!extensionList || !mimeTypeList)
        return ZUtils::kFailure;
    for (const char* extension : {"zs", "pike"}) {
        extensionList->add(1, &extension);
        // Added once per extension, so that both lists keep the same length.
        mimeTypeList->add(1, &kScriptMimeType);
    }
    *extensions = extensionList.detach();
    *mimeTypes = mimeTypeList.detach();
    return ZUtils::kSuccess;
}

ZUtils::Result ScriptFileTypes::getMediaHandlers(const ZUtils::UUID& handlerInterface, ZUtils::UUIDCollector** classIds,
                                                 ZUtils::StringCollector** mimeTypes)
{
    *classIds = nullptr;
    *mimeTypes = nullptr;
    if (handlerInterface != kProgramInterfaceId)
        return ZUtils::kFailure;
    ZUtils::CUUIDCollector classList;
    ZUtils::CStringCollector mimeTypeList;
    if (!classList || !mimeTypeList)
        return ZUtils::kFailure;
    classList->add(1, &kProgramClassId);
    mimeTypeList->add(1, &kScriptMimeType);
    *classIds = classList.detach();
    *mimeTypes = mimeTypeList.detach();
    return ZUtils::kSuccess;
}

} // namespace ZScripting
