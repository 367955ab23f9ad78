// The play-2D-audio element's split and merge service (no state of its own) and the
// two commands "Split" and "Merge" that read their arguments from a command context
// and run it (zsshowplandesignprops/Play2DAudioElementHandler.h).
#pragma once

#include "zsframework/ArgumentCommand.h"
#include "zsframework/CommandBases.h"
#include "zsshowplandesignprops/Play2DAudioElementHandler.h"
#include "zutils/Implement.h"

namespace ZShowPlan {

class Play2DAudioElementHandlerImpl final : public ZUtils::Implement<Play2DAudioElementHandler> {
public:
    bool canMerge(ZStudio::ObjectSet* set) override;
    bool canSplitAtConnector(Connector* connector) override;
    bool canSplitAt(Play2DAudioElement* element, float time) override;
    ZUtils::Result split(Play2DAudioElement* element, float time, bool before, Play2DAudioElement** out) override;
    ZUtils::Result merge(ZStudio::ObjectSet* set) override;
};

class SplitCmdImpl final : public ZStudio::ArgumentCommand {
public:
    SplitCmdImpl();
    ZUtils::Result onExecute(ZMessage::Message* context) override;
};

class MergeCmdImpl final : public ZStudio::ArgumentCommand {
public:
    MergeCmdImpl();
    ZUtils::Result onExecute(ZMessage::Message* context) override;
};

} // namespace ZShowPlan
