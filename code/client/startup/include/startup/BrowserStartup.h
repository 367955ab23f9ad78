// The start-up object: the stored object "halvoranStartup" of the application database
// that brings the scene together once its database is open. The database manager runs
// it as an open action; from then on it works one step per engine tick: it finds the
// navigator among the connected databases, waits for it to load, builds the scene
// around it (a zone as the scene context's render node, the UI manager's node, a camera
// layer), hands the navigator its era, window, input and camera layer, waits until the
// navigator has set its scene up, gives it to the menu system and stops ticking.
//
//     auto startup = ZStore::findNamedObject<HV::BrowserStartup>("halvoranStartup");
//     startup->setEra(era);
//     startup->setWindow(&windowSetup);     // the draw device's window record
#pragma once

#include <stdint.h>

#include "zstore/DatabaseManager.h"
#include "zutils/UUID.h"

namespace ZDraw {
struct WindowSetup;
}

namespace ZUtils {
class UnknownCollector;
}

namespace HV {

class BrowserStartup : public ZStore::OpenAction {
public:
    Z_INTERFACE(BrowserStartup, ZStore::OpenAction, "{A9EB2FF6-58BE-11DD-B7C8-A0B1C2D3E4F5}");

    virtual bool hasRun() = 0;
    // The open actions run before the start-up's own work (kept once each).
    virtual ZUtils::Result addAction(ZStore::OpenAction* action) = 0;
    virtual ZUtils::Result removeAction(ZStore::OpenAction* action) = 0;
    virtual ZUtils::Result getActions(ZUtils::UnknownCollector** out) = 0;
    // Millions of years, handed to the navigator (at once when it is known already).
    virtual ZUtils::Result setEra(int32_t era) = 0;
    virtual int32_t getEra() = 0;
    // The draw device's window record (not owned), handed to the navigator.
    virtual ZUtils::Result setWindow(ZDraw::WindowSetup* window) = 0;
    virtual ZDraw::WindowSetup* getWindow() = 0;
    // Hands the flag to the start-up service (navigator/Startup.h); kFailure raised
    // without one.
    virtual ZUtils::Result setDeveloperMode(bool on) = 0;
    // The step the start-up has reached: 0 started, 1 looking for the navigator, 2
    // waiting for it to load, 3 waiting for it to set its scene up, 4 finished.
    virtual int32_t getState() = 0;
};

inline constexpr ZUtils::UUID kBrowserStartupClass = ZUtils::UUID::literal("{ACD91448-58BE-11DD-B7C8-A0B1C2D3E4F5}");

// The name of the start-up object in the application database.
inline constexpr const char* kBrowserStartupName = "halvoranStartup";

} // namespace HV
