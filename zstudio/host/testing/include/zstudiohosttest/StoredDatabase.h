// A database the editor's tests write through the store, and one read back from its
// file, each let go of when the helper goes.
//
//     {
//         ZStudioHostTest::DatabaseWriter writer(path);
//         auto lens = writer.create<ZScene::Camera>("lens", ZScene::CCamera::kCLSID);
//     }   // flushed and disconnected here
//     ZStudioHostTest::DatabaseReader stored(path);
//     auto again = stored.object<ZScene::Camera>("lens");
//
// Or, with the making of each object checked as the test's:
//
//     ZStudioHostTest::writeDatabase(path, [](ZStore::Database* database) {
//         auto lens = ZStoreTest::createStored<ZScene::Camera>(database, "lens", ZScene::CCamera::kCLSID);
//     });
#pragma once

#include <functional>
#include <string>

#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Index.h"
#include "zutils/Ptr.h"

namespace ZStudioHostTest {

// A new database at the path; its objects are stored when the writer goes (a database
// that cannot be made or flushed fails the test).
class DatabaseWriter {
public:
    explicit DatabaseWriter(const std::string& path);
    ~DatabaseWriter();
    DatabaseWriter(const DatabaseWriter&) = delete;
    DatabaseWriter& operator=(const DatabaseWriter&) = delete;

    ZStore::Database* database() const { return mDatabase.get(); }

    // A new object of the class named `name`; null when it cannot be made.
    template <class I>
    ZUtils::Ptr<I> create(const char* name, const ZUtils::UUID& classId)
    {
        ZUtils::Ptr<I> object;
        if (mDatabase)
            mDatabase->createObject(0, name, classId, I::kIID, object.putVoid());
        return object;
    }

private:
    ZStore::CDatabaseManager mManager;
    ZStore::CDatabase mDatabase;
};

// A saved database opened read-only: its names and its objects by name.
class DatabaseReader {
public:
    explicit DatabaseReader(const std::string& path);
    ~DatabaseReader();
    DatabaseReader(const DatabaseReader&) = delete;
    DatabaseReader& operator=(const DatabaseReader&) = delete;

    ZStore::Index* names() const { return mNames.get(); }
    // The object named `name`; null when there is none.
    template <class I>
    ZUtils::Ptr<I> object(const char* name)
    {
        ZUtils::Ptr<I> found;
        if (mNames)
            mNames->getObject(name, I::kIID, found.putVoid());
        return found;
    }

private:
    ZStore::CDatabaseManager mManager;
    ZStore::CDatabase mDatabase;
    ZUtils::Ptr<ZStore::Index> mNames;
};

// Makes the database file and has `store` make its objects there (letting go of them by
// the time it returns), then writes the file and closes it. A failure is reported as the
// test's.
void writeDatabase(const std::string& path, const std::function<void(ZStore::Database* database)>& store);

} // namespace ZStudioHostTest
