/*
 * Keeps the compute stage's unordered-access views in step with its texture entries. bindMore
 * gathers the current views, compares them with those set last time and calls the device only on a
 * difference; unbindMore clears them. Both share mUnorderedViews and mUnorderedCount, and do
 * nothing for other stages.
 */
#include "DX11ShaderStage.h"

#include <algorithm>

#include "DX11RendererImpl.h"

namespace ZDraw {

void DX11ShaderStage::bindMore(DX11RendererImpl* device)
{
    if (stage() != kComputeStage) {
        return;
    }
    // In texture-slot order, every texture entry with an unordered-access view.
    mUnorderedViews.resize(std::max<size_t>(mUnorderedViews.size(), textureSlots()));
    uint32_t count = 0;
    bool changed = false;
    // Views are packed without gaps: if entries 0 and 2 have one and entry 1 has none, they take
    // slots 0 and 1, and count ends at 2.
    for (const TextureBinding& binding : textures()) {
        DX11ShaderView* view = device->textureEntry(binding.entry, binding.index);
        ID3D11UnorderedAccessView* access = view != nullptr ? view->getUnorderedAccessView() : nullptr;
        if (access != nullptr && mUnorderedViews[count].get() != access) {
            mUnorderedViews[count] = ComPtr<ID3D11UnorderedAccessView>(access);
            changed = true;
        }
        count += access != nullptr ? 1 : 0;
    }
    // Slots past the new count are emptied, so no view from an earlier bind is held on to.
    for (size_t at = count; at < mUnorderedViews.size(); ++at) {
        changed |= mUnorderedViews[at].get() != nullptr;
        mUnorderedViews[at].reset();
    }
    if (!changed && count == mUnorderedCount) {
        return;
    }
    // Covers the old slots as well as the new: going from 3 views to 1 sends {view, null, null},
    // which clears slots 1 and 2.
    const uint32_t set = std::max(count, mUnorderedCount);
    std::vector<ID3D11UnorderedAccessView*> views(set, nullptr);
    for (uint32_t at = 0; at < count; ++at) {
        views[at] = mUnorderedViews[at].get();
    }
    mUnorderedCount = count;
    device->context()->CSSetUnorderedAccessViews(0, set, views.data(), nullptr);
}

void DX11ShaderStage::unbindMore(DX11RendererImpl* device)
{
    if (stage() != kComputeStage || mUnorderedCount == 0) {
        return;
    }
    // Forgetting the views makes the next bindMore see them as changed and set them again.
    std::fill(mUnorderedViews.begin(), mUnorderedViews.end(), ComPtr<ID3D11UnorderedAccessView>());
    // Direct3D clears a slot only when given an explicit null for it, hence one null for each slot
    // in use.
    const std::vector<ID3D11UnorderedAccessView*> none(mUnorderedCount, nullptr);
    device->context()->CSSetUnorderedAccessViews(0, mUnorderedCount, none.data(), nullptr);
    mUnorderedCount = 0;
}

} // namespace ZDraw
