// What the diagram's tests in the editor host share: plan objects stored by code, the
// host's entries and undo history, and waiting for the engine's posted messages.
#pragma once

#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ActionManagerImpl.h"
#include "EntryManagerImpl.h"
#include "HostServicesImpl.h"
#include "zsframework/CommandBases.h"
#include "zsshowplanbase/Connector.h"
#include "zsshowplanbase/Element.h"
#include "zstore/Database.h"
#include "zsys23.h"

namespace DiagramTest {

template <class I>
ZUtils::Ptr<I> createStored(ZStore::Database* database, const ZUtils::UUID& clsid, const char* name)
{
    ZUtils::Ptr<I> object;
    EXPECT_EQ(database->createObject(0, name, clsid, I::kIID, object.putVoid()), ZUtils::kSuccess) << name;
    return object;
}

inline ZUtils::Ptr<ZShowPlan::TimeConnector> startOf(ZShowPlan::Element* element)
{
    ZUtils::Ptr<ZShowPlan::TimeElement> timed;
    ZUtils::Ptr<ZShowPlan::TimeConnector> start;
    if (element && ZUtils::succeeded(timed.query(element)))
        timed->getTimeConnector(ZShowPlan::kStartPoint, start.put());
    return start;
}

inline ZStudioHost::EntryManagerImpl& entries()
{
    return *ZStudioHost::hostEntries();
}

inline ZStudioHost::ActionManagerImpl& actions()
{
    return *ZStudioHost::hostActions();
}

inline ZUtils::Ptr<ZStudio::Entry> entryNamed(const char* name)
{
    for (const auto& entry : entries().entries())
        if (std::string(entry->getName()) == name)
            return ZUtils::Ptr<ZStudio::Entry>(entry.get());
    return {};
}

template <class I = ZShowPlan::Element>
ZUtils::Ptr<I> objectNamed(const char* name)
{
    ZUtils::Ptr<I> object;
    if (ZUtils::Ptr<ZStudio::Entry> entry = entryNamed(name))
        entry->getObject(I::kIID, object.putVoid());
    return object;
}

// Whether the condition holds once the engine's posted messages have been delivered.
inline bool afterPosted(const std::function<bool()>& condition)
{
    return QTest::qWaitFor(
        [&] {
            ZIF_PollTasks();
            return condition();
        },
        5000);
}

// A stand-in for the host's delete command, which this host does not offer: it leaves
// the object stored (the plan pages' service has taken it out of its group).
class DeleteCommand final : public ZStudio::CommandBase<> {
public:
    DeleteCommand() { setName("test:delete"); }
    ZUtils::Result onExecute(ZMessage::Message*) override { return ZUtils::kSuccess; }
};

} // namespace DiagramTest
