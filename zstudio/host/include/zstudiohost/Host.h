// The editor host: while a Host lives, the host's classes are installed (the services
// and the description objects that plug-ins create by class id) and the central
// object sends its periodic refresh (kPeriodicMessage with the elapsed seconds). It
// needs a QApplication. Plug-ins are loaded by the foundation from the component
// registries when their classes are first created, and stay loaded until the process
// ends: the host never frees a library, so none that holds Qt meta-objects goes while
// its objects may run.
#pragma once

#include <stdint.h>

#include <memory>
#include <string>

#include <QElapsedTimer>
#include <QTimer>

namespace ZStudioHost {

class Host {
public:
    // Refresh period of the central object's message; each period also delivers what
    // the engine posted meanwhile (its messages and deferred calls).
    static constexpr int kPeriodMilliseconds = 100;

    Host();
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // Reads another component registry file (plug-ins of one's own); false with the
    // reason when the file cannot be read.
    static bool loadRegistry(const std::string& path, std::string* problem);

private:
    void sendPeriodic();

    struct Registrations;
    std::unique_ptr<Registrations> mRegistrations;
    QTimer mPeriodic;
    QElapsedTimer mClock;
};

} // namespace ZStudioHost
