/*
 * Forwards to the host's action history and asks it anew each time, so no state is kept here.
 */
#include "HistoryCommands.h"

#include "ActionManagerImpl.h"

namespace ZStudioHost {

bool HistoryCommand::isEnabled()
{
    return mRedo ? hostActions()->canRedo() : hostActions()->canUndo();
}

ZUtils::Result HistoryCommand::execute(ZMessage::Message*)
{
    return mRedo ? hostActions()->redo() : hostActions()->undo();
}

} // namespace ZStudioHost
