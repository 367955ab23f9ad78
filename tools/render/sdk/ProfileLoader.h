// Shader profiles named on a command line: the provider types files ".profile" and
// names the loader as their argument handler; the loader compiles the profile into a
// memory database of its own, which lives as long as the loader.
#pragma once

#include "zio/Media.h"
#include "zshell/Application.h"
#include "zshell/InputFileHandler.h"
#include "zstore/Database.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZScene {

class ProfileLoader final : public ZShell::InputFileHandler {
public:
    ProfileLoader();

    ZUtils::Result apply(ZShell::Application* application) override;
    bool needsNoMode() override { return true; }

private:
    ZUtils::Ptr<ZStore::Database> mDatabase;
};

class ProfileProvider final : public ZUtils::Implement<ZIO::FileMimeProvider, ZIO::MediaHandlerRegistrar> {
public:
    ZUtils::Result getFileMimeTypes(ZUtils::StringCollector** extensions, ZUtils::StringCollector** types) override;
    ZUtils::Result getMediaHandlers(const ZUtils::UUID& handlerInterface, ZUtils::UUIDCollector** classIds,
                                    ZUtils::StringCollector** types) override;
};

} // namespace ZScene
