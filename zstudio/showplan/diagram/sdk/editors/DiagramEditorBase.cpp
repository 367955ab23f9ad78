/*
 * Pairs the host's bracket calls: mOpen records an accepted opening, so repeated opens do nothing
 * and close() ends only a bracket opened here.
 */
#include "DiagramEditorBase.h"

#include "zsdescriptions/HostActions.h"

namespace ZStudio {

void MergeBracket::open()
{
    if (mOpen)
        return;
    if (ZUtils::Ptr<ActionManager> actions(kActionManagerClass); actions)
        mOpen = ZUtils::succeeded(actions->changeBracket(1));
}

void MergeBracket::close()
{
    if (!mOpen)
        return;
    mOpen = false;
    if (ZUtils::Ptr<ActionManager> actions(kActionManagerClass); actions)
        actions->changeBracket(0);
}

} // namespace ZStudio
