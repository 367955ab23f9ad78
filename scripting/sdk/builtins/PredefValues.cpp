// The value helpers of predef: containers, type tests, random numbers, strings,
// functions and objects, sorting and searching.
#include <ctype.h>
#include <string.h>

#include <string>

#include "builtins/MemberHelpers.h"
#include "builtins/NativeCall.h"
#include "builtins/PredefMembers.h"
#include "builtins/StringMembers.h"
#include "runtime/BindingImpl.h"
#include "runtime/Containers.h"
#include "runtime/RunningContext.h"
#include "zutils/Random.h"

namespace ZScripting {

namespace {

// The largest array "allocate" makes; larger requests are refused.
constexpr int32_t kMaxAllocation = 1 << 24;

// Whether the predef "==" calls a and b equal (through the module of the call).
bool predefEquals(Call& call, Value* a, Value* b, Value* scratch)
{
    // Both operands travel as arguments, with the module as receiver. The answer overwrites
    // scratch, so callers can reuse one scratch value for a whole loop but must not keep anything
    // in it.
    Value* pair[] = {a, b};
    typeOf(call.self.get())->invoke(call.self.get(), "`==", 0, 2, pair, scratch);
    return !Value::isFalse(scratch);
}

// Calls x's member `member` with the arguments behind x; a missing member is reported.
void forwardOrReport(Call& call, const char* member, const char* reported)
{
    // The name looked up and the name reported may differ: predefSearch asks for "_search" but
    // reports "search", the name a script writes. Callers must have checked that there is an
    // argument 0, or count() - 1 would be wrong.
    Value* x = call.argument(0);
    if (Value::invoke(x, member, call.count() - 1, call.frame->arguments() + 1, call.result.get()) == kNotFound)
        reportMissingMember(call.frame, x, reported, true);
}

} // namespace

// The array is put into the result first and filled through the returned handle, in argument
// order. Without arguments the answer is an empty array.
void predefAggregate(Frame* frame)
{
    Call call(frame);
    ZUtils::Ptr<Array> array = newArray(call.result.get());
    for (uint32_t i = 0; i < call.count(); ++i)
        appendElement(array.get(), call.argument(i));
}

void predefAggregateMapping(Frame* frame)
{
    Call call(frame);
    // Arguments alternate between key and value, so ("a", 1, "b", 2) makes two pairs. An odd count
    // is refused before a mapping is made, and the result stays untouched.
    if (call.count() % 2) {
        Frame::errorf(frame, "Odd number of arguments for %s()", call.name());
        return;
    }
    ZUtils::Ptr<Mapping> mapping = newMapping(call.result.get());
    for (uint32_t i = 0; i + 1 < call.count(); i += 2)
        storePair(mapping.get(), call.argument(i), call.argument(i + 1));
}

// A new multiset of copies of the arguments, in order.
void predefAggregateMultiset(Frame* frame)
{
    // The multiset is built in a value of its own and reaches the result only in the last step.
    Call call(frame);
    ZUtils::Ptr<Value> answer = freshValue();
    Value::initAs(answer.get(), 'u');
    // The data word is read as an object pointer and checked by the cast. If it is not an
    // ArrayImpl, the loop does not run and the value is handed over as initAs left it.
    auto* multiset = dynamic_cast<ArrayImpl*>(reinterpret_cast<ZUtils::Unknown*>(answer->getData()));
    for (uint32_t i = 0; multiset && i < call.count(); ++i)
        Value::assign(multiset->addElement().get(), call.argument(i));
    Value::assign(call.result.get(), answer.get());
}

// A value without the "_get_iterator" member gives null instead of an error, so lacking an
// iterator is an ordinary answer here.
void predefGetIterator(Frame* frame)
{
    Call call(frame);
    if (!Frame::checkArgumentCount(frame, 1))
        return;
    if (Value::invokeNoArguments(call.argument(0), "_get_iterator", call.result.get()) == kNotFound)
        call.result->setNull();
}

void predefTypeTest(Frame* frame)
{
    // Each row pairs a function name with the type characters it accepts. "objectp" accepts two of
    // them, 'o' and 'x'.
    static const char* const kTests[][2] = {{"intp", "i"},      {"floatp", "f"},   {"stringp", "s"},
                                            {"arrayp", "a"},    {"mappingp", "m"}, {"multisetp", "u"},
                                            {"functionp", "F"}, {"objectp", "ox"}, {"programp", "p"}};
    Call call(frame);
    if (!Frame::checkArgumentCount(frame, 1))
        return;
    const int32_t kind = typeCharOf(call.argument(0));
    // The test for zero is needed because strchr also finds the terminator: a kind of 0 would
    // otherwise match every row.
    for (const auto& test : kTests)
        if (strcmp(test[0], call.name()) == 0)
            call.result->setInt(kind != 0 && strchr(test[1], kind) != nullptr);
}

void predefRandom(Frame* frame)
{
    Call call(frame);
    if (!Frame::checkArgumentCount(frame, 1))
        return;
    Value* x = call.argument(0);
    switch (typeCharOf(x)) {
    case 'i': {
        const int32_t limit = x->toInt();
        // An int limit of 5 draws from 0 to 4. A limit below 1 answers 0, which also keeps the
        // modulo from dividing by zero.
        call.result->setInt(limit < 1 ? 0 : static_cast<int32_t>(ZUtils::random32() % static_cast<uint32_t>(limit)));
        return;
    }
    case 'f': {
        const float limit = x->toFloat();
        float unit = 0.0f;
        // The generator is created just for a positive limit. If it cannot be had, the unit stays
        // 0 and so does the answer.
        if (limit > 0.0f) {
            ZUtils::CPseudoRandomGenerator generator;
            unit = generator ? generator->nextFloat() : 0.0f;
        }
        call.result->setFloat(limit > 0.0f ? limit * unit : 0.0f);
        return;
    }
    case 'a':
    case 'u': {
        ZUtils::Ptr<Array> array = arrayOf(x);
        // The empty case must be settled before the draw, because the index is taken modulo the
        // size.
        if (!array || array->size() == 0) {
            call.result->setNull();
            return;
        }
        Value::assign(call.result.get(), elementAt(array.get(), ZUtils::random32() % array->size()).get());
        return;
    }
    case 'm': {
        ZUtils::Ptr<Mapping> mapping = mappingOf(x);
        ZUtils::Ptr<Iterator> iterator;
        if (!mapping || mapping->size() == 0 || ZUtils::failed(mapping->iterator(iterator.put()))) {
            call.result->setNull();
            return;
        }
        // A mapping has no access by position, so the iterator is moved forward k times. With 3
        // pairs k is 0, 1 or 2, which relies on a new iterator standing on the first pair and
        // keeps it from running past the last.
        for (uint32_t k = ZUtils::random32() % mapping->size(); k > 0; --k)
            iterator->next();
        ZUtils::Ptr<Value> key;
        ZUtils::Ptr<Value> value;
        iterator->getKey(key.put());
        iterator->getValue(value.put());
        // The answer is a two-element array, key first and then value.
        ZUtils::Ptr<Array> pair = newArray(call.result.get());
        appendElement(pair.get(), key.get());
        appendElement(pair.get(), value.get());
        return;
    }
    case 'o':
    // An object decides for itself through its own "random" member; one that lacks it is reported.
    case 'x':
        forwardOrReport(call, "random", "random");
        return;
    default:
        Frame::errorf(frame, "wrong argument to %s(). Expected int|float|array|mapping|object|multiset.", call.name());
    }
}

void predefCaseChange(Frame* frame)
{
    Call call(frame);
    if (!Frame::checkArgumentCount(frame, 1) || !Frame::checkArgumentType(frame, 0, "s"))
        return;
    const char* text = call.argument(0)->toString();
    std::string changed = text ? text : "";
    // A name other than "upper_case" means lower case.
    const bool upper = strcmp(call.name(), "upper_case") == 0;
    // The text is changed byte by byte under the current C locale. The cast to unsigned char is
    // required: toupper and tolower are undefined for the negative values that a plain char can
    // hold.
    for (char& c : changed)
        c = static_cast<char>(upper ? toupper(static_cast<unsigned char>(c)) : tolower(static_cast<unsigned char>(c)));
    call.result->setString(changed.c_str());
}

// A string gives a new text, whereas an array or mapping is changed in place and answered itself,
// so other holders of the container see the replacements too.
void predefReplace(Frame* frame)
{
    Call call(frame);
    if (!Frame::checkArgumentCount(frame, 3))
        return;
    Value* x = call.argument(0);
    Value* from = call.argument(1);
    Value* to = call.argument(2);
    switch (typeCharOf(x)) {
    case 's': {
        if (!Frame::checkArgumentType(frame, 1, "s") || !Frame::checkArgumentType(frame, 2, "s"))
            return;
        call.result->setString(substituted(x->toString(), from->toString(), to->toString()).c_str());
        return;
    }
    case 'a': {
        ZUtils::Ptr<Array> array = arrayOf(x);
        ZUtils::Ptr<Value> scratch = freshValue();
        // The size is read again on each pass, since the equality may run script code that changes
        // the array.
        for (uint32_t i = 0; array && i < array->size(); ++i) {
            ZUtils::Ptr<Value> element = elementAt(array.get(), i);
            // The element is written through the handle that elementAt gave, which is what changes
            // the array itself.
            if (predefEquals(call, element.get(), from, scratch.get()))
                Value::assign(element.get(), to);
        }
        Value::assign(call.result.get(), x);
        return;
    }
    case 'm': {
        ZUtils::Ptr<Mapping> mapping = mappingOf(x);
        ZUtils::Ptr<Iterator> iterator;
        ZUtils::Ptr<Value> scratch = freshValue();
        if (mapping && ZUtils::succeeded(mapping->iterator(iterator.put())))
            for (; iterator->hasMore(); iterator->next()) {
                ZUtils::Ptr<Value> value;
                // A script equality may have removed the pair meanwhile.
                if (ZUtils::failed(iterator->getValue(value.put())))
                    continue;
                // Just the values of a mapping are compared and replaced; its keys stay as they
                // are.
                if (predefEquals(call, value.get(), from, scratch.get()))
                    Value::assign(value.get(), to);
            }
        Value::assign(call.result.get(), x);
        return;
    }
    default:
        Frame::errorf(frame, "wrong argument 1 to %s(). Expected string|array|mapping", call.name());
    }
}

// What to look for is passed on as the argument behind the container, so the kind of search is up
// to the "_search" member of argument 0.
void predefSearch(Frame* frame)
{
    Call call(frame);
    if (Frame::checkArgumentCount(frame, 2))
        forwardOrReport(call, "_search", "search");
}

void predefReverse(Frame* frame)
{
    Call call(frame);
    if (!Frame::checkArgumentCount(frame, 1))
        return;
    Value* x = call.argument(0);
    switch (typeCharOf(x)) {
    case 'a': {
        ZUtils::Ptr<Array> source = arrayOf(x);
        answerNewArray(call.result.get(), [&](Array* reversed) {
            // The index is tested before it is lowered, which suits an unsigned counter: size 3
            // visits 2, 1, 0, and size 0 visits nothing. The source array is left as it was.
            for (uint32_t i = source->size(); i-- > 0;)
                appendElement(reversed, elementAt(source.get(), i).get());
        });
        return;
    }
    case 's': {
        const char* text = x->toString();
        std::string bytes = text ? text : "";
        // The order of bytes is reversed, so "abc" becomes "cba".
        call.result->setString(std::string(bytes.rbegin(), bytes.rend()).c_str());
        return;
    }
    default:
        Frame::errorf(frame, "wrong argument to %s(). Expected string|array", call.name());
    }
}

void predefSizeof(Frame* frame)
{
    Call call(frame);
    if (!Frame::checkArgumentCount(frame, 1))
        return;
    if (Value::invokeNoArguments(call.argument(0), "_sizeof", call.result.get()) == kNotFound)
        reportMissingMember(frame, call.argument(0), "sizeof", true);
}

void predefStrlen(Frame* frame)
{
    Call call(frame);
    if (!Frame::checkArgumentCount(frame, 1) || !Frame::checkArgumentType(frame, 0, "s"))
        return;
    const char* text = call.argument(0)->toString();
    // Counts bytes up to the terminator, not characters; a null text counts as 0.
    call.result->setInt(text ? static_cast<int32_t>(strlen(text)) : 0);
}

void predefIndices(Frame* frame)
{
    Call call(frame);
    if (!Frame::checkArgumentCount(frame, 1))
        return;
    Value* x = call.argument(0);
    // The value's own "_indices" member has priority. Just its absence leads to the member names
    // below; another failure ends the call here.
    if (Value::invokeNoArguments(x, "_indices", call.result.get()) != kNotFound)
        return;
    ZUtils::Ptr<ZUtils::StringCollector> names;
    // The array is in the result before the names are asked for, so a type that cannot list them
    // answers an empty array.
    ZUtils::Ptr<Array> array = newArray(call.result.get());
    if (ZUtils::succeeded(typeOf(x)->getMemberNames(nullptr, names.put())))
        appendStrings(names.get(), array.get());
}

void predefValues(Frame* frame)
{
    Call call(frame);
    if (!Frame::checkArgumentCount(frame, 1))
        return;
    Value* x = call.argument(0);
    if (Value::invokeNoArguments(x, "_values", call.result.get()) != kNotFound)
        return;
    ZUtils::Ptr<ZUtils::StringCollector> names;
    // The new array first holds the member names and is then rewritten in place: the names "a" and
    // "b" become the values that x has under "a" and "b".
    answerNewArray(call.result.get(), [&](Array* array) {
        if (ZUtils::succeeded(typeOf(x)->getMemberNames(x, names.put())))
            appendStrings(names.get(), array);
        for (uint32_t i = 0; i < array->size(); ++i) {
            ZUtils::Ptr<Value> element = elementAt(array, i);
            // The element is still the index argument while the value is being read, so the read
            // goes to a separate value and replaces the name afterwards.
            ZUtils::Ptr<Value> read = freshValue();
            Value* arguments[] = {x, element.get()};
            indexValue(frame, 2, arguments, read.get());
            Value::assign(element.get(), read.get());
        }
    });
}

void predefAllocate(Frame* frame)
{
    Call call(frame);
    if (!Frame::checkArgumentCount(frame, 1))
        return;
    const int32_t count = call.argument(0)->toInt();
    // Checked before an array is made, so an oversized request costs no memory. A count of zero or
    // below passes and gives an empty array.
    if (count > kMaxAllocation) {
        Frame::errorf(frame, "%s(%d) asks for more than %d elements", call.name(), count, kMaxAllocation);
        return;
    }
    ZUtils::Ptr<Array> array = newArray(call.result.get());
    // An ArrayImpl adds its null elements in one call. Another kind of array is filled one element
    // at a time by the loop below. The lookup reads the result's data, so newArray must have run
    // first.
    if (ArrayImpl* cells = ArrayImpl::of(call.result->getData())) {
        if (count > 0)
            cells->addNullElements(static_cast<uint32_t>(count));
        return;
    }
    for (int32_t i = 0; i < count; ++i)
        appendElement(array.get());
}

void predefFunctionName(Frame* frame)
{
    Call call(frame);
    if (!Frame::checkArgumentCount(frame, 1) || !Frame::checkArgumentType(frame, 0, "F"))
        return;
    auto* function = reinterpret_cast<Function*>(call.argument(0)->getData());
    // Missing function data and a missing name both end as an empty string, not as null or an
    // error.
    const char* name = function ? function->name() : nullptr;
    call.result->setString(name ? name : "");
}

void predefFunctionObject(Frame* frame)
{
    Call call(frame);
    if (!Frame::checkArgumentCount(frame, 1) || !Frame::checkArgumentType(frame, 0, "F"))
        return;
    auto* function = reinterpret_cast<Function*>(call.argument(0)->getData());
    ZUtils::Ptr<Value> context;
    // A function without an object context leaves the result as it was.
    if (function && ZUtils::succeeded(function->objectContext(context.put())) && context)
        Value::assign(call.result.get(), context.get());
}

void predefThisFunction(Frame* frame)
{
    Call call(frame);
    ZUtils::Ptr<Frame> caller;
    // The frame passed in belongs to this call itself, so the function wanted is that of the
    // caller. Without a caller, its own frame is used instead.
    if (ZUtils::failed(frame->caller(caller.put())) || !caller)
        caller = frame;
    ZUtils::Ptr<Function> method;
    if (ZUtils::succeeded(caller->method(method.put())) && method)
        Value::setTyped(call.result.get(), 'F', reinterpret_cast<DataWord>(method.get()));
}

void predefObjectProgram(Frame* frame)
{
    Call call(frame);
    if (!Frame::checkArgumentCount(frame, 1))
        return;
    // The type of the argument is itself the answer, wrapped as a program value ('p').
    ZUtils::Ptr<Class> type = typeOf(call.argument(0));
    Value::setTyped(call.result.get(), 'p', reinterpret_cast<DataWord>(type.get()));
}

void predefThisObject(Frame* frame)
{
    Call call(frame);
    // Without an object behind the call the result is left as it was.
    if (call.self)
        Value::assign(call.result.get(), call.self.get());
}

void predefEqualStructurally(Frame* frame)
{
    Call call(frame);
    // Looks at arguments 0 and 1 and does not chain over further ones as predefEqual does.
    if (Frame::checkArgumentCount(frame, 2))
        Object::equalsStructurally(call.argument(0), call.argument(1), call.result.get());
}

namespace {

// Calls `function` with the element followed by the extra arguments of the call.
void applyTo(Call& call, Value* element, Value* result)
{
    // Arguments 0 and 1 are the array and the function, so the extras start at index 2: for
    // (array, f, 10) the call made is f(element, 10).
    std::vector<Value*> arguments{element};
    for (uint32_t i = 2; i < call.count(); ++i)
        arguments.push_back(call.argument(i));
    Value* function = call.argument(1);
    // The function is called through its "`()" member, so a value of another type that has this
    // member works too.
    typeOf(function)->invoke(function, "`()", 0, static_cast<uint32_t>(arguments.size()), arguments.data(), result);
}

// Argument 0 as an array, of a call that takes `count` arguments; null after the count or
// type message.
ZUtils::Ptr<Array> arrayArgument(const Call& call, uint32_t count)
{
    // The count is checked ahead of the type, so the type check is reached only once the count has
    // passed.
    if (!Frame::checkArgumentCount(call.frame, count) || !Frame::checkArgumentType(call.frame, 0, "a"))
        return {};
    return arrayOf(call.argument(0));
}

// Answers a new array that `fill` makes from the array of argument 0, of a call that
// takes `count` arguments.
template <class Fill>
void answerFromArray(Frame* frame, uint32_t count, Fill fill)
{
    // The Call is made here and lent to `fill`, which needs it to reach the function and the extra
    // arguments. When the argument check fails, no array is made and `fill` does not run.
    Call call(frame);
    if (ZUtils::Ptr<Array> source = arrayArgument(call, count))
        answerNewArray(call.result.get(), [&](Array* made) { fill(call, source.get(), made); });
}

} // namespace

void predefFilter(Frame* frame)
{
    answerFromArray(frame, 2, [](Call& call, Array* source, Array* kept) {
        ZUtils::Ptr<Value> verdict = freshValue();
        for (uint32_t i = 0; i < source->size(); ++i) {
            ZUtils::Ptr<Value> element = elementAt(source, i);
            // The verdict is cleared for each element; otherwise a function that writes no answer
            // would pass on the verdict of the element before it.
            verdict->setNull();
            applyTo(call, element.get(), verdict.get());
            // Kept elements stay in their original order, and the source array is not altered.
            if (!Value::isFalse(verdict.get()))
                appendElement(kept, element.get());
        }
    });
}

void predefMap(Frame* frame)
{
    answerFromArray(frame, 2, [](Call& call, Array* source, Array* mapped) {
        for (uint32_t i = 0; i < source->size(); ++i) {
            ZUtils::Ptr<Value> element = elementAt(source, i);
            // The new cell is appended before the function runs and receives its answer directly.
            // The mapped array thus gets one cell per element, even where the function writes
            // nothing.
            applyTo(call, element.get(), appendElement(mapped).get());
        }
    });
}

namespace {

// A merge sort that merges in place.
void sortRange(Value* scratch, Array* array, uint32_t lo, uint32_t hi)
{
    // Both bounds are inclusive, so lo == hi is a single element and already sorted.
    if (lo >= hi)
        return;
    const uint32_t mid = (lo + hi) / 2;
    sortRange(scratch, array, lo, mid);
    sortRange(scratch, array, mid + 1, hi);
    uint32_t i = lo;
    uint32_t j = mid + 1;
    // The left run is i..end and the right run j..hi. Merging [2, 5 | 1, 4] moves 1 to the front
    // for [1, 2, 5, 4], passes over 2, then moves 4 before 5 for [1, 2, 4, 5].
    uint32_t end = mid;
    while (j <= hi && i <= end) {
        ZUtils::Ptr<Value> left = elementAt(array, i);
        ZUtils::Ptr<Value> right = elementAt(array, j);
        // Cleared so that a comparison that gives no answer does not reuse the previous one.
        scratch->setNull();
        compareOrdered("<", left.get(), right.get(), scratch);
        // Not less also covers equal, so of two equal elements the right one is placed first.
        if (Value::isFalse(scratch)) {
            ZUtils::Ptr<Value> moved = freshValue();
            // The element is saved first because the shift below overwrites slot j.
            Value::assign(moved.get(), right.get());
            // Runs downwards so that each slot is read before it is overwritten.
            for (uint32_t k = j; k > i; --k)
                Value::assign(elementAt(array, k).get(), elementAt(array, k - 1).get());
            Value::assign(elementAt(array, i).get(), moved.get());
            ++i;
            ++j;
            // The left run has moved up by one slot, so its end moves along with its start.
            ++end;
        } else {
            ++i;
        }
    }
}

} // namespace

void predefSort(Frame* frame)
{
    Call call(frame);
    ZUtils::Ptr<Array> array = arrayArgument(call, 1);
    if (!array)
        return;
    ZUtils::Ptr<Value> scratch = freshValue();
    // Guards the unsigned size() - 1, which would wrap around for an empty array.
    if (array->size() > 0)
        sortRange(scratch.get(), array.get(), 0, array->size() - 1);
    // The array was sorted in place, and the answer is that same argument, not a sorted copy.
    Value::assign(call.result.get(), call.argument(0));
}

void predefUniq(Frame* frame)
{
    answerFromArray(frame, 1, [](Call& call, Array* source, Array* kept) {
        ZUtils::Ptr<Value> scratch = freshValue();
        for (uint32_t i = 0; i < source->size(); ++i) {
            ZUtils::Ptr<Value> candidate = elementAt(source, i);
            bool seen = false;
            // Compares the candidate with the elements kept so far, so the first of several equal
            // ones survives: [1, 2, 1, 3, 2] gives [1, 2, 3]. The work can grow with the square of
            // the length.
            for (uint32_t k = 0; k < kept->size() && !seen; ++k)
                seen = predefEquals(call, candidate.get(), elementAt(kept, k).get(), scratch.get());
            if (!seen)
                appendElement(kept, candidate.get());
        }
    });
}

void predefHashValue(Frame* frame)
{
    Call call(frame);
    if (!Frame::checkArgumentCount(frame, 1))
        return;
    Value* x = call.argument(0);
    // Without a "__hash" member the low 32 bits of the data word serve as the hash. For an array
    // or a function that word is a pointer, so the hash follows identity, not contents.
    if (Value::invokeNoArguments(x, "__hash", call.result.get()) == kNotFound)
        call.result->setInt(static_cast<int32_t>(x->getData()));
}

void predefDelete(Frame* frame)
{
    Call call(frame);
    if (!Frame::checkArgumentCount(frame, 2) || !Frame::checkArgumentType(frame, 0, "m"))
        return;
    ZUtils::Ptr<Mapping> mapping = mappingOf(call.argument(0));
    // Answers the key when the removal succeeded and null when it did not. The mapping of argument
    // 0 is changed in place.
    if (mapping && ZUtils::succeeded(mapping->remove(call.argument(1))))
        Value::assign(call.result.get(), call.argument(1));
    else
        call.result->setNull();
}

void predefDoc(Frame* frame)
{
    Call call(frame);
    if (!Frame::checkArgumentCount(frame, 1))
        return;
    Value* x = call.argument(0);
    // The value's own "_doc" member goes first and receives the arguments behind x; the texts
    // below are used just when it is missing.
    if (Value::invoke(x, "_doc", call.count() - 1, frame->arguments() + 1, call.result.get()) != kNotFound)
        return;
    ZUtils::Ptr<Class> type = typeOf(x);
    if (frame->objectData()) {
        std::string text = std::string("an instance of ") + type->getName();
        call.result->setString(text.c_str());
    } else {
        const char* description = type->getDescription();
        // A type without a description answers an empty string.
        call.result->setString(description ? description : "");
    }
}

void predefObjectVariable(Frame* frame)
{
    Call call(frame);
    if (!Frame::checkArgumentCount(frame, 2) || !Frame::checkArgumentType(frame, 1, "s"))
        return;
    Value* object = call.argument(0);
    const char* name = call.argument(1)->toString();
    // The null arguments ask for no details: just the success of the lookup counts, giving 1 or 0.
    // A null name answers 0 without a lookup.
    call.result->setInt(name && ZUtils::succeeded(typeOf(object)->getMemberInfo(object, name, nullptr, nullptr, nullptr,
                                                                                nullptr, nullptr)));
}

} // namespace ZScripting
