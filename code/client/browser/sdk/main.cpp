// halvoran: the main program. Keeps a single copy running, then runs the application
// shell with the "halvoran" mode; the shell's three phases give the exit codes 1, 2 and
// 3 when they fail.
//
//     halvoran [--database=name] [--era=n] [--fullscreen=false] [--screensaver] ...
#include "HalvoranApplication.h"
#include "zinstancelock/InstanceLock.h"
#include "zutils/LogSite.h"
#include "zutils/Result.h"

int main(int argc, char** argv)
{
    // Held until the process ends.
    static ZInstanceLock::InstanceLock sInstance("HalvoranUniqueMutex");
    if (!sInstance.acquired()) {
        Z_LOG_INFO("unknown", "Another copy of Halvoran is running. Quitting.");
        return 1;
    }
    Z_LOG_INFO("unknown", "Created Mutex 0x%x", unsigned(sInstance.descriptor()));

    ZShell::CApplication application;
    if (!application)
        return 1;
    application->setArguments(argc, argv);
    ZUtils::Ptr<HV::HalvoranApplication> mode = ZUtils::make<HV::HalvoranApplication>();
    application->setMode(mode.get());
    if (ZUtils::failed(application->init()))
        return 1;
    if (ZUtils::failed(application->processArguments()))
        return 2;
    if (ZUtils::failed(application->run()))
        return 3;
    return 0;
}
