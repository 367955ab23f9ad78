// The level-of-detail driver of one planet. Each update it merges the tessellated
// nodes that no longer want to split, splits the leaves that do (nearest, most visible
// first, several levels at once when the children want it too) and steps the loading
// of every leaf's chunk. Leaves are in the leaf list; tessellated nodes with a leaf
// child are merge candidates in the merge list.
//
//     HV::PlanetNodeTree tree;
//     for (HV::PlanetNode* root : roots) tree.addRoot(root);
//     bool ready = tree.update();     // every frame, once the context is filled
#pragma once

#include <stdint.h>

#include <vector>

#include "PlanetNode.h"

namespace HV {

class BaseShape;

class PlanetNodeTree {
public:
    PlanetNodeTree() = default;
    PlanetNodeTree(const PlanetNodeTree&) = delete;
    PlanetNodeTree& operator=(const PlanetNodeTree&) = delete;

    // A root whose chunk is still to load, appended to the leaf list.
    void addRoot(PlanetNode* node);
    // True when every root is loaded and there are leaves.
    bool update();
    // Destroys every tree.
    void destroyAll();

    PlanetNode* firstLeaf() const { return mLeaves; }
    // After an update: whether a leaf still waits for its chunk or for its slot, or one
    // loaded in it (whether it splits is weighed with its heights in the next update).
    bool hasPendingLeaves() const { return mFirstPending || mNewLeaves || mLoadedInUpdate; }
    PlanetNode* firstMergeCandidate() const { return mMerges; }
    uint32_t pendingRoots() const { return mPendingRoots; }

private:
    // A split candidate: its load priority, which does not change while it waits, in
    // the high word, ordered as the floats are, and the node's address in the low one.
    // The greater key splits first: the highest load priority, ties to the node at the
    // higher address (no node is a candidate twice in one update, so no two keys are
    // equal). The heap's comparisons read the candidates only, not the nodes, and each
    // is one comparison of two words that picks a child without a branch: a branch
    // there goes either way at random and is mispredicted half the time.
    __extension__ using Candidate = unsigned __int128;
    static Candidate candidateKey(float loadPriority, PlanetNode* node);
    static PlanetNode* candidateNode(Candidate key)
    {
        return reinterpret_cast<PlanetNode*>(static_cast<uintptr_t>(key));
    }
    void addCandidate(PlanetNode* node);
    // Puts `key` into the heap's hole at `hole`, moving it up past every parent that
    // splits later.
    void siftUp(size_t hole, Candidate key);
    // Takes the greatest candidate out of the heap (which must not be empty).
    PlanetNode* takeCandidate();

    static void append(PlanetNode*& head, PlanetNode* node);
    static void remove(PlanetNode*& head, PlanetNode* node);
    static void splice(PlanetNode*& head, PlanetNode*& other);
    void makeLeaf(PlanetNode*& head, PlanetNode* node);
    // The four children from the first, in order, at the end of the leaf list.
    void makeLeaves(PlanetNode* children);
    // Out of the leaf list, the first pending leaf moved on past it.
    void removeLeaf(PlanetNode* node);
    void takeOutOfLeafList(PlanetNode* node);
    void addToMergeList(PlanetNode* node);
    // Whether a merge-list node was weighed in the current merge pass, and marking it so.
    bool weighed(const PlanetNode* node) const { return (node->flags() & PlanetNode::kWeighed) == mWeighedMark; }
    void markWeighed(PlanetNode* node) { node->setFlags(mWeighedMark, mWeighedMark ^ PlanetNode::kWeighed); }
    void removeFromMergeList(PlanetNode* node);

    PlanetNode* merge(PlanetNode* node);
    void tessellate(PlanetNode* node);
    bool keepLoadedDescendants(PlanetNode* node, const PlanetNode* ancestor);
    bool keepLoadedDescendant(PlanetNode* node, const PlanetNode* ancestor);
    // The node draws the chunk of its nearest loaded ancestor (none without one); out
    // of every slot.
    static void drawFromAncestor(PlanetNode* node, const PlanetNode* ancestor);
    // Out of the tree and its list, its descendants first; back to the pool with the
    // next destroyDeferred.
    void destroyNode(PlanetNode* node);
    // The nodes taken out of the tree since the last call, back to the pool.
    void destroyDeferred();
    void destroyDescendants(PlanetNode* node);
    void destroyTree(PlanetNode* node);
    // Out of the list its flags name, those flags cleared; nothing for a node in none.
    void unlink(PlanetNode* node);

    PlanetNode* mLeaves = nullptr;
    PlanetNode* mMerges = nullptr;
    // The nodes merged in the current update.
    PlanetNode* mNewLeaves = nullptr;
    uint32_t mPendingRoots = 0;
    // The first leaf in list order whose loading step may still do something; none
    // when every leaf is loaded (or has no chunk to wait for) and in its slot. Leaves
    // join the list only at its end, so those before it stay settled.
    PlanetNode* mFirstPending = nullptr;
    // Whether a leaf's chunk loaded in the last update.
    bool mLoadedInUpdate = false;
    // The weighed flag's value that means "weighed in this merge pass"; it flips after
    // every pass.
    uint32_t mWeighedMark = PlanetNode::kWeighed;
    std::vector<Candidate> mCandidates;
    // The nodes taken out of the tree wait here for destroyDeferred, which fetches each
    // one's lines and neighbours several nodes ahead. Until then they are in no list
    // and no live node points at them; they still hold their chunk and their slot
    // place, so they go before any chunk is asked for again (the merge pass asks for
    // none, the loading steps let them go at once).
    std::vector<PlanetNode*> mDeferred;
};

// Takes one node from the context's pool per face of the shape and initialises it as a
// root of the face's group; the roots are appended to out. False when the pool runs dry.
bool makeRootNodes(const BaseShape& shape, PlanetNodeContext& context, std::vector<PlanetNode*>& out);

} // namespace HV
