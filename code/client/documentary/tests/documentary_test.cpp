// The documentaries: the manager's entries keep their indices and the menu system is
// told of each one filled and emptied; the documentary's fields and stored form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DocumentaryImpl.h"
#include "DocumentaryManagerImpl.h"
#include "documentary/DocumentaryClasses.h"
#include "navigatortest/InertMenu.h"
#include "zio/XMLCodec.h"
#include "ziotest/CodecRoundTrip.h"
#include "zsshowplanbase/ElementGroup.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"
#include "zutils/Symbol.h"

namespace {

using ZUtils::Ptr;

// The menu system: records what it is told, as "added 0", "removed 0" ...
class MenuRecorder final : public NavigatorTest::InertMenu {
public:
    // Overrides only the two notices the manager sends; the rest of the menu interface stays as
    // InertMenu has it.
    void addDocumentary(int32_t index) override { notices().push_back("added " + std::to_string(index)); }
    void removeDocumentary(int32_t index) override { notices().push_back("removed " + std::to_string(index)); }
    // The list is static, so a test can read it without holding the recorder that the manager
    // reached by class id.
    static std::vector<std::string>& notices()
    {
        static std::vector<std::string> sNotices;
        return sNotices;
    }
};

// Registered under the class id the manager asks for, so its notices land in this recorder instead
// of a real menu system.
const ZUtils::FactoryRegistration<ZUtils::SingletonFactoryImpl<MenuRecorder>> sMenus(HV::kHalvoranUIClass,
                                                                                     "HV::CHalvoranUI",
                                                                                     "Menu system recorder");

class Documentaries : public ::testing::Test {
protected:
    // The notices outlive each test, so they are cleared here to let every test compare the whole
    // list from its own start.
    void SetUp() override { MenuRecorder::notices().clear(); }

    // Made by class id rather than by constructor, which also exercises the library's
    // registration.
    Ptr<HV::Documentary> documentary(const char* title)
    {
        Ptr<HV::Documentary> made(HV::CDocumentary::kCLSID);
        made->setTitle(title);
        return made;
    }
    // The titles of the entries ("-" for an emptied one).
    std::vector<std::string> entries()
    {
        std::vector<std::string> out;
        for (uint32_t i = 0; i < manager->getCount(); ++i) {
            // A fresh pointer for each entry, so that a "-" can come only from what the manager
            // handed out for this index.
            Ptr<HV::Documentary> entry;
            EXPECT_EQ(manager->getDocumentary(i, entry.put()), ZUtils::kSuccess);
            out.push_back(entry ? entry->getTitle() : "-");
        }
        return out;
    }

    // Made directly, not by class id, so each test begins with an empty list whose first entry
    // gets index 0. The registered singleton would carry entries over from test to test.
    Ptr<HV::DocumentaryManager> manager = ZUtils::make<HV::DocumentaryManagerImpl>();
};

TEST_F(Documentaries, EntriesKeepTheirIndicesAndTheMenuSystemIsToldOfEach)
{
    Ptr<HV::Documentary> a = documentary("Volcanoes");
    Ptr<HV::Documentary> b = documentary("Glaciers");
    ASSERT_EQ(manager->addDocumentary(a.get()), ZUtils::kSuccess);
    ASSERT_EQ(manager->addDocumentary(b.get()), ZUtils::kSuccess);
    // The documentary is still listed at index 0, so a second add is refused and the list stays at
    // two entries.
    EXPECT_EQ(manager->addDocumentary(a.get()), ZUtils::kFailure);
    ASSERT_EQ(manager->removeDocumentary(a.get()), ZUtils::kSuccess);
    // Entry 0 is now empty and no other entry holds the documentary, so the search ends at the
    // count and the removal fails.
    EXPECT_EQ(manager->removeDocumentary(a.get()), ZUtils::kFailure);
    EXPECT_EQ(entries(), (std::vector<std::string>{"-", "Glaciers"}));
    EXPECT_EQ(MenuRecorder::notices(), (std::vector<std::string>{"added 0", "added 1", "removed 0"}))
        << "a refused add or remove tells nothing";

    // The emptied entry 0 is not reused: the list has two entries, so the documentary comes back
    // at index 2.
    ASSERT_EQ(manager->addDocumentary(a.get()), ZUtils::kSuccess);
    EXPECT_EQ(entries(), (std::vector<std::string>{"-", "Glaciers", "Volcanoes"}));
    EXPECT_EQ(MenuRecorder::notices().back(), "added 2");
    // Starts out non-null so that the failed call below would be caught if it wrote null. The list
    // has three entries, which makes 3 the first index out of range.
    HV::Documentary* untouched = a.get();
    EXPECT_EQ(manager->getDocumentary(3, &untouched), ZUtils::kInvalidData);
    EXPECT_EQ(untouched, a.get());
}

// Entry 0 is filled, emptied and left empty, and the second add goes to index 1, as the notices
// show.
TEST_F(Documentaries, RemovingAndAddingAgainAppendsANewEntry)
{
    Ptr<HV::Documentary> a = documentary("Volcanoes");
    manager->addDocumentary(a.get());
    manager->removeDocumentary(a.get());
    manager->addDocumentary(a.get());
    EXPECT_EQ(entries(), (std::vector<std::string>{"-", "Volcanoes"}));
    EXPECT_EQ(MenuRecorder::notices(), (std::vector<std::string>{"added 0", "removed 0", "added 1"}));
    // Entry 0 holds null at this point, so a plain search for null would find it and report
    // success.
    EXPECT_EQ(manager->removeDocumentary(nullptr), ZUtils::kFailure) << "an emptied entry holds no documentary";
}

TEST_F(Documentaries, TheManagerIsOnePerProcess)
{
    Ptr<HV::DocumentaryManager> first(HV::kDocumentaryManagerClass);
    ASSERT_TRUE(first);
    // The first pointer is still held during the second request, so equal addresses mean one
    // shared instance and not a reused address.
    EXPECT_EQ(Ptr<HV::DocumentaryManager>(HV::kDocumentaryManagerClass).get(), first.get());
}

// Writes a documentary as XML, reads it into a new object and compares the fields. The script is
// left unset, so the link is also tried with nothing to point to.
TEST_F(Documentaries, TheStoredFieldsComeBackAndOtherVersionsAreRefused)
{
    Ptr<HV::Documentary> made = documentary("Life in the Reef");
    made->setClickableClassName("Reefs");
    ZShowPlan::CTimelinePlan plan;
    made->setShowPlan(plan.get());
    Ptr<ZIO::MediaObject> script;
    EXPECT_EQ(made->getCleanupScript(script.put()), ZUtils::kSuccess);
    EXPECT_FALSE(script) << "no clean-up script until one is set";

    Ptr<ZIO::Persistent> stored;
    stored.query(made.get());
    std::string xml;
    Ptr<ZIO::Persistent> copy = ZIOTest::roundTrip(stored.get(), ZIO::CXMLCodec::kCLSID, &xml);
    ASSERT_TRUE(copy) << xml;
    Ptr<HV::Documentary> read;
    read.query(copy.get());
    EXPECT_STREQ(read->getTitle(), "Life in the Reef");
    EXPECT_STREQ(read->getClickableClassName(), "Reefs");
    // Only the class name is set and stored; the symbol must match the one looked up from that
    // name.
    EXPECT_EQ(read->getClickableClass(), ZUtils::CSymbolManager()->lookup("Reefs"));
    Ptr<ZUtils::Unknown> readPlan;
    read->getPlan(readPlan.put());
    EXPECT_TRUE(readPlan);
    // All four names must appear in the XML, so cleanupScript is written even when there is no
    // script.
    for (const char* field : {"title", "clickableClass", "showPlan", "cleanupScript"})
        EXPECT_NE(xml.find(field), std::string::npos) << field;

    HV::DocumentaryImpl refusing(nullptr);
    // The versions on either side of 1. A null codec is enough because the version is refused
    // before the codec is used.
    for (const uint32_t version : {0u, 2u})
        EXPECT_EQ(refusing.persist(nullptr, version), ZUtils::kFailure) << version;
}

} // namespace
