// The entry queries on the recording host: the retrieve, filter, sort and combine
// bases and the iterators they hand out, their saved forms (older forms read, newer
// ones refused), and the plug-in's media query and zone-contained filter.
#include <string.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RecordingHostTest.h"
#include "zio/BinaryCodec.h"
#include "zio/Media.h"
#include "zio/Persistent.h"
#include "ziotest/CodecRoundTrip.h"
#include "ziotest/MemoryMedia.h"
#include "zscene/Zone.h"
#include "zsdescriptions/EntryListIterator.h"
#include "zsdescriptions/HostArchive.h"
#include "zsdescriptions/HostControls.h"
#include "zsdescriptions/HostQueries.h"
#include "zsdescriptionstest/StudioHost.h"
#include "zsframework/QueryBases.h"
#include "zsscene/EntryQueries.h"
#include "ztest/LogRecorder.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace {

using ZUtils::Ptr;

// A media object of the MIME type, without bytes.
Ptr<ZIO::MediaObject> clip(const char* type)
{
    // The Ptr built from the raw pointer takes its own reference, so the object outlives the
    // temporary that make returns here.
    return Ptr<ZIO::MediaObject>(ZUtils::make<ZIOTest::MemoryMedia>("", type).get());
}

// Orders entries by name; a sort query made of the sort base.
class NameSort final : public ZUtils::Implement<ZStudio::SortQuery> {
public:
    ZUtils::Result iterate(ZStudio::EntryRepository* source, ZStudio::EntryIterator** out) override
    {
        // The base does the sorting and comes back to compare() below for each pair it has to
        // order, which is why the class can count its comparisons.
        return mBase.iterate(source, out);
    }
    // Only mBase is handed to the clone, so compares is no part of what is copied.
    ZUtils::Result clone(ZStudio::Query** out) override { return ZStudio::cloneWithBase<NameSort>(mBase, out); }
    bool isEqual(ZStudio::Query* other) override
    {
        // dynamic_cast yields null for a null argument as well as for a query of another class, so
        // both compare as unequal before the base is asked.
        auto* sort = dynamic_cast<NameSort*>(other);
        return sort && mBase.isEqual(sort);
    }
    bool accepts(ZStudio::Entry* entry) override { return mBase.accepts(entry); }
    ZUtils::Result getInputQuery(ZStudio::Query** out) override { return mBase.getInputQuery(out); }
    ZUtils::Result setInputQuery(ZStudio::Query* query) override { return mBase.setInputQuery(query); }
    bool isAscending() override { return mBase.isAscending(); }
    ZUtils::Result setAscending(bool ascending) override { return mBase.setAscending(ascending); }
    int32_t compare(ZStudio::Entry* first, ZStudio::Entry* second) override
    {
        // Counting happens here and nowhere else. A test can thus tell whether an iterator sorts
        // again by comparing the counter before and after using it.
        ++compares;
        return strcmp(first->getName(), second->getName());
    }
    // The base is given this object because the order lives in compare(), which the base cannot
    // supply. The pointer refers back to the owner of mBase, so the base must not outlive it or be
    // moved to another sort.
    ZStudio::SortQueryImplBase mBase{this};
    int compares = 0;
};

// A combine query made of the combine base.
class Union final : public ZUtils::Implement<ZStudio::CombineQuery> {
public:
    ZUtils::Result iterate(ZStudio::EntryRepository*, ZStudio::EntryIterator** out) override
    {
        *out = nullptr;
        // These tests use the class only for its list of input queries, so iterating is refused,
        // with the out pointer cleared first so that the caller never reads a stale value.
        return ZUtils::kNotImplemented;
    }
    ZUtils::Result clone(ZStudio::Query** out) override { return ZStudio::cloneWithBase<Union>(mBase, out); }
    bool isEqual(ZStudio::Query* other) override
    {
        auto* combined = dynamic_cast<Union*>(other);
        return combined && mBase.isEqual(combined);
    }
    bool accepts(ZStudio::Entry*) override { return false; }
    uint32_t getInputQueryCount() override { return mBase.getInputQueryCount(); }
    ZUtils::Result getInputQuery(uint32_t index, ZStudio::Query** out) override
    {
        return mBase.getInputQuery(index, out);
    }
    ZUtils::Result addInputQuery(ZStudio::Query* query) override { return mBase.addInputQuery(query); }
    ZUtils::Result removeInputQuery(ZStudio::Query* query) override { return mBase.removeInputQuery(query); }
    ZUtils::Result removeInputQueryAt(uint32_t index) override { return mBase.removeInputQueryAt(index); }
    ZStudio::CombineQueryImplBase mBase;
};

// Fixture for the tests below. Its helpers build entries in memory. An entry counts as stored when
// it has a database and as unstored when it has none, and the retrieve flags are tested against
// that difference.
class EntryQueries : public RecordingHostTest {
protected:
    // Makes an unstored entry unless a database is passed. The object is never left null: without
    // one given, a further plain entry stands in, so that media and zone checks have something to
    // look at and turn down.
    static Ptr<ZStudio::Entry> entry(const char* name, ZUtils::Unknown* object = nullptr,
                                     ZStudio::EntryDatabase* database = nullptr)
    {
        Ptr<StudioHost::Entry> made = ZUtils::make<StudioHost::Entry>();
        made->name = name;
        // An entry's object, when none is given: something that is no media.
        made->object =
            object ? Ptr<ZUtils::Unknown>(object)
                   : Ptr<ZUtils::Unknown>(static_cast<ZStudio::Entry*>(ZUtils::make<StudioHost::Entry>().get()));
        made->database = Ptr<ZStudio::EntryDatabase>(database);
        return Ptr<ZStudio::Entry>(made.get());
    }
    // The clip temporary lives until the end of this full expression, by which time the entry
    // holds its own reference to it.
    static Ptr<ZStudio::Entry> clipEntry(const char* name, const char* type) { return entry(name, clip(type).get()); }
    static Ptr<ZStudio::EntryListIterator> source(std::vector<Ptr<ZStudio::Entry>> entries)
    {
        return ZUtils::make<ZStudio::EntryListIterator>(std::move(entries));
    }
    // Reads from the iterator's present position to its end and leaves it there. Calling it twice
    // on one iterator needs a reset() between the calls, and calling it on a partly read one
    // returns only the rest.
    static std::vector<std::string> names(ZStudio::EntryIterator* iterator)
    {
        std::vector<std::string> found;
        for (const Ptr<ZStudio::Entry>& one : StudioHost::drain(iterator))
            found.emplace_back(one->getName());
        return found;
    }
    template <class I>
    static Ptr<I> made(const ZUtils::UUID& classId)
    {
        Ptr<I> query;
        // EXPECT is used because an ASSERT needs a function returning void. A failed creation is
        // therefore reported here, but the empty pointer still goes back to the caller.
        EXPECT_TRUE(ZUtils::succeeded(query.create(classId)) && query);
        return query;
    }

    // Google Test builds a new fixture for each test, so a reference set on this database in one
    // test is not seen by the next.
    Ptr<StudioHost::Database> mDatabase = ZUtils::make<StudioHost::Database>("world.z2", true, 0);
};

TEST_F(EntryQueries, TheRetrieveFlagsChooseStoredAndUnstoredEntries)
{
    Ptr<ZStudio::Entry> unstored = entry("scratch");
    Ptr<ZStudio::Entry> stored = entry("lamp", nullptr, mDatabase.get());
    struct Case {
        uint32_t flags;
        bool unstored, stored;
    };
    // The two low bits work independently: 0x1 lets unstored entries in and 0x2 shuts stored ones
    // out. So 0 takes stored only, 0x1 takes both, 0x2 takes neither and 0x3 takes unstored only.
    for (const Case& one :
         {Case{0, false, true}, Case{0x1, true, true}, Case{0x2, false, false}, Case{0x3, true, false}}) {
        ZStudio::RetrieveQueryImplBase base;
        base.setFlags(one.flags);
        EXPECT_EQ(base.accepts(unstored.get()), one.unstored) << one.flags;
        EXPECT_EQ(base.accepts(stored.get()), one.stored) << one.flags;
        // Null is refused under all four flag values, also under 0x1, which takes both kinds of
        // entry.
        EXPECT_FALSE(base.accepts(nullptr));
    }
}

TEST_F(EntryQueries, AReferenceObjectTakesOnlyEntriesOfThatVeryDatabase)
{
    // Both entries are called "lamp" and both databases get a reference object named "the
    // database". Names therefore cannot decide the outcome, only the identity of the reference
    // object can.
    Ptr<ZStudio::Entry> ours = entry("lamp", nullptr, mDatabase.get());
    Ptr<StudioHost::Database> other = ZUtils::make<StudioHost::Database>("other.z2", true, 0);
    Ptr<ZStudio::Entry> theirs = entry("lamp", nullptr, other.get());
    Ptr<ZUtils::Unknown> reference(static_cast<ZStudio::Entry*>(entry("the database").get()));
    mDatabase->reference = reference;
    other->reference = Ptr<ZUtils::Unknown>(static_cast<ZStudio::Entry*>(entry("the database").get()));
    ZStudio::RetrieveQueryImplBase base;
    // With flags 0 both entries would pass, since both are stored. The reference narrows this to
    // entries whose database holds this very object.
    base.setReference(reference.get());
    EXPECT_TRUE(base.accepts(ours.get()));
    EXPECT_FALSE(base.accepts(theirs.get()));

    // Equal: the same flags and the very same reference.
    Ptr<StudioHost::ObjectFilter> copy = ZUtils::make<StudioHost::ObjectFilter>();
    // The flags of the new filter have not been touched, but it has no reference yet, so the two
    // differ until copyTo carries the settings over.
    EXPECT_FALSE(base.isEqual(copy.get()));
    base.copyTo(copy.get());
    EXPECT_TRUE(base.isEqual(copy.get()));
    copy->setFlags(1);
    EXPECT_FALSE(base.isEqual(copy.get()));
}

TEST_F(EntryQueries, OlderSavedFormsAreRead)
{
    ZIOTest::Archive archive;
    // Writes the version 1 layouts by hand, since persist() is only exercised here for reading
    // them. Group names, field names and their order are the saved format itself and must stay as
    // they are even if the current layout changes.
    archive.write([](ZIO::Codec* codec) {
        uint32_t version = 1;
        uint32_t persistence = 0x3;
        codec->beginGroup("retrieveQuery");
        codec->codeUInt32("version", &version);
        // Version 1 names this field "persistence". Its value 0x3 must come back unchanged as the
        // flags.
        codec->codeUInt32("persistence", &persistence);
        codec->endGroup("retrieveQuery");
        codec->beginGroup("filterQuery");
        codec->codeUInt32("version", &version);
        ZStudio::Query* none = nullptr;
        // A null input query is still written, because the field has its place between the version
        // and the inverted mark.
        codec->codeObject("inputQuery", nullptr, ZStudio::Query::kIID, reinterpret_cast<void**>(&none), 0);
        bool inverted = true;
        // The old form stores a single bool where the filter now has a set of flags. True must
        // turn into kFilterInverted and nothing else.
        codec->codeBool("isInverted", &inverted);
        codec->endGroup("filterQuery");
    });
    ZStudio::RetrieveQueryImplBase retrieve;
    Ptr<ZStudio::FilterQuery> filter = made<ZStudio::FilterQuery>(ZStudio::kZoneContainedFilterClass);
    Ptr<ZStudio::Persistable> stored;
    ASSERT_EQ(stored.query(filter.get()), ZUtils::kSuccess);
    // Several bits are set beforehand so that the read has to replace the flags. If it merely
    // added the inverted flag to them, the last check of this test would fail.
    filter->setFlags(0x13);
    archive.read([&](ZIO::Codec* codec) {
        // The two groups are read in the order they were written: the retrieve query first, then
        // the filter.
        EXPECT_EQ(retrieve.persist(codec), ZUtils::kSuccess);
        EXPECT_EQ(stored->persist(codec, 1), ZUtils::kSuccess);
    });
    EXPECT_EQ(retrieve.getFlags(), 0x3u);
    EXPECT_EQ(filter->getFlags(), ZStudio::kFilterInverted);
}

TEST_F(EntryQueries, NewerSavedFormsAreRefusedWithTheirMessage)
{
    struct Case {
        const char* group;
        uint32_t version;
        const char* message;
    };
    // Each version is one above the newest that its reader knows: 3 where 2 is the newest, 2 where
    // 1 is. When a saved form gains a version, its row here has to move up with it, in both the
    // number and the message.
    for (const Case& one :
         {Case{"retrieveQuery", 3, "Cannot restore retrieveQuery version '3' expected version '2' or earlier"},
          Case{"filterQuery", 3, "Cannot restore filterQuery version '3' expected version '2' or earlier"},
          Case{"sortQuery", 2, "Cannot restore sortQuery version '2' expected version '1' or earlier"},
          Case{"combineQuery", 2, "Cannot restore combineQuery version '2' expected version '1' or earlier"}}) {
        ZIOTest::Archive archive;
        archive.write([&](ZIO::Codec* codec) {
            uint32_t version = one.version;
            // The group holds nothing but the version, so a reader has to decide on that field
            // alone.
            codec->beginGroup(one.group);
            codec->codeUInt32("version", &version);
            codec->endGroup(one.group);
        });
        // A recorder for each round keeps the counts apart, so the check for exactly one message
        // is not disturbed by the rounds before.
        ZTest::LogRecorder log;
        ZStudio::RetrieveQueryImplBase retrieve;
        Ptr<NameSort> sort = ZUtils::make<NameSort>();
        Ptr<Union> combined = ZUtils::make<Union>();
        Ptr<ZStudio::Persistable> filter = made<ZStudio::Persistable>(ZStudio::kZoneContainedFilterClass);
        archive.read([&](ZIO::Codec* codec) {
            const std::string group = one.group;
            // The filter is persisted through its class, which takes a class version as well. That
            // stays at 1 here while the group's own version is 3, so the refusal comes from the
            // group and not from the argument.
            ZUtils::Result result = group == "retrieveQuery" ? retrieve.persist(codec)
                                    : group == "filterQuery" ? filter->persist(codec, 1)
                                    : group == "sortQuery"   ? sort->mBase.persist(codec)
                                                             : combined->mBase.persist(codec);
            EXPECT_EQ(result, ZUtils::kFailure) << one.group;
        });
        EXPECT_EQ(log.count(one.message), 1u) << one.message;
    }
    // A query class reads only its own version.
    ZTest::LogRecorder log;
    Ptr<ZStudio::Persistable> media = made<ZStudio::Persistable>(ZStudio::kMediaQueryClass);
    ZIO::CBinaryCodec unused;
    // Here the class version passed as an argument is too new: 2, where the media query reports 1.
    // The codec has been given nothing to read.
    EXPECT_EQ(media->persist(unused.get(), 2), ZUtils::kFailure);
    EXPECT_EQ(log.count("Version 2 not supported"), 1u);
}

TEST_F(EntryQueries, ASortHandsOutItsEntriesAscending)
{
    Ptr<StudioHost::ObjectFilter> all = ZUtils::make<StudioHost::ObjectFilter>();
    all->setInterfaceId(ZUtils::Unknown::kIID);
    // Entries from entry() have no database, so without this flag the input query would drop them
    // all and the sort would have nothing to order.
    all->setFlags(ZStudio::kRetrieveUnstored);
    Ptr<NameSort> sort = ZUtils::make<NameSort>();
    sort->setInputQuery(all.get());
    Ptr<ZStudio::EntryListIterator> entries =
        source({entry("delta"), entry("alpha"), entry("echo"), entry("charlie"), entry("bravo")});
    Ptr<ZStudio::EntryIterator> sorted;
    ASSERT_EQ(sort->iterate(entries.get(), sorted.put()), ZUtils::kSuccess);
    const std::vector<std::string> ascending{"alpha", "bravo", "charlie", "delta", "echo"};
    EXPECT_EQ(names(sorted.get()), ascending);
    // Drained when made: handing out again compares nothing.
    const int compares = sort->compares;
    Ptr<ZStudio::EntryIterator> copy;
    // The iterator has just been read to its end, yet its clone hands out all five entries. A
    // clone starts at the beginning and does not take over the position.
    ASSERT_EQ(sorted->clone(copy.put()), ZUtils::kSuccess);
    EXPECT_EQ(names(copy.get()), ascending);
    sorted->reset();
    EXPECT_EQ(names(sorted.get()), ascending);
    EXPECT_EQ(sort->compares, compares);

    Ptr<ZStudio::EntryIterator> empty;
    // The source is a temporary that is released after this statement. The sorted iterator is
    // still usable afterwards, and with no entries its first next() already reports the end.
    ASSERT_EQ(sort->iterate(source({}).get(), empty.put()), ZUtils::kSuccess);
    Ptr<ZStudio::Entry> none;
    EXPECT_EQ(empty->next(none.put()), ZUtils::kEnd);
}

TEST_F(EntryQueries, AnEntryIteratorFilteredByNothingIsItself)
{
    Ptr<ZStudio::EntryListIterator> entries = source({entry("a"), entry("b")});
    Ptr<ZStudio::FilterQuery> zones = made<ZStudio::FilterQuery>(ZStudio::kZoneContainedFilterClass);
    zones->setFlags(ZStudio::kFilterInverted);
    Ptr<NameSort> sort = ZUtils::make<NameSort>();
    // The media query is a temporary too, so the sort must hold a reference of its own for the
    // iterate() below to work.
    sort->setInputQuery(made<ZStudio::Query>(ZStudio::kMediaQueryClass).get());
    Ptr<ZStudio::EntryIterator> sorted;
    ASSERT_EQ(sort->iterate(entries.get(), sorted.put()), ZUtils::kSuccess);

    Ptr<ZStudio::EntryIterator> same;
    // A null query means there is nothing to filter by. The same object comes back rather than a
    // copy, so both pointers share one position.
    ASSERT_EQ(sorted->iterate(nullptr, same.put()), ZUtils::kSuccess);
    EXPECT_EQ(same.get(), sorted.get());

    // A query entry iterator advances the iterator it was made from.
    Ptr<ZStudio::QueryEntryIterator> viaFilter = ZUtils::make<ZStudio::QueryEntryIterator>(entries.get(), zones.get());
    Ptr<ZStudio::Entry> first;
    // The filter is inverted and "a" has no zone among its children, so it passes. That it comes
    // first also shows that making the sorted iterator above left the source at its start.
    ASSERT_EQ(viaFilter->next(first.put()), ZUtils::kSuccess);
    EXPECT_STREQ(first->getName(), "a");
    // Only "b" remains, because taking "a" through the filter moved the shared source forward.
    // Code that needs its position kept must not read through such an iterator.
    EXPECT_EQ(names(entries.get()), std::vector<std::string>{"b"});
    Ptr<ZStudio::QueryEntryIterator> broken = ZUtils::make<ZStudio::QueryEntryIterator>(entries.get(), nullptr);
    // A missing query does not stop the iterator from being made. The failure shows only when the
    // first entry is asked for.
    EXPECT_EQ(broken->next(first.put()), ZUtils::kFailure);
}

TEST_F(EntryQueries, ACombineQueryKeepsItsQueriesInOrder)
{
    Ptr<Union> combined = ZUtils::make<Union>();
    for (const char* prefix : {"image/", "text/", "audio/"}) {
        Ptr<ZStudio::MediaQuery> media = made<ZStudio::MediaQuery>(ZStudio::kMediaQueryClass);
        media->setMimeType(prefix);
        ASSERT_EQ(combined->addInputQuery(media.get()), ZUtils::kSuccess);
        // Adding the same query again succeeds but has no effect: six calls leave three queries.
        // The match is by identity, not by isEqual(), since media queries that differ only in
        // prefix count as equal and would otherwise collapse into one.
        ASSERT_EQ(combined->addInputQuery(media.get()), ZUtils::kSuccess);
    }
    EXPECT_EQ(combined->getInputQueryCount(), 3u);
    ZIOTest::Archive archive;
    archive.write([&](ZIO::Codec* codec) { EXPECT_EQ(combined->mBase.persist(codec), ZUtils::kSuccess); });
    Ptr<Union> read = ZUtils::make<Union>();
    archive.read([&](ZIO::Codec* codec) { EXPECT_EQ(read->mBase.persist(codec), ZUtils::kSuccess); });
    // ASSERT, because the loop below reads indices 0 to 2 and uses what it gets.
    ASSERT_EQ(read->getInputQueryCount(), 3u);
    std::vector<std::string> prefixes;
    for (uint32_t index = 0; index < 3; ++index) {
        Ptr<ZStudio::Query> query;
        Ptr<ZStudio::MediaQuery> media;
        ASSERT_EQ(read->getInputQuery(index, query.put()), ZUtils::kSuccess);
        ASSERT_EQ(media.query(query.get()), ZUtils::kSuccess);
        prefixes.emplace_back(media->getMimeType());
    }
    // The extra parentheses keep the preprocessor from splitting the braced list at its commas.
    // This check is the one that proves the order, as the isEqual() below does not see the
    // prefixes.
    EXPECT_EQ(prefixes, (std::vector<std::string>{"image/", "text/", "audio/"}));
    EXPECT_TRUE(read->isEqual(combined.get()));

    // Null and out-of-range arguments are refused.
    Ptr<ZStudio::Query> none;
    EXPECT_EQ(read->addInputQuery(nullptr), ZUtils::kInvalidData);
    EXPECT_EQ(read->removeInputQuery(nullptr), ZUtils::kInvalidData);
    // Three queries have the indices 0 to 2, so 3 is the first one out of range.
    EXPECT_EQ(read->getInputQuery(3, none.put()), ZUtils::kInvalidData);
    EXPECT_EQ(read->removeInputQueryAt(3), ZUtils::kInvalidData);
    ASSERT_EQ(read->removeInputQueryAt(0), ZUtils::kSuccess);
    // Two queries against three can no longer be equal.
    EXPECT_FALSE(read->isEqual(combined.get()));
}

TEST_F(EntryQueries, TheMediaQueryTakesMediaOfItsTypes)
{
    Ptr<ZStudio::MediaQuery> images = made<ZStudio::MediaQuery>(ZStudio::kMediaQueryClass);
    EXPECT_STREQ(images->getMimeType(), "");
    // An empty prefix is the start of any type, so a new query takes text as readily as images.
    EXPECT_TRUE(images->accepts(clipEntry("any", "text/plain").get()));
    images->setMimeType("image/");
    EXPECT_TRUE(images->accepts(clipEntry("picture", "image/png").get()));
    EXPECT_FALSE(images->accepts(clipEntry("notes", "text/plain").get()));
    // This entry holds an object that is no media, which is refused before any type can be
    // compared.
    EXPECT_FALSE(images->accepts(entry("lamp").get()));
    EXPECT_FALSE(images->accepts(nullptr));

    // Its iterator goes over the host's stored media entries.
    Ptr<StudioHost::Entry> stored = ZUtils::make<StudioHost::Entry>();
    stored->name = "stored picture";
    stored->object = Ptr<ZUtils::Unknown>(clip("image/jpeg").get());
    stored->database = Ptr<ZStudio::EntryDatabase>(mDatabase.get());
    Ptr<ZStudio::EntryListIterator> entries =
        source({clipEntry("unstored picture", "image/png"), Ptr<ZStudio::Entry>(stored.get()),
                clipEntry("notes", "text/plain")});
    Ptr<ZStudio::EntryIterator> found;
    ASSERT_EQ(images->iterate(entries.get(), found.put()), ZUtils::kSuccess);
    // The unstored picture is missing although accepts() takes such entries, as the check on
    // "picture" above shows. Iterating asks for stored entries as well as for the type, so the two
    // answers may differ for the same entry.
    EXPECT_EQ(names(found.get()), std::vector<std::string>{"stored picture"});

    // Prefixes do not count in equality; a clone keeps its prefix.
    Ptr<ZStudio::MediaQuery> texts = made<ZStudio::MediaQuery>(ZStudio::kMediaQueryClass);
    texts->setMimeType("text/");
    EXPECT_TRUE(images->isEqual(texts.get()));
    EXPECT_FALSE(images->isEqual(made<ZStudio::Query>(ZStudio::kZoneContainedFilterClass).get()));
    Ptr<ZStudio::Query> copy;
    Ptr<ZStudio::MediaQuery> copied;
    ASSERT_EQ(images->clone(copy.put()), ZUtils::kSuccess);
    ASSERT_EQ(copied.query(copy.get()), ZUtils::kSuccess);
    EXPECT_STREQ(copied->getMimeType(), "image/");
}

TEST_F(EntryQueries, TheMediaQueryKeepsItsPrefixInTheArchive)
{
    Ptr<ZStudio::MediaQuery> images = made<ZStudio::MediaQuery>(ZStudio::kMediaQueryClass);
    images->setMimeType("image/");
    Ptr<ZStudio::MediaQuery> any = made<ZStudio::MediaQuery>(ZStudio::kMediaQueryClass);
    Ptr<ZStudio::Persistable> storedImages;
    Ptr<ZStudio::Persistable> storedAny;
    ASSERT_EQ(storedImages.query(images.get()), ZUtils::kSuccess);
    ASSERT_EQ(storedAny.query(any.get()), ZUtils::kSuccess);
    ZUtils::UUID classId{};
    uint32_t version = 0;
    // The class id and version reported here are what a caller stores in order to create the
    // object again and to pass the right version to persist().
    ASSERT_EQ(storedImages->getPersistInfo(&classId, &version), ZUtils::kSuccess);
    EXPECT_EQ(classId, ZStudio::kMediaQueryClass);
    EXPECT_EQ(version, 1u);

    ZIOTest::Archive archive;
    archive.write([&](ZIO::Codec* codec) {
        EXPECT_EQ(storedImages->persist(codec, 1), ZUtils::kSuccess);
        EXPECT_EQ(storedAny->persist(codec, 1), ZUtils::kSuccess);
        // A known value written straight after the empty prefix. Reading it back intact shows that
        // the empty form takes up exactly the fields read by hand below.
        uint32_t after = 0xC0FFEE;
        codec->codeUInt32("after", &after);
    });
    Ptr<ZStudio::MediaQuery> read = made<ZStudio::MediaQuery>(ZStudio::kMediaQueryClass);
    Ptr<ZStudio::Persistable> storedRead;
    ASSERT_EQ(storedRead.query(read.get()), ZUtils::kSuccess);
    archive.read([&](ZIO::Codec* codec) {
        EXPECT_EQ(storedRead->persist(codec, 1), ZUtils::kSuccess);
        EXPECT_STREQ(read->getMimeType(), "image/");
        // The empty prefix: a zero size and no value.
        uint32_t size = 1;
        // Both variables start with values other than those expected, size at 1 and after at 0, so
        // a read that leaves them untouched is noticed.
        uint32_t after = 0;
        EXPECT_EQ(codec->beginGroup("mimeType"), ZUtils::kSuccess);
        EXPECT_EQ(codec->codeUInt32("size", &size), ZUtils::kSuccess);
        EXPECT_EQ(codec->endGroup("mimeType"), ZUtils::kSuccess);
        EXPECT_EQ(codec->codeUInt32("after", &after), ZUtils::kSuccess);
        EXPECT_EQ(size, 0u);
        EXPECT_EQ(after, 0xC0FFEEu);
    });
}

TEST_F(EntryQueries, TheZoneFilterPassesEntriesWithAZoneChild)
{
    ZScene::CZone zone;
    ASSERT_TRUE(zone);
    Ptr<StudioHost::Entry> level = ZUtils::make<StudioHost::Entry>();
    level->name = "level";
    // Only this entry has a child whose object is a zone. Together with one that has no children
    // and one whose only child is no zone, it covers the three cases of the test.
    level->children = {entry("lamp"), entry("zone", zone.get())};
    Ptr<StudioHost::Entry> empty = ZUtils::make<StudioHost::Entry>();
    empty->name = "empty";
    Ptr<StudioHost::Entry> lamps = ZUtils::make<StudioHost::Entry>();
    lamps->name = "lamps";
    lamps->children = {entry("lamp")};
    // These entries are made without the entry() helper because their children must be set on the
    // concrete type, so each gets its plain object here.
    for (StudioHost::Entry* one : {level.get(), empty.get(), lamps.get()})
        one->object = Ptr<ZUtils::Unknown>(static_cast<ZStudio::Entry*>(ZUtils::make<StudioHost::Entry>().get()));
    Ptr<ZStudio::EntryListIterator> entries =
        source({Ptr<ZStudio::Entry>(level.get()), Ptr<ZStudio::Entry>(empty.get()), Ptr<ZStudio::Entry>(lamps.get())});

    Ptr<ZStudio::FilterQuery> zones = made<ZStudio::FilterQuery>(ZStudio::kZoneContainedFilterClass);
    EXPECT_TRUE(zones->test(level.get()));
    EXPECT_FALSE(zones->test(lamps.get()));
    EXPECT_FALSE(zones->test(nullptr));
    // Without an input query it accepts what its test passes.
    EXPECT_TRUE(zones->accepts(level.get()));
    EXPECT_FALSE(zones->accepts(empty.get()));
    zones->setFlags(ZStudio::kFilterInverted);
    EXPECT_TRUE(zones->test(empty.get()));
    // Inversion applies to the final answer, null included: null fails the plain test and
    // therefore passes the inverted one.
    EXPECT_TRUE(zones->test(nullptr));
    EXPECT_FALSE(zones->accepts(level.get()));

    // Over an input query: the input's entries that pass.
    Ptr<StudioHost::ObjectFilter> all = ZUtils::make<StudioHost::ObjectFilter>();
    all->setInterfaceId(ZUtils::Unknown::kIID);
    // The three entries have no database, so the input must let unstored ones through or none
    // would reach the zone test.
    all->setFlags(ZStudio::kRetrieveUnstored);
    zones->setFlags(0);
    zones->setInputQuery(all.get());
    Ptr<ZStudio::EntryIterator> found;
    ASSERT_EQ(zones->iterate(entries.get(), found.put()), ZUtils::kSuccess);
    EXPECT_EQ(names(found.get()), std::vector<std::string>{"level"});
    // The filter holds this same input query, not a copy, so the change takes effect at once. The
    // input now refuses the unstored level, and accepts() fails although the zone test itself
    // would still pass.
    all->setFlags(0);
    EXPECT_FALSE(zones->accepts(level.get()));
}

TEST_F(EntryQueries, TheZoneFilterClonesAndStoresItsInput)
{
    Ptr<ZStudio::FilterQuery> zones = made<ZStudio::FilterQuery>(ZStudio::kZoneContainedFilterClass);
    Ptr<ZStudio::MediaQuery> input = made<ZStudio::MediaQuery>(ZStudio::kMediaQueryClass);
    input->setMimeType("text/");
    zones->setInputQuery(input.get());
    // A second bit is set beside the inverted flag to check that cloning and storing carry the
    // whole value and not just the flag the filter acts on here.
    zones->setFlags(ZStudio::kFilterInverted | 0x4);

    Ptr<ZStudio::Query> copy;
    Ptr<ZStudio::FilterQuery> copied;
    ASSERT_EQ(zones->clone(copy.put()), ZUtils::kSuccess);
    ASSERT_EQ(copied.query(copy.get()), ZUtils::kSuccess);
    Ptr<ZStudio::Query> copiedInput;
    copied->getInputQuery(copiedInput.put());
    ASSERT_TRUE(copiedInput);
    // The clone has an input query of its own, equal to the first but a different object, so
    // changing one filter's input does not reach the other.
    EXPECT_NE(copiedInput.get(), static_cast<ZStudio::Query*>(input.get()));
    EXPECT_TRUE(copiedInput->isEqual(input.get()));
    EXPECT_TRUE(zones->isEqual(copied.get()));
    copied->setFlags(0);
    EXPECT_FALSE(zones->isEqual(copied.get()));
    copied->setInputQuery(nullptr);
    // The flags are made equal again so that the missing input is the only difference left for the
    // next check.
    copied->setFlags(zones->getFlags());
    EXPECT_FALSE(zones->isEqual(copied.get()));
    EXPECT_FALSE(zones->isEqual(nullptr));

    Ptr<ZStudio::Persistable> stored;
    ASSERT_EQ(stored.query(zones.get()), ZUtils::kSuccess);
    ZIOTest::Archive archive;
    archive.write([&](ZIO::Codec* codec) { EXPECT_EQ(stored->persist(codec, 1), ZUtils::kSuccess); });
    Ptr<ZStudio::FilterQuery> read = made<ZStudio::FilterQuery>(ZStudio::kZoneContainedFilterClass);
    Ptr<ZStudio::Persistable> storedRead;
    ASSERT_EQ(storedRead.query(read.get()), ZUtils::kSuccess);
    archive.read([&](ZIO::Codec* codec) { EXPECT_EQ(storedRead->persist(codec, 1), ZUtils::kSuccess); });
    EXPECT_EQ(read->getFlags(), ZStudio::kFilterInverted | 0x4);
    EXPECT_TRUE(read->isEqual(zones.get()));
    Ptr<ZStudio::Query> readInput;
    Ptr<ZStudio::MediaQuery> readMedia;
    read->getInputQuery(readInput.put());
    ASSERT_EQ(readMedia.query(readInput.get()), ZUtils::kSuccess);
    // Checked on its own, because the equality above ignores the prefix and would hold even if it
    // had been lost in the archive.
    EXPECT_STREQ(readMedia->getMimeType(), "text/");
}

TEST_F(EntryQueries, TheQueryClassesRefuseAnOuterObject)
{
    // The refusal is the expected result, so its code is named to the suppression for the length
    // of this test.
    ZUtils::ErrorSuppression quiet(ZUtils::kNoAggregation);
    for (const ZUtils::UUID& classId : {ZStudio::kMediaQueryClass, ZStudio::kZoneContainedFilterClass}) {
        Ptr<StudioHost::Entry> outer = ZUtils::make<StudioHost::Entry>();
        void* made = nullptr;
        // A non-null outer object asks for the new one to be made as part of it. Both classes must
        // turn that down and hand out no object.
        EXPECT_EQ(ZUtils::PtrBase::createInstance(classId, static_cast<ZStudio::Entry*>(outer.get()),
                                                  ZUtils::Unknown::kIID, &made),
                  ZUtils::kNoAggregation);
        EXPECT_EQ(made, nullptr);
    }
}

} // namespace
