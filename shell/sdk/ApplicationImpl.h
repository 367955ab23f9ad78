// The application stub ("ZShell::CApplication", a singleton): the option set with the
// standard options, the option providers, the inputs opened from the command line,
// the application modes and the current one, and the console side. It also loads
// component registries for the factory manager, finding bare names along its path
// search list. Other objects hear it quit through its event source (kQuitEvent).
#pragma once

#include "zio/Media.h"
#include "zio/SearchPath.h"
#include "zio/Streams.h"
#include "zshell/Application.h"
#include "zshell/Option.h"
#include "zshell/Options.h"
#include "zshellext/EventSourceBase.h"
#include "zutils/Implement.h"
#include "zutils/ProxyClassFactory.h"
#include "zutils/Ptr.h"
#include "zutils/String.h"
#include "zutils/Vector.h"

namespace ZShell {

class ApplicationImpl final : public ZUtils::Implement<Application, ZUtils::RegistryLoader, ZShellExt::EventSource> {
public:
    // A component registry larger than this is not read.
    static constexpr uint64_t kMaxRegistrySize = 16u << 20;

    ApplicationImpl();

    // Console
    ZUtils::Result getSearchPath(ZIO::SearchPathHandler** out) override { return ZUtils::handOut(mSearchPath, out); }
    bool isQuitting() override { return mQuitting; }
    ZUtils::Result quit() override;
    ZUtils::Result getInput(ZIO::ReadStream** out) override;
    ZUtils::Result getOutput(ZUtils::Logger** out) override;
    ZUtils::Result getError(ZUtils::Logger** out) override;

    // Application
    ZUtils::Result setArguments(int argc, const char* const* argv) override;
    ZUtils::Result setMode(ApplicationMode* mode) override;
    ZUtils::Result getMode(ApplicationMode** out) override { return ZUtils::handOut(mMode, out); }
    ZUtils::Result getOptions(Options** out) override { return ZUtils::handOut(mOptions, out); }
    ZUtils::Result init() override;
    ZUtils::Result processArguments() override;
    ZUtils::Result addInput(const char* text) override;
    ZUtils::Result run() override;
    ZUtils::Result shutdown() override;

    // EventSource: handlers hear kQuitEvent when the application quits.
    ZUtils::Result addEventHandler(uint32_t symbol, ZShellExt::EventHandler* handler) override
    {
        return mEventSource.addEventHandler(symbol, handler);
    }
    ZUtils::Result removeEventHandler(ZShellExt::EventHandler* handler) override
    {
        return mEventSource.removeEventHandler(handler);
    }

    // RegistryLoader: reads the registry found along the path search list (a bare
    // name only in the list's folders) and hands its text to the factory manager.
    ZUtils::Result loadRegistry(const char* name, uint32_t* size, char* buffer) override;

private:
    struct ModeEntry {
        float priority = 0.0f;
        ZUtils::Ptr<ApplicationMode> mode;
    };

    // The found media object for a text, or null (whether it exists is not checked).
    ZUtils::Ptr<ZIO::MediaObject> find(const char* text);
    // The first existing resource of that name in the search list's folders, never in
    // the current folder; null when none.
    ZUtils::Ptr<ZIO::MediaObject> findInFolders(const char* name);
    // Hands an input to the ApplicationArgument handler of its MIME type.
    ZUtils::Result openInput(ZIO::MediaObject* media);
    // Fills the modes list once, in descending priority.
    void collectModes();
    // The first mode, in list order, whose name is the text; null when none.
    ApplicationMode* modeNamed(const char* name);
    // Lists the modes, input file types and URI schemes.
    void printChoices(ZUtils::Logger* out);
    // The short usage (and, without a mode, the choices) on the error output.
    void reportUsage(bool withChoices);
    void recordError(const char* format, const char* text);
    // The log output of a level, kept once asked for.
    ZUtils::Result logger(uint32_t level, ZUtils::Ptr<ZUtils::Logger>& kept, ZUtils::Logger** out);

    // Members are released from the last: the search path list, the log outputs and
    // input, the standard options, the option set, the current mode, the lists, the
    // name.
    ZUtils::String mName{"z"};
    ZUtils::Vector<ModeEntry> mModes;
    ZUtils::Vector<ZUtils::Ptr<ApplicationArgument>> mArguments;
    ZUtils::Vector<ZUtils::Ptr<ApplicationOptions>> mProviders;
    ZUtils::Ptr<ApplicationMode> mMode;
    ZUtils::Ptr<Options> mOptions;
    ZUtils::Ptr<BoolOption> mHelp;
    ZUtils::Ptr<BoolOption> mVerbose;
    ZUtils::Ptr<BoolOption> mVersion;
    ZUtils::Ptr<StringOption> mAction;
    ZUtils::Ptr<BoolOption> mNoStartup;
    ZUtils::Ptr<StringOption> mModeOption;
    ZUtils::Ptr<StringListOption> mPath;
    bool mRootFound = false; // "root:" is the installation folder, not the current one
    bool mInitialised = false;
    bool mArgumentsProcessed = false;
    bool mQuitting = false;
    ZUtils::Ptr<ZIO::ReadStream> mInput;
    ZUtils::Ptr<ZUtils::Logger> mOutput;
    ZUtils::Ptr<ZUtils::Logger> mError;
    ZUtils::Ptr<ZIO::SearchPathHandler> mSearchPath;
    ZShellExt::EventSourceBaseImpl mEventSource;
};

} // namespace ZShell
