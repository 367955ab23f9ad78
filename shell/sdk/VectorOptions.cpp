#include "VectorOptions.h"

#include "NumberText.h"
#include "ScalarOptions.h"

namespace ZShell {

namespace {

const ZUtils::String& pieceSeparators()
{
    static const ZUtils::String separators(",:\\/");
    return separators;
}

} // namespace

void Vec4fOptionImpl::convert(Options* options, const char* value)
{
    mValue = mDefault;
    ZUtils::String text(value);
    ZUtils::StringIterator it = text.begin();
    ZUtils::String piece;
    for (int component = 0; component < 4 && it.nextToken(pieceSeparators(), piece); ++component) {
        if (piece.empty())
            continue;
        takeLeadingNumber(options, mState.name.utf8(), piece.utf8(), NumberText::leadingFloat, mValue[component]);
    }
}

void Vec2uiOptionImpl::convert(Options* options, const char* value)
{
    ZUtils::String text(value);
    ZUtils::StringIterator it = text.begin();
    ZUtils::String piece;
    for (int component = 0; component < 2 && it.nextToken(pieceSeparators(), piece); ++component) {
        if (piece.empty())
            continue;
        uint32_t number = 0;
        switch (NumberText::leadingUInt32(piece.utf8(), number)) {
        case NumberText::Scan::Number:
            (component == 0 ? mValue.x : mValue.y) = number;
            break;
        case NumberText::Scan::None:
            OptionBaseImpl::report(options, "Option '%s' contains invalid arguement", mState.name.utf8());
            break;
        case NumberText::Scan::OutOfRange:
            reportOutOfRange(options, mState.name.utf8(), piece.utf8());
            break;
        }
    }
}

} // namespace ZShell
