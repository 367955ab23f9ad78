// The dinosaur assets: the body node and the animation links stored in its database,
// their stored form, and what they refuse; and the messages of a dinosaur that finds
// no body or no helper.
#include <gtest/gtest.h>

#include <string>

#include "DinosaurImpl.h"
#include "ToyBody.h"
#include "zio/XMLCodec.h"
#include "ziotest/CodecRoundTrip.h"
#include "zstore/Index.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"

namespace {

using ZUtils::Ptr;

// Gives each test its own temporary database holding a four-footed gastonia body, and an assets
// object created outside that database. A fatal failure in SetUp keeps the test body from running,
// so tests can use the pointers unchecked.
class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string uri = "file://" + folder.file("bodies.zml2");
        database = ZStore::CDatabase(uri.c_str(), ZStore::ReadWrite);
        ASSERT_TRUE(database);
        body = DinosaurTest::writeToyBody(database.get(), "gastonia_1", "gastonia", 4);
    }

    // Members are destroyed in reverse order, so the folder outlives the pointers to the database
    // and the body stored in it.
    ZTest::TempFolder folder;
    Ptr<ZStore::Database> database;
    Ptr<ZScene::Container> body;
    Ptr<HV::DinosaurAssets> assets{HV::CDinosaurAssets::kCLSID};
};

TEST_F(AssetsTest, TakeTheBodyAndTheLinksStoredBesideIt)
{
    // One link is written per call, for the front left and the front right leg, which gives the
    // count of 2 below.
    DinosaurTest::writeToyAnimations(database.get(), body.get(), 1);
    DinosaurTest::writeToyAnimations(database.get(), body.get(), 0);
    ASSERT_EQ(assets->setBodyNode("gastonia_1"), ZUtils::kSuccess);
    // Addresses are compared, so the route of the cast matters: it goes through Node to reach that
    // interface's Unknown base.
    EXPECT_EQ(assets->getBodyNode(), static_cast<ZUtils::Unknown*>(static_cast<ZScene::Node*>(body.get())));
    EXPECT_EQ(assets->getAnimationLinks()->count(), 2u);
    // The links are added to those already held.
    ASSERT_EQ(assets->setBodyNode("gastonia_1"), ZUtils::kSuccess);
    EXPECT_EQ(assets->getAnimationLinks()->count(), 4u);
}

TEST_F(AssetsTest, ABodyOfNoNameLeavesTheLinks)
{
    DinosaurTest::writeToyAnimations(database.get(), body.get(), 1);
    ASSERT_EQ(assets->setBodyNode("gastonia_1"), ZUtils::kSuccess);
    EXPECT_EQ(assets->setBodyNode("stegosaurus_1"), ZUtils::kFailure);
    // The failed call drops the body set before but keeps the one link already collected.
    EXPECT_EQ(assets->getBodyNode(), nullptr);
    EXPECT_EQ(assets->getAnimationLinks()->count(), 1u);
}

TEST(DinosaurAssets, StoredFormKeepsTheBody)
{
    ZTest::TempFolder folder;
    const std::string uri = "file://" + folder.file("stored.zml2");
    {
        // The inner block releases the first database and all objects from it before the file is
        // opened again, so what is read below has to come from the file.
        ZStore::CDatabase database(uri.c_str(), ZStore::ReadWrite);
        ASSERT_TRUE(database);
        DinosaurTest::writeToyBody(database.get(), "gastonia_1", "gastonia", 4);
        Ptr<HV::DinosaurAssets> assets;
        ASSERT_EQ(database->createObject(0, "gastonia_1-assets", HV::CDinosaurAssets::kCLSID, HV::DinosaurAssets::kIID,
                                         assets.putVoid()),
                  ZUtils::kSuccess);
        ASSERT_EQ(assets->setBodyNode("gastonia_1"), ZUtils::kSuccess);
        // Written out explicitly, so the test doesn't depend on what closing the database does.
        ASSERT_EQ(database->flush(), ZUtils::kSuccess);
    }
    ZStore::CDatabase database(uri.c_str(), ZStore::ReadWrite);
    ASSERT_TRUE(database);
    Ptr<ZStore::Index> names;
    database->getNameIndex(names.put());
    Ptr<HV::DinosaurAssets> read;
    names->getObject("gastonia_1-assets", HV::DinosaurAssets::kIID, read.putVoid());
    // The result of the lookup is not looked at; a missing or unreadable object shows up here as a
    // null pointer.
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->getBodyNode());
    // No animations were written beside this body, so there is no link to find.
    EXPECT_EQ(read->getAnimationLinks()->count(), 0u);
}

TEST_F(AssetsTest, RefuseOtherStoredVersions)
{
    Ptr<ZIO::Persistent> stored;
    ASSERT_TRUE(ZUtils::succeeded(stored.query(assets.get())));
    ZTest::LogRecorder log;
    // The codec is null, so the version has to be refused before anything is read or written
    // through it. Each refusal logs once, hence the count of 2.
    for (uint32_t version : {0u, 2u})
        EXPECT_EQ(stored->persist(nullptr, version), ZUtils::kFailure);
    EXPECT_EQ(log.count("Version not supported"), 2u);
}

TEST_F(AssetsTest, ADinosaurTakesTheAssetsOfItsBodyByName)
{
    Ptr<HV::DinosaurAssets> named;
    ASSERT_EQ(database->createObject(0, "gastonia_1-assets", HV::CDinosaurAssets::kCLSID, HV::DinosaurAssets::kIID,
                                     named.putVoid()),
              ZUtils::kSuccess);
    ASSERT_EQ(named->setBodyNode("gastonia_1"), ZUtils::kSuccess);
    Ptr<HV::Dinosaur> dinosaur(HV::CDinosaur::kCLSID);
    // Only the body's name is passed; the object stored as that name plus "-assets" is the one the
    // dinosaur is expected to pick up.
    ASSERT_EQ(dinosaur->setBody("gastonia_1"), ZUtils::kSuccess);
    Ptr<ZIO::Persistent> stored;
    stored.query(dinosaur.get());
    // The stored form refers to the named assets.
    std::string bytes;
    // The XML codec is used so that the stored form is text and can be searched for the
    // attribute's name.
    ZIOTest::roundTrip(stored.get(), ZIO::CXMLCodec::kCLSID, &bytes);
    EXPECT_NE(bytes.find("bodyAsset"), std::string::npos);
    // Writing keeps the assets: the body is still there to set up.
    ZTest::LogRecorder log;
    // The recorder starts just before this call, so the check covers the messages of the set-up
    // and not those of the earlier steps.
    dinosaur->setUpBody();
    EXPECT_EQ(log.count("couldn't find the body I was looking for"), 0u);
}

TEST_F(AssetsTest, ADinosaurSaysWhatItCannotFind)
{
    // One recorder runs through the whole test, so its counts add up over all steps. Each expected
    // message is therefore checked right after the call that causes it.
    ZTest::LogRecorder log;
    Ptr<HV::Dinosaur> dinosaur(HV::CDinosaur::kCLSID);
    // The type prefix is known but no such body is stored yet; "raptor" below fails earlier, on
    // the type itself.
    EXPECT_EQ(dinosaur->setBody("acrocanth_1"), ZUtils::kFailure);
    EXPECT_EQ(log.count("couldn't find body named acrocanth_1"), 1u);
    dinosaur->setUpBody();
    EXPECT_EQ(log.count("couldn't find the body I was looking for"), 1u);
    EXPECT_EQ(dinosaur->setBody("raptor"), ZUtils::kFailure);
    EXPECT_EQ(log.count("unrecognised type of dinosaur raptor"), 1u);
    // A gastonia body with only the front feet's helpers.
    DinosaurTest::writeToyBody(database.get(), "acrocanth_1", "gastonia", 2);
    // The same name that failed above now succeeds, because the body has been written in between.
    // No assets object was stored for it.
    ASSERT_EQ(dinosaur->setBody("acrocanth_1"), ZUtils::kSuccess);
    dinosaur->setUpBody();
    // The dinosaur builds helper names from its own type, while this body's helpers start with
    // "gastonia", so neither front foot is found.
    EXPECT_EQ(log.count("can't find helper named acrocanth_front_right_foot_helperShape"), 1u);
    EXPECT_EQ(log.count("can't find helper named acrocanth_front_left_foot_helperShape"), 1u);
}

} // namespace
