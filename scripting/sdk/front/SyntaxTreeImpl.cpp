#include "SyntaxTreeImpl.h"

#include "ScriptingLog.h"

namespace ZScripting {

SyntaxTreeImpl::~SyntaxTreeImpl()
{
    // Deep trees (long operator chains) are released from a work list, not by recursion:
    // a child held by nobody else hands its own children over before it goes.
    std::vector<ZUtils::Ptr<SyntaxTree>> pending = std::move(mChildren);
    while (!pending.empty()) {
        ZUtils::Ptr<SyntaxTree> child = std::move(pending.back());
        pending.pop_back();
        auto* node = dynamic_cast<SyntaxTreeImpl*>(child.get());
        if (!node)
            continue;
        bool onlyHolder = child->addRef() == 2;
        child->release();
        if (onlyHolder) {
            for (auto& grandChild : node->mChildren)
                pending.push_back(std::move(grandChild));
            node->mChildren.clear();
        }
    }
}

void SyntaxTreeImpl::getSource(ZUtils::Unknown** out)
{
    ZUtils::handOut(mSource, out);
}
void SyntaxTreeImpl::getFirstToken(Token** out)
{
    ZUtils::handOut(mFirstToken, out);
}
void SyntaxTreeImpl::getLastToken(Token** out)
{
    ZUtils::handOut(mLastToken, out);
}

ZUtils::Result SyntaxTreeImpl::addChild(SyntaxTree* child)
{
    if (!child)
        return ZUtils::raiseError(ZUtils::kInvalidData, "A syntax tree node cannot take a null child",
                                  scriptingCategory().id());
    mChildren.emplace_back(child);
    return ZUtils::kSuccess;
}

void SyntaxTreeImpl::getChild(uint32_t index, SyntaxTree** out)
{
    *out = index < mChildren.size() ? mChildren[index].get() : nullptr;
    if (*out)
        (*out)->addRef();
}

} // namespace ZScripting
