// What a dinosaur decides for itself: the think step that sums the steering urges
// (keep moving, stay with the herd, keep a distance, move like the herd, stay in the
// pen, flee, chase) into a wanted speed and heading and switches between moving and
// resting, and the controller that moves the gait speed and turn rate toward what
// was wanted. Distances are multiples of the scale unit, 50 world units per model
// unit.
#pragma once

#include <stdint.h>

#include <functional>
#include <vector>

#include "dinosaurs/Dinosaurs.h"
#include "zmath/Vector.h"
#include "zutils/Random.h"

namespace HV {

inline constexpr float kScaleUnit = 50.0f;

// Another dinosaur as the think step sees it (read through its attributes).
struct Neighbour {
    ZMath::Vec3<float> position;
    uint32_t type = 0;
    uint32_t state = 0;
    ZMath::Vec3<float> heading;
    float speed = 0.0f;
    bool self = false;
};

class DinosaurBehaviour {
public:
    // Heading and target heading at a random angle; the pen of the herd's land.
    DinosaurBehaviour();

    // Sums the urges of the neighbours (the dinosaur itself among them, flagged
    // `self`) and takes the state decision; nothing when dt <= 0, and only the
    // timers until the think timer runs out. A resting acrocanth that still stands on
    // its walk (entry 0, speed 0) calls animationEnd, so that its rest starts at once.
    void think(float dt, const std::vector<Neighbour>& neighbours, uint32_t currentEntry,
               const std::function<void()>& animationEnd);
    // Moves speed and turn rate toward the targets of the last think step.
    void steer(float dt);

    // min(x, hi) then max(lo): hi wins when lo > hi.
    static float clamp(float x, float lo, float hi) { return x >= hi ? hi : (x <= lo ? lo : x); }
    // How far the position lies beyond the pen (negative inside): beyond the circle of
    // homeRadius around penCentre when a home radius is set, else beyond the ellipse.
    float penExcess() const;
    // A number in [0, 1] from the process-wide sequence.
    float random() { return mRandom->nextFloat(); }

    uint32_t dinoType = 0;
    uint32_t dinoState = 0;
    float stateTime = 0.0f;
    float thinkTimer = 0.0f;
    ZMath::Vec3<float> position{0.0f, 0.0f, 0.0f};
    ZMath::Vec3<float> heading{0.0f, 0.0f, 1.0f};
    float speedMax = 3.0f;
    float speedAmbleLimit = 0.3f;
    float speed = speedMax * speedAmbleLimit;
    float turnRate = 0.0f;
    ZMath::Vec3<float> penCentre{0.0f, 0.0f, 0.0f};
    ZMath::Vec3<float> penFocus1;
    ZMath::Vec3<float> penFocus2;
    float penLength = 0.0f;
    // The home's radius; 0 keeps the pen above.
    float homeRadius = 0.0f;
    float targetSpeed = speedMax * speedAmbleLimit;
    ZMath::Vec3<float> targetHeading{0.0f, 0.0f, 1.0f};
    float runFraction = 0.4f;
    float minSpeedFraction = 0.2f;
    float cohesionWeight = 0.5f;
    float avoidWeight = 1.0f;
    float alignWeight = 0.5f;
    float penWeight = 1.0f;
    float fleeWeight = 1.0f;
    float chaseWeight = 1.0f;
    float acceleration = 0.2f;
    float deceleration = 0.6f;
    ZMath::Vec3<float> bodyScale{1.0f, 1.0f, 1.0f};

private:
    // The change of state after a think step.
    void decide(float nearestPredator2, float nearestPrey2, uint32_t currentEntry,
                const std::function<void()>& animationEnd);

    ZUtils::CPseudoRandomGenerator mRandom;
};

} // namespace HV
