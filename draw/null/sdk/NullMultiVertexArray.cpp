/*
 * Keeps a table of vertex arrays by component number, with a stream category and an instance step
 * rate for each, and a map of the fields recorded against them. setComponent has to come before
 * setField for the same number. Vertex counts per category are worked out on the first query and
 * cached in mCounts, where zero stands for not yet counted; setting a component clears that cache.
 */
#include "NullMultiVertexArray.h"

#include <algorithm>

#include "zutils/LogSite.h"

namespace ZDraw {

ZUtils::Result NullMultiVertexArray::setComponent(uint32_t number, uint32_t category, VertexArray* array)
{
    // Numbers index a table: a number far past the components is refused rather than
    // growing the table without bound; so is a missing array.
    if (array == nullptr || number > mComponents.size() + 64) {
        return ZUtils::kInvalidData;
    }
    if (number >= mComponents.size()) {
        // Numbers may leave gaps: with 2 components, number 5 grows the table to 6 and leaves
        // entries 2 to 4 without an array. Code that walks the table has to test the array
        // pointer, and getComponentCount includes the gaps.
        mComponents.resize(number + 1);
    }
    Component& component = mComponents[number];
    // A number can be filled once only; a second array for it is refused and the first one stays.
    if (component.array) {
        return ZUtils::raiseErrorf(ZUtils::kInvalidData, drawLogCategory(),
                                   "MultiVertexArray::setComponent %d multiple times", static_cast<int>(number));
    }
    component.array = array;
    component.category = category;
    component.stepRate = 1;
    // The new array may belong to a category already counted, so the cached counts are dropped.
    std::fill(std::begin(mCounts), std::end(mCounts), 0u);
    return ZUtils::kSuccess;
}

ZUtils::Result NullMultiVertexArray::getComponent(uint32_t number, uint32_t& category, VertexArray** array)
{
    *array = nullptr;
    // A gap in the table is treated like a number past its end.
    if (number >= mComponents.size() || !mComponents[number].array) {
        Z_LOG_ERROR("draw", "component %d isn't valid", static_cast<int>(number));
        return ZUtils::kFailure;
    }
    category = mComponents[number].category;
    *array = ZUtils::Ptr<VertexArray>(mComponents[number].array).detach();
    return ZUtils::kSuccess;
}

void NullMultiVertexArray::countVertices()
{
    std::fill(std::begin(mCounts), std::end(mCounts), 0u);
    // Tells a category not met yet from one whose first array has zero vertices; the count alone
    // could not.
    bool fixed[kCategories] = {};
    for (const Component& component : mComponents) {
        if (!component.array || component.category >= kCategories) {
            continue;
        }
        const uint32_t count = component.array->getVertexCount();
        // The first array of a category sets its count and later ones must match. With sizes 8, 8
        // and 6 the third logs the error and ends the pass, leaving 8 as the count.
        if (!fixed[component.category]) {
            fixed[component.category] = true;
            mCounts[component.category] = count;
        } else if (mCounts[component.category] != count) {
            Z_LOG_ERROR("draw", "All components of the same type of a MultiVertexArray must have the same size");
            return;
        }
    }
}

uint32_t NullMultiVertexArray::getVertexCount(uint32_t category)
{
    if (category >= kCategories) {
        return 0;
    }
    // A category with no vertices is counted again on each query, since its zero looks like an
    // empty cache.
    if (mCounts[category] == 0) {
        countVertices();
    }
    return mCounts[category];
}

ZUtils::Result NullMultiVertexArray::setField(uint32_t semantic, uint32_t semanticIndex, uint32_t number,
                                              uint32_t first, uint32_t second)
{
    if (number >= mComponents.size() || !mComponents[number].array) {
        return ZUtils::kInvalidData;
    }
    // The same semantic, index and component number replaces the earlier field, so a repeated call
    // is not an error.
    mFields[{semantic, semanticIndex, number}] = Field{first, second};
    return ZUtils::kSuccess;
}

ZUtils::Result NullMultiVertexArray::getField(uint32_t semantic, uint32_t semanticIndex, uint32_t number,
                                              uint32_t& first, uint32_t& second)
{
    auto found = mFields.find({semantic, semanticIndex, number});
    if (found == mFields.end()) {
        return ZUtils::raiseError(ZUtils::kInvalidData, "MultiVertexArray::getField failed", drawLogCategory());
    }
    first = found->second.first;
    second = found->second.second;
    return ZUtils::kSuccess;
}

ZUtils::Result NullMultiVertexArray::setInstanceStepRate(uint32_t number, uint32_t rate)
{
    // Only the table's range is checked, so a gap also accepts a rate; setComponent puts it back
    // to 1 when it fills that gap.
    if (number >= mComponents.size()) {
        return ZUtils::kInvalidData;
    }
    mComponents[number].stepRate = rate;
    return ZUtils::kSuccess;
}

ZUtils::Result NullMultiVertexArray::getInstanceStepRate(uint32_t number, uint32_t& rate)
{
    if (number >= mComponents.size()) {
        return ZUtils::kInvalidData;
    }
    rate = mComponents[number].stepRate;
    return ZUtils::kSuccess;
}

} // namespace ZDraw
