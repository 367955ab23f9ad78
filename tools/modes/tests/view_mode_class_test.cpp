// The viewer mode as the shell sees it before running: its names, its priority below
// the run mode's, and whether the open databases give it something to show.
#include <gtest/gtest.h>

#include "zscenerenderables/Camera.h"
#include "zscenetest/ShellHostRun.h"
#include "zshell/Application.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "ztest/TestSupport.h"

namespace {

constexpr ZUtils::UUID kViewModeClass = ZUtils::UUID::literal("{B61B39F1-05C7-11DB-8F00-000FEA25C2F5}");

TEST(ViewModeClass, NamesItselfAndRanksBelowTheRunMode)
{
    ZUtils::Ptr<ZShell::ApplicationMode> mode(kViewModeClass);
    ASSERT_TRUE(mode);
    EXPECT_STREQ(mode->name(), "view");
    EXPECT_STREQ(mode->description(), "The z 3d viewer (requires zone or camera)");
    EXPECT_EQ(mode->priority(), -2.0f);
    ZUtils::Ptr<ZShell::ApplicationMode> other(kViewModeClass);
    EXPECT_NE(other.get(), mode.get()) << "every creation makes a new mode";
}

TEST(ViewModeClass, TakesTheInputWhenADatabaseHoldsACameraOrAContainer)
{
    // A shell run leaves its databases open.
    if (ZSceneTest::ranApartAfterAShellRun())
        return;
    ZUtils::Ptr<ZShell::ApplicationMode> mode(kViewModeClass);
    ASSERT_TRUE(mode);
    EXPECT_EQ(mode->handleInput(nullptr), ZUtils::kFailure) << "nothing open";

    ZTest::TempFolder folder;
    const std::string uri = "file://" + folder.file("camera.zml2");
    ZStore::CDatabase database(uri.c_str(), ZStore::ReadWrite);
    ASSERT_TRUE(database);
    ZUtils::Ptr<ZScene::Camera> camera;
    ASSERT_EQ(database->createObject(0, "camera", ZScene::CCamera::kCLSID, ZScene::Camera::kIID, camera.putVoid()),
              ZUtils::kSuccess);
    EXPECT_EQ(mode->handleInput(nullptr), ZUtils::kSuccess);
}

} // namespace
