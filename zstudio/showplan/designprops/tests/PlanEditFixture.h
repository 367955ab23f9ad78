// A plan test on the editor host's entries: the plan that `write` makes, in a
// temporary folder, opened with the host's undo steps cleared; `describe` tells the
// plan as text, kept as it was first read (mOriginal). A change is checked to be one
// named undo step that undo and redo take back and forth, or to be nothing at all.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "ActionManagerImpl.h"
#include "EntryManagerImpl.h"
#include "zsdescriptions/HostServices.h"
#include "ztest/TestSupport.h"
#include "zutils/Result.h"

namespace PlanTest {

// A new command of the class.
inline ZUtils::Ptr<ZStudio::Command> command(const ZUtils::UUID& clsid)
{
    return ZUtils::Ptr<ZStudio::Command>(clsid);
}

class PlanEditTest : public testing::Test {
protected:
    using WritePlan = void (*)(const std::string& path);
    using Describe = std::string (*)();

    PlanEditTest(WritePlan write, Describe describe) : mWrite(write), mDescribe(describe) {}

    // The host's entries and undo history.
    static ZStudioHost::EntryManagerImpl& entries() { return *ZStudioHost::hostEntries(); }
    static ZStudioHost::ActionManagerImpl& actions() { return *ZStudioHost::hostActions(); }

    void SetUp() override
    {
        mWrite(mPath);
        std::string problem;
        ASSERT_TRUE(entries().open(mPath, &problem)) << problem;
        actions().clear();
        mOriginal = mDescribe();
    }
    void TearDown() override
    {
        actions().clear();
        entries().close();
    }
    // One step named `text` was recorded; undo gives the original plan back, redo the
    // changed one.
    void expectOneStep(const char* text)
    {
        const std::string changed = mDescribe();
        EXPECT_NE(changed, mOriginal);
        EXPECT_EQ(actions().stepCount(), 1u);
        EXPECT_STREQ(actions().getUndoText(), text);
        ASSERT_EQ(actions().undo(), ZUtils::kSuccess);
        EXPECT_EQ(mDescribe(), mOriginal);
        ASSERT_EQ(actions().redo(), ZUtils::kSuccess);
        EXPECT_EQ(mDescribe(), changed);
    }
    // No step was recorded and the plan is as it was.
    void expectNothingChanged()
    {
        EXPECT_EQ(actions().stepCount(), 0u);
        EXPECT_EQ(mDescribe(), mOriginal);
    }

    ZTest::TempFolder mFolder;
    std::string mPath = mFolder / "plan.zml2";
    std::string mOriginal;

private:
    WritePlan mWrite;
    Describe mDescribe;
};

} // namespace PlanTest
