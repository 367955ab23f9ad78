/*
 * Keeps two lists, the markups it knows and those marked since the last update, and turns the
 * difference into fades. A marked markup resting at 0 starts towards 1, an unmarked one resting at
 * 1 starts towards 0. Marks must be set before update in each frame, because update uses them up.
 */
#include "MarkupManagerImpl.h"
#include "zio/StoredVersion.h"

#include <algorithm>

namespace HV {

namespace {

constexpr float kFadeSeconds = 1.0f;

bool contains(const MarkupList& list, Markup* markup)
{
    return std::any_of(list.begin(), list.end(),
                       [markup](const ZUtils::Ptr<Markup>& listed) { return listed.get() == markup; });
}

// Appends the markup unless that same object is already listed.
void addOnce(MarkupList& list, Markup* markup)
{
    if (!contains(list, markup))
        list.emplace_back(markup);
}

} // namespace

ZUtils::Result MarkupManagerImpl::addMarkup(Markup* markup)
{
    addOnce(mMarkups, markup);
    return ZUtils::kSuccess;
}

ZUtils::Result MarkupManagerImpl::markVisible(Markup* markup)
{
    addOnce(mMarked, markup);
    return ZUtils::kSuccess;
}

ZUtils::Result MarkupManagerImpl::update()
{
    for (const ZUtils::Ptr<Markup>& markup : mMarkups) {
        if (!markup)
            continue;
        const float fade = markup->getFade();
        // A marked markup that was never added is not in mMarkups, so it gets no fade.
        const bool marked = contains(mMarked, markup.get());
        if (marked && fade == 0.0f)
            markup->fadeTo(1.0f, kFadeSeconds);
        else if (!marked && fade == 1.0f)
            markup->fadeTo(0.0f, kFadeSeconds);
    }
    // Drops the marks with their references: a markup stays shown only if it is marked again
    // before the next update.
    MarkupList().swap(mMarked);
    return ZUtils::kSuccess;
}

ZUtils::Result MarkupManagerImpl::persist(ZIO::Codec* codec, uint32_t)
{
    codeMarkups(codec, mMarkups);
    return ZUtils::kSuccess;
}

} // namespace HV
