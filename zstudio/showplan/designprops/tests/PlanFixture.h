// What the plan page tests share: a lifetime plug-in that refuses the deletion of an
// element the test names, a plan written into an XML database through
// the store (with the host's test helpers for writing a database and making its stored
// objects, which the other tests' plans use too), and finding the open database's
// entries and objects by name.
//
// The plan "show" (tag "mark" at 0 s) holds the group "outer" and the junction "b" and
// the change-attribute element "fade" (duration settable); "outer" holds the junction
// "a", which spans 5 s to 10 s; "fade" spans 0 s to 2 s; the time connection "link"
// (no lag) leads from a's end to b's start, so b lies at 10 s; the time connection
// "spare" is attached nowhere. Beside the plan lie the hide-node element "hider" (no
// node, hiding), the scene node "lamp" and the microphone "mic" (one float attribute,
// its volume, in slot 0).
#pragma once

#include <stdint.h>

#include <string>

#include <gtest/gtest.h>

#include "EntryManagerImpl.h"
#include "zmessage/Message.h"
#include "zsdescriptions/HostEntries.h"
#include "zsshowplanbase/Connector.h"
#include "zsshowplanbase/Element.h"
#include "zstore/Database.h"
#include "zstoretest/CreateStored.h"
#include "zstudiohosttest/OpenEntries.h"
#include "zstudiohosttest/StoredDatabase.h"
#include "zutils/Ptr.h"

namespace PlanTest {

// The name of the 2D audio element whose deletion a lifetime plug-in refuses (empty:
// none), so that the host's delete command fails on it.
std::string& refusedDeletion();

using ZStoreTest::createStored;
using ZStudioHostTest::writeDatabase;

void writePlan(const std::string& path);

using ZStudioHostTest::entryNamed;
// The engine object of the open database's entry named `name`: its element unless told.
template <class I = ZShowPlan::Element>
ZUtils::Ptr<I> objectNamed(const char* name)
{
    return ZStudioHostTest::objectNamed<I>(name);
}

// The name of the object's entry; "-" without one.
std::string nameOf(ZUtils::Unknown* object);
// The names of the connector's connections in its order, each as "<name>".
std::string connectionNames(ZShowPlan::Connector* connector);

// The element's connector of the point as a time connector; null without one.
ZUtils::Ptr<ZShowPlan::TimeConnector> timeConnectorOf(ZShowPlan::Element* element, uint32_t pointId);
ZUtils::Ptr<ZShowPlan::TimeConnector> timeConnectorOf(const char* element, uint32_t pointId);
// The connector's time in microseconds (the unset value when there is none).
int64_t timeOf(const char* element, uint32_t pointId);

// Opens the database file read-only and hands `read` the object stored there under the
// name, as I; false, without calling `read`, when the file or the object cannot be read.
template <class I, class Read>
bool readStored(const std::string& path, const char* name, Read read)
{
    ZStudioHostTest::DatabaseReader stored(path);
    ZUtils::Ptr<I> object = stored.object<I>(name);
    if (!object)
        return false;
    read(object.get());
    return true;
}

// The duration stored under the name in the database file, in microseconds; -1 when it
// cannot be read.
template <class I>
int64_t storedDuration(const std::string& path, const char* name)
{
    int64_t stored = -1;
    readStored<I>(path, name, [&](I* object) {
        ZShowPlan::Time duration = ZShowPlan::Time::unset();
        object->getDuration(&duration);
        stored = duration.value();
    });
    return stored;
}

// A command context (kCommandContextMessage) holding the objects by field id.
ZUtils::Ptr<ZMessage::Message> contextWith(std::initializer_list<std::pair<uint32_t, ZUtils::Unknown*>> objects);

// Sends the host's periodic message (kPeriodicMessage) with the elapsed seconds to its
// central object, as the host's clock does each frame.
void sendPeriodic(float seconds);

} // namespace PlanTest
