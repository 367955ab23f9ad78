// The application mode "filetypes" ("ApplicationModeFiles"): lists the MIME types and
// file extensions that the media handlers serve, grouped by the media-handler
// interface that serves them.
#pragma once

#include "zshell/Application.h"
#include "zutils/Implement.h"

namespace ZScene {

inline constexpr ZUtils::UUID kFileTypesModeClass = ZUtils::UUID::literal("{1992045F-0B2B-11DF-BB04-001BFC65C205}");

class FileTypesModeImpl final : public ZUtils::Implement<ZShell::ApplicationMode> {
public:
    const char* name() override { return "filetypes"; }
    const char* description() override { return "List the file types supported in applications"; }
    float priority() override { return -200000.0f; }
    ZUtils::Result handleInput(ZShell::Application*) override { return ZUtils::kFailure; }
    ZUtils::Result attach(ZShell::Application*) override { return ZUtils::kSuccess; }
    ZUtils::Result run(ZShell::Application* application) override;
    ZUtils::Result quit() override { return ZUtils::kSuccess; }
};

} // namespace ZScene
