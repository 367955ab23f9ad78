// "ZShell::ApplicationModeConfig": the application mode "config", the console of the
// engine's per-user settings. A run creates one of every installed configuration
// command, executes the lines of "--command" (-c, split at ";"), then the queued
// configuration scripts (".zcs" files named on the command line), or else reads
// lines at the prompt "config >". The mode also tells the I/O layer that ".zcs"
// files are configuration scripts that ConfigScriptLoader handles as inputs.
#pragma once

#include <vector>

#include "zio/Media.h"
#include "zshell/Application.h"
#include "zshell/Option.h"
#include "zshell/Options.h"
#include "zshelltools/ConfigCommand.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZIO {
class ReadStream;
}

namespace ZShell {

class ApplicationModeConfig final
    : public ZUtils::Implement<ApplicationMode, ZIO::FileMimeProvider, ZIO::MediaHandlerRegistrar> {
public:
    // Longest line the reader takes; a longer one is refused whole (it fails with a
    // message on the error output and does not run).
    static constexpr uint32_t kLineBufferSize = 1024;

    const char* name() override { return "config"; }
    const char* description() override { return "The z configuration tool."; }
    float priority() override { return -10000.0f; }
    // Never takes over inputs on its own: scripts select the mode through their loader.
    ZUtils::Result handleInput(Application*) override { return ZUtils::kFailure; }
    // Declares "--command".
    ZUtils::Result attach(Application* application) override;
    ZUtils::Result run(Application* application) override;
    ZUtils::Result quit() override { return ZUtils::kSuccess; }

    ZUtils::Result getFileMimeTypes(ZUtils::StringCollector** extensions, ZUtils::StringCollector** mimeTypes) override;
    ZUtils::Result getMediaHandlers(const ZUtils::UUID& handlerInterface, ZUtils::UUIDCollector** classIds,
                                    ZUtils::StringCollector** mimeTypes) override;

    // One of every installed configuration command, in the factory manager's order.
    static std::vector<ZUtils::Ptr<ConfigCommand>> createCommands();
    // The set-up every command's option set gets before the command declares its
    // own: named after the command, the heading "Z Configuration command", the
    // command's group and the option "help".
    static void prepareOptions(Options* options, ConfigCommand* command);

    void loadCommands() { mCommands = createCommands(); }
    // Runs one line: blank lines and comments ("#...") do nothing; an unknown
    // command word fails with a message on the error output.
    ZUtils::Result executeLine(Console* console, const char* line);
    // Reads lines from the stream and executes them until it ends or the console
    // quits. Not interactive: the first failing line ends the reading with its
    // result. Interactive: the prompt before every read, failures go on.
    ZUtils::Result readCommands(Console* console, ZIO::ReadStream* stream, bool interactive);

private:
    ZUtils::Ptr<StringListOption> mCommandOption;
    std::vector<ZUtils::Ptr<ConfigCommand>> mCommands;
};

} // namespace ZShell
