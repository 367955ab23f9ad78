// Script files named on a shell program's command line: the registrar tells the
// media-handler lookup that script sources are command-line inputs, and the handler
// runs such a file through the script runner instead of an application mode.
#pragma once

#include "zio/Media.h"
#include "zshell/Application.h"
#include "zshell/InputFileHandler.h"
#include "zutils/Implement.h"

namespace ZScripting {

inline constexpr ZUtils::UUID kScriptRegistrarClass = ZUtils::UUID::literal("{5A2E3921-0D18-11DB-8F00-000FEA25C2F5}");
inline constexpr ZUtils::UUID kScriptHandlerClass = ZUtils::UUID::literal("{75D10721-0D18-11DB-8F00-000FEA25C2F5}");

class ZSRegistrar final : public ZUtils::Implement<ZIO::MediaHandlerRegistrar> {
public:
    // Only for the command-line input interface: the handler class and the script type.
    ZUtils::Result getMediaHandlers(const ZUtils::UUID& handlerInterface, ZUtils::UUIDCollector** classIds,
                                    ZUtils::StringCollector** mimeTypes) override;
};

class ZSHandler final : public ZShell::InputFileHandler {
public:
    // Runs the script (its main, else its statements); a main whose result is not
    // null or 0 fails the input.
    ZUtils::Result apply(ZShell::Application* application) override;
    bool needsNoMode() override { return true; }
};

} // namespace ZScripting
