// Clips made for the build tools' images: their stored names, the folder taken from
// what a name resolves to, a name held by another object, and free clips.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClipCreation.h"
#include "SceneToolsTestSupport.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Index.h"
#include "zstore/Storable.h"
#include "zstore/Text.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"

namespace {

using ZUtils::Ptr;

class ClipCreation : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Opened for writing because the tests create objects in it. If the assertion below fails,
        // gtest skips the test body, so the tests use the database without checking it again.
        database = SceneToolsTest::openDatabase(folder / "clips.zml2", ZStore::ReadWrite);
        ASSERT_TRUE(database);
    }

    // Looks the name up by the object's id in the database's name index. A failed query, a missing
    // index and an object without a name all give the empty string, which no expected name in
    // these tests equals.
    std::string storedName(ZStore::Clip* clip)
    {
        Ptr<ZStore::Storable> stored;
        Ptr<ZStore::Index> names;
        if (ZUtils::failed(stored.query(clip)) || ZUtils::failed(database->getNameIndex(names.put())))
            return {};
        const char* name = names->getName(stored->getOid());
        return name ? name : "";
    }

    // Declared before the database so that it is destroyed after it: members go in reverse order,
    // and the database pointer is released while the folder still exists.
    ZTest::TempFolder folder;
    Ptr<ZStore::Database> database;
};

TEST_F(ClipCreation, TheStoredNameIsTheFolderAndTheName)
{
    // The file must exist before the clips are made, since the second case takes its folder
    // "image" from what the path resolves to; the third path has no file and falls back to "clip".
    SceneToolsTest::writePng(folder / "sky.png", 2, 2);
    const std::string sky = folder / "sky.png";
    const struct {
        std::string name;
        const char* folderGiven;
        std::string stored;
    } cases[] = {
        {"grass_256", "image", "image/grass_256"},
        // Without a folder: the major MIME type of what the name resolves to.
        {sky, nullptr, "image/" + sky},
        {folder / "nothing.png", nullptr, "clip/" + (folder / "nothing.png")},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.stored);
        Ptr<ZStore::Clip> clip = ZStore::createClip(database.get(), entry.name.c_str(), entry.folderGiven);
        ASSERT_TRUE(clip);
        EXPECT_EQ(storedName(clip.get()), entry.stored);
    }
}

TEST_F(ClipCreation, ANameHeldByAnotherObjectIsRefused)
{
    Ptr<ZStore::Text> text;
    // Takes the full name that createClip puts together from the folder "image" and the name
    // "taken", but for a Text, so the clip's name collides with an object of another kind.
    ASSERT_EQ(database->createObject(0, "image/taken", ZStore::CText::kCLSID, ZStore::Text::kIID, text.putVoid()),
              ZUtils::kSuccess);
    ZTest::LogRecorder log;
    EXPECT_FALSE(ZStore::createClip(database.get(), "taken", "image"));
    EXPECT_EQ(log.count("Can't create Clip 'image/taken', there is another object with this name."), 1u);
}

TEST_F(ClipCreation, WithoutADatabaseTheClipIsFree)
{
    Ptr<ZStore::Clip> clip = ZStore::createClip(nullptr, "loose", "image");
    ASSERT_TRUE(clip);
    Ptr<ZStore::Storable> stored;
    Ptr<ZStore::Database> holder;
    // The holder starts null and is filled only if the clip can be stored and reports a database,
    // so a clip that isn't storable passes as free too.
    if (ZUtils::succeeded(stored.query(clip.get())))
        stored->getDatabase(holder.put());
    EXPECT_FALSE(holder);
}

} // namespace
