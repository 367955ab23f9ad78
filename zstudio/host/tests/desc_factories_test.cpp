// The factories a class description hands out (ClassDesc::createObject): without a
// source a new object of the class, with one a copy of the source's object (its values,
// not the objects it refers to), each listed in the tree, one undo step that undo
// takes back and redo makes again, and saved; a factory with nothing to make makes
// nothing.
#include <string>
#include <vector>

#include <QTreeWidget>
#include <gtest/gtest.h>

#include "ActionManagerImpl.h"
#include "EntryManagerImpl.h"
#include "HostTestSupport.h"
#include "zsdescriptions/HostEntries.h"
#include "ztest/TestSupport.h"

namespace {

// Each test opens a window on the sample database, asks the class description of the entry "first"
// for a factory through factoryFor, and runs createEntry. The outcome is checked in the stored
// samples, in the object tree and in the host's undo list. Made objects are recognised by their
// empty name, so madeSamples() counts correctly only while the samples written beforehand have
// names. The undo list is reached through hostActions() and does not belong to the fixture, so it
// is emptied around each test.
class DescFactories : public testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure inside a helper returns only from that helper; the wrapper makes SetUp
        // stop too.
        ASSERT_NO_FATAL_FAILURE(HostTest::openSamples(window, folder / "samples.zml2"));
        // Cleared after opening, so that canUndo() in a test speaks only of steps the test made
        // itself.
        ZStudioHost::hostActions()->clear();
        first = HostTest::entryNamed("first");
        ASSERT_TRUE(first && first->description());
    }
    // Runs before the fixture's members are destroyed, so the steps are let go while the window
    // still exists.
    void TearDown() override { ZStudioHost::hostActions()->clear(); }

    // The unnamed samples of the open database (the ones the factories made).
    std::vector<ZUtils::Ptr<ZStudioHostTest::Sample>> madeSamples() const
    {
        return ZStudioHostTest::objectsWith<ZStudioHostTest::Sample>(
            [](ZStudio::Entry* entry) { return !*entry->getName(); });
    }
    // Counts "first" together with its siblings: 2 as written, 3 with a made sample. It gives -1
    // when the item is not found or has no parent, which no expected count can match.
    int listedSamples()
    {
        QTreeWidgetItem* item = HostTest::itemOf(window, "first");
        return item && item->parent() ? item->parent()->childCount() : -1;
    }
    // Null both when createObject fails or makes nothing and when the made object is no
    // EntryFactory, so callers assert on the result.
    ZUtils::Ptr<ZStudio::EntryFactory> factoryFor(ZUtils::Unknown* source)
    {
        ZUtils::Ptr<ZUtils::Unknown> made;
        ZUtils::Ptr<ZStudio::EntryFactory> factory;
        if (ZUtils::succeeded(first->description()->createObject(source, made.put())) && made)
            factory.query(made.get());
        return factory;
    }

    // Declared before the window and so destroyed after it: the folder outlives the window that
    // has a database open in it.
    ZTest::TempFolder folder;
    ZStudioHost::MainWindow window;
    ZStudioHost::EntryImpl* first = nullptr;
};

TEST_F(DescFactories, TheActionFactoryMakesANewObjectOfTheClassAsOneStep)
{
    ZUtils::Ptr<ZStudio::EntryFactory> factory = factoryFor(nullptr);
    ASSERT_TRUE(factory);
    // The query checks the kind of factory: no source must give a DescActionFactory, where a
    // source gives a DescObjectFactory.
    ZUtils::Ptr<ZStudio::DescActionFactory> action;
    EXPECT_TRUE(ZUtils::succeeded(action.query(factory.get())));
    ZUtils::Ptr<ZStudio::Entry> made;
    ASSERT_EQ(factory->createEntry(made.put()), ZUtils::kSuccess);
    ASSERT_TRUE(made);
    ASSERT_EQ(madeSamples().size(), 1u);
    // Level 0 tells a new object from a copy, since "first" has level 2.
    EXPECT_EQ(madeSamples()[0]->getLevel(), 0.0f) << "a new sample";
    EXPECT_EQ(listedSamples(), 3);
    ASSERT_TRUE(ZStudioHost::hostActions()->canUndo());
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    EXPECT_TRUE(madeSamples().empty());
    EXPECT_EQ(listedSamples(), 2);
    ASSERT_EQ(ZStudioHost::hostActions()->redo(), ZUtils::kSuccess);
    EXPECT_EQ(madeSamples().size(), 1u);
}

TEST_F(DescFactories, TheObjectFactoryCopiesItsSourceButNotWhatItRefersTo)
{
    ZUtils::Ptr<ZStudioHostTest::Sample> original = HostTest::sampleNamed("first");
    ZUtils::Ptr<ZStudioHostTest::Sample> second = HostTest::sampleNamed("second");
    ASSERT_TRUE(original && second);
    // Gives the source a reference to follow. Were the partner copied as well, there would be two
    // unnamed samples instead of one.
    ASSERT_EQ(original->setPartner(second.get()), ZUtils::kSuccess);
    ZUtils::Ptr<ZStudio::EntryFactory> factory = factoryFor(static_cast<ZStudio::Entry*>(first));
    ASSERT_TRUE(factory);
    ZUtils::Ptr<ZStudio::DescObjectFactory> copier;
    EXPECT_TRUE(ZUtils::succeeded(copier.query(factory.get())));
    ZUtils::Ptr<ZStudio::Entry> made;
    ASSERT_EQ(factory->createEntry(made.put()), ZUtils::kSuccess);
    ASSERT_TRUE(made);
    EXPECT_STREQ(made->getName(), "") << "names are the source's alone";
    std::vector<ZUtils::Ptr<ZStudioHostTest::Sample>> copies = madeSamples();
    ASSERT_EQ(copies.size(), 1u) << "the partner is not copied";
    EXPECT_NE(copies[0].get(), original.get());
    EXPECT_EQ(copies[0]->getLevel(), 2.0f);
    EXPECT_EQ(copies[0]->getCount(), 3u);
    EXPECT_STREQ(copies[0]->getTitle(), "One");
    ZUtils::Ptr<ZStudioHostTest::Sample> partner;
    copies[0]->getPartner(partner.put());
    // The copy refers to the very object its source refers to.
    EXPECT_EQ(partner.get(), second.get());
    EXPECT_EQ(listedSamples(), 3);
    // rfind with position 0 can match only at the start, so this asks whether the text begins with
    // "Copy " and leaves the rest open.
    EXPECT_EQ(std::string(ZStudioHost::hostActions()->getUndoText()).rfind("Copy ", 0), 0u);

    // Undo deletes the copy; redo copies the source again, under the same id.
    ZStudio::ObjectId id{};
    ASSERT_EQ(made->getObjectId(&id), ZUtils::kSuccess);
    // The test's pointers to the copy and its partner are let go before undo deletes the copy.
    copies.clear();
    partner = nullptr;
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    EXPECT_TRUE(madeSamples().empty());
    EXPECT_EQ(listedSamples(), 2);
    ASSERT_EQ(ZStudioHost::hostActions()->redo(), ZUtils::kSuccess);
    copies = madeSamples();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_STREQ(copies[0]->getTitle(), "One");
    ZUtils::Ptr<ZStudio::Entry> again;
    // The entry is looked up from the redone object, because made still holds the entry from
    // before the undo.
    ASSERT_EQ(ZStudioHost::hostEntries()->findEntry(copies[0].get(), again.put()), ZUtils::kSuccess);
    ZStudio::ObjectId redone{};
    again->getObjectId(&redone);
    EXPECT_EQ(redone.number, id.number);

    // The copy is written with the database.
    std::string problem;
    ASSERT_TRUE(window.save(&problem)) << problem;
    copies.clear();
}

TEST_F(DescFactories, AFactoryWithNothingToMakeMakesNothing)
{
    struct Case {
        const char* name;
        ZUtils::UUID factoryClass;
    };
    const Case cases[] = {{"copies without a source", ZStudio::kDescObjectFactoryClass},
                          {"new objects without a class", ZStudio::kDescActionFactoryClass}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Made straight from the class id and not by a description, so neither a source nor a
        // class has been set.
        ZUtils::Ptr<ZStudio::EntryFactory> factory(test.factoryClass);
        ASSERT_TRUE(factory);
        ZUtils::Ptr<ZStudio::Entry> made;
        EXPECT_EQ(factory->createEntry(made.put()), ZUtils::kFailure);
        EXPECT_FALSE(made);
    }
    // A source that is no stored object.
    ZUtils::Ptr<ZStudio::EntryFactory> factory = factoryFor(nullptr);
    // The source given here is itself a factory: a valid object, but none that the database
    // stores. The refusal is expected from createEntry.
    ZUtils::Ptr<ZStudio::DescObjectFactory> copier(ZStudio::kDescObjectFactoryClass);
    ZUtils::Ptr<ZStudio::EntryFactory> copies;
    ASSERT_TRUE(copier && ZUtils::succeeded(copies.query(copier.get())));
    copier->setSource(factory.get());
    ZUtils::Ptr<ZStudio::Entry> made;
    EXPECT_EQ(copies->createEntry(made.put()), ZUtils::kFailure);
    EXPECT_TRUE(madeSamples().empty());
    // A failed make must leave no empty step behind.
    EXPECT_FALSE(ZStudioHost::hostActions()->canUndo());
}

} // namespace
