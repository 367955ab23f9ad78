// A command placed on a property page as a control: the command executor makes its
// handler (CommandExecutor::createCommandHandler), a push button named after the
// command's key that shows the command's text, tip and icon, follows its enabled state
// (and, for an on/off command, its state as a checked button), and runs it with the
// selection as its context when clicked.
#pragma once

#include "zsdescriptions/Controls.h"
#include "zsdescriptions/HostServices.h"

class QWidget;

namespace ZStudioHost {

// The handler of the command's control in `parent` (null: none); kInvalidData without a
// command.
ZUtils::Result makeCommandHandler(ZStudio::Command* command, ZStudio::Control* control, QWidget* parent,
                                  ZStudio::ControlHandler** out);

} // namespace ZStudioHost
