#include "ScaleChoices.h"

#include "zsdescriptions/ValueDescs.h"

namespace ZStudio {

uint32_t scaleChoiceOf(uint32_t options, unsigned shift)
{
    if (options & (1u << shift))
        return 1;
    return (options & (2u << shift)) ? 2 : 0;
}

uint32_t withScaleChoice(uint32_t options, unsigned shift, uint32_t choice)
{
    options &= ~(3u << shift);
    if (choice == 1 || choice == 2)
        options |= choice << shift;
    return options;
}

ZUtils::Ptr<ControlDesc> makeScaleRoundingDesc(const char* key)
{
    return createChoiceValueDesc({key, "Scale rounding", "How the scale of the buffer gets rounded.", nullptr}, 0,
                                 {"do nothing", "round the scaled value up to the next power of 2",
                                  "round the scaled value down to the next power of 2"});
}

ZUtils::Ptr<ControlDesc> makeScaleSquaringDesc(const char* key)
{
    return createChoiceValueDesc(
        {key, "Scale squaring", "How the scale of the buffer gets squared.", nullptr}, 0,
        {"do nothing", "set the smaller dimension to the same as the larger dimension to make the result square",
         "Set the larger dimension to the same as the smaller dimension to make the result square"});
}

} // namespace ZStudio
