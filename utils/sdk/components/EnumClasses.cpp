/*
 * Keeps a sorted list of counted factory references and walks it with one cursor. Adding places
 * each factory by binary search, so the list stays sorted throughout; reading, skipping and
 * resetting move only the cursor.
 */
#include "EnumClasses.h"

namespace ZUtils {

EnumClasses* EnumClasses::create()
{
    return new (CAllocator::theAllocator()) EnumClasses;
}

bool EnumClasses::add(ClassFactoryExt* factory)
{
    uint32_t priority = factory->priority();
    // The first position whose priority is above the new one.
    uint32_t low = 0;
    uint32_t high = mItems.count();
    while (low < high) {
        uint32_t middle = low + (high - low) / 2;
        if (mItems[middle]->priority() <= priority)
            low = middle + 1;
        else
            high = middle;
    }
    // With priorities 1, 3, 3, 5 a new 3 ends the search at low = 3, behind its equals.
    return mItems.insert(Ptr<ClassFactoryExt>(factory), low);
}

Result EnumClasses::next(uint32_t n, Unknown** out, uint32_t* fetched)
{
    if (fetched)
        *fetched = 0;
    for (uint32_t i = 0; i < n; ++i) {
        if (mCursor >= mItems.count())
            return kEnd;
        ClassFactoryExt* factory = mItems[mCursor++].get();
        // The caller owns a reference for each entry written, also when kEnd cuts the run short.
        factory->addRef();
        out[i] = factory;
        if (fetched)
            ++*fetched;
    }
    return kSuccess;
}

Result EnumClasses::skip(uint32_t n)
{
    uint32_t left = mItems.count() - mCursor;
    // Compared with what is left, because mCursor + n could wrap for a large n.
    if (n > left) {
        mCursor = mItems.count();
        return kEnd;
    }
    mCursor += n;
    return kSuccess;
}

Result EnumClasses::reset()
{
    mCursor = 0;
    return kSuccess;
}

Result EnumClasses::clone(EnumUnknown** out)
{
    *out = nullptr;
    EnumClasses* copy = create();
    if (!copy)
        return kFailure;
    for (const Ptr<ClassFactoryExt>& factory : mItems) {
        if (!copy->add(factory.get())) {
            copy->release();
            return kFailure;
        }
    }
    *out = copy;
    return kSuccess;
}

} // namespace ZUtils
