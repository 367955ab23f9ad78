// halvoran: the main program. Keeps a single copy running, then runs the application
// shell with the "halvoran" mode; the shell's three phases give the exit codes 1, 2 and
// 3 when they fail. Asking for the usage message or the version only prints, so it
// needs no lock.
//
//     halvoran [--database=name] [--era=n] [--fullscreen=false] [--screensaver] ...
#include <cstring>

#include "HalvoranApplication.h"
#include "zinstancelock/InstanceLock.h"
#include "zshell/RunPhases.h"
#include "zutils/LogSite.h"

namespace {

// Whether the command line asks for the usage message (the shell's forms of "help") or
// the version line.
bool asksForAnAnswer(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        for (const char* form : {"--help", "-h", "-H", "-?", "/h", "/?", "/help", "--version"}) {
            if (std::strcmp(argv[i], form) == 0)
                return true;
        }
    }
    return false;
}

// Takes the single-copy lock, held until the process ends; false when the program is
// to quit.
bool lockSingleCopy()
{
    static ZInstanceLock::InstanceLock sInstance("HalvoranUniqueMutex");
    if (sInstance.heldElsewhere()) {
        Z_LOG_INFO("unknown", "Another copy of Halvoran is running. Quitting.");
        return false;
    }
    if (!sInstance.acquired()) {
        Z_LOG_ERROR("unknown", "Could not open the lock file '%s': %s. Quitting.",
                    ZInstanceLock::lockPath("HalvoranUniqueMutex").c_str(), std::strerror(sInstance.openError()));
        return false;
    }
    Z_LOG_INFO("unknown", "Created Mutex 0x%x", unsigned(sInstance.descriptor()));
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (!asksForAnAnswer(argc, argv) && !lockSingleCopy())
        return 1;

    ZShell::CApplication application;
    if (!application)
        return 1;
    application->setArguments(argc, argv);
    ZUtils::Ptr<HV::HalvoranApplication> mode = ZUtils::make<HV::HalvoranApplication>();
    application->setMode(mode.get());
    return ZShell::runPhases(application.get());
}
