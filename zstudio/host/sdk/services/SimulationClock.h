// The editor's simulation: the engine's frame clock, which the editor (unlike the
// explorer) has no frame loop to drive. While the host's switch "Pause simulation"
// (kSimulationPausedPreference) is off, each periodic message of the central object
// ticks the engine's tick broadcaster by the seconds it carries times the simulation
// speed (kSimulationSpeedPreference), so the animators, playback nodes and timelines
// of the open databases move; while it is on nothing does. The clock hears the
// periodic message before any editor subscribed later, so what they show on it has
// moved already. The switch is put on whenever the host starts: the editor opens
// databases to edit them, not to run them.
#pragma once

#include "zmessage/Receiver.h"
#include "zsdescriptions/HostControls.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZStudioHost {

class SimulationClock {
public:
    // Registers the two preferences and subscribes to the central object.
    SimulationClock();
    ~SimulationClock();
    SimulationClock(const SimulationClock&) = delete;
    SimulationClock& operator=(const SimulationClock&) = delete;

private:
    class Ticker;
    ZUtils::Ptr<Ticker> mTicker;
};

} // namespace ZStudioHost
