/*
 * Runs small scripts for the tests against a predef module made of native functions. The
 * ScriptBinding constructor enters a new binding, registers the natives, and then compiles an
 * iterator class whose source uses those same operators. Scripts go through compile, instance and
 * call, or through evaluate, and each step leaves its outcome in lastResult. A native reads its
 * arguments from the frame and writes into the frame's own result value. The text gathered by
 * write and the iterator program are file-wide, not held per binding.
 */
#include "GeneratorTestSupport.h"

#include "builtins/NumberMembers.h"
#include "class/ClassImpl.h"
#include "runtime/BindingImpl.h"

using ZScripting::Frame;
using ZScripting::Value;

namespace GeneratorTest {

namespace {

// Output gathered by write, across calls and bindings. Nothing but written() empties it, so text a
// test leaves here is still present for the next one in the same process.
std::string sWritten;

int32_t typeOf(Value* value)
{
    return RuntimeTest::typeCharOf(value);
}

// The index is not checked here. Callers stay within the argument count that their signature in
// the members table promises.
Value* argument(Frame* frame, uint32_t index)
{
    return frame->arguments()[index];
}

// Gives the frame's own result value, not a copy to be handed back later, so setting it through
// this pointer is how a native returns something.
ZUtils::Ptr<Value> resultOf(Frame* frame)
{
    ZUtils::Ptr<Value> result;
    frame->result(result.put());
    return result;
}

// Null for anything but an array, which lets index, store and size test one pointer instead of the
// type. The data word is read as an object pointer, so the 'a' check has to come first.
ZUtils::Ptr<ZScripting::Array> arrayOf(Value* value)
{
    ZUtils::Ptr<ZScripting::Array> array;
    if (typeOf(value) == 'a')
        array.query(reinterpret_cast<ZUtils::Unknown*>(value->getData()));
    return array;
}

template <class Combine>
void arithmetic(Frame* frame, Combine combine)
{
    Value* a = argument(frame, 0);
    Value* b = argument(frame, 1);
    if (typeOf(a) == 'f' || typeOf(b) == 'f')
        resultOf(frame)->setFloat(static_cast<float>(combine(double(a->toFloat()), double(b->toFloat()))));
    else
        resultOf(frame)->setInt(static_cast<int32_t>(combine(int64_t(a->toInt()), int64_t(b->toInt()))));
}

// A string on either side turns the operation into concatenation, with the other operand written
// as decimal text: "n" + 7 gives "n7". Without a string it falls through to the numeric rules of
// arithmetic.
void add(Frame* frame)
{
    Value* a = argument(frame, 0);
    Value* b = argument(frame, 1);
    if (typeOf(a) == 's' || typeOf(b) == 's') {
        auto text = [](Value* v) {
            if (typeOf(v) == 's')
                return std::string(v->toString());
            // std::to_string writes a float with six decimals, so "x" + 1.5 gives "x1.500000".
            // What is neither string nor float goes through toInt.
            return typeOf(v) == 'f' ? std::to_string(v->toFloat()) : std::to_string(v->toInt());
        };
        resultOf(frame)->setString((text(a) + text(b)).c_str());
        return;
    }
    arithmetic(frame, [](auto x, auto y) { return x + y; });
}
void subtract(Frame* frame)
{
    // The members table gives this native a two-argument and a one-argument signature, and the
    // count tells subtraction from unary minus.
    if (frame->argumentCount() == 1) {
        // Negation wraps, as script ints do: -(-2147483648) is itself.
        resultOf(frame)->setInt(static_cast<int32_t>(0u - static_cast<uint32_t>(argument(frame, 0)->toInt())));
        return;
    }
    arithmetic(frame, [](auto x, auto y) { return x - y; });
}
void multiply(Frame* frame)
{
    arithmetic(frame, [](auto x, auto y) { return x * y; });
}
void less(Frame* frame)
{
    resultOf(frame)->setInt(argument(frame, 0)->toFloat() < argument(frame, 1)->toFloat());
}
void greater(Frame* frame)
{
    resultOf(frame)->setInt(argument(frame, 0)->toFloat() > argument(frame, 1)->toFloat());
}
void lessOrEqual(Frame* frame)
{
    resultOf(frame)->setInt(argument(frame, 0)->toFloat() <= argument(frame, 1)->toFloat());
}
void greaterOrEqual(Frame* frame)
{
    resultOf(frame)->setInt(argument(frame, 0)->toFloat() >= argument(frame, 1)->toFloat());
}
// Strings are compared by content. For other pairs the class of the left operand decides what
// equality means, so the order of a and b can matter when their types differ.
bool same(Value* a, Value* b)
{
    // Wrapping one side in std::string makes == compare characters rather than the two pointers.
    if (typeOf(a) == 's' && typeOf(b) == 's')
        return std::string(a->toString()) == b->toString();
    ZUtils::Ptr<ZScripting::Class> type;
    a->getClass(type.put());
    return type->equals(a, b);
}
void equal(Frame* frame)
{
    resultOf(frame)->setInt(same(argument(frame, 0), argument(frame, 1)));
}
void notEqual(Frame* frame)
{
    resultOf(frame)->setInt(!same(argument(frame, 0), argument(frame, 1)));
}
// For an object the answer is the truth of its ended() method, not a plain negation: an iterator
// past its last element gives 1, one still on an element gives 0. An iterator therefore reads as
// true while a loop over it should go on.
void negate(Frame* frame)
{
    Value* a = argument(frame, 0);
    if (typeOf(a) == 'o') {
        ZUtils::Ptr<Value> ended = ZScripting::newValue();
        ZScripting::Object::invoke(a, "ended", 0, 0, nullptr, ended.get());
        resultOf(frame)->setInt(!Value::isFalse(ended.get()));
        return;
    }
    resultOf(frame)->setInt(Value::isFalse(a));
}
void index(Frame* frame)
{
    ZUtils::Ptr<ZScripting::Array> array = arrayOf(argument(frame, 0));
    ZUtils::Ptr<Value> element;
    // A value that is not an array and a failed get end in the same script error, with the result
    // left unset. The cast means that an index of -1 reaches get as 4294967295.
    if (array && ZUtils::succeeded(array->get(static_cast<uint32_t>(argument(frame, 1)->toInt()), element.put())))
        Value::assign(resultOf(frame).get(), element.get());
    else
        ZScripting::Frame::errorf(frame, "index out of range");
}
void store(Frame* frame)
{
    ZUtils::Ptr<ZScripting::Array> array = arrayOf(argument(frame, 0));
    ZUtils::Ptr<Value> element;
    if (array && ZUtils::succeeded(array->get(static_cast<uint32_t>(argument(frame, 1)->toInt()), element.put()))) {
        // get hands out the array's own element, so assigning into it changes the array in place.
        Value::assign(element.get(), argument(frame, 2));
        // The stored value is also the result, so an assignment to an element can itself be used
        // as an expression.
        Value::assign(resultOf(frame).get(), argument(frame, 2));
    } else {
        ZScripting::Frame::errorf(frame, "index out of range");
    }
}
void aggregate(Frame* frame)
{
    ZUtils::Ptr<Value> result = resultOf(frame);
    // The result must become an array before arrayOf looks at it, since arrayOf gives null for
    // other types. With no arguments it stays an empty array.
    Value::initAs(result.get(), 'a');
    ZUtils::Ptr<ZScripting::Array> array = arrayOf(result.get());
    for (uint32_t i = 0; i < frame->argumentCount(); ++i) {
        ZUtils::Ptr<Value> element;
        // append hands back the new slot, which is filled afterwards; elements keep the order of
        // the arguments.
        array->append(element.put());
        Value::assign(element.get(), argument(frame, i));
    }
}
void size(Frame* frame)
{
    ZUtils::Ptr<ZScripting::Array> array = arrayOf(argument(frame, 0));
    // Anything but an array has size 0 here instead of raising an error.
    resultOf(frame)->setInt(array ? static_cast<int32_t>(array->size()) : 0);
}
void write(Frame* frame)
{
    Value* a = argument(frame, 0);
    // No separator or newline is added: write("a") followed by write(1) leaves "a1".
    sWritten += typeOf(a) == 's' ? std::string(a->toString()) : std::to_string(a->toInt());
}

// The iterator of the tests' foreach loops, written in script.
const char* kIteratorSource = R"(
array items;
int index;
mixed value;
void create(array over) { items = over; index = 0; if (sizeof(items)) value = items[0]; }
int ended() { return !(index < sizeof(items)); }
void next() { index += 1; if (index < sizeof(items)) value = items[index]; }
)";

// The program compiled from the iterator source, set by the ScriptBinding constructor and needed
// by iterator(). Over a two-element array it starts at index 0 holding the first value; next()
// moves to index 1, and another next() makes the index 2, where ended() gives 1 and value keeps
// the second element.
ZUtils::Ptr<ZScripting::Class> sIterator;

void iterator(Frame* frame)
{
    Value* over = argument(frame, 0);
    // Builds the iterator straight into the frame's result, passing the array as the one argument
    // of its create method.
    sIterator->initObject(nullptr, 1, &over, resultOf(frame).get());
}

} // namespace

std::string shown(Value* value)
{
    switch (typeOf(value)) {
    case 'i':
        return "i:" + std::to_string(value->toInt());
    case 'f':
        return "f:" + ZScripting::floatText(value->toFloat());
    case 's':
        return std::string("s:") + value->toString();
    case 'S':
        // The data word of a symbol is an address, and the id is the 32-bit integer stored there.
        return "S:" + std::to_string(*reinterpret_cast<int32_t*>(value->getData()));
    case '0':
        return "null";
    default: {
        auto text = ZScripting::newValue();
        Value::invokeNoArguments(value, "_sprintf", text.get());
        // toString may give null here, and a std::string must not be built from a null pointer,
        // hence the "?".
        return text->toString() ? text->toString() : "?";
    }
    }
}

// Swapping with an empty local takes the text and clears the buffer in one step, so a second call
// right after returns an empty string.
std::string written()
{
    std::string text;
    text.swap(sWritten);
    return text;
}

ZUtils::Ptr<Value> intArray(std::vector<int32_t> items)
{
    ZUtils::Ptr<Value> value = ZScripting::newValue();
    Value::initAs(value.get(), 'a');
    ZUtils::Ptr<ZScripting::Array> array = arrayOf(value.get());
    for (int32_t item : items) {
        ZUtils::Ptr<Value> element;
        array->append(element.put());
        element->setInt(item);
    }
    return value;
}

ScriptBinding::ScriptBinding() : listener(ZUtils::make<ScriptTest::RecordingListener>())
{
    binding.create(ZScripting::kBindingClassId);
    binding->enter();
    // Names with a backquote are the functions behind the script operators. Alternative signatures
    // are separated by semicolons, as for `-. No count is passed along, so the empty last row
    // marks the end, and static storage keeps the rows valid after the constructor returns.
    static const ZScripting::MemberDefinition members[] = {{"`+", nullptr, "(mixed,mixed:mixed)", add},
                                                           {"`-", nullptr, "(mixed,mixed:mixed;mixed:mixed)", subtract},
                                                           {"`*", nullptr, "(mixed,mixed:mixed)", multiply},
                                                           {"`<", nullptr, "(mixed,mixed:int)", less},
                                                           {"`>", nullptr, "(mixed,mixed:int)", greater},
                                                           {"`<=", nullptr, "(mixed,mixed:int)", lessOrEqual},
                                                           {"`>=", nullptr, "(mixed,mixed:int)", greaterOrEqual},
                                                           {"`==", nullptr, "(mixed,mixed:int)", equal},
                                                           {"`!=", nullptr, "(mixed,mixed:int)", notEqual},
                                                           {"`!", nullptr, "(mixed:int)", negate},
                                                           {"`[]", nullptr, "(mixed,int:mixed)", index},
                                                           {"`[]=", nullptr, "(mixed,int,mixed:mixed)", store},
                                                           {"aggregate", nullptr, "(mixed...:array)", aggregate},
                                                           {"get_iterator", nullptr, "(mixed:object)", iterator},
                                                           {"sizeof", nullptr, "(mixed:int)", size},
                                                           {"write", nullptr, "(mixed:void)", write},
                                                           {}};
    predef = std::make_unique<ZScripting::ModuleBuilder>(binding.get(), "predef", nullptr, ZScripting::kDefineReplace,
                                                         nullptr, nullptr, members, nullptr);
    // Has to come after the module is built, because the iterator source uses sizeof, indexing,
    // comparison, addition and negation. A failure is not raised here; it shows in lastResult and
    // messages().
    sIterator = compile(kIteratorSource);
}

ScriptBinding::~ScriptBinding()
{
    // The file-wide pointer would otherwise outlive this binding, so the program is let go while
    // the binding is still entered.
    sIterator = nullptr;
    // leave pops whichever binding is on top, so nested ScriptBinding objects must go in the
    // reverse order of their creation.
    binding->leave();
}

std::vector<std::string> ScriptBinding::messages() const
{
    std::vector<std::string> texts;
    for (const ScriptTest::Report& report : listener->reports)
        texts.push_back(report.message);
    return texts;
}

// The program is returned even when compiling fails, so callers check lastResult before using it.
// Reports of an earlier compile are dropped first.
ZUtils::Ptr<ZScripting::Class> ScriptBinding::compile(const std::string& text, uint32_t flags)
{
    listener->reports.clear();
    auto program = ZUtils::make<ZScripting::ClassImpl>();
    lastResult = program->compileText(text.c_str(), flags | ZScripting::kParseNoTokens, listener.get());
    return ZUtils::Ptr<ZScripting::Class>(program.get());
}

ZUtils::Ptr<Value> ScriptBinding::instance(ZScripting::Class* program)
{
    ZUtils::Ptr<Value> object = ZScripting::newValue();
    lastResult = program->initObject(nullptr, 0, nullptr, object.get());
    return object;
}

// Each call runs on a new object, so member variables do not carry over from one call to the next.
// The outcome of creating the object is overwritten in lastResult by that of the method.
ZUtils::Ptr<Value> ScriptBinding::call(ZScripting::Class* program, const char* name, std::vector<int32_t> arguments)
{
    ZUtils::Ptr<Value> object = instance(program);
    // argv holds bare pointers; this vector owns the values behind them until invoke has returned.
    std::vector<ZUtils::Ptr<Value>> kept;
    std::vector<Value*> argv;
    for (int32_t a : arguments) {
        kept.push_back(RuntimeTest::intValue(a));
        argv.push_back(kept.back().get());
    }
    ZUtils::Ptr<Value> result = ZScripting::newValue();
    lastResult = program->invoke(object.get(), name, 0, static_cast<uint32_t>(argv.size()), argv.data(), result.get());
    return result;
}

ZUtils::Ptr<Value> ScriptBinding::evaluate(const std::string& text, std::vector<Value*> arguments,
                                           std::string* typeText)
{
    listener->reports.clear();
    ScriptTest::Parsed parsed = ScriptTest::parse(text);
    ZUtils::Ptr<Value> result = ZScripting::newValue();
    lastResult = parsed.result;
    // A syntax error ends here with an untouched new value. parse reports to a listener of its
    // own, so messages() is empty in this case and lastResult carries the failure.
    if (ZUtils::failed(parsed.result))
        return result;
    // evaluate receives a pointer without a count, so a null entry marks the end. With no
    // arguments the array consists of that null alone.
    arguments.push_back(nullptr);
    lastResult =
        static_cast<ZScripting::BindingImpl*>(binding.get())
            ->evaluate(parsed.root.get(), 0, nullptr, result.get(), listener.get(), arguments.data(), typeText);
    return result;
}

} // namespace GeneratorTest
