// Machines written as ZAM text: the exact form of small machines, the pieces that
// print numbers and names, and texts that read back into the same machine.
#include <gtest/gtest.h>

#include <map>

#include "AnimationTestSupport.h"
#include "zanimation/MachineActions.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"

using namespace AnimationTest;
using namespace ZAnimation;

namespace {

// Reads with no reporter, so a failure shows the text itself instead of the reader's messages. The
// returned pointer keeps the machine alive after the local one is gone.
ZUtils::Ptr<Machine> machineOf(const std::string& text)
{
    CMachine machine;
    EXPECT_EQ(readZAM(machine.get(), text, nullptr), ZUtils::kSuccess) << text;
    return machine;
}

using ZTest::symbol;

// The text read into a machine and written again.
std::string rewritten(const std::string& text)
{
    // The temporary pointer lives until the end of the full expression, so the machine is still
    // there while it is written.
    return zamOf(machineOf(text).get());
}

} // namespace

TEST(ZAMWriter, SmallMachinesHaveAnExactForm)
{
    CMachine empty;
    EXPECT_EQ(zamOf(empty.get()), "") << "no layers, no bytes";
    // The speed is written even though the text gives none, and lines end in CR LF. The blank line
    // keeps the indentation of its block.
    EXPECT_EQ(rewritten("machine body {}"), "machine \"body\"\r\n{\r\n  speed = 1\r\n  \r\n}\r\n");
    // The second machine stands beside the first in the text but comes out inside its block,
    // indented by two more spaces.
    EXPECT_EQ(rewritten("machine a {} machine b {}"),
              "machine \"a\"\r\n{\r\n  speed = 1\r\n  \r\n"
              "  machine \"b\"\r\n  {\r\n    speed = 1\r\n    \r\n  }\r\n}\r\n");
    // Transition lines come in ascending event symbol order, default (0) first.
    std::map<uint32_t, std::string> lines = {
        {0u, "      default:\t$ + none\r\n"},
        {symbol("go"), "      go[2]:\t0.25 + changeState(\"s\")\r\n"},
        {symbol("run"), "      run[0.5]:\t0.25 + changeState(\"s\")\r\n"},
        {symbol("stop"), "      stop:\tfail\r\n"},
        {symbol("halt"), "      halt:\t\"a\"\r\n"},
    };
    // The map is ordered by symbol id, so joining its lines gives the expected order without
    // fixing the ids in the test.
    std::string transitions;
    for (const auto& [event, line] : lines)
        transitions += line;
    // Several things change form on the way. "go[2], run[0.5]: 0.25 + s" becomes one line per
    // event, and s turns into changeState because it names a state of the layer, while a stays an
    // animation. A weight of 1 and a time of 0 are left out, and "$" is kept for the transition
    // without a time.
    EXPECT_EQ(
        rewritten("machine m { binding = [neck] + jaw - eyes start = s speed = 0.5 modes { walk } failures { fall }\n"
                  "  state s { sequence = a + -1 * b + event(step) + transition(default) + merge\n"
                  "    transitions { default: $ + none go[2], run[0.5]: 0.25 + s stop: fail halt: 0 + a } } }"),
        "machine \"m\"\r\n{\r\n"
        "  binding = [neck] + jaw - eyes\r\n"
        "  start = \"s\"\r\n"
        "  speed = 0.5\r\n  \r\n"
        "  modes\r\n  {\r\n    walk\r\n  }\r\n  \r\n"
        "  failures\r\n  {\r\n    fall\r\n  }\r\n  \r\n"
        "  state \"s\"\r\n  {\r\n"
        "    sequence = \"a\" + -1*\"b\" + event(step) + transition(default) + merge\r\n    \r\n"
        "    transitions\r\n    {\r\n" +
            transitions + "    }\r\n  }\r\n}\r\n");
}

TEST(ZAMWriter, WrittenMachinesReadBackTheSame)
{
    const char* texts[] = {
        "machine body { binding = all start = idle speed = 2 modes { walking } failures { stunned }\n"
        "  state idle { sequence = idleLoop transitions { walking: changeState(walk) default[2], poke: $ + fidget + "
        "idle } }\n"
        "  state walk extends idle { sequence = 0.5 * walkLoop + event(footstep) + branch(head, 0.25, look) }\n"
        "  machine head { binding = [neck] + jaw - eyes state look { sequence = -1 * lookAround + merge } } }",
        // A nameless layer reached by a branch, and states listed before their bases.
        "machine { state s { sequence = a } } machine top { state t { sequence = branch(\"M00000001\") } }",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        std::string once = rewritten(text);
        // The first output is compared with the second, not with the source text, since quoting,
        // spacing and line ends differ from what was typed.
        EXPECT_EQ(rewritten(once), once);
    }

    // A nameless layer gets one token in its machine line and in the branch naming it.
    CMachine machine;
    ZUtils::Ptr<Layer> nameless, caller;
    // Neither layer is given a name; the first one created is the target of the branch.
    machine->createLayer(nameless.put());
    machine->createLayer(caller.put());
    CState waiting;
    waiting->setName("waiting");
    caller->addState(waiting.get());
    CBranchAction branch;
    branch->setLayer(nameless.get());
    Action* actions[] = {branch.get()};
    waiting->setActions(1, actions);
    std::string text = zamOf(machine.get());
    EXPECT_NE(text.find("machine \"M00000001\""), std::string::npos) << text;
    // The blend time is written even when it is 0, and no state name follows it as none was set.
    EXPECT_NE(text.find("branch(\"M00000001\", 0)"), std::string::npos) << text;
    auto messages = ZUtils::make<ZAMMessages>();
    CMachine copy;
    ASSERT_EQ(readZAM(copy.get(), text, messages.get()), ZUtils::kSuccess);
    EXPECT_TRUE(messages->errors.empty());
    // After reading, the token has to give the same layer line and the same branch again, so the
    // whole text is compared.
    EXPECT_EQ(zamOf(copy.get()), text);
}

TEST(ZAMWriter, StatesAreWrittenAfterTheirBasesAndCyclesAreKept)
{
    CMachine machine;
    ZUtils::Ptr<Layer> layer;
    machine->createLayer(layer.put());
    layer->setName("m");
    CState derived, base, loopA, loopB;
    derived->setName("derived");
    base->setName("base");
    loopA->setName("loopA");
    loopB->setName("loopB");
    // Derived is added before its base on purpose: writing in the order of addition would fail the
    // position check below.
    for (State* s : {derived.get(), base.get(), loopA.get(), loopB.get()})
        layer->addState(s);
    derived->setBase(base.get());
    // These two calls close a cycle, so no order can put both states after their bases.
    loopA->setBase(loopB.get());
    loopB->setBase(loopA.get());

    // The recorder has to exist before the machine is written, because the message about the cycle
    // is logged during that call.
    ZTest::LogRecorder log;
    std::string text = zamOf(machine.get());
    EXPECT_LT(text.find("state \"base\""), text.find("state \"derived\" extends \"base\""));
    // The line end right after the name shows that loopA is written without a base. Dropping that
    // one link breaks the cycle, and loopB can keep its own.
    EXPECT_NE(text.find("state \"loopA\"\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("state \"loopB\" extends \"loopA\""), std::string::npos) << text;
    EXPECT_GT(log.count("loopA"), 0u) << "the broken base is logged";

    CMachine copy;
    auto messages = ZUtils::make<ZAMMessages>();
    ASSERT_EQ(readZAM(copy.get(), text, messages.get()), ZUtils::kSuccess);
    EXPECT_TRUE(messages->errors.empty());
    ZUtils::Ptr<Layer> read;
    copy->getLayers(nullptr, read.put());
    // All four states come back, so breaking the cycle costs a base link and not a state.
    EXPECT_EQ(read->getStateCount(), 4u);
}
