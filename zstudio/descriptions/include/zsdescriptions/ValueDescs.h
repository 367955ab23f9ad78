// Makers of the host's description objects for property pages: each creates the host
// object by class id and hands it its texts and settings, in the order the host
// expects. Null when the host cannot make one.
//
//     auto title = ZStudio::makeTextValueDesc({"halvoran:lamp:Title", "Title", "The title", nullptr}, 0);
#pragma once

#include <stdint.h>

#include <initializer_list>

#include "zsdescriptions/HostControls.h"
#include "zutils/Ptr.h"

namespace ZStudio {

// The key (the description's name), label, tip and HTML help of one value; see
// setNameAndHelp for what a missing tip or help becomes.
struct ValueTexts {
    const char* key;
    const char* label;
    const char* tip;
    const char* help;
};

// A group description: the label, the option, then an empty tip and help.
ZUtils::Ptr<ControlDesc> makeGroupDesc(const char* label, int32_t option);

// Key, tip and help, label, then the option: texts, plain values (vectors, integers,
// flags, floats without limits) and colours.
ZUtils::Ptr<ControlDesc> makeTextValueDesc(const ValueTexts& texts, int32_t option);
ZUtils::Ptr<ControlDesc> makePlainValueDesc(const ValueTexts& texts, int32_t option);
ZUtils::Ptr<ControlDesc> createColorValueDesc(const ValueTexts& texts, int32_t option);

// As a text, then the minimum, maximum and default, each in a new unsigned variant.
ZUtils::Ptr<ControlDesc> makeUIntValueDesc(const ValueTexts& texts, int32_t option, uint32_t minimum, uint32_t maximum,
                                           uint32_t defaultValue);

// As a text, then the minimum, maximum and increment, each in a new unsigned variant.
ZUtils::Ptr<ControlDesc> createUIntValueDesc(const ValueTexts& texts, int32_t option, uint32_t minimum,
                                             uint32_t maximum, uint32_t increment);
// As a text, then the minimum, maximum and increment, each in a new float variant.
ZUtils::Ptr<ControlDesc> makeFloatValueDesc(const ValueTexts& texts, int32_t option, float minimum, float maximum,
                                            float increment);

// First a filter accepting objects with interface `accepted` (option 0), then the
// description with key, tip and help, label, the filter and the three settings.
ZUtils::Ptr<ControlDesc> makeObjectValueDesc(const ValueTexts& texts, const ZUtils::UUID& accepted, int32_t number,
                                             bool first, bool second);

// Key, tip and help, label, then the option: a 4 x 4 matrix.
ZUtils::Ptr<ControlDesc> makeMatrixValueDesc(const ValueTexts& texts, int32_t option);
// As a text, then the choices in order (the value is the chosen one's index).
ZUtils::Ptr<ControlDesc> createChoiceValueDesc(const ValueTexts& texts, int32_t option,
                                               std::initializer_list<const char*> choices);

} // namespace ZStudio
