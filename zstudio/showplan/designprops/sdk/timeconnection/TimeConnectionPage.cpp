/*
 * Describes time connections to the editor: a class description and a property page, which share
 * one icon. The page's rows read and write the connection through small functions that work in
 * seconds, bound to value keys. The context menu does not change the connection itself; it
 * prepares a context with the entry and a duration of 0 and leaves the rest to the change command.
 * That way the menu's change takes the same path through the service, and its undo record, as
 * other uses of that command.
 */
#include "TimeConnectionPage.h"

#include <string>
#include <vector>

#include "classes/PlanClassDescs.h"
#include "common/PlanContext.h"
#include "common/PlanIcons.h"
#include "common/PlanMenus.h"
#include "element/ElementActions.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/FnValue.h"
#include "zsframework/EditorFunctions.h"
#include "zsframework/HandlerHelpers.h"
#include "zsshowplanbase/Connector.h"
#include "zsshowplandesignprops/TimeConnectionHandler.h"

namespace ZShowPlan {

namespace {

using SecondsValue = ZStudio::AdaptArgFnValueImpl<TimeConnection, float, int>;

// The unused int is the extra argument that SecondsValue passes to its functions; this row needs
// none.
float fromSeconds(int, TimeConnection* connection)
{
    // Starts out unset and not 0, so if the getter writes nothing, secondsOf receives an unset
    // time and not the start of the timeline.
    Time time = Time::unset();
    connection->getFromTime(&time);
    return secondsOf(time);
}

float toSeconds(int, TimeConnection* connection)
{
    Time time = Time::unset();
    connection->getToTime(&time);
    return secondsOf(time);
}

// An arrow between two dots; the large picture has one green less.
const std::vector<const char*> kConnectionPicture = {
    "                ", "                ", "                ", "                ",
    "                ", " oo          gg ", "oyyo        gyyg", "oyy#########gyyg",
    "oyy#.......#gyyg", "oyyo     ##.gyyg", " oo      ##   gg", "                ",
    "                ", "                ", "                ", "                ",
};

// One icon object for both descriptions, made on first use.
ZStudio::Icon* connectionIcon()
{
    // Built once, on the first call, and kept for the rest of the program. Callers get a plain
    // pointer and own nothing.
    static const ZUtils::Ptr<ZStudio::Icon> sIcon = [] {
        std::vector<std::string> large;
        for (const char* row : kConnectionPicture) {
            std::string line(row);
            // Recolours the green dot so that the large picture no longer uses 'g': " oo
            // gg " becomes " oo          GG ". This must cover each row, since the large palette
            // has no entry for 'g'.
            for (char& pixel : line)
                if (pixel == 'g')
                    pixel = 'G';
            large.push_back(line);
        }
        // A separate loop, because these pointers refer to the strings inside the other vector.
        // Taken while that vector was still growing, they could dangle once it moved its strings.
        std::vector<const char*> largeRows;
        for (const std::string& line : large)
            largeRows.push_back(line.c_str());
        const std::vector<std::string> seven = {"  c None",    "# c #000000", ". c #929292", "y c #FFFFB4",
                                                "o c #00FF00", "G c #003E00", "g c #007C00"};
        // Drops the last entry, so 'g' has to stay at the end of the list above. The small picture
        // uses 'g' but not 'G'; the large one is the other way round.
        const std::vector<std::string> six(seven.begin(), seven.end() - 1);
        return ZStudio::registerIcon("zstudio:showplan:timeconnection", xpmOf(kConnectionPicture, seven, 1).c_str(),
                                     xpmOf(largeRows, six, 2).c_str());
    }();
    return sIcon.get();
}

} // namespace

CTimeConnectionClassDescBase::CTimeConnectionClassDescBase()
{
    setName("Time Connection ");
    setDescription("A connection between two Time Elements");
    setIcon(connectionIcon());
    setFlagA(true);
    setFlagB(false);
    setFlags(0);
    addInterfaceId(TimeConnection::kIID);
    addInterfaceId(Connection::kIID);
}

TimeConnectionDescImpl::TimeConnectionDescImpl()
{
    describeInterface(*this, TimeConnection::kIID, "TimeConnection",
                      "Connects different TimeElement Connectors together", connectionIcon());
    addBaseId(Connection::kIID);
    setGroup(ZStudio::createPageDesc("Time Connection", nullptr, nullptr, "zstudio/showplan/design/timeconnection"));
    // The null in place of a setter is what makes this row and the next read-only. Both times come
    // from the connection's ends, and only the duration below is bound with a setter.
    addRow(ZStudio::createValueDesc(kTimeConnectionFromTimeKey, "From Time", "", "<H3>From Time</H3>", 0),
           ZStudio::bindValue<SecondsValue>(&fromSeconds, nullptr));
    addRow(ZStudio::createValueDesc(kTimeConnectionToTimeKey, "To Time", "", "<H3>To Time</H3>", 0),
           ZStudio::bindValue<SecondsValue>(&toSeconds, nullptr));
    addRow(ZStudio::createValueDesc(
               kTimeConnectionDurationKey, "Duration", "The lead, or lag, that this connection introduces.",
               "<H3>Duration</H3><P>A positive value indicates that the connection introduces a lag between the its "
               "'from' and 'to' connection points. A negative value indicates that the 'to' connection point leads "
               "the 'from' connection point by the specified value, in seconds.</P>",
               0),
           ZStudio::bindValue<SecondsValue>(&durationSeconds<int, TimeConnection>,
                                            &setDurationSeconds<int, TimeConnection>));
}

// A null object is left to the base class. An object that is no time connection adds nothing and
// still counts as success.
ZUtils::Result TimeConnectionDescImpl::addContextCommands(ZUtils::Unknown* object, ZStudio::ContextMenu* menu)
{
    if (!object)
        return ValueGroupDescBase::addContextCommands(object, menu);
    const auto [entry, connection] = menuTargetOf<TimeConnection>(object, menu);
    if (!connection)
        return ZUtils::kSuccess;
    addSeparator(menu);
    Time duration(0);
    connection->getDuration(&duration);
    // Any duration other than 0 qualifies, a negative one too: -1.5 s and 2 s both offer the
    // entry, while 0 means that there is nothing to align.
    if (duration != Time(0)) {
        ZUtils::Ptr<ZMessage::Message> context = ZStudio::makeCommandContext(0, entry.get());
        // Field 1 is where ChangeDurationCmd looks for the seconds, and it refuses a context
        // without it, so the 0 has to be written out.
        if (context)
            context->addFloatField(1, 0.0f);
        addCommandEntry(menu, kChangeDurationCmdClass, context.get(), "Align Connection", isWritable(entry.get()));
    }
    return ZUtils::kSuccess;
}

} // namespace ZShowPlan
