// "ZScripting::CScriptFileTypes": tells the I/O layer that "zs" and "pike" files are
// script sources and which class loads them as programs.
#pragma once

#include "zio/Media.h"
#include "zutils/Implement.h"

namespace ZScripting {

class ScriptFileTypes final : public ZUtils::Implement<ZIO::FileMimeProvider, ZIO::MediaHandlerRegistrar> {
public:
    ZUtils::Result getFileMimeTypes(ZUtils::StringCollector** extensions, ZUtils::StringCollector** mimeTypes) override;
    // Only for the program interface; any other interface fails with ZUtils::kFailure.
    ZUtils::Result getMediaHandlers(const ZUtils::UUID& handlerInterface, ZUtils::UUIDCollector** classIds,
                                    ZUtils::StringCollector** mimeTypes) override;
};

} // namespace ZScripting
