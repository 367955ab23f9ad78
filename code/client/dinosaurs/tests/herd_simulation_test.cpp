// Dinosaurs simulated together on flat ground: each step every dinosaur thinks and
// steers over the real bins and attributes, then the test walks it along its heading
// at its speed (in place of the feet of an animated body) and places it. A herd keeps
// its spacing and its pen (or the home it is given), a predator closes on its prey and
// the prey runs, and a
// herd of twelve with two predators runs two simulated minutes without a NaN, one of
// them leaving half way.
#include <gtest/gtest.h>
#include <math.h>

#include <algorithm>
#include <vector>

#include "DinosaurImpl.h"

namespace {

using Vec3f = ZMath::Vec3<float>;
using ZUtils::Ptr;

constexpr float kStep = 0.1f;

class Herd {
public:
    HV::DinosaurImpl* add(uint32_t type, const Vec3f& position, const Vec3f& heading)
    {
        mDinosaurs.emplace_back(HV::CDinosaur::kCLSID);
        auto* dinosaur = static_cast<HV::DinosaurImpl*>(mDinosaurs.back().get());
        dinosaur->behaviour().dinoType = type;
        dinosaur->behaviour().position = position;
        dinosaur->behaviour().heading = heading;
        dinosaur->place();
        return dinosaur;
    }

    // Whether a resting dinosaur stands where it is, as its rest animation carries it
    // nowhere (else it walks on at its least speed).
    bool restingStandStill = false;

    // One step of every dinosaur but those held still.
    void step(const std::vector<HV::DinosaurImpl*>& still = {})
    {
        for (Ptr<HV::Dinosaur>& each : mDinosaurs) {
            auto* dinosaur = static_cast<HV::DinosaurImpl*>(each.get());
            if (std::find(still.begin(), still.end(), dinosaur) != still.end())
                continue;
            dinosaur->simulate(kStep);
            HV::DinosaurBehaviour& b = dinosaur->behaviour();
            // A positive turn rate turns from +z toward +x.
            const float angle = atan2f(b.heading.x, b.heading.z) + b.turnRate * kStep;
            b.heading = Vec3f(sinf(angle), 0.0f, cosf(angle));
            if (!restingStandStill || b.dinoState != HV::kResting)
                b.position += b.heading * (b.speed * HV::kScaleUnit * kStep);
            dinosaur->place();
        }
    }

    std::vector<HV::DinosaurImpl*> ofType(uint32_t type) const
    {
        std::vector<HV::DinosaurImpl*> found;
        for (const Ptr<HV::Dinosaur>& each : mDinosaurs) {
            auto* dinosaur = static_cast<HV::DinosaurImpl*>(each.get());
            if (dinosaur->behaviour().dinoType == type)
                found.push_back(dinosaur);
        }
        return found;
    }

    // Lets the dinosaur go (the herd's reference was the last).
    void release(HV::DinosaurImpl* gone)
    {
        std::erase_if(mDinosaurs, [&](const Ptr<HV::Dinosaur>& each) { return each.get() == gone; });
    }

    static float distance(HV::DinosaurImpl* a, HV::DinosaurImpl* b)
    {
        return (a->behaviour().position - b->behaviour().position).length();
    }

    static float nearestPair(const std::vector<HV::DinosaurImpl*>& group)
    {
        float nearest = INFINITY;
        for (size_t i = 0; i < group.size(); ++i)
            for (size_t j = i + 1; j < group.size(); ++j)
                nearest = fminf(nearest, distance(group[i], group[j]));
        return nearest;
    }

    // How far beyond its pen the dinosaur is (negative inside).
    static float penExcess(HV::DinosaurImpl* dinosaur)
    {
        const HV::DinosaurBehaviour& b = dinosaur->behaviour();
        return (b.position - b.penFocus1).length() + (b.position - b.penFocus2).length() - b.penLength;
    }

private:
    std::vector<Ptr<HV::Dinosaur>> mDinosaurs;
};

// Twelve gastonias on a grid of the given spacing around the centre.
void addHerd(Herd& herd, const Vec3f& centre, float spacing)
{
    for (int i = 0; i < 12; ++i)
        herd.add(HV::kGastonia, centre + Vec3f((i % 4 - 1.5f) * spacing, 0.0f, (i / 4 - 1.0f) * spacing),
                 Vec3f(0.0f, 0.0f, 1.0f));
}

TEST(HerdSimulation, ACrowdedHerdSpreadsOutButStaysTogether)
{
    Herd herd;
    addHerd(herd, Vec3f(0.0f, 0.0f, 0.0f), 200.0f);
    const std::vector<HV::DinosaurImpl*> gastonias = herd.ofType(HV::kGastonia);
    for (int i = 0; i < 300; ++i)
        herd.step();
    // Kept apart beyond the inner avoid radius (400 x 1.1), and within the cohesion
    // reach of one another.
    EXPECT_GT(Herd::nearestPair(gastonias), 440.0f);
    Vec3f centre(0.0f, 0.0f, 0.0f);
    for (HV::DinosaurImpl* g : gastonias)
        centre += g->behaviour().position / 12.0f;
    for (HV::DinosaurImpl* g : gastonias)
        EXPECT_LT((g->behaviour().position - centre).length(), 2500.0f);
}

TEST(HerdSimulation, AStrayIsPulledBackIntoThePen)
{
    Herd herd;
    // Beyond the pen's short half-axis of about 6400, walking away from it.
    HV::DinosaurImpl* stray = herd.add(HV::kGastonia, Vec3f(7000.0f, 0.0f, 0.0f), Vec3f(1.0f, 0.0f, 0.0f));
    ASSERT_GT(Herd::penExcess(stray), 0.0f);
    for (int i = 0; i < 600; ++i)
        herd.step();
    EXPECT_LT(Herd::penExcess(stray), 0.0f);
}

// Five gastonias set out together from around their home: over five simulated minutes
// the built-in pen lets them walk thousands of units from it, a home keeps every one
// near it all the while (pulled back once beyond it, as into the pen). Resting ones
// stand, as their rest animation carries them nowhere.
TEST(HerdSimulation, AHerdGivenAHomeStaysNearIt)
{
    struct Case {
        float homeRadius;
        float farthestAtLeast, farthestBelow;
    };
    const Case cases[] = {{0.0f, 4000.0f, INFINITY}, {1200.0f, 0.0f, 1.1f * 1200.0f}};
    const float spots[][2] = {{0.0f, 0.0f}, {300.0f, 150.0f}, {-250.0f, 200.0f}, {150.0f, -300.0f}, {-200.0f, -250.0f}};
    for (const Case& c : cases) {
        Herd herd;
        herd.restingStandStill = true;
        for (const auto& spot : spots)
            herd.add(HV::kGastonia, Vec3f(spot[0], 0.0f, spot[1]), Vec3f(0.6f, 0.0f, 0.8f))->behaviour().homeRadius =
                c.homeRadius;
        const std::vector<HV::DinosaurImpl*> gastonias = herd.ofType(HV::kGastonia);
        float farthest = 0.0f;
        for (int i = 0; i < 3000; ++i) {
            herd.step();
            for (HV::DinosaurImpl* g : gastonias)
                farthest = fmaxf(farthest, g->behaviour().position.length());
        }
        EXPECT_GE(farthest, c.farthestAtLeast) << "home radius " << c.homeRadius;
        EXPECT_LT(farthest, c.farthestBelow) << "home radius " << c.homeRadius;
    }
}

TEST(HerdSimulation, APredatorClosesOnStillPrey)
{
    Herd herd;
    HV::DinosaurImpl* prey = herd.add(HV::kGastonia, Vec3f(0.0f, 0.0f, 0.0f), Vec3f(0.0f, 0.0f, 1.0f));
    HV::DinosaurImpl* predator = herd.add(HV::kAcrocanth, Vec3f(3000.0f, 0.0f, 0.0f), Vec3f(0.0f, 0.0f, 1.0f));
    const float before = Herd::distance(prey, predator);
    for (int i = 0; i < 300; ++i)
        herd.step({prey});
    EXPECT_LT(Herd::distance(prey, predator), before - 2000.0f);
}

TEST(HerdSimulation, PreyRunsFromAStillPredator)
{
    Herd herd;
    HV::DinosaurImpl* prey = herd.add(HV::kGastonia, Vec3f(0.0f, 0.0f, 0.0f), Vec3f(1.0f, 0.0f, 0.0f));
    HV::DinosaurImpl* predator = herd.add(HV::kAcrocanth, Vec3f(1500.0f, 0.0f, 0.0f), Vec3f(0.0f, 0.0f, 1.0f));
    const float before = Herd::distance(prey, predator);
    for (int i = 0; i < 200; ++i)
        herd.step({predator});
    EXPECT_GT(Herd::distance(prey, predator), before + 500.0f);
    EXPECT_GT(prey->behaviour().speed, prey->behaviour().speedMax * prey->behaviour().runFraction);
}

TEST(HerdSimulation, TwelveWithTwoPredatorsRunTwoMinutes)
{
    Herd herd;
    addHerd(herd, Vec3f(0.0f, 0.0f, 0.0f), 700.0f);
    herd.add(HV::kAcrocanth, Vec3f(-3000.0f, 0.0f, 6000.0f), Vec3f(0.0f, 0.0f, -1.0f));
    herd.add(HV::kAcrocanth, Vec3f(3000.0f, 0.0f, -6000.0f), Vec3f(0.0f, 0.0f, 1.0f));
    std::vector<HV::DinosaurImpl*> all = herd.ofType(HV::kGastonia);
    for (HV::DinosaurImpl* predator : herd.ofType(HV::kAcrocanth))
        all.push_back(predator);
    for (int i = 0; i < 1200; ++i) {
        // Half way, one of the herd goes: the others no longer meet it in the bins.
        if (i == 600) {
            herd.release(all.front());
            all.erase(all.begin());
        }
        herd.step();
        for (HV::DinosaurImpl* dinosaur : all) {
            const HV::DinosaurBehaviour& b = dinosaur->behaviour();
            ASSERT_TRUE(isfinite(b.position.x) && isfinite(b.position.z) && isfinite(b.speed) && isfinite(b.turnRate))
                << "step " << i;
            ASSERT_NEAR(b.heading.length(), 1.0f, 1.0e-3f);
            ASSERT_GE(b.speed, b.speedMax * b.minSpeedFraction);
            ASSERT_LE(b.speed, b.speedMax);
        }
    }
    for (HV::DinosaurImpl* dinosaur : all)
        EXPECT_LT(Herd::penExcess(dinosaur), 1000.0f);
    EXPECT_EQ(herd.ofType(HV::kGastonia).size(), 11u);
    EXPECT_GT(Herd::nearestPair(herd.ofType(HV::kGastonia)), 100.0f);
}

} // namespace
