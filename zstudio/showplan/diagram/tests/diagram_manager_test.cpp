// The diagram manager made by class id: its layout metrics and frame rates by index,
// the diagram font made once from the system's font, the register of diagrams and its
// key bindings.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "zscenerenderables/Font.h"
#include "zsframework/PluginRegistration.h"
#include "zsshowplandiagram/DiagramMgr.h"
#include "zsshowplandiagram/KeyBindings.h"
#include "zutils/ClassFactory.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace {

// Asks for the manager by its class id on each call. Since each request answers the same object,
// the tests share its state: the register test counts from what it finds and takes its own
// diagrams out again at the end.
ZUtils::Ptr<ZStudio::DiagramMgr> manager()
{
    return ZUtils::Ptr<ZStudio::DiagramMgr>(ZStudio::kDiagramMgrClass);
}

// A diagram that takes no events and makes nothing.
class StandInDiagram final : public ZUtils::Implement<ZStudio::Diagram> {
public:
    int32_t handleEvent(int32_t kind, ZUtils::Unknown*) override { return kind; }
    // The register tests compare diagrams by address and count, so the calls here only have to
    // exist; they answer kNotImplemented and leave their out pointers alone.
    ZUtils::Result createElement(const ZMath::Vec2<float>&, const ZUtils::UUID&, ZUtils::Unknown*,
                                 ZUtils::Unknown**) override
    {
        return ZUtils::kNotImplemented;
    }
    ZUtils::Result buildContextMenu(const ZMath::Vec2<float>&, ZStudio::ContextMenu*) override
    {
        return ZUtils::kNotImplemented;
    }
    ZUtils::Result addCommands(ZStudio::ContextMenu*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result pickFrom(const ZMath::Vec2<float>&, float, ZStudio::HitList**) override
    {
        return ZUtils::kNotImplemented;
    }
};

TEST(DiagramManager, IsOneObjectForEveryRequest)
{
    ZUtils::Ptr<ZStudio::DiagramMgr> first = manager();
    ASSERT_TRUE(first);
    // The pointer kept in first holds the object alive during the comparison, so a second, newly
    // made object could not turn up at the same address and pass by chance.
    EXPECT_EQ(first.get(), manager().get());
}

TEST(DiagramManager, GivesTheMetricOfEachIndex)
{
    ZUtils::Ptr<ZStudio::DiagramMgr> diagrams = manager();
    ASSERT_TRUE(diagrams);
    struct Case {
        uint32_t index;
        float value;
    };
    // Pairs of index and value, compared exactly and not within a tolerance; the gaps (7, 8, 11
    // and others) are indices this test does not check.
    const Case cases[] = {{0, 0.25f},     {1, 25.0f}, {2, -500.0f}, {3, 500.0f},   {4, 450.0f}, {5, 0.0025f},
                          {6, 250000.0f}, {9, 2.5f},  {10, 36.0f},  {12, 2.0f},    {13, 2.0f},  {24, 40.0f},
                          {31, 40.0f},    {32, 6.0f}, {33, 40.0f},  {36, -400.0f}, {39, 8.0f},  {40, -200.0f}};
    for (const Case& c : cases)
        EXPECT_EQ(diagrams->getMetric(c.index), c.value) << c.index;
    // 40 x 0.02 lies halfway between two floats and rounds to the lower.
    EXPECT_EQ(diagrams->getMetric(35), std::nextafter(0.8f, 0.0f));
    // An index past the table answers 0 and no error: 41 follows the highest index checked above,
    // and 0xFFFFFFFF is the largest a uint32_t holds, where a bounds check that first added one
    // would wrap round to 0.
    EXPECT_EQ(diagrams->getMetric(41), 0.0f);
    EXPECT_EQ(diagrams->getMetric(0xFFFFFFFFu), 0.0f);
}

TEST(DiagramManager, GivesTheFrameRateOfEachTimeDisplayFormat)
{
    ZUtils::Ptr<ZStudio::DiagramMgr> diagrams = manager();
    ASSERT_TRUE(diagrams);
    // The position is the format: format 2 gives 24, format 5 gives 48. Rates repeat (0 and 8 give
    // 1, 1 and 7 give 60), so a format cannot be told from its rate.
    const float rates[] = {1, 60, 24, 25, 30, 48, 50, 60, 1};
    for (uint32_t format = 0; format < 9; ++format)
        EXPECT_EQ(diagrams->getFrameRate(format), rates[format]) << format;
    // Nine is the first format past the table and answers 0, so a caller that divides by the rate
    // has to check it first.
    EXPECT_EQ(diagrams->getFrameRate(9), 0.0f);
    EXPECT_EQ(diagrams->getTimeDisplayFormat(), 0u);
}

TEST(DiagramManager, MakesOneFontFromTheSystemFontAndRefusesIndicesPastIt)
{
    ZUtils::Ptr<ZStudio::DiagramMgr> diagrams = manager();
    ASSERT_TRUE(diagrams);
    ZUtils::Ptr<ZScene::Font> fonts[3];
    for (uint32_t index = 0; index < 3; ++index)
        ASSERT_EQ(diagrams->getFont(index, fonts[index].put()), ZUtils::kSuccess) << index;
    // Needed before the comparisons below: three empty pointers would also be equal to each other.
    ASSERT_TRUE(fonts[0]) << "the system's sans-serif font made into a font";
    EXPECT_EQ(fonts[0].get(), fonts[1].get());
    EXPECT_EQ(fonts[0].get(), fonts[2].get());

    ZUtils::Ptr<ZScene::Font> past;
    EXPECT_EQ(diagrams->getFont(3, past.put()), ZUtils::kInvalidData);
    EXPECT_FALSE(past);
    // A good index does not help when there is nowhere to put the font.
    EXPECT_EQ(diagrams->getFont(0, nullptr), ZUtils::kInvalidData);
}

TEST(DiagramManager, RegistersEachDiagramOnceAndInOrder)
{
    ZUtils::Ptr<ZStudio::DiagramMgr> diagrams = manager();
    ASSERT_TRUE(diagrams);
    // Other diagrams may be registered already, so positions are counted from here. With before =
    // 0, first lands at index 0, second at 1, and index 2 is the first one refused.
    const uint32_t before = diagrams->getDiagramCount();
    ZUtils::Ptr<StandInDiagram> first = ZUtils::make<StandInDiagram>();
    ZUtils::Ptr<StandInDiagram> second = ZUtils::make<StandInDiagram>();
    ASSERT_EQ(diagrams->addDiagram(first.get()), ZUtils::kSuccess);
    // Adding a diagram again succeeds but adds no entry: three calls raise the count by two.
    ASSERT_EQ(diagrams->addDiagram(first.get()), ZUtils::kSuccess);
    ASSERT_EQ(diagrams->addDiagram(second.get()), ZUtils::kSuccess);
    ASSERT_EQ(diagrams->getDiagramCount(), before + 2);
    ZUtils::Ptr<ZStudio::Diagram> listed;
    ASSERT_EQ(diagrams->getDiagram(before + 1, listed.put()), ZUtils::kSuccess);
    EXPECT_EQ(listed.get(), static_cast<ZStudio::Diagram*>(second.get()));
    EXPECT_EQ(diagrams->getDiagram(before + 2, listed.put()), ZUtils::kInvalidData);
    // The pointer held second until the refused call; afterwards it is empty and not left on the
    // old diagram.
    EXPECT_FALSE(listed);

    // Removing keeps the others' order; one not registered changes nothing.
    ASSERT_EQ(diagrams->removeDiagram(first.get()), ZUtils::kSuccess);
    // With first gone, second moves down from before + 1 to before, so an index kept across a
    // removal can mean another diagram.
    ASSERT_EQ(diagrams->getDiagram(before, listed.put()), ZUtils::kSuccess);
    EXPECT_EQ(listed.get(), static_cast<ZStudio::Diagram*>(second.get()));
    ASSERT_EQ(diagrams->removeDiagram(first.get()), ZUtils::kSuccess);
    ASSERT_EQ(diagrams->removeDiagram(second.get()), ZUtils::kSuccess);
    EXPECT_EQ(diagrams->getDiagramCount(), before);
    EXPECT_EQ(diagrams->addDiagram(nullptr), ZUtils::kInvalidData);
    EXPECT_EQ(diagrams->removeDiagram(nullptr), ZUtils::kInvalidData);
}

// A stand-in for the host's key-binding registry: what the host's bindings it was given
// hold, in order.
struct Given {
    ZUtils::UUID id;
    std::string command;
    std::string key;
    int32_t option;
    int32_t flag;
};

// Takes the place of the host's registry and writes down each binding as it arrives, so the test
// can check order, texts and flag afterwards.
class StandInRegistry final : public ZUtils::Implement<ZStudio::KeyBindingRegistry> {
public:
    ZUtils::Result addBinding(int32_t flag, ZStudio::KeyBinding* binding) override
    {
        if (refuseNext)
            return ZUtils::kFailure;
        // The texts are copied into the record's own strings, so they can be read after the
        // binding itself is gone.
        given.push_back(
            {binding->getBindingId(), binding->getCommandKey(), binding->getKeyText(), binding->getOption(), flag});
        return ZUtils::kSuccess;
    }
    // Finds no binding, whatever id is asked for, and clears the out pointer.
    ZUtils::Result getBinding(const ZUtils::UUID&, ZStudio::KeyBinding** out) override
    {
        *out = nullptr;
        return ZUtils::kFailure;
    }
    std::vector<Given> given;
    // While this is true every addBinding is refused, not just one; nothing here sets it back.
    bool refuseNext = false;
};

TEST(DiagramManager, RegistersItsThreeKeyBindings)
{
    ZUtils::Ptr<ZStudio::InputPlugin> input;
    // The bindings are registered through a second interface of the manager, reached by query, not
    // through DiagramMgr.
    ASSERT_EQ(input.query(manager().get()), ZUtils::kSuccess);
    auto registry = ZUtils::make<StandInRegistry>();
    EXPECT_EQ(input->registerBindings(nullptr), ZUtils::kInvalidData);
    ASSERT_EQ(input->registerBindings(registry.get()), ZUtils::kSuccess);
    // An ASSERT and not an EXPECT, because the loop below indexes the first three records.
    ASSERT_EQ(registry->given.size(), 3u);
    const struct {
        ZUtils::UUID id;
        const char* command;
        const char* key;
    } expected[] = {
        {ZStudio::kLayoutBinding, "zstudio:showplan:diagram.layout", "L"},
        {ZStudio::kExecuteBinding, "zstudio:showplan:diagram.execute", "X"},
        {ZStudio::kStopBinding, "zstudio:showplan:diagram.stop", "Esc"},
    };
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(registry->given[i].id, expected[i].id) << i;
        EXPECT_EQ(registry->given[i].command, expected[i].command) << i;
        EXPECT_EQ(registry->given[i].key, expected[i].key) << i;
        EXPECT_EQ(registry->given[i].option, 0) << i;
        EXPECT_EQ(registry->given[i].flag, 1) << i;
    }
    // A refusal of the registry is answered.
    registry->refuseNext = true;
    // The registry's own result comes back to the caller, so a binding that was not taken is not
    // reported as success.
    EXPECT_EQ(input->registerBindings(registry.get()), ZUtils::kFailure);
}

} // namespace
