// The test editor host's origin, progress dialog and window help, served by class id as
// the editor host serves them: the origin is kept until changed and its subscribers
// hear of each change; a progress dialog records what a job shows and answers its
// cancellation; help paths are kept by widget until taken away.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zsdescriptions/HostServices.h"
#include "zsdescriptionstest/StudioHost.h"

namespace {

class TestHostServices : public testing::Test {
protected:
    TestHostServices() { StudioHost::reset(); }
    ~TestHostServices() override { StudioHost::reset(); }
};

TEST_F(TestHostServices, TheOriginIsOneServiceThatTellsOfEachChange)
{
    ZUtils::Ptr<ZStudio::OriginService> origin(ZStudio::kOriginServiceClass);
    ZUtils::Ptr<ZStudio::OriginService> again(ZStudio::kOriginServiceClass);
    ASSERT_TRUE(origin);
    EXPECT_EQ(origin.get(), again.get());
    ZUtils::Ptr<ZStudio::Entry> none;
    origin->getOrigin(none.put());
    EXPECT_FALSE(none);

    ZUtils::Ptr<StudioHost::Entry> entry = StudioHost::entryOf(nullptr);
    origin->setOrigin(entry.get());
    origin->setOrigin(entry.get());
    ZUtils::Ptr<ZStudio::Entry> held;
    origin->getOrigin(held.put());
    EXPECT_EQ(held.get(), static_cast<ZStudio::Entry*>(entry.get()));
    origin->setOrigin(nullptr);
    EXPECT_EQ(StudioHost::state().sentOfType(ZStudio::kOriginChangedMessage).size(), 2u);
}

TEST_F(TestHostServices, AProgressDialogRecordsTheJobAndAnswersItsCancellation)
{
    ZUtils::Ptr<ZStudio::ProgressDialog> dialog(ZStudio::kProgressDialogClass);
    ZUtils::Ptr<ZStudio::ProgressDialog> other(ZStudio::kProgressDialogClass);
    ASSERT_TRUE(dialog);
    EXPECT_NE(dialog.get(), other.get());
    dialog->setLabel("Scanning");
    dialog->setButtonText("Stop");
    dialog->show();
    dialog->setProgress(50.0f);
    EXPECT_FALSE(dialog->wasCancelled());
    StudioHost::state().progressCancelled = true;
    EXPECT_TRUE(dialog->wasCancelled());
    const std::vector<std::string> expected{"label:Scanning", "button:Stop", "show:", "progress:50"};
    EXPECT_EQ(StudioHost::state().progressCalls, expected);
}

TEST_F(TestHostServices, WindowHelpKeepsAPathByWidgetUntilItIsTakenAway)
{
    ZUtils::Ptr<ZStudio::WindowHelp> help(ZStudio::kWindowHelpClass);
    ASSERT_TRUE(help);
    int box = 0;
    EXPECT_EQ(help->bindHelp(nullptr, "page.html"), ZUtils::kFailure);
    help->bindHelp(&box, "page.html");
    EXPECT_EQ(StudioHost::state().helpPaths.at(&box), "page.html");
    help->bindHelp(&box, "");
    EXPECT_TRUE(StudioHost::state().helpPaths.empty());
}

} // namespace
