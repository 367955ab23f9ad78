/*
 * Stores an option's text as it is, or adds it to a list as one or more entries.
 */
#include "TextOptions.h"

namespace ZShell {

void StringOptionImpl::convert(Options*, const char* value)
{
    mValue = value;
}

void StringListOptionImpl::convert(Options*, const char* value)
{
    ZUtils::String text(value);
    if (mSeparators.empty()) {
        // Skipping the empty text lets OptionsImpl mark its inputs as given while they have no
        // entries.
        if (!text.empty())
            mEntries.add(text);
        return;
    }
    ZUtils::StringIterator it = text.begin();
    ZUtils::String piece;
    // With the default separators, "a,,b;c" adds a, b and c.
    while (it.nextToken(mSeparators, piece))
        if (!piece.empty())
            mEntries.add(piece);
}

} // namespace ZShell
