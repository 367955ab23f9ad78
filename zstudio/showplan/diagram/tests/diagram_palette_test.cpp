// The diagram palette made by class id (directly and through the diagram manager; its
// colours and the host's are preferences as soon as the manager is made):
// its own colours by id, each a preference of the host whose change the palette
// sends, every other id answered by the editor host's palette.
#include <gtest/gtest.h>

#include "zsdescriptions/Controls.h"
#include "zsdescriptions/HostControls.h"
#include "zsdescriptions/HostEntries.h"
#include "zsdescriptions/HostPalette.h"
#include "zsdescriptions/HostPreferences.h"
#include "zsdescriptions/HostServices.h"
#include "zsdescriptions/StudioServices.h"
#include "zsshowplandiagram/DiagramMgr.h"
#include "zsshowplandiagram/DiagramPalette.h"
#include "zstudiohosttest/MessageCounter.h"
#include "zutils/Ptr.h"
#include "zutils/String.h"

namespace {

// Compares all four components exactly, alpha included. That suits colours that are stored and
// read back unchanged; a computed colour could differ in its last bit and fail.
bool sameColour(const ZMath::Vec4f& a, const ZMath::Vec4f& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

// The manager, made when the host collects its plug-in loaders, has every colour the
// diagrams draw in registered as a preference before any diagram or palette is asked
// for one: the palette's own and the host palette's.
TEST(DiagramPalette, ItsColoursAndTheHostsArePreferencesOnceTheManagerIsMade)
{
    ZUtils::Ptr<ZStudio::PreferenceRegistry> registry(ZStudio::kPreferenceManagerClass);
    ASSERT_TRUE(registry);
    ZUtils::Ptr<ZStudio::DiagramMgr> manager(ZStudio::kDiagramMgrClass);
    ASSERT_TRUE(manager);
    // Two ids of the diagram palette and two of the host's, looked up in the registry without this
    // test asking for a palette first.
    for (const ZUtils::UUID& id : {ZStudio::kGroupForegroundFillColour, ZStudio::kTimeAxisTextColour,
                                   ZStudio::kLineColour[0], ZStudio::kTextColour[1]}) {
        ZUtils::Ptr<ZStudio::Value> preference;
        // An EXPECT, so one missing preference does not hide the others; the message names the id.
        EXPECT_EQ(registry->findPreference(id, preference.put()), ZUtils::kSuccess) << id.toString().utf8();
    }
}

TEST(DiagramPalette, IsOneObjectAlsoThroughTheManager)
{
    ZUtils::Ptr<ZStudio::Palette> palette(ZStudio::kStandardDiagramPaletteClass);
    ASSERT_TRUE(palette);
    EXPECT_EQ(palette.get(), ZUtils::Ptr<ZStudio::Palette>(ZStudio::kStandardDiagramPaletteClass).get());
    ZUtils::Ptr<ZStudio::DiagramMgr> manager(ZStudio::kDiagramMgrClass);
    ASSERT_TRUE(manager);
    ZUtils::Ptr<ZUtils::Unknown> given;
    ASSERT_EQ(manager->getPalette(given.put()), ZUtils::kSuccess);
    ZUtils::Ptr<ZStudio::Palette> managers;
    // The manager hands its palette out as Unknown. The query brings it to the same interface as
    // palette before the addresses are compared, since two interfaces of one object can have
    // different addresses.
    ASSERT_EQ(managers.query(given.get()), ZUtils::kSuccess);
    EXPECT_EQ(managers.get(), palette.get());
}

TEST(DiagramPalette, GivesItsOwnColoursByTheirIds)
{
    ZUtils::Ptr<ZStudio::Palette> palette(ZStudio::kStandardDiagramPaletteClass);
    ASSERT_TRUE(palette);
    struct Case {
        ZUtils::UUID id;
        ZMath::Vec4f colour;
    };
    // These are the colours as long as no preference has been changed, and the palette is one
    // object for all the tests. A test that changes a colour therefore has to put it back.
    const Case cases[] = {
        {ZStudio::kGroupForegroundFillColour, {0.6f, 0.6f, 0.6f, 1.0f}},
        {ZStudio::kGroupSelectedFillColour, {0.6f, 0.6f, 0.4f, 1.0f}},
        {ZStudio::kTimeVerticalGuideLineColour, {0.1f, 0.1f, 0.4f, 1.0f}},
        {ZStudio::kTimeExecuteGuideLineColour, {0.1f, 0.1f, 0.2f, 1.0f}},
        {ZStudio::kTimeExecuteGuideFillColour, {0.4f, 0.4f, 0.6f, 0.5f}},
        {ZStudio::kTimeAxisLineColour, {0.1f, 0.1f, 0.2f, 1.0f}},
        {ZStudio::kTimeAxisFillColour, {0.4f, 0.4f, 0.6f, 0.5f}},
        {ZStudio::kTimeAxisTextColour, {0.1f, 0.1f, 0.2f, 1.0f}},
    };
    for (const Case& c : cases) {
        // Starts at zero, which matches no expected colour (their alpha is 1 or 0.5), so a call
        // that succeeds without writing anything is caught.
        ZMath::Vec4f colour(0.0f);
        ASSERT_EQ(palette->getColor(c.id, &colour), ZUtils::kSuccess);
        EXPECT_TRUE(sameColour(colour, c.colour)) << colour.x << " " << colour.y << " " << colour.z << " " << colour.w;
    }
}

TEST(DiagramPalette, HandsOtherIdsToTheHostsPalette)
{
    ZUtils::Ptr<ZStudio::Palette> palette(ZStudio::kStandardDiagramPaletteClass);
    ZUtils::Ptr<ZStudio::PaletteSource> host(ZStudio::kInterfaceCommandServiceClass);
    ZUtils::Ptr<ZStudio::Palette> hosts;
    ASSERT_TRUE(palette && host);
    ASSERT_EQ(host->getPalette(hosts.put()), ZUtils::kSuccess);
    // The two start different, 0 and 1, so they can only become equal if at least one call writes
    // its colour.
    ZMath::Vec4f line(0.0f), hostLine(1.0f);
    ASSERT_EQ(palette->getColor(ZStudio::kLineColour[0], &line), ZUtils::kSuccess);
    ASSERT_EQ(hosts->getColor(ZStudio::kLineColour[0], &hostLine), ZUtils::kSuccess);
    EXPECT_TRUE(sameColour(line, hostLine));

    // An id neither knows leaves the colour as it was.
    ZMath::Vec4f untouched(0.25f);
    // The refusal must also leave the caller's value alone: 0.25 goes in and 0.25 is still there,
    // so a caller can set a fallback colour before asking.
    EXPECT_EQ(palette->getColor(ZUtils::UUID::literal("{00000000-1111-2222-3333-444444444444}"), &untouched),
              ZUtils::kInvalidData);
    EXPECT_TRUE(sameColour(untouched, ZMath::Vec4f(0.25f)));
}

TEST(DiagramPalette, EachColourIsAPreferenceWhoseChangeThePaletteSends)
{
    ZUtils::Ptr<ZStudio::Palette> palette(ZStudio::kStandardDiagramPaletteClass);
    ASSERT_TRUE(palette);
    ZUtils::Ptr<ZUtils::Unknown> given;
    // The preference comes as Unknown and is queried for Value, the interface through which it is
    // described and set.
    ASSERT_EQ(palette->getColorPreference(ZStudio::kTimeAxisTextColour, given.put()), ZUtils::kSuccess);
    ZUtils::Ptr<ZStudio::Value> preference;
    ASSERT_EQ(preference.query(given.get()), ZUtils::kSuccess);
    // Shown in the Preferences dialog under its title, kept under its key.
    ZUtils::Ptr<ZStudio::ControlDesc> description;
    ASSERT_EQ(preference->getDesc(description.put()), ZUtils::kSuccess);
    EXPECT_STREQ(description->getLabel(), "Time Axis Text");
    ZUtils::Ptr<ZStudio::Named> named;
    // The title is read from the description directly, the key through its Named interface.
    ASSERT_EQ(named.query(description.get()), ZUtils::kSuccess);
    EXPECT_STREQ(named->getName(), "zstudio:showplan:paletteTimeAxisText");

    // Listens to the palette, not to the preference, and has to exist before the first setValue or
    // that change would go uncounted.
    auto changes = ZUtils::make<ZStudioHostTest::MessageCounter>(ZStudio::kPaletteChangedMessage,
                                                                 static_cast<ZStudio::Palette*>(palette.get()));
    // Kept so that the colour can be put back at the end.
    ZMath::Vec4f before(0.0f);
    ASSERT_EQ(palette->getColor(ZStudio::kTimeAxisTextColour, &before), ZUtils::kSuccess);
    ZUtils::Ptr<ZStudio::Variant> red = ZStudio::newVariant();
    ASSERT_TRUE(red);
    red->setVec4(ZMath::Vec4f(1.0f, 0.0f, 0.0f, 1.0f));
    ASSERT_EQ(preference->setValue(red.get()), ZUtils::kSuccess);
    // The default is 0.1, 0.1, 0.2, so red is a real change and sends exactly one message; the
    // colour read next is already the new one.
    EXPECT_EQ(changes->count, 1);
    ZMath::Vec4f now(0.0f);
    palette->getColor(ZStudio::kTimeAxisTextColour, &now);
    EXPECT_TRUE(sameColour(now, ZMath::Vec4f(1.0f, 0.0f, 0.0f, 1.0f)));
    // The colour it has already: nothing is sent.
    preference->setValue(red.get());
    // The count stays at 1, so listeners are not made to redraw for a value that did not change.
    EXPECT_EQ(changes->count, 1);

    ZUtils::Ptr<ZStudio::Variant> back = ZStudio::newVariant();
    back->setVec4(before);
    preference->setValue(back.get());
    // Putting the old colour back is a change like any other: the count goes 1 for red, 1 for red
    // again, 2 for this.
    EXPECT_EQ(changes->count, 2);
    palette->getColor(ZStudio::kTimeAxisTextColour, &now);
    EXPECT_TRUE(sameColour(now, before));
}

// A change of the host's palette reaches the diagram palette's listeners too.
TEST(DiagramPalette, PassesTheHostPalettesChangesOn)
{
    ZUtils::Ptr<ZStudio::Palette> palette(ZStudio::kStandardDiagramPaletteClass);
    ZUtils::Ptr<ZStudio::PaletteSource> host(ZStudio::kInterfaceCommandServiceClass);
    ZUtils::Ptr<ZStudio::Palette> hosts;
    ASSERT_TRUE(palette && host);
    ASSERT_EQ(host->getPalette(hosts.put()), ZUtils::kSuccess);
    ZUtils::Ptr<ZUtils::Unknown> given;
    // The preference is taken from the host's palette while the counter below listens to the
    // diagram palette, so a message can only be counted if it is passed from one to the other.
    ASSERT_EQ(hosts->getColorPreference(ZStudio::kLineColour[0], given.put()), ZUtils::kSuccess);
    ZUtils::Ptr<ZStudio::Value> line;
    ASSERT_EQ(line.query(given.get()), ZUtils::kSuccess);
    auto changes = ZUtils::make<ZStudioHostTest::MessageCounter>(ZStudio::kPaletteChangedMessage,
                                                                 static_cast<ZStudio::Palette*>(palette.get()));
    ZMath::Vec4f before(0.0f);
    hosts->getColor(ZStudio::kLineColour[0], &before);
    ZUtils::Ptr<ZStudio::Variant> green = ZStudio::newVariant();
    green->setVec4(ZMath::Vec4f(0.0f, 1.0f, 0.0f, 1.0f));
    ASSERT_EQ(line->setValue(green.get()), ZUtils::kSuccess);
    // One change in the host gives one message here; a palette that listened to the host twice
    // would give 2.
    EXPECT_EQ(changes->count, 1);
    ZMath::Vec4f now(0.0f);
    // Read through the diagram palette on purpose: it must answer the host's new colour, not one
    // it kept from before the change.
    palette->getColor(ZStudio::kLineColour[0], &now);
    EXPECT_TRUE(sameColour(now, ZMath::Vec4f(0.0f, 1.0f, 0.0f, 1.0f)));
    // The host's palette outlives this test, so its line colour is restored for whatever reads it
    // next.
    ZUtils::Ptr<ZStudio::Variant> back = ZStudio::newVariant();
    back->setVec4(before);
    line->setValue(back.get());
}

} // namespace
