#include "SetImpl.h"

#include <vector>

#include "zio/StoredCount.h"
#include "zio/StoredVersion.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Storable.h"
#include "zutils/Allocator.h"

namespace ZStore {

namespace {

// Orders by address, as unsigned numbers: the order of a set without a comparison.
int32_t compareAddresses(ZUtils::Unknown* a, ZUtils::Unknown* b)
{
    const uintptr_t x = reinterpret_cast<uintptr_t>(a);
    const uintptr_t y = reinterpret_cast<uintptr_t>(b);
    return x < y ? -1 : (x > y ? 1 : 0);
}

// Deletes the node from its database when it is a stored object.
void deleteStored(SetNode* node)
{
    ZUtils::Ptr<Storable> stored;
    if (ZUtils::failed(stored.query(node)))
        return;
    ZUtils::Ptr<Database> database;
    if (ZUtils::succeeded(stored->getDatabase(database.put())) && database)
        database->deleteObject(stored->getOid(), 0);
}

// Walks a set's elements in order through the parent links.
class SetIterator final : public ZUtils::Implement<ZUtils::EnumUnknown> {
public:
    SetIterator(SetImpl* set, SetNode* current) : mHold(static_cast<Set*>(set)), mSet(set), mCurrent(current) {}

    ZUtils::Result next(uint32_t n, ZUtils::Unknown** out, uint32_t* fetched) override
    {
        if (n > 1 && !fetched)
            return 1;
        uint32_t given = 0;
        while (given < n && mCurrent) {
            SetNode* node = current();
            ZUtils::Unknown* value = node->value.get();
            if (value)
                value->addRef();
            out[given++] = value;
            mCurrent = SetImpl::successor(node);
        }
        if (fetched)
            *fetched = given;
        return given == n ? ZUtils::kSuccess : 1;
    }

    ZUtils::Result skip(uint32_t n) override
    {
        for (uint32_t i = 0; i < n; ++i) {
            if (!mCurrent)
                return 1;
            mCurrent = SetImpl::successor(current());
        }
        return ZUtils::kSuccess;
    }

    ZUtils::Result reset() override
    {
        mCurrent = SetImpl::leftmost(mSet->root());
        return ZUtils::kSuccess;
    }

    ZUtils::Result clone(ZUtils::EnumUnknown** out) override
    {
        *out = new (ZUtils::CAllocator::theAllocator()) SetIterator(mSet, current());
        return *out ? ZUtils::kSuccess : ZUtils::kFailure;
    }

private:
    SetNode* current() const { return static_cast<SetNode*>(mCurrent.get()); }

    ZUtils::Ptr<Set> mHold;
    SetImpl* mSet;
    ZUtils::Ptr<ZIO::Persistent> mCurrent;
};

} // namespace

SetImpl::~SetImpl()
{
    releaseTree(false);
}

// Takes the tree apart without deep recursion through the counted child links; with
// deleteNodes the released nodes are also deleted from the set's database.
void SetImpl::releaseTree(bool deleteNodes)
{
    std::vector<ZUtils::Ptr<ZIO::Persistent>> pending;
    if (mRoot)
        pending.emplace_back(mRoot.get());
    mRoot.reset();
    while (!pending.empty()) {
        ZUtils::Ptr<ZIO::Persistent> held = std::move(pending.back());
        pending.pop_back();
        SetNode* node = static_cast<SetNode*>(held.get());
        if (node->left())
            pending.emplace_back(node->left());
        if (node->right())
            pending.emplace_back(node->right());
        node->unlink();
        if (deleteNodes)
            deleteStored(node);
    }
}

int32_t SetImpl::compare(ZUtils::Unknown* a, ZUtils::Unknown* b)
{
    return mComparison ? mComparison->compare(a, b) : compareAddresses(a, b);
}

SetNode* SetImpl::find(ZUtils::Unknown* object, SetNode** last)
{
    SetNode* node = root();
    *last = nullptr;
    while (node) {
        *last = node;
        const int32_t order = compare(object, node->value.get());
        if (order == 0)
            return node;
        node = order == -1 ? node->left() : node->right();
    }
    return nullptr;
}

SetNode* SetImpl::leftmost(SetNode* node)
{
    while (node && node->left())
        node = node->left();
    return node;
}

SetNode* SetImpl::successor(SetNode* node)
{
    if (node->right())
        return leftmost(node->right());
    while (node->parent && node->parent->right() == node)
        node = node->parent;
    return node->parent;
}

// A new node in the set's database when the set is stored there, else a plain one.
// The returned node is held only by the caller's reference.
SetNode* SetImpl::newNode()
{
    CDatabaseManager manager;
    ZUtils::Ptr<ZIO::Persistent> created;
    if (manager)
        manager->createObject(static_cast<Set*>(this), nullptr, SetNode::kCLSID, ZIO::Persistent::kIID,
                              created.putVoid());
    if (!created)
        created.create(SetNode::kCLSID);
    return created ? static_cast<SetNode*>(created.detach()) : nullptr;
}

bool SetImpl::add(ZUtils::Unknown* object)
{
    SetNode* last = nullptr;
    if (find(object, &last))
        return false;
    ZUtils::Ptr<ZIO::Persistent> held;
    held.attach(newNode());
    SetNode* node = static_cast<SetNode*>(held.get());
    if (!node)
        return false;
    node->value.reset(object);
    node->parent = last;
    if (!last)
        setRoot(node);
    else if (compare(object, last->value.get()) == 1)
        last->setRight(node);
    else
        last->setLeft(node);
    balanceAfterInsert(node);
    return true;
}

void SetImpl::replaceChild(SetNode* parent, SetNode* old, SetNode* replacement)
{
    if (replacement)
        replacement->parent = parent;
    if (!parent)
        setRoot(replacement);
    else if (parent->left() == old)
        parent->setLeft(replacement);
    else
        parent->setRight(replacement);
}

void SetImpl::rotateLeft(SetNode* node)
{
    ZUtils::Ptr<ZIO::Persistent> holdNode(node);
    ZUtils::Ptr<ZIO::Persistent> holdPivot(node->right());
    SetNode* pivot = node->right();
    SetNode* inner = pivot->left();
    node->setRight(inner);
    if (inner)
        inner->parent = node;
    replaceChild(node->parent, node, pivot);
    pivot->setLeft(node);
    node->parent = pivot;
}

void SetImpl::rotateRight(SetNode* node)
{
    ZUtils::Ptr<ZIO::Persistent> holdNode(node);
    ZUtils::Ptr<ZIO::Persistent> holdPivot(node->left());
    SetNode* pivot = node->left();
    SetNode* inner = pivot->right();
    node->setLeft(inner);
    if (inner)
        inner->parent = node;
    replaceChild(node->parent, node, pivot);
    pivot->setRight(node);
    node->parent = pivot;
}

SetNode* SetImpl::rebalance(SetNode* node, bool* shorter)
{
    *shorter = true;
    if (node->balance == -2) {
        SetNode* child = node->left();
        if (child->balance <= 0) {
            rotateRight(node);
            if (child->balance == 0) {
                node->balance = -1;
                child->balance = 1;
                *shorter = false;
            } else {
                node->balance = 0;
                child->balance = 0;
            }
            return child;
        }
        SetNode* grandchild = child->right();
        const int32_t g = grandchild->balance;
        rotateLeft(child);
        rotateRight(node);
        child->balance = g > 0 ? -1 : 0;
        node->balance = g < 0 ? 1 : 0;
        grandchild->balance = 0;
        return grandchild;
    }
    SetNode* child = node->right();
    if (child->balance >= 0) {
        rotateLeft(node);
        if (child->balance == 0) {
            node->balance = 1;
            child->balance = -1;
            *shorter = false;
        } else {
            node->balance = 0;
            child->balance = 0;
        }
        return child;
    }
    SetNode* grandchild = child->left();
    const int32_t g = grandchild->balance;
    rotateRight(child);
    rotateLeft(node);
    child->balance = g < 0 ? 1 : 0;
    node->balance = g > 0 ? -1 : 0;
    grandchild->balance = 0;
    return grandchild;
}

void SetImpl::balanceAfterInsert(SetNode* node)
{
    SetNode* child = node;
    SetNode* parent = node->parent;
    while (parent) {
        const int32_t old = parent->balance;
        parent->balance += parent->left() == child ? -1 : 1;
        if (old == 0) {
            child = parent;
            parent = parent->parent;
            continue;
        }
        if (parent->balance == 2 || parent->balance == -2) {
            bool shorter = false;
            rebalance(parent, &shorter);
        }
        return;
    }
}

void SetImpl::balanceAfterRemove(SetNode* parent, bool fromLeft)
{
    while (parent) {
        parent->balance += fromLeft ? 1 : -1;
        if (parent->balance == 1 || parent->balance == -1)
            return;
        SetNode* top = parent;
        if (parent->balance != 0) {
            bool shorter = false;
            top = rebalance(parent, &shorter);
            if (!shorter)
                return;
        }
        parent = top->parent;
        fromLeft = parent && parent->left() == top;
    }
}

bool SetImpl::remove(ZUtils::Unknown* object)
{
    SetNode* last = nullptr;
    SetNode* node = find(object, &last);
    if (!node)
        return false;
    ZUtils::Ptr<ZIO::Persistent> held(node);
    if (node->left() && node->right()) {
        // The in-order predecessor has no right child: it leaves the tree in this
        // node's place once the two have exchanged their elements.
        SetNode* predecessor = node->left();
        while (predecessor->right())
            predecessor = predecessor->right();
        ZUtils::Ptr<ZUtils::Unknown> value(node->value.get());
        node->value.reset(predecessor->value.get());
        predecessor->value.reset(value.get());
        node = predecessor;
        held = node;
    }
    SetNode* parent = node->parent;
    const bool fromLeft = parent && parent->left() == node;
    SetNode* child = node->left() ? node->left() : node->right();
    ZUtils::Ptr<ZIO::Persistent> holdChild(child);
    replaceChild(parent, node, child);
    node->unlink();
    balanceAfterRemove(parent, fromLeft);
    deleteStored(node);
    return true;
}

void SetImpl::clear()
{
    releaseTree(true);
}

bool SetImpl::contains(ZUtils::Unknown* object, ZUtils::Unknown** element)
{
    SetNode* last = nullptr;
    SetNode* node = find(object, &last);
    if (element) {
        *element = node ? node->value.get() : nullptr;
        if (*element)
            (*element)->addRef();
    }
    return node != nullptr;
}

void SetImpl::iterate(ZUtils::EnumUnknown** out)
{
    *out = new (ZUtils::CAllocator::theAllocator()) SetIterator(this, leftmost(root()));
}

void SetImpl::getComparison(Comparison** out)
{
    *out = mComparison.get();
    if (*out)
        (*out)->addRef();
}

ZUtils::Result SetImpl::persistContents(ZIO::Codec* codec)
{
    const bool reading = codec->isReading();
    std::vector<ZUtils::Unknown*> elements;
    if (!reading)
        for (SetNode* node = leftmost(root()); node; node = successor(node))
            elements.push_back(node->value.get());
    size_t size = elements.size();
    ZUtils::Result result = ZIO::beginCountedGroup(codec, "contents", size);
    for (size_t i = 0; ZUtils::succeeded(result) && i < size; ++i) {
        if (!reading) {
            ZUtils::Unknown* element = elements[i];
            result =
                codec->codeObject("element", nullptr, ZUtils::Unknown::kIID, reinterpret_cast<void**>(&element), 4);
            continue;
        }
        // An element of a class not installed is left out; after any other failure the
        // stream is out of step and the contents end there.
        mLoaded.emplace_back();
        const ZUtils::Result read =
            codec->codeObject("element", nullptr, ZUtils::Unknown::kIID, mLoaded.back().address(), 4);
        if (ZUtils::failed(read)) {
            mLoaded.back().reset();
            if (read != ZUtils::kClassNotAvailable)
                break;
        }
    }
    if (ZUtils::succeeded(result))
        result = codec->endGroup("contents");
    return result;
}

ZUtils::Result SetImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version > kVersion)
        return ZUtils::kFailure;
    const bool reading = codec->isReading();
    ZUtils::Result result = ZUtils::kSuccess;
    if (reading) {
        mRoot.reset();
        mComparison.reset();
        mLoaded.clear();
    }
    if (version == 1) {
        if (!reading)
            return ZUtils::kFailure;
        result = codec->codeObject("top", nullptr, ZIO::Persistent::kIID, mRoot.address(), 0);
    } else {
        result = persistContents(codec);
    }
    if (ZUtils::succeeded(result))
        result = codec->codeObject("comparison", nullptr, Comparison::kIID, mComparison.address(), 0);
    return ZUtils::failed(result) ? result : ZUtils::kSuccess;
}

ZUtils::Result SetImpl::onLoaded()
{
    // The root read in the older form must be a set node.
    if (mRoot && !SetNode::from(mRoot.get()))
        mRoot.reset();
    std::vector<ZUtils::Ptr<ZUtils::Unknown>> loaded;
    for (ObjectSlot<ZUtils::Unknown>& element : mLoaded)
        if (element)
            loaded.emplace_back(element.get());
    mLoaded.clear();
    for (const ZUtils::Ptr<ZUtils::Unknown>& element : loaded)
        add(element.get());
    return ZUtils::kSuccess;
}

} // namespace ZStore
