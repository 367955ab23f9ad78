// The members of mappings, of function values and of the predef program "Iterator".
#include <string.h>

#include <string>

#include "builtins/ContainerMembers.h"
#include "builtins/MemberHelpers.h"
#include "builtins/NativeCall.h"
#include "runtime/BindingImpl.h"
#include "runtime/RunningContext.h"

namespace ZScripting {

namespace {

// Serves both `[]` and `->`. A string is first tried as a member of the mapping, so "size" answers
// the number of pairs; any outcome but kNotFound ends the call. Otherwise the key is looked up,
// and a missing key gives null instead of an error.
void mappingIndex(Frame* frame)
{
    Call call(frame);
    ZUtils::Ptr<Mapping> mapping = mappingOf(call.self.get());
    if (!mapping || !Frame::checkArgumentCount(frame, 1))
        return;
    Value* key = call.argument(0);
    if (typeCharOf(key) == 's' && readOwnMember(call.self.get(), key->toString(), call.result.get()) != kNotFound)
        return;
    ZUtils::Ptr<Value> stored;
    if (ZUtils::succeeded(mapping->find(key, stored.put())) && stored)
        Value::assign(call.result.get(), stored.get());
    else
        call.result->setNull();
}

void mappingIndexAssign(Frame* frame)
{
    Call call(frame);
    ZUtils::Ptr<Mapping> mapping = mappingOf(call.self.get());
    if (mapping && Frame::checkArgumentCount(frame, 2))
        storePair(mapping.get(), call.argument(0), call.argument(1));
}

enum class MapOp { Plus, Minus, And, Or, Xor };

// A key counts as held only if find both succeeds and delivers a value.
bool holds(Mapping* mapping, Value* key)
{
    ZUtils::Ptr<Value> stored;
    return ZUtils::succeeded(mapping->find(key, stored.put())) && stored;
}

// Copies the pairs of `from` whose key `other` holds (or lacks) into `into`.
void copyPairs(Mapping* into, Mapping* from, Mapping* other, bool whenHeld, bool always)
{
    // With `always` set the test is off and `other` is not consulted. Pairs are stored in the
    // iterator's order; if no iterator can be had, nothing is copied.
    ZUtils::Ptr<Iterator> iterator;
    if (ZUtils::failed(from->iterator(iterator.put())))
        return;
    for (; iterator->hasMore(); iterator->next()) {
        ZUtils::Ptr<Value> key;
        ZUtils::Ptr<Value> value;
        iterator->getKey(key.put());
        iterator->getValue(value.put());
        if (always || holds(other, key.get()) == whenHeld)
            storePair(into, key.get(), value.get());
    }
}

// Combines the mapping with the argument into a new mapping. The argument must be of the frame's
// own program, which is checked before its mapping is taken out.
void mappingAlgebra(Frame* frame, MapOp op)
{
    Call call(frame);
    ZUtils::Ptr<Class> program;
    frame->program(program.put());
    if (!Frame::checkArgumentCount(frame, 1) || !Frame::checkArgumentClass(frame, 0, program.get()))
        return;
    ZUtils::Ptr<Mapping> a = mappingOf(call.self.get());
    ZUtils::Ptr<Mapping> b = mappingOf(call.argument(0));
    // The answer is built in a value of its own and assigned at the end, so the result changes
    // only after both operands have been read.
    ZUtils::Ptr<Value> answer = freshValue();
    ZUtils::Ptr<Mapping> r = newMapping(answer.get());
    // With a = ([1:"p", 2:"q"]) and b = ([2:"r", 3:"s"]), Minus gives 1:"p"; And gives 2:"q", the
    // value from `a`; Or gives 2:"r", 3:"s" and 1:"p"; Xor gives 1:"p" and 3:"s".
    switch (op) {
    case MapOp::Plus:
        // Both operands are copied whole, `b` second, so for a key in both the pair from `b` is
        // stored last.
        copyPairs(r.get(), a.get(), b.get(), false, true);
        copyPairs(r.get(), b.get(), a.get(), false, true);
        break;
    case MapOp::Minus:
        copyPairs(r.get(), a.get(), b.get(), false, false);
        break;
    case MapOp::And:
        copyPairs(r.get(), a.get(), b.get(), true, false);
        break;
    case MapOp::Or:
        // `b` goes first and only the keys it lacks are taken from `a`, so a shared key keeps the
        // value from `b` without being stored twice.
        copyPairs(r.get(), b.get(), a.get(), false, true);
        copyPairs(r.get(), a.get(), b.get(), false, false);
        break;
    case MapOp::Xor:
        copyPairs(r.get(), a.get(), b.get(), false, false);
        copyPairs(r.get(), b.get(), a.get(), false, false);
        break;
    }
    Value::assign(call.result.get(), answer.get());
}

// The member of one operator, for the members' table.
template <MapOp Op>
void mappingOperator(Frame* frame)
{
    mappingAlgebra(frame, Op);
}

void mappingEqualStructurally(Frame* frame)
{
    Call call(frame);
    Frame::errorf(frame, "mapping::%s not implemented", call.name());
}

void mappingPrinted(Frame* frame)
{
    Call call(frame);
    ZUtils::Ptr<Mapping> mapping = mappingOf(call.self.get());
    ZUtils::Ptr<Iterator> iterator;
    if (!mapping || ZUtils::failed(mapping->iterator(iterator.put())))
        return;
    const bool verbose = verbosePrinting(frame);
    PrintedElements text(verbose, mapping->size(), "([ ");
    for (uint32_t c = 0; iterator->hasMore(); iterator->next(), ++c) {
        ZUtils::Ptr<Value> key;
        ZUtils::Ptr<Value> value;
        iterator->getKey(key.put());
        iterator->getValue(value.put());
        const std::string keyText = printedText(key.get());
        std::string valueText = printedText(value.get(), call.count(), frame->arguments());
        // The indent is the width of the key text plus 3, the length of " : ", so that a value of
        // several lines lines up behind its key: a key text of 5 characters gives 8.
        if (verbose)
            indentLines(valueText, keyText.size() + 3);
        text.add(c, keyText + " : " + valueText);
    }
    call.result->setString(text.close("])").c_str());
}

enum class Part { Keys, Values, Items };

// The mapping's keys, values or items (mappings of "key" and "value") as an array.
template <Part Listed>
void mappingList(Frame* frame)
{
    Call call(frame);
    ZUtils::Ptr<Mapping> mapping = mappingOf(call.self.get());
    ZUtils::Ptr<Iterator> iterator;
    // Made before the mapping is tested, so that without a mapping or an iterator the answer is an
    // empty array.
    ZUtils::Ptr<Value> answer = freshValue();
    ZUtils::Ptr<Array> array = newArray(answer.get());
    if (mapping && ZUtils::succeeded(mapping->iterator(iterator.put())))
        for (; iterator->hasMore(); iterator->next()) {
            ZUtils::Ptr<Value> key;
            ZUtils::Ptr<Value> value;
            iterator->getKey(key.put());
            iterator->getValue(value.put());
            if (Listed == Part::Items) {
                // An item is a mapping made in place in the new slot: the pair 1:"p" is listed as
                // (["key":1, "value":"p"]).
                ZUtils::Ptr<Mapping> item = newMapping(appendElement(array.get()).get());
                storeNamed(item.get(), "key", key.get());
                storeNamed(item.get(), "value", value.get());
            } else {
                appendElement(array.get(), Listed == Part::Keys ? key.get() : value.get());
            }
        }
    if (call.result)
        Value::assign(call.result.get(), answer.get());
}

void mappingSearch(Frame* frame)
{
    Call call(frame);
    ZUtils::Ptr<Mapping> mapping = mappingOf(call.self.get());
    if (!mapping || !Frame::checkArgumentCount(frame, 1))
        return;
    ZUtils::Ptr<Value> stored;
    if (ZUtils::succeeded(mapping->find(call.argument(0), stored.put())) && stored)
        Value::assign(call.result.get(), stored.get());
    else
        call.result->setNull();
}

void mappingSize(Frame* frame)
{
    Call call(frame);
    ZUtils::Ptr<Mapping> mapping = mappingOf(call.self.get());
    if (call.result)
        call.result->setInt(mapping ? static_cast<int32_t>(mapping->size()) : 0);
}

void mappingIterator(Frame* frame)
{
    Call call(frame);
    ZUtils::Ptr<Mapping> mapping = mappingOf(call.self.get());
    ZUtils::Ptr<Iterator> iterator;
    if (mapping && ZUtils::succeeded(mapping->iterator(iterator.put())))
        wrapIterator(iterator.get(), call.result.get());
}

// Answers the key that was removed, not its value, and null if the key was not there or the
// removal failed. Asking holds first keeps the answer from resting on what remove reports for a
// missing key.
void mappingDelete(Frame* frame)
{
    Call call(frame);
    ZUtils::Ptr<Mapping> mapping = mappingOf(call.self.get());
    if (!mapping || !Frame::checkArgumentCount(frame, 1))
        return;
    if (holds(mapping.get(), call.argument(0)) && ZUtils::succeeded(mapping->remove(call.argument(0))))
        Value::assign(call.result.get(), call.argument(0));
    else
        call.result->setNull();
}

// Function values.
Function* selfFunction(Call& call)
{
    // The type is tested before the cast, since the data word is read as a Function only for type
    // 'F'. The pointer is borrowed: no reference is added, so it must not be kept beyond the call.
    return call.self && typeCharOf(call.self.get()) == 'F' ? reinterpret_cast<Function*>(call.self->getData())
                                                           : nullptr;
}

// Serves both printing and the constant `name`; a null or empty name is shown as "function()".
void functionName(Frame* frame)
{
    Call call(frame);
    Function* function = selfFunction(call);
    const char* name = function ? function->name() : nullptr;
    if (call.result)
        call.result->setString(name && *name ? name : "function()");
}

void functionObject(Frame* frame)
{
    Call call(frame);
    Function* function = selfFunction(call);
    ZUtils::Ptr<Value> context;
    if (function && ZUtils::succeeded(function->objectContext(context.put())) && context && call.result)
        Value::assign(call.result.get(), context.get());
}

// Two functions are equal when their names match and Object::equals finds their contexts equal;
// both need a name and a context to get that far.
void functionEqual(Frame* frame)
{
    Call call(frame);
    // Unequal is the default, so the early returns below need no answer of their own.
    call.result->setInt(0);
    if (call.count() == 0)
        return;
    ZUtils::Ptr<Class> program;
    frame->program(program.put());
    Value* g = call.argument(0);
    // The exact type match is what makes the cast of the argument's data word below valid.
    if (typeOf(g).get() != program.get())
        return;
    Function* f = selfFunction(call);
    auto* other = reinterpret_cast<Function*>(g->getData());
    const char* a = f ? f->name() : nullptr;
    const char* b = other ? other->name() : nullptr;
    if (!a || !b || strcmp(a, b) != 0)
        return;
    ZUtils::Ptr<Value> first;
    ZUtils::Ptr<Value> second;
    // Neither function can be null here: a null one would have left its name null and returned
    // above.
    if (ZUtils::succeeded(f->objectContext(first.put())) && first &&
        ZUtils::succeeded(other->objectContext(second.put())) && second)
        Object::equals(first.get(), second.get(), call.result.get());
}

// Looks for a member such as "name" first, then for a property of the function itself; a name
// found in neither gives null.
void functionIndex(Frame* frame)
{
    Call call(frame);
    if (!Frame::checkArgumentCount(frame, 1) || !Frame::checkArgumentType(frame, 0, "s"))
        return;
    const char* name = call.argument(0)->toString();
    if (readOwnMember(call.self.get(), name, call.result.get()) != kNotFound)
        return;
    Function* function = selfFunction(call);
    ZUtils::Ptr<Value> property;
    if (function && ZUtils::succeeded(function->getProperty(name, property.put())) && property)
        Value::assign(call.result.get(), property.get());
    else
        call.result->setNull();
}

void functionIndexAssign(Frame* frame)
{
    Call call(frame);
    if (!Frame::checkArgumentCount(frame, 2) || !Frame::checkArgumentType(frame, 0, "s"))
        return;
    Function* function = selfFunction(call);
    // The value becomes the answer only if the property was stored; otherwise the result stays as
    // it was.
    if (function && ZUtils::succeeded(function->setProperty(call.argument(0)->toString(), call.argument(1))) &&
        call.result)
        Value::assign(call.result.get(), call.argument(1));
}

// The program "Iterator": its objects hold a container's iterator.
ZUtils::Ptr<Iterator> selfIterator(Call& call)
{
    ZUtils::Ptr<Iterator> iterator;
    // wrapIterator stored the pointer as ZUtils::Unknown*, so it must be read back as exactly that
    // before asking for Iterator; a direct cast to Iterator* could give a wrong address. An object
    // without data gives an empty pointer.
    if (call.self && call.self->getData())
        iterator.query(reinterpret_cast<ZUtils::Unknown*>(call.self->getData()));
    return iterator;
}

// Answers 1 at the end and also when there is no iterator, so a loop testing `!` stops in both
// cases.
void iteratorEnded(Frame* frame)
{
    Call call(frame);
    ZUtils::Ptr<Iterator> iterator = selfIterator(call);
    call.result->setInt(!iterator || !iterator->hasMore());
}

// Takes one step and answers 1 only if there was a current element to leave and the step
// succeeded. Whether another element follows is told by iteratorEnded.
void iteratorNext(Frame* frame)
{
    Call call(frame);
    ZUtils::Ptr<Iterator> iterator = selfIterator(call);
    call.result->setInt(iterator && iterator->hasMore() && ZUtils::succeeded(iterator->next()));
}

void iteratorItem(Frame* frame, bool key)
{
    Call call(frame);
    ZUtils::Ptr<Iterator> iterator = selfIterator(call);
    ZUtils::Ptr<Value> item;
    // Key and value are read only while the iterator stands on an element; at the end the result
    // is left as it was.
    if (!call.result || !iterator || !iterator->hasMore())
        return;
    if (ZUtils::succeeded(key ? iterator->getKey(item.put()) : iterator->getValue(item.put())) && item)
        Value::assign(call.result.get(), item.get());
}

void iteratorIndex(Frame* frame)
{
    iteratorItem(frame, true);
}
void iteratorValue(Frame* frame)
{
    iteratorItem(frame, false);
}

} // namespace

// Called by the `_get_iterator` handlers of arrays and mappings. If the program could not be
// created, the result is left unchanged.
void wrapIterator(Iterator* iterator, Value* result)
{
    // One program for the process: it is not nested in predef, where the compiler would
    // have to resolve it as a member type of every script.
    static Class* const sProgram = [] {
        ClassDefinition definition{"Iterator", "Iterator", 0, nullptr, nullptr, kIteratorMembers, nullptr};
        // Runs once, at the first call, as the language guarantees for a local static. detach
        // gives up the owning pointer, so the class stays referenced for the life of the process;
        // a null outcome is not tried again.
        return createClass(definition).detach();
    }();
    if (sProgram)
        result->set(sProgram, reinterpret_cast<DataWord>(static_cast<ZUtils::Unknown*>(iterator)));
}

// `[]` and `->` share their handlers, so m["k"] and m->k do the same. The read-only `indices`,
// `values` and `size` likewise run the code of `_indices`, `_values` and `_sizeof`.
const MemberDefinition kMappingBuiltIns[] = {
    {"`[]", "index", "(mixed:mixed)", mappingIndex},
    {"`[]=", "index", "(mixed,mixed:mixed)", mappingIndexAssign},
    {"`->", "index", "(mixed:mixed)", mappingIndex},
    {"`->=", "index", "(mixed,mixed:mixed)", mappingIndexAssign},
    {"`+", "add", "(mapping:mapping)", mappingOperator<MapOp::Plus>},
    {"`-", "subtract", "(mapping:mapping)", mappingOperator<MapOp::Minus>},
    {"`&", "intersection", "(mapping:mapping)", mappingOperator<MapOp::And>},
    {"`|", "union", "(mapping:mapping)", mappingOperator<MapOp::Or>},
    {"`^", "symmetric difference", "(mapping:mapping)", mappingOperator<MapOp::Xor>},
    {"_equal", "structural equality", "(mapping:int)", mappingEqualStructurally},
    {"_sprintf", nullptr, "(:string)", mappingPrinted},
    {"_indices", nullptr, "(:array)", mappingList<Part::Keys>},
    {"indices", nullptr, "readonly array", mappingList<Part::Keys>},
    {"_values", nullptr, "(:array)", mappingList<Part::Values>},
    {"values", nullptr, "readonly array", mappingList<Part::Values>},
    {"_items", nullptr, "(:array)", mappingList<Part::Items>},
    {"_search", nullptr, "(mixed:int)", mappingSearch},
    {"_sizeof", nullptr, "(:int)", mappingSize},
    {"size", "the size", "readonly int", mappingSize},
    {"_get_iterator", nullptr, "(:mixed)", mappingIterator},
    {"delete", nullptr, "(mixed:mixed)", mappingDelete},
    {}};

const MemberDefinition kFunctionBuiltIns[] = {{"_sprintf", nullptr, "(:string)", functionName},
                                              {"object", "the context", "constant object", functionObject},
                                              {"name", "the name", "constant string", functionName},
                                              {"`==", "equality", "(function:int)", functionEqual},
                                              {"`[]", "index", "(mixed:mixed)", functionIndex},
                                              {"`[]=", "indexAssign", "(mixed, mixed:mixed)", functionIndexAssign},
                                              {"`->", "index", "(mixed:mixed)", functionIndex},
                                              {"`->=", "indexAssign", "(mixed,mixed:mixed)", functionIndexAssign},
                                              {}};

// A script walks a container by testing `!`, reading `index` and `value`, and then calling `next`.
const MemberDefinition kIteratorMembers[] = {{"`!", nullptr, "(:int)", iteratorEnded},
                                             {"next", nullptr, "(:mixed)", iteratorNext},
                                             {"index", nullptr, "mixed", iteratorIndex},
                                             {"value", nullptr, "mixed", iteratorValue},
                                             {}};

} // namespace ZScripting
