// Component registry files (".zcom", "application/x-zcom-registry") as inputs of the
// command line: the registrar that offers the handler, and the handler, which has the
// factory manager load the file so that its classes can be created for the rest of
// the run. The libraries a registry names are loaded from the registry's own folder.
#pragma once

#include "zio/Media.h"
#include "zshell/Application.h"
#include "zshell/InputFileHandler.h"
#include "zutils/Implement.h"

namespace ZShell {

// "ZShell::ZComProvider": offers ZComLoader for registry files.
class ZComProvider final : public ZUtils::Implement<ZIO::MediaHandlerRegistrar> {
public:
    static constexpr const char* kMimeType = "application/x-zcom-registry";

    // Only for ApplicationArgument: kFailure, and nothing given, otherwise.
    ZUtils::Result getMediaHandlers(const ZUtils::UUID& handlerInterface, ZUtils::UUIDCollector** classIds,
                                    ZUtils::StringCollector** mimeTypes) override;
};

// "ZShell::ZComLoader": the input of one registry file.
class ZComLoader final : public InputFileHandler {
public:
    // Loads the file's canonical path as a registry; the factory manager's result
    // (kRegistryAlreadyLoaded for a registry loaded already).
    ZUtils::Result apply(Application* application) override;
    bool needsNoMode() override { return false; }
};

} // namespace ZShell
