// What the diagram's tests in the editor host share: plan objects stored by code (and
// the plan "show" of change-attribute elements written to a database file), the host's
// entries and undo history, waiting for the engine's posted messages, and state coded
// by the host's archive codec and read back.
#pragma once

#include <QColor>
#include <QTest>
#include <gtest/gtest.h>

#include <stdint.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

#include "ActionManagerImpl.h"
#include "EntryManagerImpl.h"
#include "HostServicesImpl.h"
#include "zio/MemoryStream.h"
#include "zmath/Box.h"
#include "zsdescriptions/HostArchive.h"
#include "zsdescriptions/HostEntries.h"
#include "zsshowplanbase/Connector.h"
#include "zsshowplanbase/Element.h"
#include "zsshowplanbase/ElementGroup.h"
#include "zsshowplandesign/StandardElements.h"
#include "zsshowplandiagram/DiagramItems.h"
#include "zsshowplandiagram/TimelineDiagram.h"
#include "zsshowplantest/ElementChecks.h"
#include "zstore/Database.h"
#include "zstoretest/CreateStored.h"
#include "zstudiohosttest/OpenEntries.h"
#include "zstudiohosttest/StoredDatabase.h"
#include "zsys23.h"
#include "zutils/Implement.h"

namespace DiagramTest {

using ShowPlanTest::parentOf;
using ShowPlanTest::seconds;

// A tool of the interface I that names itself and is switched on and off.
template <class I>
class SwitchTool final : public ZUtils::Implement<I> {
public:
    explicit SwitchTool(std::string text = "tool") : mText(std::move(text)) {}
    const char* getText() override { return mText.c_str(); }
    ZUtils::Result activate() override
    {
        mActive = true;
        return ZUtils::kSuccess;
    }
    ZUtils::Result deactivate() override
    {
        mActive = false;
        return ZUtils::kSuccess;
    }
    bool isActive() override { return mActive; }

private:
    std::string mText;
    bool mActive = false;
};

// Whether the pixel shows the viewport's background (0.15, 0.16, 0.2), each channel
// within `tolerance` of it.
inline bool isBackground(QRgb pixel, int tolerance = 6)
{
    return std::abs(qRed(pixel) - 38) < tolerance && std::abs(qGreen(pixel) - 41) < tolerance &&
           std::abs(qBlue(pixel) - 51) < tolerance;
}

using ZStoreTest::createStored;
using ZStudioHostTest::writeDatabase;

inline ZUtils::Ptr<ZShowPlan::TimeConnector> startOf(ZShowPlan::Element* element)
{
    ZUtils::Ptr<ZShowPlan::TimeElement> timed;
    ZUtils::Ptr<ZShowPlan::TimeConnector> start;
    if (element && ZUtils::succeeded(timed.query(element)))
        timed->getTimeConnector(ZShowPlan::kStartPoint, start.put());
    return start;
}

// A change-attribute element of the plan "show": its name, its start and duration in
// seconds, and whether the plan's group "outer" holds it (else the plan itself).
struct PlanRow {
    const char* name;
    double start, duration;
    bool inOuter;
};

// Writes the plan "show" with the rows' elements to the database file, and the group
// "outer" (after the plan's own elements) when a row is in it; `added` sees each element
// once it is in its group.
inline void writeShowPlan(const std::string& path, std::initializer_list<PlanRow> rows,
                          const std::function<void(const char* name, ZShowPlan::TimeElement* element)>& added = {})
{
    writeDatabase(path, [&](ZStore::Database* database) {
        auto plan = createStored<ZShowPlan::ElementGroup>(database, "show", ZShowPlan::CTimelinePlan::kCLSID);
        ZUtils::Ptr<ZShowPlan::ElementGroup> outer;
        if (std::any_of(rows.begin(), rows.end(), [](const PlanRow& row) { return row.inOuter; }))
            outer = createStored<ZShowPlan::ElementGroup>(database, "outer", ZShowPlan::CTimelineGroup::kCLSID);
        ASSERT_TRUE(plan);
        for (const PlanRow& row : rows) {
            auto element =
                createStored<ZShowPlan::TimeElement>(database, row.name, ZShowPlan::CChangeAttributeElement::kCLSID);
            ASSERT_TRUE(element);
            ASSERT_EQ(startOf(element.get())->setTime(seconds(row.start), true), ZUtils::kSuccess);
            ASSERT_EQ(element->setDuration(seconds(row.duration)), ZUtils::kSuccess);
            ZShowPlan::ElementGroup* group = row.inOuter ? outer.get() : plan.get();
            ASSERT_TRUE(group) << row.name;
            ASSERT_EQ(group->addChild(element.get()), ZUtils::kSuccess);
            if (added)
                added(row.name, element.get());
        }
        if (outer) {
            ASSERT_EQ(plan->addChild(outer.get()), ZUtils::kSuccess);
        }
    });
}

inline ZStudioHost::EntryManagerImpl& entries()
{
    return *ZStudioHost::hostEntries();
}

inline ZStudioHost::ActionManagerImpl& actions()
{
    return *ZStudioHost::hostActions();
}

using ZStudioHostTest::entryNamed;
// The engine object of the open database's entry named `name`: its element unless told.
template <class I = ZShowPlan::Element>
ZUtils::Ptr<I> objectNamed(const char* name)
{
    return ZStudioHostTest::objectNamed<I>(name);
}

// The bounds of the diagram's item of the entry named `name`; an item not found is
// reported as the test's failure (and gives an empty box).
inline ZMath::Box3f boxOf(ZStudio::TimelineDiagram* diagram, const char* name)
{
    ZMath::Box3f box;
    ZUtils::Ptr<ZStudio::DiagramItem> item;
    EXPECT_EQ(diagram->findItem(entryNamed(name), item.put()), ZUtils::kSuccess) << name;
    if (item)
        item->getItemBounds(&box);
    return box;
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

// Coded by the host's archive codec, read back from the bytes.
class Archive {
public:
    Archive() : mCodec(ZStudio::kArchiveCodecClass)
    {
        EXPECT_TRUE(mCodec && mBytes);
        EXPECT_EQ(mOut.query(mBytes.get()), ZUtils::kSuccess);
        EXPECT_EQ(mCodec->beginWrite(mOut.get()), ZUtils::kSuccess);
    }
    ZIO::Codec* writer() { return mCodec.get(); }
    ZIO::Codec* reader()
    {
        EXPECT_EQ(mCodec->syncLevel(), ZUtils::kSuccess);
        EXPECT_EQ(mBytes->close(), ZUtils::kSuccess);
        mCodec = ZUtils::Ptr<ZIO::Codec>(ZStudio::kArchiveCodecClass);
        ZUtils::Ptr<ZIO::ReadStream> in;
        EXPECT_EQ(in.query(mBytes.get()), ZUtils::kSuccess);
        EXPECT_EQ(mCodec->beginRead(in.get()), ZUtils::kSuccess);
        return mCodec.get();
    }
    // A group holding only its version.
    void versionGroup(const char* name, uint32_t version)
    {
        EXPECT_EQ(mCodec->beginGroup(name), ZUtils::kSuccess);
        EXPECT_EQ(mCodec->codeUInt32("version", &version), ZUtils::kSuccess);
        EXPECT_EQ(mCodec->endGroup(name), ZUtils::kSuccess);
    }

private:
    ZUtils::Ptr<ZIO::Codec> mCodec;
    ZIO::CDataStream mBytes;
    ZUtils::Ptr<ZIO::WriteStream> mOut;
};

} // namespace DiagramTest
