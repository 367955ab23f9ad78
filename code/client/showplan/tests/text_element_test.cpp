// The text element: its stored form in the current and the older versions, and the
// layer it shows over the scene while it runs, fading in and out and, with the zoom on,
// growing from the middle of the screen to its place.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PlanTimeline.h"
#include "showplan/PlanElements.h"
#include "uihelp/LabelSpace.h"
#include "uihelp/UIManager.h"
#include "zio/BinaryCodec.h"
#include "zio/XMLCodec.h"
#include "ziotest/CodecRoundTrip.h"
#include "zscenerenderables/TextLayer.h"
#include "zsshowplanbase/Element.h"
#include "zsshowplantest/ElementChecks.h"
#include "ztest/Queried.h"
#include "ztest/TestSupport.h"

namespace {

using ZTest::as;
using ZUtils::Ptr;
using namespace ShowPlanTest;
using Vec2 = ZMath::Vec2<float>;

// The fractions used here (0.25, 0.5, 0.75, 1.5) are exact in binary, so the values can be
// compared for equality even after a trip through XML text.
TEST(TextElement, IsStoredAndReadBackWithEveryField)
{
    HV::CTextElement text;
    ASSERT_TRUE(text);
    text->setPosition(Vec2(100, 200));
    text->setExtent(Vec2(30, 40));
    text->setColor(ZMath::Vec4f(1, 0.5f, 0.25f, 0.75f));
    // The line break has to survive both codecs, as the text may have several lines.
    text->setText("Saturn\nand its rings");
    text->setPointSize(24);
    text->setLineSpacing(3);
    text->setMargin(2);
    text->setFadeInTime(0.5f);
    text->setFadeOutTime(1.5f);
    text->setZoomEnabled(true);
    text->setZoomStart(0.25f);
    expectStoredAs(text.get(), HV::CTextElement::kCLSID, 3);

    // The fields are read back through each codec in turn, since one could lose a value that the
    // other keeps.
    for (const ZUtils::UUID& codec : {ZIO::CBinaryCodec::kCLSID, ZIO::CXMLCodec::kCLSID}) {
        Ptr<HV::TextElement> read = storedCopy<HV::TextElement>(text.get(), codec);
        ASSERT_TRUE(read);
        Vec2 position, extent;
        ZMath::Vec4f colour;
        read->getPosition(position);
        read->getExtent(extent);
        read->getColor(colour);
        EXPECT_EQ(position.x, 100);
        EXPECT_EQ(position.y, 200);
        EXPECT_EQ(extent.x, 30);
        EXPECT_EQ(extent.y, 40);
        EXPECT_EQ(colour.y, 0.5f);
        EXPECT_EQ(colour.w, 0.75f);
        EXPECT_STREQ(read->getText(), "Saturn\nand its rings");
        EXPECT_EQ(read->getPointSize(), 24);
        EXPECT_EQ(read->getLineSpacing(), 3);
        EXPECT_EQ(read->getMargin(), 2);
        EXPECT_EQ(read->getFadeInTime(), 0.5f);
        EXPECT_EQ(read->getFadeOutTime(), 1.5f);
        EXPECT_TRUE(read->getZoomEnabled());
        EXPECT_EQ(read->getZoomStart(), 0.25f);
    }
}

TEST(TextElement, OlderVersionsReadTheZoomTheyDidNotStore)
{
    // Version 1 stores neither zoom field and reads as zoom on; version 2 stores the switch but
    // not the start; version 3 stores both. A start that was not stored reads as 0.8.
    struct Case {
        uint32_t version;
        bool storedZoom;
        bool zoomEnabled; // as read
    };
    // The version 1 case is written with the zoom off and still read as on, so the value can only
    // come from the reader.
    for (const Case& c : {Case{1, false, true}, Case{2, false, false}, Case{2, true, true}, Case{3, false, false}}) {
        SCOPED_TRACE("version " + std::to_string(c.version));
        HV::CTextElement written;
        written->setText("old");
        written->setZoomEnabled(c.storedZoom);
        written->setZoomStart(0.3f);
        HV::CTextElement read;
        // A text other than the written one shows that the read replaces what the element held.
        read->setText("replaced");
        ASSERT_EQ(rewriteStored(written.get(), c.version, read.get(), c.version), ZUtils::kSuccess);
        EXPECT_STREQ(read->getText(), "old");
        EXPECT_EQ(read->getZoomEnabled(), c.zoomEnabled);
        // The written 0.3 differs from the 0.8 that older versions fall back to, so the two
        // sources cannot be confused.
        EXPECT_EQ(read->getZoomStart(), c.version < 3 ? 0.8f : 0.3f);
    }
}

TEST(TextElement, AnEmptyTextIsStoredAsItsSizeAloneAndReadsBackEmpty)
{
    HV::CTextElement text;
    text->setText("");
    // Receives the stored XML, so that the form itself can be checked besides the text read back.
    std::string bytes;
    Ptr<HV::TextElement> read;
    read.query(ZIOTest::roundTrip(as<ZIO::Persistent>(text.get()).get(), ZIO::CXMLCodec::kCLSID, &bytes).get());
    ASSERT_TRUE(read);
    EXPECT_STREQ(read->getText(), "");
    const size_t group = bytes.find("<text>");
    ASSERT_NE(group, std::string::npos) << bytes;
    // The search is limited to the text's own group, so that a size or value stored for another
    // field cannot match.
    const std::string inside = bytes.substr(group, bytes.find("</text>", group) - group);
    // The closing quote and the following tag bracket the number, so only a size of exactly 0
    // matches.
    EXPECT_NE(inside.find("\"size\">0<"), std::string::npos) << inside;
    EXPECT_EQ(inside.find("\"value\""), std::string::npos) << inside;
}

// The stored size is changed in the XML while the three characters stay, so the reader meets a
// size that the data cannot fill.
TEST(TextElement, RefusesATextSizeNoTextCanHave)
{
    HV::CTextElement text;
    text->setText("abc");
    std::string bytes;
    ASSERT_TRUE(ZIOTest::roundTrip(as<ZIO::Persistent>(text.get()).get(), ZIO::CXMLCodec::kCLSID, &bytes));
    const std::string three = "<size_t name=\"size\">3</size_t>";
    const size_t at = bytes.find(three);
    // Without a match the replace below would throw, so the test ends here and prints the XML.
    ASSERT_NE(at, std::string::npos) << bytes;
    // 4294967295 is the largest 32-bit number: adding one to it in 32 bits, as for a terminator,
    // gives 0.
    bytes.replace(at, three.size(), "<size_t name=\"size\">4294967295</size_t>");
    EXPECT_FALSE(ZIOTest::readBack(bytes, ZIO::CXMLCodec::kCLSID));
}

TEST(TextElement, RefusesAStoredVersionItDoesNotKnow)
{
    HV::CTextElement text;
    // The two versions just outside the known range of 1 to 3.
    for (uint32_t version : {0u, 4u}) {
        EXPECT_EQ(rewriteStored(text.get(), 3, text.get(), version), ZUtils::kFailure) << "version " << version;
    }
}

TEST(TextElement, StartsWithItsDefaults)
{
    HV::CTextElement text;
    Vec2 position;
    ZMath::Vec4f colour;
    text->getPosition(position);
    text->getColor(colour);
    EXPECT_EQ(position.x, 640);
    EXPECT_EQ(position.y, 530);
    // White and opaque: four channels of 1 add up to 4.
    EXPECT_EQ(colour.x + colour.y + colour.z + colour.w, 4.0f);
    EXPECT_STREQ(text->getText(), "ABCDE");
    EXPECT_EQ(text->getPointSize(), 40);
    EXPECT_EQ(text->getFadeInTime(), 1);
    EXPECT_EQ(text->getFadeOutTime(), 1);
    EXPECT_FALSE(text->getZoomEnabled());
    EXPECT_EQ(text->getZoomStart(), 0.8f);
}

struct TextRunTest : OverlaySceneTest {
    // Asks the scene anew at each call, so a call after the stop sees the layers gone, while a
    // list taken earlier keeps its entries.
    std::vector<Ptr<ZScene::TextLayer>> textLayers() { return layersIn<ZScene::TextLayer>(HV::kTextPhase); }
};

// The element driven through its executor: for each time (seconds after its start
// connector) the layer's alpha, place and point size.
TEST_F(TextRunTest, TheTextFadesInAndOutAndZoomsToItsPlace)
{
    // The alpha is the final one, the fade times the colour's own 0.8: halfway through a fade it
    // is 0.4.
    struct Tick {
        float at, alpha;
        Vec2 position;
        float pointSize;
    };
    // In the case of long fades, the fade-out would begin at 2 - 1.5 = 0.5 s, but at 1.5 s the
    // fade-in has just ended and the text is at its full 0.8. At 1.75 s, 1.25 s of the fade-out
    // have passed, which leaves 0.8 * (1 - 1.25 / 1.5), about 0.13. In the zoom case the scale at
    // 1 s of 2 is 0.75, so x is 640 + 0.75 * 360 = 910, y is 512 - 0.75 * 312 = 278 and the size
    // is 30.
    struct Case {
        const char* what;
        float duration, fadeIn, fadeOut;
        bool zoom;
        std::vector<Tick> ticks;
    };
    // Text at (1000, 200), 40 points, white at alpha 0.8; the scene is 1280 x 1024, so
    // the zoom from 0.5 starts at (820, 356) with 20 points.
    const Case cases[] = {
        {"fades in over 1 s and out over the last 1 s",
         4.0f,
         1.0f,
         1.0f,
         false,
         {{0, 0, {1000, 200}, 40},
          {0.5f, 0.4f, {1000, 200}, 40},
          {2, 0.8f, {1000, 200}, 40},
          {3.5f, 0.4f, {1000, 200}, 40},
          {4, 0, {1000, 200}, 40}}},
        {"no fade-in shows it at once; no fade-out keeps it to the end",
         2.0f,
         0.0f,
         0.0f,
         false,
         {{0, 0.8f, {1000, 200}, 40}, {1.9f, 0.8f, {1000, 200}, 40}, {2, 0, {1000, 200}, 40}}},
        {"fades longer than the element: the fade-out takes over after the fade-in",
         2.0f,
         1.5f,
         1.5f,
         false,
         {{1.5f, 0.8f, {1000, 200}, 40}, {1.75f, 0.8f * (1 - 1.25f / 1.5f), {1000, 200}, 40}}},
        {"the zoom grows the text from the middle to its place",
         2.0f,
         0.0f,
         0.0f,
         true,
         {{0, 0.8f, {820, 356}, 20}, {1, 0.8f, {910, 278}, 30}, {2, 0, {1000, 200}, 40}}},
        {"no duration: full size at once", 0.0f, 0.0f, 0.0f, true, {{0, 0.8f, {1000, 200}, 40}}},
    };
    // Puts the middle of the screen at (640, 512), from which the zoom positions are reckoned.
    scene->setExtent(1280, 1024);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HV::CTextElement text;
        text->setPosition(Vec2(1000, 200));
        text->setColor(ZMath::Vec4f(1, 1, 1, 0.8f));
        text->setFadeInTime(c.fadeIn);
        text->setFadeOutTime(c.fadeOut);
        text->setZoomEnabled(c.zoom);
        text->setZoomStart(0.5f);
        // The start lies at 3 s, not at 0, so an element that took the plan's time for its own
        // would miss the expected values.
        place(text.get(), planTime(3.0f), planTime(c.duration));
        Ptr<ZShowPlan::TimeElementExecutor> run;
        ASSERT_EQ(run.query(text.get()), ZUtils::kSuccess);
        ASSERT_EQ(run->start(), ZUtils::kSuccess);
        // The text over its outline's four copies.
        const auto layers = textLayers();
        // The layers are there after the start, before the first tick. The count must hold before
        // the last entry is used as the text.
        ASSERT_EQ(layers.size(), 5u);
        ZScene::TextLayer* layer = layers.back().get();
        EXPECT_STREQ(layer->getText(), "ABCDE");
        EXPECT_EQ(layer->getJustification(), 2);
        EXPECT_FALSE(layer->isIntersectable());
        for (const Tick& t : c.ticks) {
            SCOPED_TRACE("at " + std::to_string(t.at) + " s");
            // Ticks take the plan's time: 0.5 s into the element is 3.5 s here.
            EXPECT_EQ(run->tick(planTime(3.0f) + planTime(t.at)), ZUtils::kSuccess);
            ZMath::Vec4f colour;
            layer->getColor(colour);
            // The layer keeps its colour in 8-bit channels.
            EXPECT_NEAR(colour.w, t.alpha, 1.0f / 255);
            // A fade changes the alpha alone; the red stays at full.
            EXPECT_NEAR(colour.x, 1.0f, 1.0f / 255);
            Vec2 position;
            layer->getPosition(position);
            EXPECT_NEAR(position.x, t.position.x, 1e-3f);
            EXPECT_NEAR(position.y, t.position.y, 1e-3f);
            EXPECT_NEAR(layer->getPointSize(), t.pointSize, 1e-4f);
            // Each copy of the outline a pixel off diagonally, dark, at half the opacity.
            for (size_t i = 0; i + 1 < layers.size(); ++i) {
                Vec2 offset;
                layers[i]->getPosition(offset);
                // The offset stays one pixel at each zoom step, though the point size changes. The
                // absolute value accepts either direction.
                EXPECT_NEAR(std::abs(offset.x - position.x), 1.0f, 1e-3f);
                EXPECT_NEAR(std::abs(offset.y - position.y), 1.0f, 1e-3f);
                ZMath::Vec4f grey;
                layers[i]->getColor(grey);
                EXPECT_LT(grey.x, 0.1f);
                EXPECT_NEAR(grey.w, t.alpha / 2, 1.0f / 255);
                EXPECT_NEAR(layers[i]->getPointSize(), t.pointSize, 1e-4f);
            }
        }
        EXPECT_EQ(run->stop(), ZUtils::kSuccess);
        // The stop takes the outline's copies out of the scene along with the text.
        EXPECT_TRUE(textLayers().empty());
        // A second stop finds nothing left to remove and still succeeds.
        EXPECT_EQ(run->stop(), ZUtils::kSuccess);
    }
}

// While the text shows, the labels keep off its box (the UI manager's label space, y
// down from the screen's top where the layers' y is up from its foot): not before it
// starts, nor once it has faded out, nor after the stop; beside the text they may show.
TEST_F(TextRunTest, LabelsKeepOffTheTextWhileItShows)
{
    Ptr<HV::UIManager> manager(HV::kUIManagerClass);
    Ptr<HV::LabelSpace> space;
    ASSERT_TRUE(manager);
    ASSERT_EQ(space.query(manager.get()), ZUtils::kSuccess);
    scene->setExtent(1280, 720);
    HV::CTextElement text;
    text->setPosition(Vec2(640, 200));
    text->setText("London");
    // Without fades the text is at full opacity from its start to its end, so the ticks below meet
    // it either fully shown or gone.
    text->setFadeInTime(0.0f);
    text->setFadeOutTime(0.0f);
    place(text.get(), planTime(3.0f), planTime(4.0f));
    Ptr<ZShowPlan::TimeElementExecutor> run;
    ASSERT_EQ(run.query(text.get()), ZUtils::kSuccess);
    // The text's y of 200 from the foot is 720 - 200 = 520 from the top, the centre of the middle
    // box. The mirrored box is centred on 200 from the top, where the text would be if y were not
    // turned over. The box beside it starts 260 pixels to the right of the text's position.
    const ZMath::Box2f middle(630, 512, 650, 528), beside(900, 512, 920, 528), mirrored(630, 192, 650, 208);
    EXPECT_FALSE(space->isKeptOff(middle));
    ASSERT_EQ(run->start(), ZUtils::kSuccess);
    EXPECT_EQ(run->tick(planTime(3.0f) + planTime(1.0f)), ZUtils::kSuccess);
    EXPECT_TRUE(space->isKeptOff(middle));
    EXPECT_FALSE(space->isKeptOff(beside));
    EXPECT_FALSE(space->isKeptOff(mirrored));
    // The end of the duration: the element still runs, but its text no longer shows, so the space
    // is given back without a stop.
    EXPECT_EQ(run->tick(planTime(3.0f) + planTime(4.0f)), ZUtils::kSuccess);
    EXPECT_FALSE(space->isKeptOff(middle)) << "faded out";
    // Going back in time shows the text again, and its box has to be kept off once more.
    EXPECT_EQ(run->tick(planTime(3.0f) + planTime(2.0f)), ZUtils::kSuccess);
    EXPECT_TRUE(space->isKeptOff(middle));
    // The stop comes while the text shows, so it is the stop itself that has to free the space.
    EXPECT_EQ(run->stop(), ZUtils::kSuccess);
    EXPECT_FALSE(space->isKeptOff(middle)) << "stopped";
}

TEST(TextElement, WithoutASceneStartFailsAndTickAndStopDoNothing)
{
    ZScene::CScreen screen;
    ASSERT_TRUE(screen);
    // The context is removed before the element is made, so the start has no scene to put its
    // layers into. The element keeps its default text, so a missing text is not the cause of the
    // failure.
    screen->setSceneContext(nullptr);
    HV::CTextElement text;
    expectCannotRun(text.get());
}

} // namespace
