// The image control (its colour rectangle, hover picture) and the spacer's groove.
#include <gtest/gtest.h>

#include "SpacerImpl.h"
#include "UIDrawBlockImpl.h"
#include "UIImageImpl.h"
#include "UITestSupport.h"
#include "uihelp/UIAttributeAccess.h"
#include "zscenetest/NullDevice.h"
#include "ztest/TestSupport.h"

namespace {

using ZUtils::Ptr;
using Vec2 = ZMath::Vec2<float>;

// Asks the control for a new picture and returns it as the implementation type, whose models the
// tests can read. The returned Ptr is built while the local one still holds the block, so the
// block outlives this function.
Ptr<HV::UIDrawBlockImpl> pictureOf(HV::UIControlBaseExt<HV::UIImage>* control)
{
    HV::UIDrawBlock* made = nullptr;
    EXPECT_EQ(control->createDrawBlock(&made), ZUtils::kSuccess);
    Ptr<HV::UIDrawBlock> block;
    block.attach(made);
    // The cast is unchecked: it holds only as long as the control makes its picture as a
    // UIDrawBlockImpl.
    return Ptr<HV::UIDrawBlockImpl>(static_cast<HV::UIDrawBlockImpl*>(block.get()));
}

TEST(UIImageControl, WithoutAPictureIsARectangleOfItsColour)
{
    auto image = ZUtils::make<HV::UIImageImpl>();
    // The size is read before anything is set, so 25 by 25 is the control's default.
    const Vec2 size = HV::getUIVec2f(image->mainInterface(), HV::UIAttrSize);
    EXPECT_EQ(size.x, 25.0f);
    EXPECT_EQ(size.y, 25.0f);
    EXPECT_EQ(image->setImage("no-such-picture"), ZUtils::kSuccess) << "a missing picture is no error";
    EXPECT_STREQ(image->getImage(), "no-such-picture");
    auto block = pictureOf(image.get());
    // The picture was not found, so no textured quad may appear; the coloured rectangle takes its
    // place even though the name is kept.
    EXPECT_TRUE(block->texturedModels().empty());
    ASSERT_EQ(block->coloredModel().vertices.size(), 4u);
    EXPECT_EQ(block->coloredModel().vertices[0].colour.x, 1.0f) << "white";
    // The last vertex lies at the control's default width, so the rectangle reaches its right
    // edge.
    EXPECT_EQ(block->coloredModel().vertices[3].position.x, 25.0f);
    EXPECT_TRUE(HV::uiAttribute(image->mainInterface(), HV::UIAttrAction));
}

TEST(UIImageControl, WithoutAHoverPictureThePointerDoesNotRebuildIt)
{
    auto image = ZUtils::make<HV::UIImageImpl>();
    image->setHoverImage("no-such-picture");
    ZSceneTest::NullDevice device;
    // The first render fills the cache. The block's address is kept, so a rebuild during the moves
    // below would show as a different pointer.
    image->render(nullptr, device.get(), nullptr, 0, nullptr);
    HV::UIDrawBlock* drawn = image->cachedDrawBlock();
    ASSERT_TRUE(drawn);
    auto log = ZUtils::make<UITest::EventLog>();
    log->listen(image->mainInterface(), "image");
    // The control is 25 by 25, so the first move crosses from outside to inside and the second
    // goes back: one entered and one left event.
    image->pointerMoved(Vec2(200, 200), Vec2(5, 5));
    image->pointerMoved(Vec2(5, 5), Vec2(200, 200));
    EXPECT_EQ(image->cachedDrawBlock(), drawn) << "the picture was kept";
    EXPECT_EQ(log->only(HV::UIEventPointerEntered).size(), 1u);
    EXPECT_EQ(log->only(HV::UIEventPointerLeft).size(), 1u);
    image->removeEventHandler(log.get());
}

TEST(UISpacer, DrawsSevenLinesAcrossItsWidthAboveTheMiddle)
{
    struct Case {
        Vec2 size;
        float firstY;
    };
    // Both rows fit firstY = height / 2 - 4: 15 / 2 - 4 = 3.5 and 21 / 2 - 4 = 6.5. The seven
    // lines are 1 apart, so in the first row they run from 3.5 to 9.5.
    const Case cases[] = {{{100, 15}, 3.5f}, {{300, 21}, 6.5f}};
    for (const Case& c : cases) {
        auto spacer = ZUtils::make<HV::SpacerImpl>();
        // The first row leaves the size alone and so checks the spacer's default width as well;
        // only the second row sets one.
        if (c.size.x != 100.0f)
            HV::setUIVec2f(spacer->mainInterface(), HV::UIAttrSize, c.size);
        HV::UIDrawBlock* made = nullptr;
        spacer->createDrawBlock(&made);
        Ptr<HV::UIDrawBlock> block;
        block.attach(made);
        // This is a reference into the block, so the Ptr above has to hold the block until the
        // loop is done.
        const auto& lines = static_cast<HV::UIDrawBlockImpl*>(block.get())->lines();
        // A wrong count must stop the test here, since elements 1 and 6 are read below by index.
        ASSERT_EQ(lines.size(), 7u);
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].from.y, c.firstY + float(i)) << i;
            EXPECT_EQ(lines[i].to.y, c.firstY + float(i)) << i;
            EXPECT_EQ(lines[i].from.x, 0.0f);
            EXPECT_EQ(lines[i].to.x, c.size.x);
            EXPECT_EQ(lines[i].fromColour.w, 0.75f);
        }
        EXPECT_EQ(lines[1].fromColour.x, 0.4f) << "the light line";
        EXPECT_EQ(lines[6].fromColour.x, 0.25f);
    }
}

} // namespace
