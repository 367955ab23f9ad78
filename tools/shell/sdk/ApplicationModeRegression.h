// "ZShell::ApplicationModeRegression": the application mode "regression", the
// regression test harness. Each run creates one of every installed regression
// test, runs the chosen ones ("--run" names tests or groups; all, in name order,
// without it) after their dependencies, writes each result and a summary. Every
// error raised in the process while a test runs counts against it.
#pragma once

#include <atomic>
#include <map>
#include <string>
#include <vector>

#include "zshell/Application.h"
#include "zshell/Option.h"
#include "zshelltools/RegressionTest.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/Result.h"

namespace ZShell {

class ApplicationModeRegression final : public ZUtils::Implement<ApplicationMode, RegressionHarness>,
                                        private ZUtils::ResultListener {
public:
    ApplicationModeRegression();
    ~ApplicationModeRegression() override;

    const char* name() override { return "regression"; }
    const char* description() override { return "The z regression test harness."; }
    float priority() override { return -10000.0f; }
    ZUtils::Result handleInput(Application*) override { return ZUtils::kFailure; }
    ZUtils::Result attach(Application* application) override;
    ZUtils::Result run(Application* application) override;
    ZUtils::Result quit() override;

    // The harness: the console of the running application.
    ZUtils::Result getSearchPath(ZIO::SearchPathHandler** out) override;
    bool isQuitting() override;
    ZUtils::Result getInput(ZIO::ReadStream** out) override;
    ZUtils::Result getOutput(ZUtils::Logger** out) override;
    ZUtils::Result getError(ZUtils::Logger** out) override;

private:
    struct Record {
        ZUtils::Ptr<RegressionTest> test;
        std::string name;
        std::string description;
        ZUtils::Result result = ZUtils::kSuccess;
        bool visiting = false;
        bool done = false;
    };

    void resultRaised(ZUtils::Result code) override;

    void loadTests();
    // The test of that name, else the tests of the group of that name, else none.
    std::vector<Record*> resolve(const std::string& name);
    ZUtils::Result runRecord(Record& record);
    void show(const std::vector<Record*>& runList);
    // Writes the failing tests and the summary; the number of tests that failed.
    int summarise();

    ZUtils::Ptr<StringListOption> mRun;
    ZUtils::Ptr<BoolOption> mNoDeps;
    ZUtils::Ptr<BoolOption> mShow;
    ZUtils::Ptr<BoolOption> mDryRun;
    // The application, while the mode runs (the application holds the mode).
    Application* mApplication = nullptr;
    ZUtils::Ptr<ZUtils::Logger> mOutput;
    std::map<std::string, Record> mTests;
    std::map<std::string, std::vector<Record*>> mGroups;
    std::atomic<ZUtils::Result> mLastRaised{ZUtils::kSuccess};
};

} // namespace ZShell
