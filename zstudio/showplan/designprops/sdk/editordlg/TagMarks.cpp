/*
 * Holds the tags in a map sorted by id, which gives a stable drawing order but says nothing about
 * time, so the search for the next tag scans them all.
 */
#include "TagMarks.h"

namespace ZStudio::EditorDlgHelpers {

void TagMarks::add(uint32_t id, float time, QString label)
{
    mTags[id] = {time, label};
}

void TagMarks::rename(uint32_t id, QString label)
{
    if (auto found = mTags.find(id); found != mTags.end())
        found->second.label = label;
}

void TagMarks::move(uint32_t id, float time)
{
    if (auto found = mTags.find(id); found != mTags.end())
        found->second.time = time;
}

void TagMarks::remove(uint32_t id)
{
    mTags.erase(id);
}

const TagMarks::Tag* TagMarks::find(uint32_t id) const
{
    auto found = mTags.find(id);
    // The pointer follows later moves and renames of the tag and stays valid until that tag is
    // removed.
    return found != mTags.end() ? &found->second : nullptr;
}

std::vector<uint32_t> TagMarks::paintOrder(uint32_t selected) const
{
    std::vector<uint32_t> order;
    for (const auto& [id, tag] : mTags)
        if (id != selected)
            order.push_back(id);
    // Guards against a selected id that is not held, which would otherwise enter the order.
    if (mTags.count(selected))
        order.push_back(selected);
    return order;
}

std::optional<float> TagMarks::nextTime(uint32_t id) const
{
    const Tag* tag = find(id);
    std::optional<float> next;
    if (!tag)
        return next;
    // Tags at the same time count: with tags at 1, 2, 2 and 5, the next time is 2 for the first
    // and also for either tag at 2.
    for (const auto& [other, otherTag] : mTags)
        if (other != id && otherTag.time >= tag->time && (!next || otherTag.time < *next))
            next = otherTag.time;
    return next;
}

} // namespace ZStudio::EditorDlgHelpers
