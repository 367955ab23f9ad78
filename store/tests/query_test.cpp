// Queries: glob patterns, the query texts, and searches of a database and of the
// database manager by class, name, interface and glob.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "MemoryDatabase.h"
#include "QueryImpl.h"
#include "StoreTestSupport.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Query.h"

namespace StoreTest {
namespace {

// Checks the glob matcher on its own, then searches a small in-memory database, and finally two
// databases through the manager. The fixture creates four objects whose ids follow the order of
// creation, and the tests state their expected results as those ids. A query is either created
// from its class and given a value, or compiled from text; it then goes to the database's search
// interface together with a Collector. The ids collected are sorted before they are compared, so
// the tests do not depend on the order in which a search delivers them.
TEST(GlobPattern, MatchesWithBacktracking)
{
    struct Case {
        const char* pattern;
        const char* text;
        bool matches;
    };
    // "a*b?c" on "abbyc" needs backtracking: with an empty star, the question mark takes the
    // second b and c meets y, so the star has to grow by one b before the rest fits. The other
    // rows settle that matching is case-sensitive, that a star may match nothing, and that
    // brackets are ordinary characters.
    const Case cases[] = {
        {"*a", "aba", true},      {"*a", "ba", true},
        {"*a", "ab", false},      {"a*b?c", "axxbyc", true},
        {"a*b?c", "abbyc", true}, {"a*b?c", "abc", false},
        {"??", "ab", true},       {"??", "a", false},
        {"??", "abc", false},     {"*", "", true},
        {"*", "anything", true},  {"", "", true},
        {"", "a", false},         {"ZStore::*", "ZStore::CText", true},
        {"a*", "A", false},       {"*x*y*", "axbxcyd", true},
        {"a**b", "ab", true},     {"[a]", "[a]", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZStore::GlobQueryImpl::matches(c.pattern, c.text), c.matches) << c.pattern << " / " << c.text;
}

// Collects the ids of the candidates it is handed.
class Collector final : public ZUtils::Implement<ZStore::SearchListener> {
public:
    ZUtils::Result receive(ZStore::QueryCandidate* candidate) override
    {
        found.push_back(candidate->oid);
        return ZUtils::kSuccess;
    }
    // Repeated ids are kept, which the search over two databases relies on.
    std::vector<uint32_t> found;
};

class QuerySearch : public ::testing::Test {
protected:
    void SetUp() override
    {
        database = openMemoryDatabase();
        ASSERT_TRUE(database);
        // The order of these calls fixes the ids that the tests expect.
        add(kTestNodeClass, "alpha");        // 1
        add(kTestNodeClass, "beta");         // 2
        add(ZStore::CText::kCLSID, "alps");  // 3
        add(ZStore::CText::kCLSID, nullptr); // 4
        compiler.create(ZStore::CQueryCompiler::kCLSID);
        ASSERT_TRUE(compiler);
    }

    void add(const ZUtils::UUID& classId, const char* name)
    {
        ZUtils::Ptr<ZUtils::Unknown> object;
        // Passing 0 leaves the id to the database. The reference ends with this function, so the
        // searches find objects the test no longer holds.
        ASSERT_EQ(database->createObject(0, name, classId, ZUtils::Unknown::kIID, object.putVoid()), ZUtils::kSuccess);
    }

    std::vector<uint32_t> search(ZStore::Query* query)
    {
        ZUtils::Ptr<ZStore::Searchable> searchable;
        EXPECT_EQ(searchable.query(database.get()), ZUtils::kSuccess);
        auto collector = make<Collector>();
        EXPECT_EQ(searchable->search(query, collector.get()), ZUtils::kSuccess);
        std::sort(collector->found.begin(), collector->found.end());
        return collector->found;
    }

    std::vector<uint32_t> searchText(const char* text)
    {
        ZUtils::Ptr<ZStore::Query> query;
        EXPECT_EQ(compiler->compile(text, query.put()), ZUtils::kSuccess) << text;
        // A text that fails to compile has already been recorded as a failure; the empty list
        // avoids searching with a null query.
        return query ? search(query.get()) : std::vector<uint32_t>{};
    }

    ZUtils::Ptr<ZStore::Database> database;
    ZUtils::Ptr<ZStore::QueryCompiler> compiler;
};

TEST_F(QuerySearch, ByClassNameInterfaceAndGlob)
{
    ZUtils::Ptr<ZStore::UUIDQuery> byClass;
    ASSERT_EQ(byClass.create(ZStore::CClassQuery::kCLSID), ZUtils::kSuccess);
    byClass->setUUID(ZStore::CText::kCLSID);
    EXPECT_EQ(search(byClass.get()), (std::vector<uint32_t>{3, 4}));

    ZUtils::Ptr<ZStore::StringQuery> byName;
    ASSERT_EQ(byName.create(ZStore::CNameQuery::kCLSID), ZUtils::kSuccess);
    byName->setString("beta");
    EXPECT_EQ(search(byName.get()), std::vector<uint32_t>{2});

    ZUtils::Ptr<ZStore::UUIDQuery> byInterface;
    ASSERT_EQ(byInterface.create(ZStore::CInterfaceQuery::kCLSID), ZUtils::kSuccess);
    byInterface->setUUID(ZStore::Text::kIID);
    EXPECT_EQ(search(byInterface.get()), (std::vector<uint32_t>{3, 4}));

    ZUtils::Ptr<ZStore::StringQuery> glob;
    ASSERT_EQ(glob.create(ZStore::CGlobQuery::kCLSID), ZUtils::kSuccess);
    glob->setString("al*");
    EXPECT_EQ(search(glob.get()), (std::vector<uint32_t>{1, 3}));
    // Through the class's registered name when the object's name does not match.
    glob->setString("ZStore::C*");
    // Object 3 is named "alps" and object 4 has no name, so both are found by their class name
    // only.
    EXPECT_EQ(search(glob.get()), (std::vector<uint32_t>{3, 4}));
}

TEST_F(QuerySearch, QueryTexts)
{
    EXPECT_TRUE(searchText("").empty());
    // A group without terms matches nothing under all, but everything under none.
    EXPECT_TRUE(searchText("(all)").empty());
    EXPECT_EQ(searchText("(none)"), (std::vector<uint32_t>{1, 2, 3, 4}));
    // Terms side by side at the top level are alternatives: either name is enough.
    EXPECT_EQ(searchText("beta alps"), (std::vector<uint32_t>{2, 3}));
    // "al*" matches 1 and 3, and the negated term takes 3 away.
    EXPECT_EQ(searchText("(all al* (not alps))"), std::vector<uint32_t>{1});
    // Here "and" and "or" head groups as well, and extra blanks are ignored. The inner group
    // matches 1 and 2, and the last one excludes 2.
    EXPECT_EQ(searchText("( and  (or alpha beta) (none beta) )"), std::vector<uint32_t>{1});
    EXPECT_EQ(searchText("??"), std::vector<uint32_t>{});
    // The object without a name is found too.
    EXPECT_EQ(searchText("*"), (std::vector<uint32_t>{1, 2, 3, 4}));

    // In turn: a closing bracket with nothing open, a group left open, an unknown word at the head
    // of a group, and a closing bracket after a complete term.
    for (const char* invalid : {")", "(all alpha", "(some alpha)", "alpha )"}) {
        ZUtils::Ptr<ZStore::Query> query;
        EXPECT_EQ(compiler->compile(invalid, query.put()), ZUtils::kInvalidData) << invalid;
        EXPECT_FALSE(query);
    }
}

TEST_F(QuerySearch, TheManagerSearchesEveryConnectedDatabase)
{
    ZUtils::Ptr<ZStore::Database> other;
    ASSERT_EQ(other.create(ZStore::MemoryDatabase::kCLSID), ZUtils::kSuccess);
    ASSERT_EQ(other->open(), ZUtils::kSuccess);
    ZUtils::Ptr<ZUtils::Unknown> object;
    ASSERT_EQ(other->createObject(0, "alpine", kTestNodeClass, ZUtils::Unknown::kIID, object.putVoid()),
              ZUtils::kSuccess);
    ZUtils::Ptr<ZStore::Query> query;
    ASSERT_EQ(compiler->compile("alp*", query.put()), ZUtils::kSuccess);
    ZStore::CDatabaseManager manager;
    ZUtils::Ptr<ZStore::Searchable> searchable;
    ASSERT_EQ(searchable.query(manager.get()), ZUtils::kSuccess);
    auto collector = make<Collector>();
    ASSERT_EQ(searchable->search(query.get(), collector.get()), ZUtils::kSuccess);
    std::sort(collector->found.begin(), collector->found.end());
    // Ids are counted per database, so 1 appears twice: "alpha" in the fixture's database and
    // "alpine" in the other. The 3 is "alps".
    EXPECT_EQ(collector->found, (std::vector<uint32_t>{1, 1, 3}));
}

} // namespace
} // namespace StoreTest
