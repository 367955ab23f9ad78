// A value description of a render phase for an editor's page (the plug-in's phase
// value description, kPhaseValueDescClass), named and helped: its handler shows the
// phase as a combo box of the phase names.
#pragma once

#include "zsdescriptions/Controls.h"
#include "zutils/Ptr.h"

namespace ZStudio {

// Given the key, title and help, labelled with the title; null when it cannot be made.
ZUtils::Ptr<ControlDesc> makePhaseValueDesc(const char* key, const char* title, const char* help);

} // namespace ZStudio
