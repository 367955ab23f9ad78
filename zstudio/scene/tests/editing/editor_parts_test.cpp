// The framework's own pieces that need no host service: control descriptions of an
// editor's own handler class, and errors reported at a source location.
#include <string>

#include <gtest/gtest.h>

#include "zsframework/ErrorReport.h"
#include "zsframework/SimpleControlDesc.h"
#include "ztest/LogRecorder.h"
#include "zutils/Implement.h"

namespace {

// A handler that remembers what it was made with.
class ProbeHandler final : public ZUtils::Implement<ZStudio::ControlHandler> {
public:
    // SimpleControlDesc builds its handler from exactly these three arguments, so a handler type
    // used with it needs a constructor of this shape.
    ProbeHandler(ZUtils::Unknown* parent, ZStudio::Control* control, int32_t option)
        : parent(parent), control(control), option(option)
    {}
    // The out pointer is cleared before the failure is returned, so a caller that ignores the
    // result finds null rather than a stale pointer.
    ZUtils::Result getControl(ZStudio::Control** out) override
    {
        *out = nullptr;
        return ZUtils::kFailure;
    }
    void* getWidget() override { return nullptr; }
    ZUtils::Result update() override { return ZUtils::kSuccess; }

    // Plain pointers that hold no reference. In the test the parent is the first description,
    // which is declared before the handler and so outlives it.
    ZUtils::Unknown* parent;
    ZStudio::Control* control;
    int32_t option;
};

TEST(EditorParts, ASimpleControlDescriptionMakesItsHandlersAndCopiesItself)
{
    ZUtils::Ptr<ZStudio::SimpleControlDesc<ProbeHandler>> desc =
        ZStudio::createSimpleControlDesc<ProbeHandler>("Playback");
    ASSERT_TRUE(desc);
    EXPECT_STREQ(desc->getLabel(), "Playback");
    EXPECT_STREQ(desc->getTip(), "");
    EXPECT_STREQ(desc->getHelp(), "");
    EXPECT_EQ(desc->getHandlerOption(), 0);

    // The 3 given at construction is the handler option. The setOption(5) below sets something
    // else: the handler and the copy both still report 3.
    ZUtils::Ptr<ZStudio::SimpleControlDesc<ProbeHandler>> zones =
        ZUtils::make<ZStudio::SimpleControlDesc<ProbeHandler>>(3);
    zones->setLabel("Zones");
    zones->setTip("The zones");
    zones->setHelp("<H3>Zones</H3>");
    zones->setOption(5);
    // Any object can serve as the parent here. The pointer is kept in a variable because the probe
    // must hand back this same address.
    ZUtils::Unknown* parent = static_cast<ZStudio::ControlDesc*>(desc.get());
    ZUtils::Ptr<ZStudio::ControlHandler> handler;
    ASSERT_EQ(zones->createHandler(parent, handler.put(), nullptr), ZUtils::kSuccess);
    ASSERT_TRUE(handler);
    // The downcast holds because the description is instantiated for ProbeHandler and creates that
    // type.
    auto* probe = static_cast<ProbeHandler*>(handler.get());
    EXPECT_EQ(probe->parent, parent);
    EXPECT_EQ(probe->option, 3);

    ZUtils::Ptr<ZStudio::SimpleControlDesc<ProbeHandler>> copy = zones->clone();
    ASSERT_TRUE(copy);
    EXPECT_NE(copy.get(), zones.get());
    EXPECT_STREQ(copy->getLabel(), "Zones");
    EXPECT_STREQ(copy->getTip(), "The zones");
    EXPECT_STREQ(copy->getHelp(), "<H3>Zones</H3>");
    EXPECT_EQ(copy->getHandlerOption(), 3);
    // The clone is asked for its help interface through its control description, so both must
    // belong to one object.
    ZUtils::Ptr<ZStudio::PopupHelp> help;
    EXPECT_EQ(help.query(static_cast<ZStudio::ControlDesc*>(copy.get())), ZUtils::kSuccess);
}

TEST(EditorParts, ErrorsAreLoggedWithTheirLocationUnderTheEditorsCategory)
{
    ZTest::LogRecorder log;
    // The first argument is null, yet the location must still supply a log to write to.
    const ZStudio::ErrorLocation here(nullptr, "zstudio/scene/sdk/stdobj_node", 42, ZUtils::kLogWarning);
    EXPECT_NE(here.log(), nullptr);
    EXPECT_EQ(ZStudio::reportError(here, ZStudio::studioLogCategory(), "Couldn't set value %u:%s", 7u, "refused"),
              ZUtils::kSuccess);
    // The recorded entry is the category, a bar and the formatted text; the arguments 7 and
    // "refused" fill %u and %s.
    EXPECT_EQ(log.matching("Couldn't set value"), "zstudio|Couldn't set value 7:refused");
    EXPECT_EQ(ZStudio::studioLogCategory(), ZStudio::studioLogCategory());
}

} // namespace
