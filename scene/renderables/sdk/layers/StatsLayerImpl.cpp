// The statistics layer: rows of key and value texts in group layers under one inner
// group layer, rebuilt from each publication of the statistics manager, laid out as
// a two-column table, and the stored form with its older single-row versions.
#include "StatsLayerImpl.h"

#include <stdio.h>

#include <algorithm>

#include "LayerBase.h"
#include "StoredReference.h"
#include "zio/StoredVersion.h"
#include "zscene/SceneContext.h"
#include "zscene/Screen.h"
#include "zscenehelp/ResolveNow.h"
#include "zscenehelp/SceneLog.h"
#include "zscenerenderables/GroupLayer.h"
#include "zscenerenderables/TextLayer.h"
#include "zutils/LogSite.h"

namespace ZScene {

namespace {

// The reference flags of the stored inner layer.
constexpr uint32_t kInnerLayerFlags = 1;

// Null when the group cannot be created or has no Layer interface; callers have to test for it.
ZUtils::Ptr<Layer> makeGroupLayer()
{
    ZUtils::Ptr<Container> group;
    ZUtils::Ptr<Layer> layer;
    if (ZUtils::succeeded(group.create(CGroupLayer::kCLSID)))
        layer.query(group.get());
    return layer;
}

// Binds `node`'s input to the world matrix of `container`'s root.
void followRoot(Node* node, uint32_t input, Container* container)
{
    ZUtils::Ptr<Node> root;
    if (container && ZUtils::succeeded(container->getRoot(root.put())) && root)
        node->setInput(input, 0, root.get(), kAttrWorldMatrix, 0);
}

} // namespace

StatsLayerImpl::StatsLayerImpl(ZUtils::Unknown* outer, StatsTextMaker maker)
    : NodeBaseExt(outer), mInner(makeGroupLayer()), mMaker(maker)
{
    // The manager is given this object as a consumer, and the destructor undoes it.
    if (mManager)
        mManager->addConsumer(static_cast<ZUtils::StatsConsumer*>(this));
}

StatsLayerImpl::~StatsLayerImpl()
{
    // Unregistering comes first, so that no publication is delivered to this object while its rows
    // are being taken down.
    if (mManager)
        mManager->removeConsumer(static_cast<ZUtils::StatsConsumer*>(this));
    resetRows();
}

// The result is borrowed: the local pointer drops its reference on return and mInner keeps the
// object alive. Do not hold on to it across a change of mInner.
Container* StatsLayerImpl::innerContainer() const
{
    ZUtils::Ptr<Container> container;
    if (!mInner || ZUtils::failed(container.query(mInner.get())))
        return nullptr;
    return container.get();
}

StatsTextStyle StatsLayerImpl::style() const
{
    // Collects the settings that both texts of a row share. The font is passed as a plain pointer
    // while mFont keeps the reference. Rows copy these values only when made, which is why setters
    // of these fields end in resetRows.
    StatsTextStyle style;
    style.font = mFont.get();
    style.pointSize = mPointSize;
    style.lineSpacing = mLineSpacing;
    style.margin = mMargin;
    style.color = mColor;
    style.phase = mPhase;
    style.sortKey = mSortKey;
    return style;
}

// Layer

ZUtils::Result StatsLayerImpl::setPosition(const ZMath::Vec2<float>& position)
{
    // The inner layer holds the position. The parent container is told and the layer marked only
    // once the inner layer has accepted it.
    ZUtils::Result result = mInner->setPosition(position);
    if (ZUtils::succeeded(result)) {
        if (mContainer)
            mContainer->onChildChanged(static_cast<Layer*>(this), 1, mEntry);
        markModified(static_cast<Layer*>(this));
    }
    return result;
}

ZUtils::Result StatsLayerImpl::setOrigin(const ZMath::Vec2<float>& origin)
{
    markModified(static_cast<Layer*>(this));
    if (mContainer)
        mContainer->onChildChanged(static_cast<Layer*>(this), 1, mEntry);
    // The inner layer is also where the origin is kept; layOutRows reads it back at the next
    // publication.
    return mInner->setOrigin(origin);
}

ZUtils::Result StatsLayerImpl::setExtent(const ZMath::Vec2<float>& extent)
{
    // Zero is refused because activate() takes a zero extent to mean that none was set.
    if (extent.x <= 0.0f || extent.y <= 0.0f)
        return ZUtils::raiseError(ZUtils::kInvalidData, "Invalid Layer dimensions specified", sceneCategory().id());
    requestUpdate();
    mExtent = extent;
    // The key text's width is fixed from mExtent in makeRow, so existing rows cannot be kept.
    resetRows();
    return ZUtils::kSuccess;
}

ZUtils::Result StatsLayerImpl::setPhase(uint32_t phase, uint32_t sortKey)
{
    mPhase = phase;
    mSortKey = sortKey;
    // Phase and sort key reach the texts through their style, so the rows are made anew at the
    // next publication.
    resetRows();
    markModified(static_cast<Layer*>(this));
    return ZUtils::kSuccess;
}

// StatsLayer

ZUtils::Result StatsLayerImpl::getFont(Font** out)
{
    // Without a font `out` is not written. Otherwise the caller receives a reference of its own.
    if (!mFont)
        return ZUtils::kFailure;
    *out = ZUtils::Ptr<Font>(mFont).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result StatsLayerImpl::setFont(Font* font)
{
    markModified(static_cast<Layer*>(this));
    mFont = font;
    resetRows();
    return ZUtils::kSuccess;
}

// Shared by the float settings: `field` must be the member itself, since it is both compared and
// overwritten. An equal value costs nothing, whereas a new one discards the rows.
ZUtils::Result StatsLayerImpl::setSetting(float& field, float value)
{
    if (value == field)
        return ZUtils::kSuccess;
    markModified(static_cast<Layer*>(this));
    field = value;
    resetRows();
    return ZUtils::kSuccess;
}

ZUtils::Result StatsLayerImpl::getColor(ZMath::Vec4f& out)
{
    out = mColor;
    return ZUtils::kSuccess;
}

ZUtils::Result StatsLayerImpl::setColor(const ZMath::Vec4f& color)
{
    if (color == mColor)
        return ZUtils::kSuccess;
    markModified(static_cast<Layer*>(this));
    mColor = color;
    resetRows();
    return ZUtils::kSuccess;
}

ZUtils::Result StatsLayerImpl::setCompact(bool compact)
{
    if (compact == mCompact)
        return ZUtils::kSuccess;
    markModified(static_cast<Layer*>(this));
    mCompact = compact;
    // The rows can stay: the next consume() leaves out statistics that compact mode hides and
    // removes their rows as unseen.
    mBoxDirty = true;
    return ZUtils::kSuccess;
}

ZUtils::Result StatsLayerImpl::addFilter(ZUtils::StatsFilter* filter)
{
    if (!filter)
        return ZUtils::kInvalidData;
    // Duplicates are not looked for. A filter added twice is held twice, and removeFilter takes
    // out one entry per call. A change of filters shows at the next consume().
    mFilters.emplace_back(filter);
    return ZUtils::kSuccess;
}

ZUtils::Result StatsLayerImpl::removeFilter(ZUtils::StatsFilter* filter)
{
    auto found = std::find_if(mFilters.begin(), mFilters.end(),
                              [filter](const ZUtils::Ptr<ZUtils::StatsFilter>& held) { return held.get() == filter; });
    if (found == mFilters.end())
        return ZUtils::kFailure;
    mFilters.erase(found);
    return ZUtils::kSuccess;
}

ZUtils::Result StatsLayerImpl::removeAllFilters()
{
    mFilters.clear();
    return ZUtils::kSuccess;
}

// Rows

void StatsLayerImpl::resetRows()
{
    // Groups are taken out of the inner layer they were added to, so this must run before mInner
    // is replaced. Without an inner container the map is simply emptied. The table stays blank
    // until the next consume() makes new rows.
    Container* inner = innerContainer();
    for (auto& [statistic, row] : mRows)
        if (inner)
            inner->removeNode(row.group.get());
    mRows.clear();
}

bool StatsLayerImpl::makeRow(Row& row)
{
    Container* inner = innerContainer();
    row.group = makeGroupLayer();
    row.key = mMaker();
    row.value = mMaker();
    ZUtils::Ptr<Container> group;
    // Everything that can be missing is tested before anything is added to the inner layer, so a
    // false return leaves no half-built row in the scene.
    if (!inner || !row.group || !row.key || !row.value || ZUtils::failed(group.query(row.group.get())))
        return false;
    StatsTextStyle shared = style();
    for (StatsText* text : {row.key.get(), row.value.get()}) {
        text->setStyle(shared);
        // Origin (0, 1) puts the position at the top-left corner, so the text extends downwards
        // from it, as layOutRows expects.
        text->layer()->setOrigin(ZMath::Vec2<float>(0.0f, 1.0f));
    }
    // Only the key gets its extent here. The value's width depends on the widest key of the whole
    // table, so layOutRows sets it.
    row.key->layer()->setExtent(ZMath::Vec2<float>(mExtent.x, 2.0f * mPointSize));
    row.key->setUnwrapped();
    group->addNode(row.key->layer());
    group->addNode(row.value->layer());
    row.group->setOrigin(ZMath::Vec2<float>(0.0f, 1.0f));
    inner->addNode(row.group.get());
    // Both texts follow the root of their group, and the group follows the root of the inner
    // layer. Placing the group therefore moves the whole row.
    followRoot(row.key->layer(), kAttrMatrix, group.get());
    followRoot(row.value->layer(), kAttrMatrix, group.get());
    followRoot(row.group.get(), kAttrWorldMatrix, inner);
    return true;
}

ZUtils::Result StatsLayerImpl::consume(ZUtils::UnknownCollector* statistics)
{
    // A hidden table does no work and keeps its old rows, which are brought up to date by the
    // first publication after it is shown.
    if (!mInner->isVisible() || !statistics)
        return ZUtils::kSuccess;
    mBoxDirty = true;
    // Rows are marked first and swept last: whatever this publication does not mention, or what is
    // skipped below, stays unseen and loses its row.
    for (auto& entry : mRows)
        entry.second.seen = false;
    ZUtils::Unknown* item = nullptr;
    while (statistics->next(1, &item, nullptr) == ZUtils::kSuccess) {
        ZUtils::Ptr<ZUtils::Unknown> held;
        // Takes over the reference that next() returned, so each `continue` below releases the
        // item.
        held.attach(item);
        ZUtils::Ptr<ZUtils::Statistic> statistic;
        if (ZUtils::failed(statistic.query(item)))
            continue;
        // Compact mode shows level 0 only.
        if (mCompact && statistic->getLevel() != 0)
            continue;
        if (std::any_of(mFilters.begin(), mFilters.end(), [&](const ZUtils::Ptr<ZUtils::StatsFilter>& filter) {
                return filter->isFiltered(statistic.get());
            }))
            continue;
        // Rows are keyed by the item's address, so a statistic keeps its row, and its text
        // objects, from one publication to the next.
        auto found = mRows.find(item);
        if (found == mRows.end()) {
            Row row;
            if (!makeRow(row))
                continue;
            // The row holds the statistic so that its address, which is the map key, cannot be
            // reused by another object while the row exists.
            row.statistic = held;
            found = mRows.emplace(item, std::move(row)).first;
        }
        Row& row = found->second;
        row.seen = true;
        char key[256];
        // A long name is cut to fit: at most 255 characters, the colon and space included, and
        // always terminated.
        snprintf(key, sizeof(key), "%s: ", statistic->getName());
        row.key->setText(key);
        row.value->setText(statistic->getText());
    }
    Container* inner = innerContainer();
    for (auto it = mRows.begin(); it != mRows.end();) {
        if (it->second.seen) {
            ++it;
            continue;
        }
        if (inner)
            inner->removeNode(it->second.group.get());
        // erase returns the next entry, so the loop advances only in the branch that keeps a row.
        it = mRows.erase(it);
    }
    // Comes after all texts are set, because the column width and row heights are measured from
    // them.
    layOutRows();
    return ZUtils::kSuccess;
}

void StatsLayerImpl::layOutRows()
{
    float keyWidth = 0.0f;
    for (auto& entry : mRows)
        keyWidth = std::max(keyWidth, entry.second.key->textExtent().x);
    // The margin separates the columns. All values start at this same x, whatever the length of
    // their own key.
    keyWidth += mMargin;
    ZMath::Vec2<float> origin(0.0f, 0.0f);
    mInner->getOrigin(origin);
    // The same rectangle as LayerPlacement::rectangle, walked from its top edge down. For extent
    // (640, 480) and origin (0, 1), left is 0, y starts at 0 and bottom is -480.
    float left = -origin.x * mExtent.x;
    float y = (1.0f - origin.y) * mExtent.y;
    float bottom = -origin.y * mExtent.y;
    for (auto& entry : mRows) {
        Row& row = entry.second;
        row.group->setPosition(ZMath::Vec2<float>(left, y));
        row.value->layer()->setPosition(ZMath::Vec2<float>(keyWidth, 0.0f));
        row.value->layer()->setExtent(ZMath::Vec2<float>(mExtent.x - keyWidth, 2.0f * mPointSize));
        // The value's extent is set before its text is measured, and taller values push later rows
        // further down. With spacing 2 and height 16 the rows start at 0, -18 and -36.
        y -= mLineSpacing + row.value->textExtent().y;
        // At this point y is the row's lower end, spacing included, so a row that would only
        // partly fit is hidden. In a height of 480 with steps of 18, row 26 ends at -468 and
        // shows; row 27 would end at -486 and does not.
        row.group->setVisible(y >= bottom);
    }
}

// AttributeProvider

ZUtils::Result StatsLayerImpl::getAttribute(uint32_t id, uint32_t slot, ZShell::Attribute** out)
{
    // This layer offers the inner layer's attributes as its own.
    ZUtils::Ptr<ZShell::AttributeProvider> provider;
    if (ZUtils::failed(provider.query(mInner.get())))
        return ZShell::kNoSuchAttribute;
    return provider->getAttribute(id, slot, out);
}

ZUtils::Result StatsLayerImpl::getAttributes(ZUtils::UnknownCollector** out)
{
    ZUtils::Ptr<ZShell::AttributeProvider> provider;
    if (ZUtils::failed(provider.query(mInner.get()))) {
        *out = nullptr;
        return ZUtils::kNoInterface;
    }
    return provider->getAttributes(out);
}

// Node

ZUtils::Result StatsLayerImpl::setInput(uint32_t id, uint32_t slot, Node* source, uint32_t sourceId,
                                        uint32_t sourceSlot)
{
    // The link is kept here for the stored form and repeated on the inner layer, which receives it
    // as its world matrix in slot 0 whatever id and slot were given.
    ZUtils::Result result = mInput.setInput(static_cast<Layer*>(this), id, slot, source, sourceId, sourceSlot);
    // The table is placed where the link places it.
    if (ZUtils::succeeded(result))
        mInner->setInput(kAttrWorldMatrix, 0, source, sourceId, sourceSlot);
    return result;
}

void StatsLayerImpl::activate()
{
    // Each axis is filled on its own, so an extent that was set is kept and only a zero one takes
    // the screen's. If the screen or its context is missing, zero remains and a later activation
    // tries again.
    if (mExtent.x == 0.0f || mExtent.y == 0.0f) {
        CScreen screen;
        ZUtils::Ptr<SceneContext> sceneContext;
        ZMath::Vec2<float> screenExtent(0.0f, 0.0f);
        if (screen && ZUtils::succeeded(screen->getSceneContext(sceneContext.put())) && sceneContext &&
            ZUtils::succeeded(sceneContext->getExtent(screenExtent.x, screenExtent.y))) {
            if (mExtent.x == 0.0f)
                mExtent.x = screenExtent.x;
            if (mExtent.y == 0.0f)
                mExtent.y = screenExtent.y;
        }
    }
    mInner->activate();
}

void StatsLayerImpl::deactivate()
{
    mInner->deactivate();
}

void StatsLayerImpl::update(UpdateContext* context, UpdateState& state, uint32_t flags)
{
    // Set before any return, so that a hidden layer also asks for further updates and notices when
    // it is shown.
    state.wantsUpdate = true;
    if (!mInner->isVisible()) {
        // Forces the box to be worked out anew once the layer is visible. While hidden it reports
        // no box.
        mBoxDirty = true;
        return;
    }
    if (mBoxDirty) {
        // The inner layer gets a state of its own, so only its box is passed on. It is updated
        // only after something has set mBoxDirty; other frames reuse the cached box.
        UpdateState inner;
        mInner->update(context, inner, flags);
        mCachedBoxValid = inner.hasBox;
        if (inner.hasBox)
            mCachedBox = inner.box;
        mBoxDirty = false;
    }
    if (mCachedBoxValid) {
        state.box = mCachedBox;
        state.hasBox = true;
    }
}

ZUtils::Result StatsLayerImpl::scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                              ZRender::ShaderProfile* profile, ZUtils::Unknown* extra, uint32_t flags)
{
    // Nothing is drawn by this object itself: the inner layer is queued in its place with the same
    // arguments.
    ZUtils::Ptr<ZRender::Renderable> inner;
    if (ZUtils::failed(inner.query(mInner.get())))
        return ZUtils::kFailure;
    return inner->scheduleRender(context, device, profile, extra, flags);
}

// Stored form.

ZUtils::Result StatsLayerImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version > kVersion)
        return ZUtils::kFailure;
    const bool reading = codec->isReading();
    ZUtils::Result result = mInput.persist(codec, "parent");
    if (ZUtils::succeeded(result) && version <= 1) {
        // Versions 0 and 1 hold a float here that is no longer used. It is still coded, so that
        // the fields after it are read from the right place.
        float discarded = 0.0f;
        result = codec->codeFloat("update", &discarded);
    }
    if (ZUtils::succeeded(result))
        result = codec->codeVec2f("extent", &mExtent);
    if (ZUtils::failed(result))
        return result;
    if (version >= 3) {
        // The order matters: resetRows needs the old inner layer to take the groups out of it, so
        // the pointer is cleared afterwards.
        if (reading) {
            resetRows();
            mInner = nullptr;
        }
        if (ZUtils::failed(result = codeStoredReference(codec, "layer", mInner, kInnerLayerFlags)))
            return result;
        if (reading)
            mFont = nullptr;
        if (ZUtils::failed(result = codeStoredReference(codec, "font", mFont)) ||
            ZUtils::failed(result = codec->codeFloat("pointSize", &mPointSize)) ||
            ZUtils::failed(result = codec->codeFloat("lineSpacing", &mLineSpacing)) ||
            ZUtils::failed(result = codec->codeFloat("margin", &mMargin)) ||
            ZUtils::failed(result = codec->codeVec4f("color", &mColor)) ||
            ZUtils::failed(result = codec->codeUInt32("phase", &mPhase)))
            return result;
    } else {
        // A single row of two text layers: the table takes the key text's placement
        // and its text settings.
        ZUtils::Ptr<TextLayer> key, text;
        // Both references are read to keep the codec in step, but only the key text is used. If it
        // is null, the current placement and settings stay.
        if (ZUtils::failed(result = codeStoredReference(codec, "key", key)) ||
            ZUtils::failed(result = codeStoredReference(codec, "text", text)))
            return result;
        if (reading && key) {
            ZMath::Vec2<float> placed;
            key->getPosition(placed);
            mInner->setPosition(placed);
            key->getOrigin(placed);
            mInner->setOrigin(placed);
            mPhase = key->getPhase();
            mFont = nullptr;
            key->getFont(mFont.put());
            mPointSize = key->getPointSize();
            mLineSpacing = key->getLineSpacing();
            mMargin = key->getMargin();
            key->getColor(mColor);
        }
    }
    // Forms before version 4 have no sort key, and 0 is the value by which repairStoredLayerPhase
    // recognises them in onLoaded.
    if (reading)
        mSortKey = 0;
    if (version >= 4 && ZUtils::failed(result = codeSortKey(codec, mSortKey)))
        return result;
    if (version >= 5 && ZUtils::failed(result = codec->codeBool("compact", &mCompact)))
        return result;
    // The other methods use mInner without testing it, so a stored null layer is replaced by an
    // empty group.
    if (reading && !mInner)
        mInner = makeGroupLayer();
    if (reading)
        mBoxDirty = true;
    // Fails when no group layer could be made, even though all fields were read.
    return mInner ? ZUtils::kSuccess : ZUtils::kFailure;
}

ZUtils::Result StatsLayerImpl::onLoaded()
{
    // Both values are final only after persist. Rows made from here on take the repaired pair
    // through style().
    repairStoredLayerPhase(mPhase, mSortKey);
    return ZUtils::kSuccess;
}

} // namespace ZScene
