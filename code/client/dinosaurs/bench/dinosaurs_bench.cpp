// Dinosaurs' frame updates against a plain loop updating the same skeletons.
//
// Each iteration is one frame of N creatures (10, 100 and 1,000, in herds of ten) on
// toy bodies whose front left leg walks: the engine's tick moves every animation on,
// then each dinosaur updates (foot step and root motion, think step over the bins,
// speed and turn, turn blend, placement, its body). The anchor poses the same bodies
// the plain way: for each body it sets the leg where the walk puts it and updates the
// body. The anchor does the same work by hand on plain structs: it moves the walk's
// phase at the creature's playback rate, samples the walk's two turning variants
// (two linear keys each) and blends them by the turn, poses the leg, checks the feet
// against the gait and anchors the body on a planted foot, gathers the herd within the
// query radius from a plain array and runs the same think and steer step, follows the
// turn blend, moves and places the body (its carrier transform, then the body). Per
// creature cost is the time per item; it should stay flat as N grows. The ratios of
// the creatures' time to the anchor's (best of the repetitions) are printed at the end.
#include <benchmark/benchmark.h>
#include <math.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "DinosaurBehaviour.h"
#include "DinosaurImpl.h"
#include "Gait.h"
#include "ToyBody.h"
#include "zbench/BestTimeReporter.h"
#include "zmessage/TickBroadcaster.h"
#include "zscene/CloneContext.h"
#include "zscenetest/StepContext.h"

namespace {

using Vec3f = ZMath::Vec3<float>;
using ZUtils::Ptr;

constexpr float kFrame = 1.0f / 30.0f;

// A database in a folder of its own holding the toy gastonia with its walk.
class BodyDatabase {
public:
    BodyDatabase()
    {
        char pattern[] = "/tmp/dinosaurs-bench-XXXXXX";
        mFolder = mkdtemp(pattern);
        const std::string uri = "file://" + mFolder + "/bodies.zml2";
        database = ZStore::CDatabase(uri.c_str(), ZStore::ReadWrite);
        body = DinosaurTest::writeToyBody(database.get(), "gastonia_1", "gastonia", 4);
        DinosaurTest::writeToyAnimations(database.get(), body.get(), 1);
    }
    ~BodyDatabase()
    {
        body = nullptr;
        database = nullptr;
        std::filesystem::remove_all(mFolder);
    }

    Ptr<ZStore::Database> database;
    Ptr<ZScene::Container> body;

private:
    std::string mFolder;
};

BodyDatabase& bodies()
{
    static BodyDatabase shared;
    return shared;
}

// The place of the i-th creature, in model units: herds of ten, each in a 4 x 3
// block 600 world units apart, the herds 10,000 units apart on a 6-column grid over
// the bins' plane, so that every creature sees its own herd only, whatever the number.
Vec3f herdPlace(int i)
{
    const int herd = i / 10;
    const int member = i % 10;
    const float x = static_cast<float>(herd % 6) * 10000.0f - 25000.0f + static_cast<float>(member % 4) * 600.0f;
    const float z = static_cast<float>(herd / 6) * 10000.0f - 85000.0f + static_cast<float>(member / 4) * 600.0f;
    return Vec3f(x, 0.0f, z) / HV::kScaleUnit;
}

void BM_Dinosaurs(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    bodies();
    std::vector<Ptr<ZScene::Node>> herd;
    for (int i = 0; i < count; ++i) {
        Ptr<HV::Dinosaur> dinosaur(HV::CDinosaur::kCLSID);
        dinosaur->setBody("gastonia_1");
        Ptr<ZShell::AttributeProvider> attributes;
        attributes.query(dinosaur.get());
        Ptr<ZShell::Attribute> position;
        attributes->getAttribute(ZScene::kAttrPosition, 0, position.put());
        position->setVec3f(herdPlace(i));
        Ptr<ZScene::Node> node;
        node.query(dinosaur.get());
        node->activate();
        herd.push_back(node);
    }
    // Every frame the same time step, with no scene context (so every dinosaur is near).
    auto step = ZUtils::make<ZSceneTest::StepContext>(kFrame);
    ZMessage::CTickBroadcaster ticks;
    for (auto _ : state) {
        ticks->tick(kFrame);
        for (Ptr<ZScene::Node>& node : herd) {
            ZScene::UpdateState update;
            node->update(step.get(), update, 0);
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
    for (Ptr<ZScene::Node>& node : herd)
        node->deactivate();
}

// A creature by hand: its body below a carrier transform, the leg the walk moves and the
// world matrices of its feet, with the same behaviour, gait and root motion.
struct PlainCreature {
    Ptr<ZScene::Container> body;
    Ptr<ZScene::Transform> carrier;
    Ptr<ZScene::Transform> leg;
    const ZMath::Matrix4f* feet[HV::kMaxFeet] = {};
    ZMath::Matrix4f footMatrices[HV::kMaxFeet];
    bool footDown[HV::kMaxFeet] = {};
    HV::DinosaurBehaviour behaviour;
    HV::Gait gait;
    ZMath::Matrix4f world = ZMath::Matrix4f::identity;
    Vec3f velocity{0.0f, 0.0f, 0.0f};
    float phase = 0.0f;
    float turn = 0.0f;
    int herd = 0;
};

constexpr float kQueryRadius = 80.0f * HV::kScaleUnit;
constexpr float kWalkAnimationSpeed = 1.68f;

PlainCreature makePlainCreature(ZScene::Container* source, int i)
{
    PlainCreature creature;
    Ptr<ZScene::CloneContext> context(ZScene::CDBCloneContext::kCLSID);
    Ptr<ZScene::Cloneable> cloneable;
    cloneable.query(source);
    Ptr<ZUtils::Unknown> copy;
    cloneable->clone(context.get(), copy.put());
    creature.body.query(copy.get());
    creature.carrier = Ptr<ZScene::Transform>(ZScene::CTransform::kCLSID);
    creature.carrier->setScale(creature.behaviour.bodyScale * HV::kScaleUnit);
    Ptr<ZScene::Node> carrierNode;
    carrierNode.query(creature.carrier.get());
    creature.body->setInput(ZScene::kAttrWorldMatrix, 0, carrierNode.get(), ZScene::kAttrWorldMatrix, 0);
    carrierNode->activate();
    creature.body->activate();
    for (uint32_t foot = 0; foot < HV::kMaxFeet; ++foot) {
        Ptr<ZShell::AttributeProvider> attributes;
        attributes.query(DinosaurTest::legOf(creature.body.get(), foot).get());
        Ptr<ZShell::Attribute> matrix;
        if (attributes && ZUtils::succeeded(attributes->getAttribute(ZScene::kAttrWorldMatrix, 0, matrix.put())))
            creature.feet[foot] = matrix->getMatrix4f();
    }
    creature.leg = DinosaurTest::legOf(creature.body.get(), 1);
    HV::Gait::forEntry(0, 0, creature.gait);
    for (uint32_t foot = 0; foot < HV::kMaxFeet; ++foot)
        creature.footDown[foot] = creature.gait.start[foot];
    creature.behaviour.position = herdPlace(i) * HV::kScaleUnit;
    creature.herd = i / 10;
    return creature;
}

// One frame of a creature, in the dinosaur's order.
void stepPlainCreature(PlainCreature& c, const std::vector<PlainCreature>& all, std::vector<HV::Neighbour>& near,
                       ZScene::UpdateContext* step)
{
    using HV::DinosaurBehaviour;
    const float dt = kFrame;
    // The walk: both turning variants sampled between their keys, blended by the turn.
    const float rate = DinosaurBehaviour::clamp(kWalkAnimationSpeed * c.behaviour.speed, 0.2f, 3.0f);
    c.phase = fmodf(c.phase + dt * rate, 1.0f);
    const float weight = (c.turn + 1.0f) * 0.5f;
    const Vec3f left(-0.5f - 0.1f, 0.0f, 1.0f - 2.0f * c.phase);
    const Vec3f right(-0.5f + 0.1f, 0.0f, 1.0f - 2.0f * c.phase);
    c.leg->setPosition(left + (right - left) * weight);
    // The feet: a foot that stays down anchors the body.
    ZMath::Matrix4f root;
    bool rooted = false;
    for (uint32_t foot = 0; foot < HV::kMaxFeet; ++foot) {
        const bool down = c.gait.isDown(foot, c.phase);
        if (c.feet[foot] && down && c.footDown[foot] && !rooted) {
            root = HV::anchoredPlacement(c.footMatrices[foot], *c.feet[foot], c.world, ZMath::Matrix4f::identity);
            rooted = true;
        }
        c.footDown[foot] = down;
    }
    // The herd within the query radius, the creature itself flagged.
    near.clear();
    const size_t first = size_t(c.herd) * 10;
    for (size_t j = first; j < std::min(all.size(), first + 10); ++j) {
        const PlainCreature& other = all[j];
        const Vec3f apart = other.behaviour.position - c.behaviour.position;
        if (ZMath::dot(apart, apart) > kQueryRadius * kQueryRadius)
            continue;
        near.push_back({other.behaviour.position, other.behaviour.dinoType, other.behaviour.dinoState,
                        other.behaviour.heading, other.behaviour.speed, &other == &c});
    }
    c.behaviour.think(dt, near, 0, [] {});
    c.behaviour.steer(dt);
    const float wanted = DinosaurBehaviour::clamp(c.behaviour.turnRate, -1.5f, 1.5f);
    c.turn = DinosaurBehaviour::clamp(wanted, c.turn - 0.6f * dt, c.turn + 0.6f * dt);
    // The move: onto the anchored placement, else on at the last velocity.
    if (rooted) {
        Vec3f heading = root.direction();
        heading.y = 0.0f;
        ZMath::normalize(c.behaviour.heading, heading);
        const Vec3f old = c.behaviour.position;
        c.behaviour.position = root.position();
        c.velocity = (c.behaviour.position - old) / dt;
    } else {
        c.behaviour.position += c.velocity * dt;
    }
    c.behaviour.position.y = 0.0f;
    // The placement, then the body.
    const ZMath::Quat4f facing(c.behaviour.heading, Vec3f(0.0f, 1.0f, 0.0f));
    c.world.set(facing, ZMath::Vec4f(1.0f, 1.0f, 1.0f, 1.0f), ZMath::Vec4f(c.behaviour.position, 1.0f));
    c.carrier->setPosition(c.behaviour.position);
    c.carrier->setOrientation(facing);
    Ptr<ZScene::Node> carrierNode;
    carrierNode.query(c.carrier.get());
    ZScene::UpdateState update;
    carrierNode->update(step, update, 0);
    c.body->update(step, update, 0);
    for (uint32_t foot = 0; foot < HV::kMaxFeet; ++foot)
        if (c.feet[foot])
            c.footMatrices[foot] = *c.feet[foot];
}

void BM_PlainSkeletons(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    BodyDatabase& source = bodies();
    std::vector<PlainCreature> creatures;
    creatures.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        creatures.push_back(makePlainCreature(source.body.get(), i));
    // Every frame the same time step, with no scene context (so every dinosaur is near).
    auto step = ZUtils::make<ZSceneTest::StepContext>(kFrame);
    std::vector<HV::Neighbour> near;
    for (auto _ : state)
        for (PlainCreature& creature : creatures)
            stepPlainCreature(creature, creatures, near, step.get());
    state.SetItemsProcessed(state.iterations() * count);
    for (PlainCreature& creature : creatures) {
        creature.body->deactivate();
        Ptr<ZScene::Node> carrierNode;
        carrierNode.query(creature.carrier.get());
        carrierNode->deactivate();
    }
}

BENCHMARK(BM_Dinosaurs)->Arg(10)->Arg(100)->Arg(1000)->Iterations(1000)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainSkeletons)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Iterations(1000)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runWithRatios(argc, argv,
                         BestTimeReporter::pairsOver("BM_Dinosaurs", "BM_PlainSkeletons",
                                                     {"/10/iterations:1000/repeats:3", "/100/iterations:1000/repeats:3",
                                                      "/1000/iterations:1000/repeats:3"}));
}
