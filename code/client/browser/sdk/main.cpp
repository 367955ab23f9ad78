// halvoran: the main program. Runs the application shell with the "halvoran" mode and
// keeps a single copy running; the shell's three phases give the exit codes 1, 2 and 3
// when they fail. The lock is taken once the command line is accepted: asking for the
// usage message or the version, or a refused command line, only prints.
//
//     halvoran [--database=name] [--era=n] [--fullscreen=false] [--screensaver] ...
#include <cstring>

#include "HalvoranApplication.h"
#include "zinstancelock/InstanceLock.h"
#include "zshell/RunPhases.h"
#include "zutils/LogSite.h"

namespace {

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
    ZShell::CApplication application;
    if (!application)
        return 1;
    application->setArguments(argc, argv);
    ZUtils::Ptr<HV::HalvoranApplication> mode = ZUtils::make<HV::HalvoranApplication>();
    application->setMode(mode.get());
    return ZShell::runPhases(application.get(), lockSingleCopy);
}
