// The time connector ("ZShowPlan::CTimeConnector"): a named point of an element with a
// time, and the connections attached to it. Setting its time pushes the new time
// along every connection that leaves it.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "zio/Persistent.h"
#include "zsshowplanbase/Connector.h"
#include "zsshowplanbase/Element.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZShowPlan {

class TimeConnectorImpl final : public ZUtils::Implement<TimeConnector, ZIO::Persistent> {
public:
    static constexpr ZUtils::UUID kCLSID = CTimeConnector::kCLSID;
    // Flag bits.
    static constexpr uint32_t kDeletable = 0x1;
    static constexpr uint32_t kRenamable = 0x2;
    static constexpr uint32_t kMovable = 0x100;
    static constexpr uint32_t kBoundary = 0x200;

    // A default "start" or "end" connector of the element (boundary only).
    static ZUtils::Ptr<Connector> createBoundary(uint32_t pointId, const char* name, Element* element);
    // A new tag connector: movable, not a boundary.
    static ZUtils::Ptr<TimeConnector> createTag();

    uint32_t getPointId() override { return mPointId; }
    ZUtils::Result setPointId(uint32_t pointId) override;
    const char* getName() override { return mName.c_str(); }
    ZUtils::Result setName(const char* name) override;
    ZUtils::Result getElement(Element** out) override;
    ZUtils::Result setElement(Element* element) override;
    uint32_t getConnectionCount() override
    {
        settle();
        return static_cast<uint32_t>(mConnections.size());
    }
    ZUtils::Result getConnection(uint32_t index, Connection** out, uint32_t* end) override;
    ZUtils::Result addConnection(Connection* connection, uint32_t end) override;
    ZUtils::Result removeConnection(Connection* connection, uint32_t end) override;
    ZUtils::Result removeConnectionAt(uint32_t index) override;
    bool isDeletable() override { return (mFlags & kDeletable) != 0; }
    ZUtils::Result setDeletable(bool deletable) override { return setFlag(kDeletable, deletable); }
    ZUtils::Result detach() override;
    bool isRenamable() override { return (mFlags & kRenamable) != 0; }
    ZUtils::Result setRenamable(bool renamable) override { return setFlag(kRenamable, renamable); }
    ZUtils::Result rename(const char* name) override;

    ZUtils::Result getTime(Time* out) override;
    ZUtils::Result setTime(Time time, bool propagate) override;
    ZUtils::Result getInputConnection(TimeConnection** out) override;
    bool isMovable() override { return (mFlags & kMovable) != 0; }
    ZUtils::Result setMovable(bool movable) override { return setFlag(kMovable, movable); }
    ZUtils::Result getLimits(Time* min, Time* max) override;
    ZUtils::Result setLimits(Time min, Time max) override;
    bool isBoundary() override { return (mFlags & kBoundary) != 0; }
    ZUtils::Result setBoundary(bool boundary) override { return setFlag(kBoundary, boundary); }

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override;
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

private:
    struct Entry {
        ZUtils::Ptr<Connection> connection;
        uint32_t end;
    };

    // Takes in the connections that loading delivered (see persistConnector).
    void settle();
    ZUtils::Result setFlag(uint32_t bit, bool on);
    void markElementModified();
    ZUtils::Result persistConnector(ZIO::Codec* codec);

    uint32_t mPointId = 0xFFFFFFFFu;
    std::string mName;
    Element* mElement = nullptr;
    std::vector<Entry> mConnections;
    // Where loading delivers the connections: a stored connection may arrive after
    // the connector was read, so its slot must outlive the read. Entries that failed
    // to read are marked with the end kNoPoint. Kept until the next read.
    std::vector<Entry> mLoaded;
    bool mSettled = true;
    uint32_t mFlags = 0;
    Time mTime;
    Time mMin = Time::unset();
    Time mMax = Time::unset();
};

// Codes a text as the plan runtime stores names: a group with "size" (bytes) and,
// when not empty, "value".
ZUtils::Result persistName(ZIO::Codec* codec, const char* group, std::string& name);

} // namespace ZShowPlan
