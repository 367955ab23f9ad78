// Dinosaurs' frame updates against a plain loop updating the same skeletons.
//
// Each iteration is one frame of N creatures (10, 100 and 1,000, in herds of ten) on
// toy bodies whose front left leg walks: the engine's tick moves every animation on,
// then each dinosaur updates (foot step and root motion, think step over the bins,
// speed and turn, turn blend, placement, its body). The anchor poses the same bodies
// the plain way: for each body it sets the leg where the walk puts it and updates the
// body. Per-creature cost is the time per item; it should stay flat as N grows.
#include <benchmark/benchmark.h>
#include <math.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "DinosaurImpl.h"
#include "ToyBody.h"
#include "zmessage/TickBroadcaster.h"
#include "zscene/CloneContext.h"
#include "zutils/Implement.h"

namespace {

using Vec3f = ZMath::Vec3<float>;
using ZUtils::Ptr;

constexpr float kFrame = 1.0f / 30.0f;

// Every frame the same time step, with no scene context (so every dinosaur is near).
class FrameContext final : public ZUtils::Implement<ZScene::UpdateContext> {
public:
    float getTimeStep() override { return kFrame; }
    ZUtils::Result getSource(ZUtils::Unknown** out) override
    {
        *out = nullptr;
        return ZUtils::kNotImplemented;
    }
    uint32_t getFrameNumber() override { return 1; }
    bool isForced() override { return false; }
    ZUtils::Result getTime(ZUtils::Time&) override { return ZUtils::kNotImplemented; }
    uint32_t getUpdateCount() override { return 0; }
    ZUtils::Result setUpdateCount(uint32_t) override { return ZUtils::kSuccess; }
};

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
    auto step = ZUtils::make<FrameContext>();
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

void BM_PlainSkeletons(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    BodyDatabase& source = bodies();
    std::vector<Ptr<ZScene::Container>> skeletons;
    std::vector<Ptr<ZScene::Transform>> legs;
    for (int i = 0; i < count; ++i) {
        Ptr<ZScene::CloneContext> context(ZScene::CDBCloneContext::kCLSID);
        Ptr<ZScene::Cloneable> cloneable;
        cloneable.query(source.body.get());
        Ptr<ZUtils::Unknown> copy;
        cloneable->clone(context.get(), copy.put());
        Ptr<ZScene::Container> skeleton;
        skeleton.query(copy.get());
        skeleton->activate();
        legs.push_back(DinosaurTest::legOf(skeleton.get(), 1));
        skeletons.push_back(skeleton);
    }
    auto step = ZUtils::make<FrameContext>();
    float phase = 0.0f;
    for (auto _ : state) {
        phase = fmodf(phase + kFrame * 1.512f, 1.0f);
        const Vec3f leg(-0.5f, 0.0f, 1.0f - 2.0f * phase);
        for (int i = 0; i < count; ++i) {
            legs[i]->setPosition(leg);
            ZScene::UpdateState update;
            skeletons[i]->update(step.get(), update, 0);
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
    for (Ptr<ZScene::Container>& skeleton : skeletons)
        skeleton->deactivate();
}

BENCHMARK(BM_Dinosaurs)->Arg(10)->Arg(100)->Arg(1000)->Iterations(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainSkeletons)->Arg(10)->Arg(100)->Arg(1000)->Iterations(1000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
