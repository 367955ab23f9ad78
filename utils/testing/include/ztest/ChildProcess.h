// Test steps run in a forked child process, for what must not touch the test program
// itself (a crash, a kill, a process-wide state set once, libraries loaded for good):
//
//     EXPECT_EQ(ZTest::exitStatusInChild([] { raise(SIGKILL); }), -SIGKILL);
//     EXPECT_EQ(ZTest::textFromChild([] { return describeLoadedClasses(); }), "two");
//
// and the whole output of a child read from a pipe:
//
//     std::string output = ZTest::readToEnd(pipeEnds[0]);
#pragma once

#include <functional>
#include <string>

namespace ZTest {

// Runs `body` in a child process, which then leaves with _exit(0) (no static
// destructors: the parent still owns the shared state): the child's exit status, or
// minus the signal that ended it.
int exitStatusInChild(const std::function<void()>& body);

// Runs `scenario` in a child process and gives back the text it returned ("<child
// failed>" when the child did not end normally, "<no pipe>" when no pipe could be made).
std::string textFromChild(const std::function<std::string()>& scenario);

// What the descriptor gives until its end (or a failed read); the descriptor is then
// closed.
std::string readToEnd(int descriptor);

} // namespace ZTest
