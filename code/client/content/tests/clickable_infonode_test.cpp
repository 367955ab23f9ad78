// The clickable info node's queues of load and unload actions.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/ClickableInfonode.h"
#include "zutils/Implement.h"

namespace {

// Carries nothing but a name, "undo A" for the load action "A", so that a test can read the order
// in which undos come out.
class UndoDouble : public ZUtils::Implement<HV::UnloadAction> {
public:
    explicit UndoDouble(std::string name) : name(std::move(name)) {}
    ZUtils::Result process(ZUtils::WorkQueue*, ZUtils::WorkHandle*) override { return ZUtils::kSuccess; }
    ZUtils::Result cancel(ZUtils::WorkQueue*) override { return ZUtils::kSuccess; }
    std::string name;
};

// A load action named for the test; `undoable` false makes its undo fail.
class LoadDouble : public ZUtils::Implement<HV::LoadAction> {
public:
    explicit LoadDouble(std::string name, bool undoable = true) : name(std::move(name)), undoable(undoable) {}
    ZUtils::Result process(ZUtils::WorkQueue*, ZUtils::WorkHandle*) override { return ZUtils::kSuccess; }
    ZUtils::Result cancel(ZUtils::WorkQueue*) override { return ZUtils::kSuccess; }
    ZUtils::Result createUnloadAction(HV::UnloadAction** out) override
    {
        // On failure the output is left unwritten; the node must go by the result, not the
        // pointer.
        if (!undoable)
            return ZUtils::kFailure;
        *out = ZUtils::make<UndoDouble>("undo " + name).detach();
        return ZUtils::kSuccess;
    }
    std::string name;
    bool undoable;
};

ZUtils::Ptr<HV::ClickableInfonode> makeNode()
{
    ZUtils::Ptr<HV::ClickableInfonode> node(HV::CClickableInfonode::kCLSID);
    EXPECT_TRUE(node);
    return node;
}

// Pops every load action of one queue; their names in order.
template <class Pop>
std::vector<std::string> drain(Pop pop)
{
    // Relies on the pop failing once the queue is empty; that failure is what ends the loop.
    std::vector<std::string> names;
    HV::LoadAction* action = nullptr;
    while (ZUtils::succeeded(pop(&action))) {
        // The downcast holds because these tests queue LoadDouble objects and no other load
        // action.
        names.push_back(static_cast<LoadDouble*>(action)->name);
        // A popped action comes with a reference that now belongs to the caller, so it is
        // released, but not before its name has been copied.
        action->release();
    }
    return names;
}

TEST(ClickableInfonode, LoadQueuesAreFirstInFirstOutAndRefuseNull)
{
    ZUtils::Ptr<HV::ClickableInfonode> node = makeNode();
    for (const char* name : {"A", "B", "C"}) {
        // The temporary pointer lets go of the action at the end of the statement, so the node has
        // to keep a reference of its own.
        EXPECT_EQ(node->addRequiredAction(ZUtils::make<LoadDouble>(name).get()), ZUtils::kSuccess);
        EXPECT_EQ(node->addLuxuryAction(ZUtils::make<LoadDouble>(std::string("l") + name).get()), ZUtils::kSuccess);
    }
    // The nulls are offered before the queues are drained, so the lists below also show that a
    // refused null leaves no entry behind.
    EXPECT_EQ(node->addRequiredAction(nullptr), ZUtils::kFailure);
    EXPECT_EQ(node->addLuxuryAction(nullptr), ZUtils::kFailure);
    EXPECT_EQ(drain([&](HV::LoadAction** out) { return node->popRequiredAction(out); }),
              (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(drain([&](HV::LoadAction** out) { return node->popLuxuryAction(out); }),
              (std::vector<std::string>{"lA", "lB", "lC"}));

    // A marker address that is compared but never dereferenced. It shows that a pop from an empty
    // queue fails without writing to its output.
    HV::LoadAction* untouched = reinterpret_cast<HV::LoadAction*>(0x1);
    EXPECT_EQ(node->popRequiredAction(&untouched), ZUtils::kFailure);
    EXPECT_EQ(untouched, reinterpret_cast<HV::LoadAction*>(0x1));
}

TEST(ClickableInfonode, UnloadActionsComeOutLastKeptFirstAndAFailedUndoIsSkipped)
{
    ZUtils::Ptr<HV::ClickableInfonode> node = makeNode();
    node->pushUnloadAction(ZUtils::make<LoadDouble>("A").get());
    node->pushUnloadAction(ZUtils::make<LoadDouble>("B").get());
    // Its undo fails when it is popped. popUnloadAction must then go on to the action below it and
    // not return the failure: the loop would otherwise stop with just "undo C" in the list.
    node->pushUnloadAction(ZUtils::make<LoadDouble>("no undo", false).get());
    node->pushUnloadAction(ZUtils::make<LoadDouble>("C").get());
    std::vector<std::string> names;
    HV::UnloadAction* undo = nullptr;
    while (ZUtils::succeeded(node->popUnloadAction(&undo))) {
        names.push_back(static_cast<UndoDouble*>(undo)->name);
        // As with the load queues, the caller owns the popped undo and releases it.
        undo->release();
    }
    EXPECT_EQ(names, (std::vector<std::string>{"undo C", "undo B", "undo A"}));
}

TEST(ClickableInfonode, EachCreationIsANewEmptyNodeWithoutAClickable)
{
    ZUtils::Ptr<HV::ClickableInfonode> first = makeNode();
    ZUtils::Ptr<HV::ClickableInfonode> second = makeNode();
    EXPECT_NE(first.get(), second.get());
    ZUtils::Ptr<HV::Clickable> clickable;
    EXPECT_EQ(first->setClickable(nullptr), ZUtils::kSuccess);
    // Having no clickable is a success with an empty pointer, so callers must check the pointer as
    // well as the result.
    EXPECT_EQ(first->getClickable(clickable.put()), ZUtils::kSuccess);
    EXPECT_FALSE(clickable);
    HV::LoadAction* none = nullptr;
    // A new node's queue is empty, so the pop fails at once.
    EXPECT_EQ(second->popLuxuryAction(&none), ZUtils::kFailure);
}

} // namespace
