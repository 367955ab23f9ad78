#include "ApplicationModeRegression.h"

#include <algorithm>

#include "zshell/Options.h"
#include "zutils/ClassFactory.h"
#include "zutils/EnumWalk.h"
#include "zutils/FactoryManager.h"
#include "zutils/InstalledClasses.h"
#include "zutils/LoggerText.h"
#include "zutils/String.h"

namespace ZShell {

ApplicationModeRegression::ApplicationModeRegression()
{
    ZUtils::addResultListener(this);
}

ApplicationModeRegression::~ApplicationModeRegression()
{
    ZUtils::removeResultListener(this);
}

void ApplicationModeRegression::resultRaised(ZUtils::Result code)
{
    if (ZUtils::failed(code))
        mLastRaised = code;
}

ZUtils::Result ApplicationModeRegression::attach(Application* application)
{
    ZUtils::Ptr<Options> options;
    if (!application || ZUtils::failed(application->getOptions(options.put())) || !options)
        return ZUtils::kFailure;
    CStringListOption run;
    CBoolOption noDeps;
    CBoolOption show;
    CBoolOption dryRun;
    if (!run || !noDeps || !show || !dryRun)
        return ZUtils::kFailure;
    run->setSeparators(" ;,");
    declareOption(options.get(), run.get(), "r-run", "=test:The tests to run");
    declareOption(options.get(), noDeps.get(), "n-nodeps", "Don't run the dependancies first");
    declareOption(options.get(), show.get(), "s-show", "Show the list of test");
    declareOption(options.get(), dryRun.get(), "d-dryrun", "Don't actually run the tests");
    mRun = std::move(run);
    mNoDeps = std::move(noDeps);
    mShow = std::move(show);
    mDryRun = std::move(dryRun);
    return ZUtils::kSuccess;
}

ZUtils::Result ApplicationModeRegression::quit()
{
    return mApplication ? mApplication->quit() : ZUtils::kSuccess;
}

ZUtils::Result ApplicationModeRegression::getSearchPath(ZIO::SearchPathHandler** out)
{
    *out = nullptr;
    return mApplication ? mApplication->getSearchPath(out) : ZUtils::kFailure;
}

bool ApplicationModeRegression::isQuitting()
{
    return mApplication && mApplication->isQuitting();
}

ZUtils::Result ApplicationModeRegression::getInput(ZIO::ReadStream** out)
{
    *out = nullptr;
    return mApplication ? mApplication->getInput(out) : ZUtils::kFailure;
}

ZUtils::Result ApplicationModeRegression::getOutput(ZUtils::Logger** out)
{
    *out = nullptr;
    return mApplication ? mApplication->getOutput(out) : ZUtils::kFailure;
}

ZUtils::Result ApplicationModeRegression::getError(ZUtils::Logger** out)
{
    *out = nullptr;
    return mApplication ? mApplication->getError(out) : ZUtils::kFailure;
}

void ApplicationModeRegression::loadTests()
{
    mGroups.clear();
    mTests.clear();
    ZUtils::CFactoryManager manager;
    ZUtils::forEachInstalledFactory(manager.get(), RegressionTest::kIID, [&](ZUtils::ClassFactoryExt* factory) {
        ZUtils::Ptr<RegressionTest> test;
        if (ZUtils::failed(factory->createInstance(nullptr, RegressionTest::kIID, test.putVoid())) || !test)
            return;
        const std::string name = test->name() ? test->name() : "";
        auto [entry, added] = mTests.try_emplace(name);
        if (!added)
            return;
        Record& record = entry->second;
        record.test = test;
        record.name = name;
        record.description = test->description() ? test->description() : "";
        ZUtils::Ptr<ZUtils::EnumString> groups;
        if (ZUtils::succeeded(test->getGroups(groups.put())))
            for (const std::string& group : ZUtils::textsOf(groups.get()))
                mGroups[group].push_back(&record);
    });
}

std::vector<ApplicationModeRegression::Record*> ApplicationModeRegression::resolve(const std::string& name)
{
    if (auto test = mTests.find(name); test != mTests.end())
        return {&test->second};
    if (auto group = mGroups.find(name); group != mGroups.end())
        return group->second;
    return {};
}

ZUtils::Result ApplicationModeRegression::runRecord(Record& record)
{
    if (record.done)
        return record.result;
    if (record.visiting) {
        ZUtils::writeText(mOutput.get(), "dependancy cycle for: %s\n", record.name.c_str());
        return ZUtils::kSuccess;
    }
    if (!mNoDeps->getValue()) {
        record.visiting = true;
        std::vector<Record*> dependencies;
        ZUtils::Ptr<ZUtils::EnumString> names;
        if (ZUtils::succeeded(record.test->getDependencies(names.put()))) {
            for (const std::string& name : ZUtils::textsOf(names.get())) {
                std::vector<Record*> found = resolve(name);
                dependencies.insert(dependencies.end(), found.begin(), found.end());
            }
        }
        bool dependencyFailed = false;
        for (Record* dependency : dependencies)
            dependencyFailed = ZUtils::failed(runRecord(*dependency)) || dependencyFailed;
        record.result = dependencyFailed ? ZUtils::kFailure : ZUtils::kSuccess;
    }
    record.visiting = false;
    record.done = true;
    if (ZUtils::failed(record.result))
        return record.result;
    ZUtils::writeText(mOutput.get(), "run: %s\n", record.name.c_str());
    ZUtils::writeText(mOutput.get(), "-- %s\n", record.description.c_str());
    mLastRaised = ZUtils::kSuccess;
    record.result = mDryRun->getValue() ? ZUtils::kSuccess : record.test->run(this);
    if (ZUtils::failed(record.result)) {
        ZUtils::writeText(mOutput.get(), "failed: %s\n", record.name.c_str());
    } else if (ZUtils::failed(mLastRaised.load())) {
        record.result = mLastRaised.load();
        ZUtils::writeText(mOutput.get(), "raised error: %s\n", record.name.c_str());
    } else {
        ZUtils::writeText(mOutput.get(), "passed: %s\n", record.name.c_str());
    }
    return record.result;
}

void ApplicationModeRegression::show(const std::vector<Record*>& runList)
{
    size_t longest = 0;
    for (const Record* record : runList)
        longest = std::max(longest, record->name.size());
    const int width = static_cast<int>(longest + 2);
    for (const Record* record : runList)
        ZUtils::writeText(mOutput.get(), "%*.*s : %s\n", width, width, record->name.c_str(),
                          record->description.c_str());
}

int ApplicationModeRegression::summarise()
{
    int loaded = static_cast<int>(mTests.size());
    int run = 0;
    int failed = 0;
    for (const auto& [name, record] : mTests) {
        run += record.done ? 1 : 0;
        failed += ZUtils::failed(record.result) ? 1 : 0;
    }
    if (failed != 0) {
        ZUtils::writeText(mOutput.get(), "\n\n");
        ZUtils::writeText(mOutput.get(), "FailingTests\n");
        ZUtils::writeText(mOutput.get(), "============\n");
        for (const auto& [name, record] : mTests)
            if (ZUtils::failed(record.result))
                ZUtils::writeText(mOutput.get(), "    %s\n", name.c_str());
    }
    ZUtils::writeText(mOutput.get(), "\n\n");
    ZUtils::writeText(mOutput.get(), "Regression Summary\n");
    ZUtils::writeText(mOutput.get(), "==================\n");
    ZUtils::writeText(mOutput.get(), "Tests loaded : %d\n", loaded);
    ZUtils::writeText(mOutput.get(), "Tests run :    %d\n", run);
    ZUtils::writeText(mOutput.get(), "Tests passed : %d\n", run - failed);
    ZUtils::writeText(mOutput.get(), "Tests failed : %d\n", failed);
    ZUtils::writeText(mOutput.get(), "\n");
    return failed;
}

ZUtils::Result ApplicationModeRegression::run(Application* application)
{
    if (!application || !mRun || !mNoDeps || !mShow || !mDryRun)
        return ZUtils::kFailure;
    mApplication = application;
    application->getOutput(mOutput.put());
    loadTests();
    std::vector<Record*> runList;
    if (mRun->isSet()) {
        for (uint32_t i = 0; i < mRun->getCount(); ++i) {
            std::vector<Record*> found = resolve(mRun->getEntry(i));
            runList.insert(runList.end(), found.begin(), found.end());
        }
    } else {
        for (auto& [name, record] : mTests)
            runList.push_back(&record);
    }
    // A run with a failing test fails, so that a script or a build running the
    // tests sees it in the exit code, not only in the summary.
    int failed = 0;
    if (mShow->getValue()) {
        show(runList);
    } else {
        for (Record* record : runList)
            runRecord(*record);
        failed = summarise();
    }
    // Nothing of the run outlives it: the tests may belong to libraries that unload.
    mGroups.clear();
    mTests.clear();
    mOutput = nullptr;
    mApplication = nullptr;
    return failed == 0 ? ZUtils::kSuccess : ZUtils::kFailure;
}

} // namespace ZShell
