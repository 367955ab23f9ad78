// "ZStore::ApplicationModeEdit": the application mode "edit", the database console.
// It runs the lines of its option "--command" (-c, split at ";"), then the edit
// scripts named on the command line, or else reads commands from standard input.
// "--setvar=name,value,..." defines the variables the lines may use as ${name}. The
// mode also tells the I/O layer that ".zes" files are edit scripts and that
// EditScriptLoader handles them as command-line inputs.
#pragma once

#include "EditScriptRunner.h"
#include "zeditcommand/EditCommand.h"
#include "zio/Media.h"
#include "zshell/Application.h"
#include "zshell/Option.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZStore {

class ApplicationModeEdit final
    : public ZUtils::Implement<ZShell::ApplicationMode, ZIO::FileMimeProvider, ZIO::MediaHandlerRegistrar> {
public:
    const char* name() override { return "edit"; }
    const char* description() override { return "The z database management console."; }
    float priority() override { return -10000.0f; }
    // Never takes over inputs on its own: kFailure.
    ZUtils::Result handleInput(ZShell::Application* application) override;
    // Declares "--command" and "--setvar" and makes "nostartup" default to true.
    ZUtils::Result attach(ZShell::Application* application) override;
    ZUtils::Result run(ZShell::Application* application) override;
    ZUtils::Result quit() override { return ZUtils::kSuccess; }

    ZUtils::Result getFileMimeTypes(ZUtils::StringCollector** extensions, ZUtils::StringCollector** mimeTypes) override;
    ZUtils::Result getMediaHandlers(const ZUtils::UUID& handlerInterface, ZUtils::UUIDCollector** classIds,
                                    ZUtils::StringCollector** mimeTypes) override;

private:
    void defineVariables();
    ZUtils::Result runConsole(ZShell::Application* application, EditContext* context);

    ZUtils::Ptr<ZShell::StringListOption> mCommandOption;
    ZUtils::Ptr<ZShell::StringListOption> mSetvarOption;
    EditScriptRunner mRunner;
};

} // namespace ZStore
