#include "TokenImpl.h"

namespace ZScripting {

void TokenImpl::setNext(Token* next)
{
    if (next) {
        ZUtils::Ptr<Token> keep(next); // unlinking from the former owner may drop its last reference
        ZUtils::Ptr<Token> previous;
        next->getPrevious(previous.put());
        if (previous && previous.get() != this)
            previous->setNext(nullptr);
        next->setPrevious(this);
        mNext = std::move(keep);
        return;
    }
    mNext = nullptr;
}

void TokenImpl::getNext(Token** out)
{
    *out = mNext.get();
    if (*out)
        (*out)->addRef();
}

void TokenImpl::getPrevious(Token** out)
{
    *out = mPrevious;
    if (*out)
        (*out)->addRef();
}

TokenImpl::~TokenImpl()
{
    // A long kept list is released one token at a time, not by recursion; a token that
    // outlives this one loses its back reference instead of keeping a dangling one.
    ZUtils::Ptr<Token> next = std::move(mNext);
    while (next) {
        next->setPrevious(nullptr);
        if (next->addRef() != 2) { // someone else still holds it
            next->release();
            break;
        }
        next->release();
        ZUtils::Ptr<Token> after = std::move(static_cast<TokenImpl*>(next.get())->mNext);
        next = std::move(after);
    }
}

} // namespace ZScripting
