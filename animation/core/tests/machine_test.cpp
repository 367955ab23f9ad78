// Machines and layers: layer lists and their ids, removing states and layers, and the
// stored form (the machine's ZAM text), its loading and its bounds.
#include <gtest/gtest.h>

#include "AnimationTestSupport.h"
#include "zanimation/MachineActions.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Storable.h"
#include "zstoretest/MemoryDatabase.h"

using namespace AnimationTest;
using namespace ZAnimation;

namespace {

constexpr const char* kTwoLayers =
    "machine body { start = idle modes { walking } state idle { sequence = idleLoop transitions { walking: walk } }\n"
    "  state walk { sequence = walkLoop + branch(head) } }\n"
    "machine head { state look { sequence = around + merge } }";

ZUtils::Ptr<ZIO::Persistent> persistentOf(Machine* machine)
{
    ZUtils::Ptr<ZIO::Persistent> persistent;
    persistent.query(machine);
    return persistent;
}

uint32_t layerCount(Machine* machine)
{
    uint32_t count = 0;
    machine->getLayers(&count, nullptr);
    return count;
}

// A machine made in a memory database, with its stored object's modified flag cleared.
struct StoredMachine {
    ZUtils::Ptr<ZStore::Database> database;
    ZUtils::Ptr<Machine> machine;
    ZUtils::Ptr<ZStore::Storable> stored;

    StoredMachine()
    {
        database = ZStoreTest::openMemoryDatabase();
        database->createObject(0, nullptr, CMachine::kCLSID, Machine::kIID, machine.putVoid());
        stored.query(machine.get());
        stored->setModified(false);
    }
};

} // namespace

TEST(Machine, LayersKeepTheirIdsOnceAndRemoveStatesCleanly)
{
    CMachine machine;
    ZUtils::Ptr<Layer> layer;
    ASSERT_EQ(machine->createLayer(layer.put()), ZUtils::kSuccess);
    for (uint32_t id : {5u, 6u, 5u, 7u})
        layer->addMode(id);
    layer->removeMode(6);
    ASSERT_EQ(layer->getModeCount(), 2u);
    EXPECT_EQ(layer->getMode(1), 7u);
    layer->addFailure(9);
    layer->addFailure(9);
    EXPECT_EQ(layer->getFailureCount(), 1u);
    ZUtils::Ptr<Machine> owner;
    layer->getMachine(owner.put());
    EXPECT_EQ(owner.get(), machine.get());

    // Removing a state clears what named it in the layer's other states.
    ASSERT_EQ(
        readZAM(
            machine.get(),
            "machine m { state gone {} state heir extends gone { sequence = changeState(gone) + branch(m, 0, gone)\n"
            "  transitions { x: gone } } }",
            nullptr),
        ZUtils::kSuccess);
    machine->getLayers(nullptr, layer.put());
    ZUtils::Ptr<State> gone, heir;
    layer->getState(0, gone.put());
    layer->getState(1, heir.put());
    ASSERT_EQ(layer->removeState(gone.get()), ZUtils::kSuccess);
    EXPECT_EQ(layer->getStateCount(), 1u);
    ZUtils::Ptr<State> base;
    heir->getBase(base.put());
    EXPECT_FALSE(base);
    Action* actions[2] = {};
    heir->getActions(nullptr, actions);
    ZUtils::Ptr<TransitionAction> change;
    ZUtils::Ptr<BranchAction> branch;
    change.query(actions[0]);
    branch.query(actions[1]);
    ZUtils::Ptr<State> named;
    change->getState(named.put());
    EXPECT_FALSE(named);
    branch->getState(named.put());
    EXPECT_FALSE(named);
    for (Action* a : actions)
        a->release();
    Transition* transition = nullptr;
    heir->getTransitions(nullptr, &transition);
    Action* inTransition = nullptr;
    transition->getActions(nullptr, &inTransition);
    change.query(inTransition);
    change->getState(named.put());
    EXPECT_FALSE(named) << "also inside transitions";
    inTransition->release();
    transition->release();

    ASSERT_EQ(layer->remove(), ZUtils::kSuccess);
    EXPECT_EQ(layerCount(machine.get()), 0u);
    EXPECT_EQ(machine->getLayers(nullptr, nullptr), ZUtils::kInvalidData);
}

// Reading ZAM text replaces the layers: a layer of the old text that is held elsewhere
// no longer names the machine, also once the machine is gone.
TEST(Machine, LayersReplacedByNewTextLetGoOfTheirMachine)
{
    ZUtils::Ptr<Layer> old;
    {
        CMachine machine;
        ASSERT_EQ(readZAM(machine.get(), kTwoLayers, nullptr), ZUtils::kSuccess);
        uint32_t count = 1;
        Layer* first = nullptr;
        machine->getLayers(&count, &first);
        ASSERT_NE(first, nullptr);
        old.attach(first);
        ASSERT_EQ(readZAM(machine.get(), kTwoLayers, nullptr), ZUtils::kSuccess);
        ZUtils::Ptr<Machine> owner;
        old->getMachine(owner.put());
        EXPECT_FALSE(owner);
        EXPECT_EQ(old->remove(), ZUtils::kSuccess);
        EXPECT_EQ(layerCount(machine.get()), 2u) << "the new layers stay";
    }
    ZUtils::Ptr<Machine> owner;
    old->getMachine(owner.put());
    EXPECT_FALSE(owner);
    EXPECT_EQ(old->remove(), ZUtils::kSuccess);
}

TEST(Machine, StoredMachinesLoadTheirLayers)
{
    CMachine machine;
    ASSERT_EQ(readZAM(machine.get(), kTwoLayers, nullptr), ZUtils::kSuccess);
    auto copy = roundTrip(persistentOf(machine.get()).get());
    ASSERT_TRUE(copy);
    ZUtils::Ptr<Machine> loaded;
    ASSERT_EQ(loaded.query(copy.get()), ZUtils::kSuccess);
    EXPECT_EQ(layerCount(loaded.get()), 0u) << "layers are built after loading";
    ASSERT_EQ(copy->onLoaded(), ZUtils::kSuccess);
    EXPECT_EQ(zamOf(loaded.get()), zamOf(machine.get()));

    // An empty machine stores the size 1 and loads without layers; a stored size of 0
    // loads as a machine without layers too.
    CMachine empty;
    size_t size = 0;
    ASSERT_EQ(rewrite([&](ZIO::Codec* codec) { return persistentOf(empty.get())->persist(codec, 1); },
                      [&](ZIO::Codec* codec) { return codec->codeSizeT("zamsize", &size); }),
              ZUtils::kSuccess);
    EXPECT_EQ(size, 1u);
    auto zero = persistentOf(loaded.get());
    ASSERT_EQ(rewrite(
                  [](ZIO::Codec* codec) {
                      size_t none = 0;
                      return codec->codeSizeT("zamsize", &none);
                  },
                  [&](ZIO::Codec* codec) { return zero->persist(codec, 1); }),
              ZUtils::kSuccess);
    zero->onLoaded();
    EXPECT_EQ(layerCount(loaded.get()), 0u);
}

TEST(Machine, BadStoredFormsFail)
{
    CMachine machine;
    auto persistent = persistentOf(machine.get());
    ZIO::PersistentInfo info;
    ASSERT_EQ(persistent->getPersistentInfo(&info), ZUtils::kSuccess);
    EXPECT_EQ(info.clsid, CMachine::kCLSID);
    EXPECT_EQ(info.version, 1u);
    EXPECT_EQ(rewrite([&](ZIO::Codec* codec) { return persistent->persist(codec, 2); },
                      [](ZIO::Codec*) { return ZUtils::kSuccess; }),
              ZUtils::kFailure);
    // A stored size far beyond any machine's text is refused before anything is
    // allocated, and leaves later changes marking their machines.
    EXPECT_EQ(rewrite(
                  [](ZIO::Codec* codec) {
                      size_t huge = 0xFFFFFFF0u;
                      return codec->codeSizeT("zamsize", &huge);
                  },
                  [&](ZIO::Codec* codec) { return persistent->persist(codec, 1); }),
              ZUtils::kInvalidData);
    StoredMachine stored;
    stored.machine->createLayer(nullptr);
    EXPECT_TRUE(stored.stored->isModified());
}

TEST(Machine, LoadingMarksNothingAndLaterChangesMarkTheMachine)
{
    CMachine source;
    ASSERT_EQ(readZAM(source.get(), kTwoLayers, nullptr), ZUtils::kSuccess);
    StoredMachine stored;
    auto target = persistentOf(stored.machine.get());
    ASSERT_EQ(rewrite([&](ZIO::Codec* codec) { return persistentOf(source.get())->persist(codec, 1); },
                      [&](ZIO::Codec* codec) { return target->persist(codec, 1); }),
              ZUtils::kSuccess);
    ASSERT_EQ(target->onLoaded(), ZUtils::kSuccess);
    EXPECT_EQ(layerCount(stored.machine.get()), 2u);
    EXPECT_FALSE(stored.stored->isModified());

    ZUtils::Ptr<Layer> layer;
    stored.machine->createLayer(layer.put());
    EXPECT_TRUE(stored.stored->isModified());
    stored.stored->setModified(false);
    layer->remove();
    EXPECT_TRUE(stored.stored->isModified());
}

TEST(Machine, NothingKeepsPointingAtRemovedStatesLayersOrMachines)
{
    ZUtils::Ptr<Machine> machine = CMachine();
    ASSERT_EQ(readZAM(machine.get(), "machine a { state s { sequence = branch(b, 0, t) } } machine b { state t {} }",
                      nullptr),
              ZUtils::kSuccess);
    ZUtils::Ptr<Layer> a, b;
    Layer* layers[2] = {};
    machine->getLayers(nullptr, layers);
    a.attach(layers[0]);
    b.attach(layers[1]);
    ZUtils::Ptr<State> s, t;
    a->getState(0, s.put());
    b->getState(0, t.put());
    Action* raw = nullptr;
    s->getActions(nullptr, &raw);
    ZUtils::Ptr<BranchAction> branch;
    branch.query(raw);
    raw->release();

    b->removeState(t.get());
    ZUtils::Ptr<State> named;
    branch->getState(named.put());
    EXPECT_FALSE(named) << "a branch into another layer forgets the removed state";
    b->remove();
    ZUtils::Ptr<Layer> started;
    branch->getLayer(started.put());
    EXPECT_FALSE(started) << "and the removed layer";

    machine = nullptr;
    ZUtils::Ptr<Machine> owner;
    a->getMachine(owner.put());
    EXPECT_FALSE(owner) << "a layer held past its machine";
    EXPECT_EQ(a->remove(), ZUtils::kSuccess);
}
