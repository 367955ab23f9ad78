// The markup manager's frame: the markups marked in a frame fade in from rest, the
// others fade out from rest, over a second; and it comes back from its database.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MarkupTestSupport.h"
#include "clickable/ClickableClasses.h"
#include "markup/Markups.h"
#include "zstore/CreateStoredObject.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Index.h"
#include "zstore/Storable.h"
#include "ztest/TestSupport.h"

namespace {

using MarkupTest::SteppedMarkup;
using ZUtils::Ptr;

// These markups are moved by calling advance, not by the engine's ticks, so each test decides
// exactly how much time passes.
Ptr<SteppedMarkup> markupAt(float fade)
{
    return ZUtils::make<SteppedMarkup>(fade);
}

// One frame as the navigator runs it: the marks, the update, then a tick of the fades.
void frame(HV::MarkupManager* manager, const std::vector<SteppedMarkup*>& marked,
           const std::vector<SteppedMarkup*>& all, float seconds)
{
    // Marks must come before the update that reads them. Time passes after it, so a fade started
    // in this frame already moves within it: the first quarter second takes 0 to 0.25.
    for (SteppedMarkup* markup : marked)
        manager->markVisible(markup);
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_EQ(manager->update(), ZUtils::kSuccess);
    for (SteppedMarkup* markup : all)
        markup->advance(seconds);
}

TEST(MarkupManagerTest, TheMarkupsOfTheCamerasBubbleFadeInAndTheOthersFadeOut)
{
    Ptr<HV::MarkupManager> manager(HV::CMarkupManager::kCLSID);
    Ptr<HV::Bubble> bubble(HV::CBubble::kCLSID);
    ASSERT_TRUE(manager && bubble);
    // The two near markups start hidden and the far one fully shown, so each has a fade to begin
    // in the first frame.
    Ptr<SteppedMarkup> near1 = markupAt(0.0f), near2 = markupAt(0.0f), far = markupAt(1.0f);
    for (SteppedMarkup* markup : {near1.get(), near2.get(), far.get()})
        manager->addMarkup(markup);
    bubble->addMarkup(near1.get());
    bubble->addMarkup(near2.get());

    std::vector<SteppedMarkup*> inBubble;
    for (uint32_t i = 0; i < bubble->getMarkupCount(); ++i) {
        Ptr<HV::Markup> markup;
        ASSERT_EQ(bubble->getMarkup(i, markup.put()), ZUtils::kSuccess);
        // The cast holds because this bubble was given nothing but SteppedMarkup objects. The
        // plain pointers stay valid because near1 and near2 keep their references throughout.
        inBubble.push_back(static_cast<SteppedMarkup*>(markup.get()));
    }
    const std::vector<SteppedMarkup*> all{near1.get(), near2.get(), far.get()};
    // Four frames of a quarter second complete the fade, and the fifth shows that it then stays at
    // its end.
    const float expectedIn[] = {0.25f, 0.5f, 0.75f, 1.0f, 1.0f};
    for (float in : expectedIn) {
        frame(manager.get(), inBubble, all, 0.25f);
        EXPECT_FLOAT_EQ(near1->getFade(), in);
        EXPECT_FLOAT_EQ(near2->getFade(), in);
        EXPECT_FLOAT_EQ(far->getFade(), 1.0f - in);
    }
    // The near markups are marked in all five frames but start only one fade: after the first
    // frame they are between 0 and 1, and at 1 a marked markup has nothing left to start.
    EXPECT_EQ(near1->fadesStarted, 1);
    EXPECT_EQ(far->fadesStarted, 1);
}

// One update from a fade at rest: only 0 marked and 1 unmarked start a fade.
TEST(MarkupManagerTest, OnlyMarkupsAtRestAreStarted)
{
    struct Case {
        float fade;
        bool marked;
        float afterHalfSecond;
    };
    // A started fade lasts a second, so half a second moves it by 0.5. At 0.4 neither a mark nor
    // its absence starts anything, since a value between the ends is taken as a fade still under
    // way.
    const Case cases[] = {
        {0.0f, true, 0.5f}, {1.0f, false, 0.5f}, {0.0f, false, 0.0f},
        {1.0f, true, 1.0f}, {0.4f, true, 0.4f},  {0.4f, false, 0.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "fade " << c.fade << (c.marked ? " marked" : " unmarked"));
        // A new manager for each case keeps the marks and the list of one from reaching the next.
        Ptr<HV::MarkupManager> manager(HV::CMarkupManager::kCLSID);
        Ptr<SteppedMarkup> markup = markupAt(c.fade);
        manager->addMarkup(markup.get());
        frame(manager.get(), c.marked ? std::vector<SteppedMarkup*>{markup.get()} : std::vector<SteppedMarkup*>{},
              {markup.get()}, 0.5f);
        EXPECT_FLOAT_EQ(markup->getFade(), c.afterHalfSecond);
    }
}

TEST(MarkupManagerTest, MarksLastOneFrameAndCountOnce)
{
    Ptr<HV::MarkupManager> manager(HV::CMarkupManager::kCLSID);
    Ptr<SteppedMarkup> markup = markupAt(0.0f);
    manager->addMarkup(markup.get());
    // Marked here and again inside frame, so the single fade counted below shows that a second
    // mark in the same frame adds nothing.
    manager->markVisible(markup.get());
    frame(manager.get(), {markup.get()}, {markup.get()}, 1.0f);
    EXPECT_EQ(markup->fadesStarted, 1);
    ASSERT_FLOAT_EQ(markup->getFade(), 1.0f);

    // Unmarked in the next frame: it starts fading out.
    frame(manager.get(), {}, {markup.get()}, 0.25f);
    // The count goes from one to two: the earlier fade in, and now a fade out that takes 1 to 0.75
    // in a quarter second.
    EXPECT_EQ(markup->fadesStarted, 2);
    EXPECT_FLOAT_EQ(markup->getFade(), 0.75f);
}

TEST(MarkupManagerTest, AFadeOutIsFinishedBeforeTheMarkupFadesInAgain)
{
    Ptr<HV::MarkupManager> manager(HV::CMarkupManager::kCLSID);
    Ptr<SteppedMarkup> markup = markupAt(1.0f);
    manager->addMarkup(markup.get());
    // Left unmarked at 1, it fades out for 0.6 seconds and stops this frame at 0.4, partway down.
    frame(manager.get(), {}, {markup.get()}, 0.6f);
    ASSERT_FLOAT_EQ(markup->getFade(), 0.4f);

    // The mark is given at 0.4, which is not at rest, so the update starts nothing and the fade
    // out runs its last 0.4 seconds to 0.
    frame(manager.get(), {markup.get()}, {markup.get()}, 0.4f);
    EXPECT_FLOAT_EQ(markup->getFade(), 0.0f);
    // Now at rest at 0 and marked again, it starts its fade in and reaches 0.5. That makes two
    // starts in all, one out and one in.
    frame(manager.get(), {markup.get()}, {markup.get()}, 0.5f);
    EXPECT_FLOAT_EQ(markup->getFade(), 0.5f);
    EXPECT_EQ(markup->fadesStarted, 2);
}

TEST(MarkupManagerTest, ListsEachMarkupOnceAndIgnoresUnlistedMarks)
{
    Ptr<HV::MarkupManager> manager(HV::CMarkupManager::kCLSID);
    Ptr<SteppedMarkup> listed = markupAt(0.0f), unlisted = markupAt(0.0f);
    manager->addMarkup(listed.get());
    // Adding a markup twice lists it once here, unlike a bubble, which keeps repeats.
    manager->addMarkup(listed.get());
    EXPECT_EQ(manager->getMarkupCount(), 1u);

    frame(manager.get(), {unlisted.get()}, {listed.get(), unlisted.get()}, 0.5f);
    // The mark on a markup the manager does not list is ignored. The listed one is unmarked and
    // already at 0, so it has nothing to start either.
    EXPECT_EQ(unlisted->fadesStarted, 0);
    EXPECT_EQ(listed->fadesStarted, 0);

    Ptr<HV::Markup> out;
    EXPECT_EQ(manager->getMarkup(0, out.put()), ZUtils::kSuccess);
    EXPECT_EQ(out.get(), static_cast<HV::Markup*>(listed.get()));
    EXPECT_EQ(manager->getMarkup(1, out.put()), ZUtils::kFailure);
    // The pointer held the listed markup from the call before, so finding it empty shows that a
    // failed lookup leaves no old result behind.
    EXPECT_FALSE(out);
}

float radiusOf(HV::Markup* markup)
{
    Ptr<HV::Marker> marker;
    marker.query(markup);
    // The radius of -1 stands for a markup that is not a marker. The expected radii are all
    // positive, so it cannot match one by accident.
    return marker ? marker->getRadius() : -1.0f;
}

// Markers (told apart by their radius) are the stored markups at hand: the manager and a bubble keep them in order.
TEST(MarkupManagerTest, TheManagerAndABubbleComeBackWithTheirMarkupsInOrder)
{
    // Declared before both databases, so the folder outlives them and the file is still there when
    // they close.
    ZTest::TempFolder folder;
    const std::string uri = "file://" + folder.file("markup.zml2");
    {
        // This database and the objects made from it live only in the inner scope. They are gone
        // before the file is opened again, so the second half tests what was stored and not
        // objects still in memory.
        ZStore::CDatabase database(uri.c_str(), ZStore::ReadWrite);
        ASSERT_TRUE(database);
        Ptr<HV::MarkupManager> manager =
            ZStore::createStoredObject<HV::MarkupManager>(database.get(), "MarkupManager", HV::CMarkupManager::kCLSID);
        Ptr<HV::Bubble> bubble = ZStore::createStoredObject<HV::Bubble>(database.get(), "bubble", HV::CBubble::kCLSID);
        ASSERT_TRUE(manager && bubble);
        bubble->setRadius(3.5f);
        for (float radius : {1.0f, 2.0f}) {
            // The markers get no name, so after loading they can be reached only through the
            // manager's and the bubble's lists.
            Ptr<HV::Markup> markup =
                ZStore::createStoredObject<HV::Markup>(database.get(), nullptr, HV::CMarker::kCLSID);
            Ptr<HV::Marker> marker;
            ASSERT_EQ(marker.query(markup.get()), ZUtils::kSuccess);
            marker->setRadius(radius);
            manager->addMarkup(markup.get());
            bubble->addMarkup(markup.get());
        }
        Ptr<HV::Markup> first;
        manager->getMarkup(0, first.put());
        // Adding the first marker again gives the bubble radii 1, 2, 1, while the manager keeps 1,
        // 2. The stored list must therefore preserve repeats as well as order.
        bubble->addMarkup(first.get());
        for (ZUtils::Unknown* object :
             {static_cast<ZUtils::Unknown*>(manager.get()), static_cast<ZUtils::Unknown*>(bubble.get())}) {
            Ptr<ZStore::Storable> stored;
            stored.query(object);
            // Both containers are flagged as modified before the flush, so the test does not
            // depend on addMarkup or setRadius doing it.
            stored->setModified(true);
        }
        ASSERT_EQ(database->flush(), ZUtils::kSuccess);
    }
    ZStore::CDatabase database(uri.c_str(), ZStore::ReadWrite);
    ASSERT_TRUE(database);
    Ptr<ZStore::Index> names;
    database->getNameIndex(names.put());
    Ptr<HV::MarkupManager> manager;
    // The names and interfaces asked for here must match those the objects were created with
    // above.
    names->getObject("MarkupManager", HV::MarkupManager::kIID, manager.putVoid());
    Ptr<HV::Bubble> bubble;
    names->getObject("bubble", HV::Bubble::kIID, bubble.putVoid());
    ASSERT_TRUE(manager && bubble);
    ASSERT_EQ(manager->getMarkupCount(), 2u);
    ASSERT_EQ(bubble->getMarkupCount(), 3u);
    EXPECT_FLOAT_EQ(bubble->getRadius(), 3.5f);
    const float expected[] = {1.0f, 2.0f, 1.0f};
    for (uint32_t i = 0; i < 3; ++i) {
        Ptr<HV::Markup> markup;
        bubble->getMarkup(i, markup.put());
        EXPECT_FLOAT_EQ(radiusOf(markup.get()), expected[i]) << "bubble entry " << i;
        // The manager has only two entries, so the third round checks the bubble alone.
        if (i < 2) {
            manager->getMarkup(i, markup.put());
            EXPECT_FLOAT_EQ(radiusOf(markup.get()), expected[i]) << "manager entry " << i;
        }
    }
}

} // namespace
