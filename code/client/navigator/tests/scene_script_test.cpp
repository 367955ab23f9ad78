// The scene set-up script: the stored clip "navigator" loaded when the navigator sets
// itself up, its "fixScene" called with the scene's objects as script values of the
// reflected types (the reflection data written by the build), the built-in script,
// and the set-up failing without the clip.
#include <gtest/gtest.h>

#include <string>

#include "NavigatorTestSupport.h"
#include "SceneScript.h"
#include "ziotest/MemoryMedia.h"
#include "zscene/Scriptable.h"
#include "zscene/Zone.h"
#include "zstore/DatabaseManager.h"
#include "ztest/LogRecorder.h"

namespace {

using namespace NavigatorTest;
using ZUtils::kSuccess;

// The reflection object "halvoran" is in the database the build wrote.
class SceneScriptTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(reflection) << Z_NAVIGATOR_REFLECTION; }
    void TearDown() override { storeSceneScript(""); }

    ZStore::CDatabase reflection{("file://" + std::string(Z_NAVIGATOR_REFLECTION)).c_str(), ZStore::ReadOnly};
};

// The main road: the script's hook gets the zone as a reflected scene type, whose
// methods it calls, and the era; the status text it sets is logged.
TEST_F(SceneScriptTest, FixSceneIsCalledWithTheScene)
{
    storeSceneScript("import reflection:halvoran;\nimport HV;\n"
                     "void fixScene(CInvertibleZone zone, ShadowMapCastManager shadows, Camera camera,\n"
                     "              Transform cameraTransform, int era, int developer) {\n"
                     "    zone->setSimulationRadius(era * 2.0 + developer);\n"
                     "    write(\"scene fixed\");\n"
                     "}\n");
    Ptr<ZScene::Zone> zone(ZScene::CZone::kCLSID);
    ASSERT_TRUE(zone);
    zone->setSimulationRadius(1.0f);
    ZTest::LogRecorder log;
    Ptr<HV::Navigator> navigator = startedNavigator(21, zone.get());
    EXPECT_EQ(log.matching("Scripting:"), "navigator|Scripting: line 6, scene fixed") << "the status text it set";
    EXPECT_TRUE(navigator->isSceneSetUp());
    EXPECT_EQ(implOf(navigator.get())->getCurrentState(), HV::kStateLoading);
    EXPECT_EQ(zone->getSimulationRadius(), 42.0f) << "developer mode is not allowed without a start-up service";
}

// The built-in text compiles against the reflection data and the registry it imports,
// and starts (its imports run). Its "fixScene" declares a seventh parameter, the scene
// inverter, which the navigator does not pass: the runtime refuses a call with fewer
// values than parameters, so the empty function is not run.
TEST_F(SceneScriptTest, TheDefaultScriptCompilesAndStarts)
{
    storeSceneScript(HV::SceneScript::kDefaultText);
    auto script = ZUtils::make<HV::SceneScript>();
    ASSERT_EQ(script->load(), kSuccess);
    ASSERT_TRUE(script->hasScript());
    Ptr<ZScene::Zone> zone(ZScene::CZone::kCLSID);
    HV::SceneScriptScene scene;
    scene.zone = zone.get();
    scene.era = 3;
    EXPECT_EQ(script->fixScene(scene), ZUtils::kFailure);
}

// A clip that does not compile leaves the navigator without script ("Bad script"), set up
// all the same; without the clip the set-up fails and the navigator waits in Starting.
TEST_F(SceneScriptTest, ABadScriptIsSkippedAndAMissingOneStopsTheSetUp)
{
    storeSceneScript("void fixScene( {");
    auto script = ZUtils::make<HV::SceneScript>();
    EXPECT_EQ(script->load(), kSuccess);
    EXPECT_FALSE(script->hasScript());
    EXPECT_EQ(script->fixScene({}), kSuccess) << "nothing is called without script";
    Ptr<ZScene::Zone> zone(ZScene::CZone::kCLSID);
    EXPECT_TRUE(startedNavigator(0, zone.get())->isSceneSetUp());

    ZStore::CDatabaseManager databases;
    ASSERT_TRUE(databases);
    uint32_t oid = 0;
    ZUtils::UUID databaseId{};
    ASSERT_EQ(databases->findName("navigator", &oid, &databaseId), kSuccess);
    Ptr<ZStore::Database> holder;
    ASSERT_EQ(databases->findDatabase(databaseId, holder.put()), kSuccess);
    ASSERT_EQ(databases->disconnect(holder.get()), kSuccess);
    Ptr<HV::Navigator> navigator = startedNavigator(0, zone.get());
    EXPECT_FALSE(navigator->isSceneSetUp());
    EXPECT_EQ(implOf(navigator.get())->getCurrentState(), HV::kStateStarting);
    EXPECT_EQ(databases->connect(holder.get()), kSuccess);
}

// The script's run-time errors reach the navigator, which logs them with the line.
TEST_F(SceneScriptTest, RunTimeErrorsAreLoggedWithTheirLine)
{
    storeSceneScript("import reflection:halvoran;\nimport HV;\n"
                     "void fixScene(CInvertibleZone zone, ShadowMapCastManager shadows, Camera camera,\n"
                     "              Transform cameraTransform, int era, int developer) {\n"
                     "    int none = era - era;\n"
                     "    era = era / none;\n"
                     "}\n");
    ZTest::LogRecorder log;
    Ptr<ZScene::Zone> zone(ZScene::CZone::kCLSID);
    EXPECT_TRUE(startedNavigator(4, zone.get())->isSceneSetUp());
    EXPECT_EQ(log.matching("Scripting:"), "navigator|Scripting: line 6, division by zero");
}

// The navigator is scriptable through its set-up script: it offers the built-in text and
// runs a script loaded into it, until it is unloaded.
TEST_F(SceneScriptTest, TheNavigatorIsScriptableThroughItsSetUpScript)
{
    Ptr<ZScripting::Scriptable> scriptable;
    ASSERT_EQ(scriptable.query(makeNavigator().get()), kSuccess);
    EXPECT_STREQ(scriptable->defaultScript(), HV::SceneScript::kDefaultText);
    Ptr<ZScripting::Value> instance;
    EXPECT_EQ(scriptable->getScriptInstance(instance.put()), ZUtils::kFailure);
    EXPECT_EQ(scriptable->callScript("x"), ZUtils::kFailure) << "no script yet";
    auto source = ZUtils::make<ZIOTest::MemoryMedia>("int main(string word) { return 0; }", "text/x-script.zscript",
                                                     "memory:main.zs");
    ASSERT_EQ(scriptable->loadScript(source.get()), kSuccess);
    EXPECT_EQ(scriptable->getScriptInstance(instance.put()), kSuccess);
    EXPECT_TRUE(instance);
    EXPECT_EQ(scriptable->callScript("ab"), kSuccess);
    ASSERT_EQ(scriptable->unloadScript(), kSuccess);
    EXPECT_EQ(scriptable->getScriptInstance(instance.put()), ZUtils::kFailure);
    EXPECT_EQ(scriptable->callScript("ab"), ZUtils::kFailure) << "no script after unloading";
}

} // namespace
