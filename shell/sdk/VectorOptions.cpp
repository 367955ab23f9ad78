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

// Hands each of the first `count` pieces of the text (separated by ',', ':', '\\' or
// '/') that is not empty to `take`, with the index of its component.
template <class Take>
void forEachPiece(const char* value, int count, Take take)
{
    ZUtils::String text(value);
    ZUtils::StringIterator it = text.begin();
    ZUtils::String piece;
    for (int component = 0; component < count && it.nextToken(pieceSeparators(), piece); ++component)
        if (!piece.empty())
            take(component, piece.utf8());
}

} // namespace

void Vec4fOptionImpl::convert(Options* options, const char* value)
{
    mValue = mDefault;
    forEachPiece(value, 4, [&](int component, const char* piece) {
        takeLeadingNumber(options, mState.name.utf8(), piece, NumberText::leadingFloat, mValue[component]);
    });
}

void Vec2uiOptionImpl::convert(Options* options, const char* value)
{
    forEachPiece(value, 2, [&](int component, const char* piece) {
        uint32_t number = 0;
        switch (NumberText::leadingUInt32(piece, number)) {
        case NumberText::Scan::Number:
            (component == 0 ? mValue.x : mValue.y) = number;
            break;
        case NumberText::Scan::None:
            OptionBaseImpl::report(options, "Option '%s' contains invalid arguement", mState.name.utf8());
            break;
        case NumberText::Scan::OutOfRange:
            reportOutOfRange(options, mState.name.utf8(), piece);
            break;
        }
    });
}

} // namespace ZShell
