/*
 * Carries out the operators and built-in methods of script arrays, plus the few that multisets
 * have. A handler typically wraps its Frame in a Call, gets the array behind `self` through
 * selfArray, checks the arguments and writes its answer to call.result. Operators that produce an
 * array fill a new one inside answerNewArray instead of changing an operand. The two tables at the
 * end bind script names to handlers, and several names can lead to the same one.
 */
#include <string.h>

#include <algorithm>
#include <string>

#include "builtins/ContainerMembers.h"
#include "builtins/MemberHelpers.h"
#include "builtins/NativeCall.h"

namespace ZScripting {

namespace {

ZUtils::Ptr<Array> selfArray(Call& call)
{
    ZUtils::Ptr<Array> array = arrayOf(call.self.get());
    return array;
}

// Index of the first element of `array` equal to `wanted`, or -1.
int32_t searchArray(Array* array, Value* wanted, Value* scratch)
{
    for (uint32_t i = 0; i < array->size(); ++i) {
        // The verdict comes back as a script value in `scratch`, overwritten in every round. A
        // caller may pass its own result value if it sets it afterwards, as arraySearch does.
        Object::equals(elementAt(array, i).get(), wanted, scratch);
        if (!Value::isFalse(scratch))
            return static_cast<int32_t>(i);
    }
    return -1;
}

void arraySearch(Frame* frame)
{
    Call call(frame);
    ZUtils::Ptr<Array> array = selfArray(call);
    if (!array || !Frame::checkArgumentCount(frame, 1))
        return;
    call.result->setInt(searchArray(array.get(), call.argument(0), call.result.get()));
}

// Joins the array and one array argument: ({1, 2}) + ({2}) gives ({1, 2, 2}), duplicates kept.
// Arguments after the first are not looked at.
void arrayPlus(Frame* frame)
{
    Call call(frame);
    if (call.count() == 0) {
        Frame::errorf(frame, "too few arguments to %s.%s", call.programName(), call.name());
        return;
    }
    Value* x = call.argument(0);
    const int32_t kind = typeCharOf(x);
    // An argument of type '0' or 'i' adds nothing: the answer is the array's own value, not a new
    // array built element by element.
    if (kind == '0' || kind == 'i') {
        Value::assign(call.result.get(), call.self.get());
        return;
    }
    if (!Frame::checkArgumentType(frame, 0, "a"))
        return;
    ZUtils::Ptr<Array> a = selfArray(call);
    ZUtils::Ptr<Array> b = arrayOf(x);
    answerNewArray(call.result.get(), [&](Array* joined) {
        for (Array* part : {a.get(), b.get()})
            for (uint32_t i = 0; part && i < part->size(); ++i)
                appendElement(joined, elementAt(part, i).get());
    });
}

enum class SetOp { Minus, And, Or, Xor };

// The set operation `Op` of the array and the argument array: the array's elements it
// keeps, in order, then (union, symmetric difference) those of the argument the array
// lacks.
template <SetOp Op>
void setOperation(Frame* frame)
{
    Call call(frame);
    if (!Frame::checkArgumentCount(frame, 1) || !Frame::checkArgumentType(frame, 0, "a"))
        return;
    ZUtils::Ptr<Array> a = selfArray(call);
    ZUtils::Ptr<Array> b = arrayOf(call.argument(0));
    answerNewArray(call.result.get(), [&](Array* r) {
        // One scratch value serves all the searches. The elements of one array are looked up one
        // by one in the other, so the cost grows with the product of the sizes.
        ZUtils::Ptr<Value> scratch = freshValue();
        for (uint32_t i = 0; i < a->size(); ++i) {
            ZUtils::Ptr<Value> e = elementAt(a.get(), i);
            const bool inB = searchArray(b.get(), e.get(), scratch.get()) >= 0;
            // And keeps an element that is in `b`; for Minus and Xor `Op == And` is false, so they
            // keep one that is not. With ({1, 1, 2}) and ({2, 3}), Minus gives 1, 1; And gives 2;
            // Or gives 1, 1, 2, 3; Xor gives 1, 1, 3.
            if (Op == SetOp::Or || (Op == SetOp::And) == inB)
                appendElement(r, e.get());
        }
        // The search runs in `a`, not in the answer, so an element that stands twice in `b` and is
        // missing from `a` is added twice.
        if (Op == SetOp::Or || Op == SetOp::Xor)
            for (uint32_t i = 0; i < b->size(); ++i) {
                ZUtils::Ptr<Value> e = elementAt(b.get(), i);
                if (searchArray(a.get(), e.get(), scratch.get()) < 0)
                    appendElement(r, e.get());
            }
    });
}

void arrayTimes(Frame* frame)
{
    Call call(frame);
    if (!Frame::checkArgumentCount(frame, 1))
        return;
    ZUtils::Ptr<Array> a = selfArray(call);
    Value* x = call.argument(0);
    switch (typeCharOf(x)) {
    case 's': {
        // A null text counts as an empty separator. With "," the array ({"a", "b", "c"}) gives
        // "a,b,c".
        const std::string separator = x->toString() ? x->toString() : "";
        std::string text;
        for (uint32_t i = 0; i < a->size(); ++i) {
            ZUtils::Ptr<Value> e = elementAt(a.get(), i);
            if (typeCharOf(e.get()) != 's') {
                Frame::errorf(frame, "array*string expects array to contain only strings");
                // The error does not end the loop: this element and its separator are left out and
                // the rest is still joined.
                continue;
            }
            text += e->toString();
            if (i + 1 < a->size())
                text += separator;
        }
        call.result->setString(text.c_str());
        return;
    }
    case 'a': {
        ZUtils::Ptr<Array> b = arrayOf(x);
        answerNewArray(call.result.get(), [&](Array* r) {
            for (uint32_t j = 0; j < a->size(); ++j) {
                // The contents of the inner arrays are appended, not the arrays themselves:
                // ({({1}), ({2, 3})}) * ({0}) gives ({1, 0, 2, 3}).
                ZUtils::Ptr<Array> inner = arrayOf(elementAt(a.get(), j).get());
                if (!inner) {
                    Frame::errorf(frame, "array*array expects first array to contain only arrays");
                    continue;
                }
                for (uint32_t i = 0; i < inner->size(); ++i)
                    appendElement(r, elementAt(inner.get(), i).get());
                if (j + 1 < a->size())
                    for (uint32_t i = 0; i < b->size(); ++i)
                        appendElement(r, elementAt(b.get(), i).get());
            }
        });
        return;
    }
    default:
        Frame::errorf(frame, "array::%s, wrong type for argument 1: expected string|array", call.name());
    }
}

// Appends a chunk of copies of elements [from, to] to `chunks`.
void appendChunk(Array* chunks, Array* source, uint32_t from, uint32_t to)
{
    // The chunk is created in a slot just added to `chunks`, so it needs no separate store. Both
    // ends are included; callers must see to from <= to < size.
    ZUtils::Ptr<Array> chunk = newArray(appendElement(chunks).get());
    for (uint32_t i = from; i <= to; ++i)
        appendElement(chunk.get(), elementAt(source, i).get());
}

// Cuts the array into consecutive chunks of the divisor's length (a float divisor gives
// chunks whose ends advance by it). `/` answers the full chunks, and for a float divisor
// the part after them as well; `%` answers the part after the full chunks alone.
void cutIntoChunks(Frame* frame, const char* divisorTypes, const char* zeroError, bool fullChunks)
{
    Call call(frame);
    if (!Frame::checkArgumentCount(frame, 1) || !Frame::checkArgumentType(frame, 0, divisorTypes))
        return;
    const float d = call.argument(0)->toFloat();
    // A zero divisor would never raise the limit below, and each element would become a chunk of
    // its own.
    if (d == 0) {
        Frame::errorf(frame, "%s", zeroError);
        return;
    }
    ZUtils::Ptr<Array> a = selfArray(call);
    answerNewArray(call.result.get(), [&](Array* r) {
        // A chunk ends at `j` when one more element would pass the limit, that is when j + 2 >
        // limit. For five elements and d = 2 the chunks are 0-1 and 2-3, with element 4 left over.
        // With d = 1.5 the limits 1.5, 3 and 4.5 give the chunks 0, 1-2 and 3, again leaving
        // element 4.
        float limit = d;
        uint32_t begin = 0;
        const uint32_t n = a->size();
        for (uint32_t j = 0; j < n; ++j)
            if (float(j + 2) > limit) {
                if (fullChunks)
                    appendChunk(r, a.get(), begin, j);
                // Moves on even when the chunk is not kept, since `%` needs to know where the last
                // full chunk ended.
                begin = j + 1;
                limit += d;
            }
        // An int `/` drops the leftover, a float `/` keeps it as a last chunk. Nothing is left
        // over when `begin` has reached `n`.
        const bool rest = !fullChunks || typeCharOf(call.argument(0)) == 'f';
        if (rest && begin < n)
            appendChunk(r, a.get(), begin, n - 1);
    });
}

void arrayDivide(Frame* frame)
{
    cutIntoChunks(frame, "if", "division by zero", true);
}

void arrayModulo(Frame* frame)
{
    cutIntoChunks(frame, "i", "modulo by zero", false);
}

// Maps an element index onto 0..n-1 (negative from the end); false with the error
// raised when it lies outside.
bool elementIndex(Frame* frame, int32_t& index, uint32_t n)
{
    // Widened to 64 bits so that adding the unsigned size to a negative index stays signed. For n
    // = 4, -1 becomes 3, while -5 becomes -1 and is rejected.
    int64_t at = index;
    if (at < 0)
        at += n;
    if (at >= 0 && at < int64_t(n)) {
        index = static_cast<int32_t>(at);
        return true;
    }
    if (n == 0)
        Frame::errorf(frame, "indexing an empty array");
    else
        Frame::errorf(frame, "index %d is out of array range -%d..%d", index, int32_t(n), int32_t(n) - 1);
    return false;
}

// Serves both `[]` and `->`. Two ints cut a slice and one int picks an element. A string is first
// tried as a member of the array; if it names none, or the argument has another type, it is
// applied as an index to each element in turn.
void arrayIndex(Frame* frame)
{
    Call call(frame);
    ZUtils::Ptr<Array> a = selfArray(call);
    if (!a)
        return;
    const uint32_t n = a->size();
    if (call.count() == 2) {
        if (!Frame::checkArgumentType(frame, 0, "i") || !Frame::checkArgumentType(frame, 1, "i"))
            return;
        int64_t from = call.argument(0)->toInt();
        int64_t to = call.argument(1)->toInt();
        // Slice ends out of range are clamped, not reported. With five elements, -3 and -1 become
        // 2 and 4, and 3 and 10 become 3 and 4. An end still negative after adding `n`, or a start
        // behind the end, leaves the slice empty.
        if (from < 0)
            from = std::max<int64_t>(from + n, 0);
        from = std::min<int64_t>(from, n);
        if (to < 0)
            to += n;
        if (to >= int64_t(n))
            to = int64_t(n) - 1;
        answerNewArray(call.result.get(), [&](Array* slice) {
            for (int64_t i = from; i <= to; ++i)
                appendElement(slice, elementAt(a.get(), uint32_t(i)).get());
        });
        return;
    }
    if (call.count() != 1)
        return;
    Value* x = call.argument(0);
    if (typeCharOf(x) == 'i') {
        int32_t index = x->toInt();
        if (elementIndex(frame, index, n))
            Value::assign(call.result.get(), elementAt(a.get(), uint32_t(index)).get());
        return;
    }
    if (typeCharOf(x) == 's') {
        if (readOwnMember(call.self.get(), x->toString(), call.result.get()) != kNotFound)
            return;
    }
    answerNewArray(call.result.get(), [&](Array* mapped) {
        for (uint32_t i = 0; i < n; ++i) {
            ZUtils::Ptr<Value> e = elementAt(a.get(), i);
            Value* arguments[] = {e.get(), x};
            indexValue(frame, 2, arguments, appendElement(mapped).get());
        }
    });
}

// An int index stores one element, negative ones counting from the end. Any other index is passed
// on, so that the value is stored under it in each element.
void arrayIndexAssign(Frame* frame)
{
    Call call(frame);
    ZUtils::Ptr<Array> a = selfArray(call);
    if (!a || !Frame::checkArgumentCount(frame, 2))
        return;
    Value* x = call.argument(0);
    Value* value = call.argument(1);
    if (typeCharOf(x) == 'i') {
        int32_t index = x->toInt();
        if (elementIndex(frame, index, a->size()))
            Value::assign(elementAt(a.get(), uint32_t(index)).get(), value);
    } else {
        for (uint32_t i = 0; i < a->size(); ++i) {
            ZUtils::Ptr<Value> e = elementAt(a.get(), i);
            Value* arguments[] = {e.get(), x, value};
            indexAssignValue(frame, 3, arguments, call.result.get());
        }
    }
    // Comes last because indexAssignValue above writes to the same result value; the answer of an
    // assignment is the value assigned.
    if (call.result)
        Value::assign(call.result.get(), value);
}

// Compares identity, not content: an array equals itself, while two separate arrays are equal only
// if both are empty. arrayHash has to agree with this rule.
void arrayEqual(Frame* frame)
{
    Call call(frame);
    if (!Frame::checkArgumentCount(frame, 1))
        return;
    ZUtils::Ptr<Array> a = selfArray(call);
    ZUtils::Ptr<Array> b = arrayOf(call.argument(0));
    call.result->setInt(b && a && (a.get() == b.get() || (a->size() == 0 && b->size() == 0)));
}

void arrayEqualStructurally(Frame* frame)
{
    Call call(frame);
    if (!Frame::checkArgumentCount(frame, 1))
        return;
    ZUtils::Ptr<Array> a = selfArray(call);
    ZUtils::Ptr<Array> b = arrayOf(call.argument(0));
    // The lengths must match and the argument must itself have type 'a'; otherwise the answer is 0
    // without looking at an element.
    if (!a || !b || typeCharOf(call.argument(0)) != 'a' || a->size() != b->size()) {
        call.result->setInt(0);
        return;
    }
    bool equal = true;
    for (uint32_t i = 0; i < a->size(); ++i) {
        // The result value takes each partial verdict, so the total is collected in `equal` and
        // stored at the end. A mismatch does not stop the loop.
        Object::equalsStructurally(elementAt(a.get(), i).get(), elementAt(b.get(), i).get(), call.result.get());
        if (Value::isFalse(call.result.get()))
            equal = false;
    }
    call.result->setInt(equal);
}

// The printed form of an array or a multiset: the elements between `open` and
// `close`, in the verbose form one per line after a count.
void printSequence(Frame* frame, const char* open, const char* close)
{
    Call call(frame);
    ZUtils::Ptr<Array> a = selfArray(call);
    if (!a)
        return;
    const uint32_t n = a->size();
    PrintedElements text(verbosePrinting(frame), n, open);
    // The call's arguments go along to the printing of each element, so what was asked of this
    // array is asked of nested containers too.
    for (uint32_t c = 0; c < n; ++c)
        text.add(c, printedText(elementAt(a.get(), c).get(), call.count(), frame->arguments()));
    call.result->setString(text.close(close).c_str());
}

void arrayPrinted(Frame* frame)
{
    printSequence(frame, "({ ", "})");
}

void multisetPrinted(Frame* frame)
{
    printSequence(frame, "(< ", ">)");
}

void multisetNotImplemented(Frame* frame)
{
    Frame::errorf(frame, "multiset::%s not implemented", frame->name());
}

void arrayIndices(Frame* frame)
{
    Call call(frame);
    ZUtils::Ptr<Array> a = selfArray(call);
    answerNewArray(call.result.get(), [&](Array* r) {
        for (uint32_t i = 0; a && i < a->size(); ++i)
            appendElement(r)->setInt(static_cast<int32_t>(i));
    });
}

void arrayValues(Frame* frame)
{
    Call call(frame);
    ZUtils::Ptr<Array> a = selfArray(call);
    answerNewArray(call.result.get(), [&](Array* r) {
        for (uint32_t i = 0; a && i < a->size(); ++i)
            appendElement(r, elementAt(a.get(), i).get());
    });
}

void arraySize(Frame* frame)
{
    Call call(frame);
    ZUtils::Ptr<Array> a = selfArray(call);
    if (call.result)
        call.result->setInt(a ? static_cast<int32_t>(a->size()) : 0);
}

// Follows arrayEqual: empty arrays are equal to each other and so share the hash 0, while any
// other array hashes by its data word, cut to 32 bits.
void arrayHash(Frame* frame)
{
    Call call(frame);
    ZUtils::Ptr<Array> a = selfArray(call);
    call.result->setInt(!a || a->size() == 0 ? 0 : static_cast<int32_t>(call.self->getData()));
}

void arrayIterator(Frame* frame)
{
    Call call(frame);
    ZUtils::Ptr<Array> a = selfArray(call);
    ZUtils::Ptr<Iterator> iterator;
    if (a && ZUtils::succeeded(a->iterator(iterator.put())))
        wrapIterator(iterator.get(), call.result.get());
}

void arrayApply(Frame* frame)
{
    Call call(frame);
    ZUtils::Ptr<Array> a = selfArray(call);
    if (!a)
        return;
    answerNewArray(call.result.get(), [&](Array* r) {
        for (uint32_t i = 0; i < a->size(); ++i) {
            ZUtils::Ptr<Value> e = elementAt(a.get(), i);
            // The slot is added before the call, so the answers stay in step with the elements
            // even when one cannot be called. That error does not stop the remaining calls.
            ZUtils::Ptr<Value> v = appendElement(r);
            if (typeOf(e.get())->invoke(e.get(), "`()", 0, call.count(), frame->arguments(), v.get()) == kNotFound)
                Frame::errorf(frame, "attempt to call %s %s", typeOf(e.get())->getName(), printedText(e.get()).c_str());
        }
    });
}

} // namespace

const MemberDefinition kArrayBuiltIns[] = {{"`()", "apply", "(...:array)", arrayApply},
                                           {"`->", "index", "(string:mixed)", arrayIndex},
                                           {"`->=", "index assign", "(string,mixed:mixed)", arrayIndexAssign},
                                           {"`+", "add", "(array:array)", arrayPlus},
                                           {"`-", "subtract", "(array:array)", setOperation<SetOp::Minus>},
                                           {"`*", "multiply", "(string:string;array:array)", arrayTimes},
                                           {"`/", "divide", "(int|float:array(array))", arrayDivide},
                                           {"`%", "modulo", "(int:array)", arrayModulo},
                                           {"`&", "intersection", "(array:array)", setOperation<SetOp::And>},
                                           {"`|", "union", "(array:array)", setOperation<SetOp::Or>},
                                           {"`^", "symmetric difference", "(array:array)", setOperation<SetOp::Xor>},
                                           {"`[]", "index", "(mixed:mixed;int,int:mixed)", arrayIndex},
                                           {"`[]=", "index assign", "(int,mixed:mixed)", arrayIndexAssign},
                                           {"`==", "equality", "(array:int)", arrayEqual},
                                           {"_equal", "structural equality", "(array:int)", arrayEqualStructurally},
                                           {"_sprintf", nullptr, "(:string)", arrayPrinted},
                                           {"_indices", nullptr, "(:array(int))", arrayIndices},
                                           {"_values", nullptr, "(:array)", arrayValues},
                                           {"_items", nullptr, "(:array)", arrayValues},
                                           {"_search", nullptr, "(mixed:int)", arraySearch},
                                           {"_sizeof", nullptr, "(:int)", arraySize},
                                           {"__hash", nullptr, "(:int)", arrayHash},
                                           {"_get_iterator", nullptr, "(:mixed)", arrayIterator},
                                           {"size", "the size", "readonly int", arraySize},
                                           {}};

// Size and printing reuse the array code, which works only as long as arrayOf accepts a multiset.
const MemberDefinition kMultisetBuiltIns[] = {
    {"_sprintf", nullptr, "(:string)", multisetPrinted},
    {"_equal", "structural equality", "(multiset:int)", multisetNotImplemented},
    {"_indices", nullptr, "(:array(int))", multisetNotImplemented},
    {"_values", nullptr, "(:array)", multisetNotImplemented},
    {"_sizeof", nullptr, "(:int)", arraySize},
    {"size", "the size", "readonly int", arraySize},
    {}};

} // namespace ZScripting
