/*
 * Checks how a result code is raised: the raise is recorded as the task's last error, written as
 * one log line and passed on to the listeners. Suppressing a code holds back the line and the
 * listener call but not the recording. The log lines are read through OutputCapture objects built
 * with 2 and compared in full, with the category name from sCategory in the middle. Suppressions,
 * listeners and registered texts last beyond a single call, so the tests end them again, through
 * scoped objects or matching clear and remove calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "OutputCapture.h"
#include "zsys23.h"
#include "zutils/LogSite.h"
#include "zutils/Result.h"

namespace {

ZUtils::LogCategory sCategory("resulttest");

// Records every code it is told of.
class ResultRecorder : public ZUtils::ResultListener {
public:
    void resultRaised(ZUtils::Result code) override { codes.push_back(code); }
    std::vector<ZUtils::Result> codes;
};

// Runs a function on a new cooperative task and waits for it.
template <class Function>
void runOnOtherTask(Function function)
{
    int32_t task = -1;
    // The lambda captures nothing, so it converts to the plain function pointer that the task call
    // takes; the callable itself travels through the void pointer.
    auto entry = [](void* argument) -> int {
        (*static_cast<Function*>(argument))();
        return 0;
    };
    // A failed ASSERT returns from this helper only, before the wait; the calling test goes on.
    ASSERT_EQ(0, ZIF_CreateTaskCoop(entry, &function, &task, "result test task"));
    // The task works on the address of a parameter of this call, so the helper must not return
    // before the task has ended.
    ZIF_WaitTaskCoop(task);
}

TEST(Result, CodesAreFailuresByTheirTopBit)
{
    EXPECT_TRUE(ZUtils::failed(ZUtils::kFailure));
    EXPECT_TRUE(ZUtils::failed(ZUtils::resultCode(0xFFFFFFFF)));
    EXPECT_FALSE(ZUtils::failed(ZUtils::kSuccess));
    EXPECT_FALSE(ZUtils::failed(ZUtils::kWorkRequeue));
    // 0x7FFFFFFF is the largest value with the top bit clear, so it still counts as success, while
    // 0x80000000 is already a failure.
    EXPECT_TRUE(ZUtils::succeeded(0x7FFFFFFF));
    EXPECT_FALSE(ZUtils::succeeded(ZUtils::kClassNotAvailable));
}

TEST(Result, LastErrorBelongsToTheRaisingTask)
{
    ZUtils::ErrorSuppression quiet(ZUtils::kClassNotAvailable);
    EXPECT_EQ(ZUtils::kClassNotAvailable, ZUtils::raiseError(ZUtils::kClassNotAvailable, "x", sCategory.id()));
    EXPECT_EQ(ZUtils::kClassNotAvailable, ZUtils::lastError());

    // Starts as -1 so that the 0 expected below can only come from the other task's own last
    // error.
    ZUtils::Result other = -1;
    runOnOtherTask([&] { other = ZUtils::lastError(); });
    EXPECT_EQ(0, other);
    EXPECT_EQ(ZUtils::kClassNotAvailable, ZUtils::lastError());

    ZUtils::clearError();
    EXPECT_EQ(0, ZUtils::lastError());
}

TEST(Result, SuppressionIsCountedPerCode)
{
    ResultRecorder listener;
    // The listener is a local registered by its address, so it has to be removed before the test
    // ends.
    ZUtils::addResultListener(&listener);
    ZUtils::setErrorSuppressed(ZUtils::kFileNotFound);
    ZUtils::setErrorSuppressed(ZUtils::kFileNotFound);
    // Two sets and one clear leave a count of one, so the next raise is still suppressed.
    ZUtils::clearErrorSuppressed(ZUtils::kFileNotFound);

    OutputCapture quietErrors(2);
    ZUtils::raiseError(ZUtils::kFileNotFound, "still suppressed", sCategory.id());
    EXPECT_EQ("", quietErrors.finish());
    EXPECT_TRUE(listener.codes.empty());
    EXPECT_EQ(ZUtils::kFileNotFound, ZUtils::lastError()); // recorded all the same

    // This clear takes the count from 1 to 0 and ends the suppression.
    ZUtils::clearErrorSuppressed(ZUtils::kFileNotFound);
    ZUtils::clearErrorSuppressed(ZUtils::kFileNotFound); // one clear too many does nothing
    // The first capture has been finished by now, although it is still in scope, so the two do not
    // overlap.
    OutputCapture errors(2);
    ZUtils::raiseError(ZUtils::kFileNotFound, "missing.zcom", sCategory.id());
    EXPECT_EQ("error|resulttest|Raising error: Failure #0x80040001: missing.zcom\n", errors.finish());
    // Exactly one entry: the suppressed raise never reached the listener.
    EXPECT_EQ(std::vector<ZUtils::Result>{ZUtils::kFileNotFound}, listener.codes);
    ZUtils::removeResultListener(&listener);
}

TEST(Result, RaisedTextsAreFormattedAndLogged)
{
    struct Case {
        const char* name;
        std::function<void()> raise;
        const char* line;
    };
    // A null text also leaves out the colon before it. A code without the top bit, such as
    // 0x40002, is still logged as an error and only the word changes to "Success".
    const Case cases[] = {
        {"no text", [] { ZUtils::raiseError(ZUtils::kFailure, nullptr, sCategory.id()); },
         "error|resulttest|Raising error: Failure #0x80000000\n"},
        {"formatted", [] { ZUtils::raiseErrorf(ZUtils::kNoInterface, sCategory.id(), "index %u of %d", 7u, 3); },
         "error|resulttest|Raising error: Failure #0x80000004: index 7 of 3\n"},
        {"success code", [] { ZUtils::raiseError(0x40002, "later", sCategory.id()); },
         "error|resulttest|Raising error: Success #0x00040002: later\n"},
    };
    for (const Case& c : cases) {
        // The raise is stored as a callable and run inside a fresh capture, so each row is
        // compared with its own line alone.
        OutputCapture errors(2);
        c.raise();
        EXPECT_EQ(c.line, errors.finish()) << c.name;
    }
}

TEST(Result, SuppressedFormattedRaiseStillRecordsTheCode)
{
    ZUtils::ErrorSuppression quiet(ZUtils::kWrongKind);
    OutputCapture errors(2);
    EXPECT_EQ(ZUtils::kWrongKind, ZUtils::raiseErrorf(ZUtils::kWrongKind, sCategory.id(), "%s", "x"));
    EXPECT_EQ("", errors.finish());
    EXPECT_EQ(ZUtils::kWrongKind, ZUtils::lastError());
}

TEST(Result, ResultToStringNamesUnregisteredCodes)
{
    EXPECT_STREQ("Success #0x00040001", ZUtils::resultToString(ZUtils::kRegistryAlreadyLoaded));
    EXPECT_STREQ("Success #0x00000000", ZUtils::resultToString(0));
    EXPECT_STREQ("Failure #0x80000000", ZUtils::resultToString(ZUtils::kFailure));
    EXPECT_STREQ("Failure #0xffffffff", ZUtils::resultToString(-1));
}

TEST(Result, ResultToStringKeepsEachThreadsText)
{
    const char* mine = ZUtils::resultToString(ZUtils::kFailure);
    // The join makes sure that the other thread has built its text before the compare. With one
    // buffer for both threads, the pointer held here would then read the other code's text.
    std::thread([] { ZUtils::resultToString(ZUtils::kNotImplemented); }).join();
    EXPECT_STREQ("Failure #0x80000000", mine);
}

TEST(Result, FirstRegisteredTextWinsUntilAnyRegistrationEnds)
{
    const ZUtils::Result code = ZUtils::resultCode(0x80041234);
    {
        ZUtils::ResultString first(code, "first text");
        {
            ZUtils::ResultString second(code, "second text");
            EXPECT_STREQ("first text", ZUtils::resultToString(code));
        }
        // Destroying the second registration removed the code's text.
        EXPECT_STREQ("Failure #0x80041234", ZUtils::resultToString(code));
    }
    // Both earlier registrations are gone, so this one supplies the text. In the log line it takes
    // the place of the whole "Failure #0x80041234" part.
    ZUtils::ResultString again(code, "again");
    OutputCapture errors(2);
    ZUtils::raiseError(code, "while testing", sCategory.id());
    EXPECT_EQ("error|resulttest|Raising error: again: while testing\n", errors.finish());
}

TEST(Result, ListenersAreToldInOrderAndOncePerAddition)
{
    ResultRecorder twice;
    ResultRecorder once;
    ZUtils::addResultListener(&twice);
    ZUtils::addResultListener(&once);
    // The same listener now stands in the list twice, with another between, and is told twice per
    // raise.
    ZUtils::addResultListener(&twice);
    {
        OutputCapture errors(2);
        ZUtils::raiseError(ZUtils::kNotImplemented, nullptr, sCategory.id());
    }
    EXPECT_EQ(2u, twice.codes.size());
    EXPECT_EQ(1u, once.codes.size());

    ZUtils::removeResultListener(&twice); // the first occurrence only
    ZUtils::removeResultListener(&once);
    {
        OutputCapture errors(2);
        ZUtils::raiseError(ZUtils::kNotImplemented, nullptr, sCategory.id());
    }
    // One registration is left after the removal, so the second raise adds one: 2 + 1 = 3.
    EXPECT_EQ(3u, twice.codes.size());
    EXPECT_EQ(1u, once.codes.size());
    ZUtils::removeResultListener(&twice);
}

// A listener may remove itself while it is told; the others are still told.
TEST(Result, ListenerMayRemoveItselfWhileTold)
{
    struct SelfRemoving : ResultRecorder {
        void resultRaised(ZUtils::Result code) override
        {
            // Records first, then leaves the list, so the code that triggers the removal is still
            // counted.
            ResultRecorder::resultRaised(code);
            ZUtils::removeResultListener(this);
        }
    } leaving;
    ResultRecorder staying;
    ZUtils::addResultListener(&leaving);
    // Registered after the one that leaves: if the removal made the walk skip the next entry, this
    // listener would miss the first raise and end with 1 instead of 2.
    ZUtils::addResultListener(&staying);
    {
        OutputCapture errors(2);
        ZUtils::raiseError(ZUtils::kFailure, nullptr, sCategory.id());
        ZUtils::raiseError(ZUtils::kFailure, nullptr, sCategory.id());
    }
    EXPECT_EQ(1u, leaving.codes.size());
    EXPECT_EQ(2u, staying.codes.size());
    ZUtils::removeResultListener(&staying);
}

} // namespace
