/*
 * Turns what a dinosaur sees around it into movement. think adds up steering urges in units of
 * speed, all but the forward one capped by a weight times speedMax, stores the sum as targetSpeed
 * and targetHeading, and ends in decide, which may switch between moving and resting. steer moves
 * speed and turnRate toward those targets within limits per second, also in frames where think
 * just counted its timers down. Position and heading are inputs to both: the owner has to advance
 * them between calls.
 */
#include "DinosaurBehaviour.h"

#include <float.h>
#include <math.h>

#include <algorithm>

#include "zutils/LogSite.h"

namespace HV {

namespace {

using Vec3f = ZMath::Vec3<float>;

constexpr const char* kCategory = "dinosaurs";

// In world units the search reaches 80 * 50 = 4000, cohesion and alignment 1250, avoidance 750 and
// 400, flight 5000 and the prey's reach 600.
constexpr float kQueryRadius = 80.0f * kScaleUnit;
constexpr float kCohesionRadius = 25.0f * kScaleUnit;
constexpr float kAlignRadius = 25.0f * kScaleUnit;
constexpr float kOuterAvoidRadius = 15.0f * kScaleUnit;
constexpr float kInnerAvoidRadius = 8.0f * kScaleUnit;
constexpr float kFleeRadius = 100.0f * kScaleUnit;
constexpr float kPreyReach = 12.0f * kScaleUnit;
constexpr float kSmallest2 = 0.000001f;
constexpr float kTwoPi = 6.2831853f;
// The turn rate changes by at most this much per second.
constexpr float kTurnStep = 20.2f;

// Sets v to the length `cap` along its own direction when it is longer.
void capLength(Vec3f& v, float cap)
{
    // A zero vector has length 0 and is left alone, so with a cap of 0 or more there is no
    // division by zero.
    const float length = v.length();
    if (cap < length)
        v *= cap / length;
}

} // namespace

DinosaurBehaviour::DinosaurBehaviour()
{
    const float angle = kTwoPi * random();
    heading = Vec3f(sinf(angle), 0.0f, cosf(angle));
    targetHeading = heading;
    // The pen: an ellipse around the herd's land, from its long and short half-axes.
    const Vec3f longAxis(2042.265625f, -280.0f, -30981.3671875f);
    // The half-axes come out at about 31050 and 9112 and e at 0.956. At the origin penExcess is
    // then about -1367.
    const Vec3f shortAxis(9064.015625f, 32.0f, 936.3671875f);
    const float a = longAxis.length();
    const float b = shortAxis.length();
    const float e = sqrtf(1.0f - (b * b) / (a * a));
    penFocus1 = longAxis * e;
    penFocus2 = -penFocus1;
    penLength = a * (1.0f + e);
}

void DinosaurBehaviour::think(float dt, const std::vector<Neighbour>& neighbours, uint32_t currentEntry,
                              const std::function<void()>& animationEnd)
{
    if (dt <= 0.0f)
        return;
    stateTime += dt;
    thinkTimer -= dt;
    if (thinkTimer > 0.0f)
        return;
    // The timer is set anew, to between 0.01 and 0.015 seconds, so frames of 0.015 seconds or
    // longer think every time.
    thinkTimer = 0.01f + random() * 0.005f;

    const float amble = speedMax * speedAmbleLimit;
    const float wCohesion = speedMax * cohesionWeight;
    const float wAvoid = speedMax * avoidWeight;
    const float wAlign = speedMax * alignWeight;
    const float wPen = speedMax * penWeight;
    const float wFlee = speedMax * fleeWeight;
    const float wChase = speedMax * chaseWeight;

    const float size = (bodyScale.x + bodyScale.y + bodyScale.z) / 3.0f;
    const float species = dinoType == kAcrocanth ? 1.6f : 1.1f;
    // At body scale 1 an acrocanth avoids from 750 * 1.6 = 1200 units, with full force inside 640;
    // a gastonia from 825 and 440.
    const float outer = kOuterAvoidRadius * species * size;
    const float inner = kInnerAvoidRadius * species * size;

    Vec3f forward(0.0f, 0.0f, 0.0f), cohesion = forward, avoid = forward, align = forward, pen = forward,
                                     flee = forward, chase = forward, nearestAnyVector = forward;
    float nearestPredator2 = FLT_MAX, nearestPrey2 = FLT_MAX, nearestAny2 = FLT_MAX;
    float cohesionCount = 0.0f, alignCount = 0.0f, preyFound = 0.0f;
    const bool resting = dinoState == kResting;

    for (const Neighbour& other : neighbours) {
        const Vec3f u = other.position - position;
        const float d2 = ZMath::dot(u, u);
        if (d2 > kQueryRadius * kQueryRadius)
            continue;
        const bool same = other.type == dinoType;
        if (!other.self && same && !resting && other.state != kResting && d2 < kCohesionRadius * kCohesionRadius &&
            d2 > 0.001f) {
            // The pull grows with distance: a herd member at 625 units adds half of wCohesion, one
            // near 1250 almost all of it.
            cohesion += (u / kCohesionRadius) * wCohesion;
            cohesionCount += 1.0f;
        }
        if (!other.self && !resting && d2 > kSmallest2 && d2 < outer * outer) {
            const float d = sqrtf(d2);
            // Full push inside the inner radius, then a straight fall to zero at the outer one.
            // Between 440 and 825 units, a distance of 632.5 gives half. Species and state of the
            // other do not matter here.
            const float w = d < inner ? wAvoid : (outer - d) * wAvoid / (outer - inner);
            avoid += -(u / d) * w;
        }
        if (same && !resting && other.state != kResting && !other.self && d2 < kAlignRadius * kAlignRadius) {
            // The difference of the two velocities, so a neighbour moving exactly alike adds
            // nothing but still counts in the average.
            align += other.heading * other.speed - heading * speed;
            alignCount += 1.0f;
        }
        if (other.type == kAcrocanth && !same) {
            const bool nearer = d2 < nearestPredator2;
            // Recorded before the test for resting, because decide uses this distance to wake a
            // resting gastonia.
            if (nearer)
                nearestPredator2 = d2;
            if (d2 > kSmallest2 && d2 < kFleeRadius * kFleeRadius && !resting && nearer) {
                const float d = sqrtf(d2);
                const float w =
                    d < kInnerAvoidRadius ? wFlee : (kFleeRadius - d) * wFlee / (kFleeRadius - kInnerAvoidRadius);
                // Assigned, not added: the nearest predator alone sets the direction. Neighbours
                // are seen up to 4000 units, where the weight is already (5000 - 4000) / (5000 -
                // 400), about 0.22 of wFlee.
                flee = -(u / d) * w;
            }
        }
        if (other.type == kGastonia && !same && !other.self && !resting && d2 < nearestPrey2) {
            nearestPrey2 = d2;
            // The raw offset to the nearest prey, often hundreds of units long; the cap below
            // brings it down to wChase.
            chase = u;
            preyFound = 1.0f;
        }
        if (d2 < nearestAny2) {
            nearestAnyVector = u;
            nearestAny2 = d2;
        }
    }

    if (!resting) {
        forward = heading * amble;
        const float excess = penExcess();
        if (excess > 0.0f) {
            ZMath::normalize(pen, penCentre - position);
            // With speedMax 3 and penWeight 1, an excess of 3 units already reaches the cap.
            pen *= excess;
        }
    }
    // The count is raised to 1 so that the division below has a divisor.
    if (cohesionCount <= 0.0f) {
        cohesionCount += 1.0f;
        cohesion += nearestAnyVector;
    }
    cohesion /= cohesionCount;
    if (alignCount > 0.0f)
        align /= alignCount;
    if (preyFound > 0.0f)
        chase /= preyFound;
    // Capped before the sum, so that one long vector cannot drown the other urges.
    capLength(cohesion, wCohesion);
    capLength(avoid, wAvoid);
    capLength(align, wAlign);
    capLength(flee, wFlee);
    capLength(pen, wPen);
    capLength(chase, wChase);

    Vec3f desired = forward + cohesion + avoid + align + pen + flee + chase;
    if (resting)
        desired = Vec3f(0.0f, 0.0f, 0.0f);
    const float wanted = desired.length();
    targetSpeed = std::min(wanted, speedMax);
    // A resting dinosaur wants speed 0; it keeps its heading, and the division by a zero length is
    // avoided.
    targetHeading = targetSpeed > 0.001f ? desired / wanted : heading;
    decide(nearestPredator2, nearestPrey2, currentEntry, animationEnd);
}

float DinosaurBehaviour::penExcess() const
{
    // The home is the pen with both foci at its centre: the sum of the focal distances
    // is twice the distance from the centre.
    if (homeRadius > 0.0f)
        return 2.0f * ((position - penCentre).length() - homeRadius);
    return (position - penFocus1).length() + (position - penFocus2).length() - penLength;
}

void DinosaurBehaviour::decide(float nearestPredator2, float nearestPrey2, uint32_t currentEntry,
                               const std::function<void()>& animationEnd)
{
    constexpr float kFlee2 = kFleeRadius * kFleeRadius;
    if (dinoType == kGastonia) {
        if (dinoState == kMoving) {
            if (nearestPredator2 > kFlee2 && stateTime > 15.0f) {
                if (random() > 0.98f)
                    dinoState = kResting;
                // Reset whether or not the draw succeeds, so the next chance comes 15 seconds
                // later. At 2 in 100 per draw, a gastonia left in peace walks about 750 seconds on
                // average before it rests.
                stateTime = 0.0f;
            }
        } else if (dinoState == kResting) {
            if (nearestPredator2 < kFlee2) {
                dinoState = kMoving;
                stateTime = 0.0f;
            } else if (stateTime > 10.0f) {
                if (random() > 0.65f)
                    dinoState = kMoving;
                stateTime = 0.0f;
            }
        } else {
            Z_LOG_ERROR(kCategory, "unknown dinosaur state");
        }
    } else if (dinoType == kAcrocanth) {
        if (dinoState == kMoving) {
            // An acrocanth rests after at least 10 seconds of moving, once prey is within 600
            // units.
            if (stateTime > 10.0f && nearestPrey2 < kPreyReach * kPreyReach) {
                dinoState = kResting;
                stateTime = 0.0f;
            }
        } else if (dinoState == kResting) {
            if (currentEntry == 0 && speed == 0.0f && animationEnd)
                animationEnd();
            if (stateTime > 5.0f) {
                if (random() > 0.5f)
                    dinoState = kMoving;
                stateTime = 0.0f;
            }
        } else {
            Z_LOG_ERROR(kCategory, "unknown dinosaur state");
        }
    } else {
        Z_LOG_ERROR(kCategory, "unknown dinosaur type");
    }
}

void DinosaurBehaviour::steer(float dt)
{
    const float up = acceleration * dt;
    const float down = deceleration * dt;
    // The target lies behind: slow down while turning instead of matching the wanted speed.
    if (ZMath::dot(heading, targetHeading) < 0.0f)
        speed = std::max(0.0f, speed - down);
    else
        speed = clamp(targetSpeed, speed - down, speed + up);
    // The floor holds for both branches: with the defaults 3 * 0.2 = 0.6.
    speed = std::max(speedMax * minSpeedFraction, speed);

    const float f = clamp(speed / speedMax, 0.0f, 1.0f);
    const float maxTurn = 2.0f + 2.0f * f;
    Vec3f from, to;
    ZMath::normalize(from, heading);
    ZMath::normalize(to, targetHeading);
    float angle = acosf(clamp(ZMath::dot(from, to), -1.0f, 1.0f));
    // From a heading of +z, a target toward +x gives a positive angle, the sense in which the
    // owner applies turnRate.
    if (ZMath::dot(ZMath::cross(heading, targetHeading), Vec3f(0.0f, 1.0f, 0.0f)) < 0.0f)
        angle = -angle;
    const float t = clamp(angle / kTwoPi + 0.5f, 0.0f, 1.0f);
    // This equals maxTurn * angle / pi. A target a quarter turn away at full speed gives t = 0.75
    // and a wanted rate of -4 + 8 * 0.75 = 2 radians per second.
    const float wantedTurn = -maxTurn + 2.0f * maxTurn * t;
    turnRate = clamp(wantedTurn, turnRate - kTurnStep * dt, turnRate + kTurnStep * dt);
}

} // namespace HV
