// The operations of programs that call special members: construction ("__INIT",
// "create"), cast, interface queries, equality, descriptions, "main" and iterators;
// and the compile entries.
#include "ClassImpl.h"

#include "InterpreterImpl.h"
#include "ScriptingLog.h"
#include "runtime/BindingImpl.h"
#include "runtime/ObjectImpl.h"
#include "runtime/RunningContext.h"
#include "runtime/ThreadImpl.h"
#include "runtime/ValueImpl.h"
#include "script/CompiledCode.h"
#include "zio/URIManager.h"

namespace ZScripting {

namespace {

// Raises the program's construction depth while it lives.
class Constructing {
public:
    explicit Constructing(int32_t& depth) : mDepth(depth) { ++mDepth; }
    ~Constructing() { --mDepth; }
    Constructing(const Constructing&) = delete;
    Constructing& operator=(const Constructing&) = delete;

private:
    int32_t& mDepth;
};

} // namespace

ZUtils::Result ClassImpl::initObject(Value* outer, uint32_t argc, Value** argv, Value* result)
{
    Constructing constructing(mConstructing);
    ZUtils::Result built = ZUtils::kSuccess;
    if (mScript) {
        auto object = ZUtils::make<ObjectImpl>(ObjectImpl::of(outer), this, mVariableCount, mParents.size());
        result->set(this, reinterpret_cast<DataWord>(static_cast<Object*>(object.get())));
        for (size_t i = 0; i < mParents.size(); ++i)
            mParents[i].program->initObject(result, argc, argv, object->parentPart(i));
        if (Member* init = ownMember("__INIT"))
            runNative(*init, "__INIT", 0, result, 0, nullptr, nullptr);
    } else {
        built = callSpecial(outer, "__INIT", argc, argv, result);
    }
    if (ZUtils::failed(built) || outer)
        return built;
    ZUtils::Ptr<Value> ignored = ZUtils::make<ValueImpl>();
    ZUtils::Result created = Object::invoke(result, "create", 0, argc, argv, ignored.get());
    return created == kNotFound ? built : created;
}

void ClassImpl::setEnclosing(Value* object)
{
    mScope = nullptr;
    if (object) {
        mScope = ZUtils::make<ValueImpl>();
        Value::assign(mScope.get(), object);
    }
}

ZUtils::Result ClassImpl::runConstantsInitializer(size_t offset)
{
    if (!mScript)
        return ZUtils::kFailure;
    Constructing constructing(mConstructing);
    ZUtils::Ptr<Value> self = ZUtils::make<ValueImpl>();
    self->set(primitiveType('p'), reinterpret_cast<DataWord>(static_cast<Class*>(this)));
    return runningThread()->run(mScript.get(), offset, nullptr, nullptr, "__INIT", 0, self.get(), this, 0, nullptr,
                                nullptr);
}

ZUtils::Result ClassImpl::cast(Value* value)
{
    if (!value)
        return ZUtils::raiseError(ZUtils::kInvalidData, "No value to cast", scriptingCategory().id());
    ZUtils::Ptr<Class> type;
    value->getClass(type.put());
    if (Class::inherits(type.get(), this))
        return ZUtils::kSuccess;
    if (Value::isFalse(value))
        return ZUtils::kFailure;
    ZUtils::Ptr<Value> target = ZUtils::make<ValueImpl>();
    target->set(primitiveType('p'), reinterpret_cast<DataWord>(static_cast<Class*>(this)));
    ThreadImpl* thread = runningThread();
    thread->setFlags(Thread::kCatchScope, true);
    ZUtils::Result answer = Object::invokeWithArgument(value, "cast", value, target.get());
    ZUtils::Result closed = thread->setFlags(Thread::kCatchScope, false);
    return answer == kNotFound ? kNotFound : closed;
}

ZUtils::Result ClassImpl::getInterface(Value* value, const ZUtils::UUID& iid, void** out)
{
    *out = nullptr;
    if (!value)
        return ZUtils::kFailure;
    if (Value::isFalse(value))
        return ZUtils::kSuccess;
    ZUtils::Ptr<Value> copy = ZUtils::make<ValueImpl>();
    Value::assign(copy.get(), value);
    ZUtils::Result cast = this->cast(copy.get());
    if (ZUtils::failed(cast))
        return cast;
    if (mFlags & kUncountedData)
        return ZUtils::kFailure;
    auto* object = reinterpret_cast<ZUtils::Unknown*>(copy->getData());
    return object ? object->queryInterface(iid, out) : ZUtils::kFailure;
}

bool ClassImpl::equals(Value* a, Value* b)
{
    ZUtils::Ptr<Value> answer = ZUtils::make<ValueImpl>();
    if (Object::invokeWithArgument(a, "`==", answer.get(), b) == kNotFound) {
        ZUtils::Ptr<Class> typeA;
        ZUtils::Ptr<Class> typeB;
        a->getClass(typeA.put());
        b->getClass(typeB.put());
        if (typeA.get() != typeB.get())
            return false;
        switch (typeA->typeChar()) {
        case '0':
            return true;
        case 'i':
            return a->toInt() == b->toInt();
        case 'f':
            return a->toFloat() == b->toFloat();
        default:
            return a->getData() == b->getData();
        }
    }
    return !Value::isFalse(answer.get());
}

const char* ClassImpl::describe(Value* object, uint32_t argc, Value** argv)
{
    static std::string text;
    ZUtils::Ptr<Value> described = ZUtils::make<ValueImpl>();
    if (ZUtils::succeeded(Object::invoke(object, "_sprintf", 0, argc, argv, described.get()))) {
        const char* result = described->toString();
        text = result ? result : "";
    } else {
        text = mName + "()";
    }
    return text.c_str();
}

ZUtils::Result ClassImpl::callMain(Value* object, uint32_t argc, const char** argv, Value* result)
{
    ZUtils::Ptr<Value> count = ZUtils::make<ValueImpl>();
    count->setInt(static_cast<int32_t>(argc));
    ZUtils::Ptr<Value> texts = ZUtils::make<ValueImpl>();
    Value::initAs(texts.get(), 'a');
    ZUtils::Ptr<Array> array;
    if (ZUtils::failed(array.query(reinterpret_cast<ZUtils::Unknown*>(texts->getData()))))
        return ZUtils::kFailure;
    for (uint32_t i = 0; i < argc; ++i) {
        ZUtils::Ptr<Value> element;
        if (ZUtils::succeeded(array->append(element.put())))
            element->setString(argv[i]);
    }
    Value* arguments[] = {count.get(), texts.get()};
    return Object::invoke(object, "main", 0, 2, arguments, result);
}

ZUtils::Result ClassImpl::getMain(Value* object, Function** out)
{
    *out = nullptr;
    ZUtils::Ptr<Value> main = ZUtils::make<ValueImpl>();
    if (ZUtils::failed(getMember(object, "main", main.get())))
        return ZUtils::kFailure;
    ZUtils::Ptr<Class> type;
    main->getClass(type.put());
    if (type->typeChar() != 'F')
        return ZUtils::kFailure;
    *out = reinterpret_cast<Function*>(main->getData());
    (*out)->addRef();
    return ZUtils::kSuccess;
}

ZUtils::Result ClassImpl::getIterator(Value* object, Iterator** out)
{
    *out = nullptr;
    ZUtils::Ptr<Value> iterator = ZUtils::make<ValueImpl>();
    ZUtils::Result answer = Value::invokeNoArguments(object, "_get_iterator", iterator.get());
    if (ZUtils::failed(answer))
        return answer;
    ZUtils::Ptr<Class> program;
    ZUtils::Result found = theBinding()->findProgram("predef.Iterator", program.put());
    if (ZUtils::failed(found))
        return found;
    return program->getInterface(iterator.get(), Iterator::kIID, reinterpret_cast<void**>(out));
}

ZUtils::Result ClassImpl::getSource(ZIO::MediaObject** out)
{
    *out = mScript ? mScript->source() : nullptr;
    if (!*out)
        return ZUtils::kFailure;
    (*out)->addRef();
    return ZUtils::kSuccess;
}

ZUtils::Result ClassImpl::compileTree(SyntaxTree* tree, uint32_t flags, CompileListener* listener)
{
    if (!tree)
        return ZUtils::raiseError(ZUtils::kInvalidData, "No syntax tree to compile", scriptingCategory().id());
    return theBinding()->compile(this, tree, flags, listener);
}

ZUtils::Result ClassImpl::compileText(const char* text, uint32_t flags, CompileListener* listener)
{
    ZUtils::Ptr<SyntaxTree> tree;
    ZUtils::Result parsed = InterpreterImpl::instance()->parseText(text, flags, listener, tree.put());
    if (ZUtils::failed(parsed))
        return parsed;
    return compileTree(tree.get(), flags, listener);
}

ZUtils::Result ClassImpl::compileMedia(ZIO::MediaObject* media, uint32_t flags, CompileListener* listener)
{
    ZUtils::Ptr<SyntaxTree> tree;
    ZUtils::Result parsed = InterpreterImpl::instance()->parseMedia(media, flags, listener, tree.put());
    if (ZUtils::failed(parsed))
        return parsed;
    return compileTree(tree.get(), flags, listener);
}

ZUtils::Result ClassImpl::recompile(CompileListener* listener)
{
    // Compiles the program's source again, with the flags it was compiled with.
    if (!mScript || !mScript->source() || !mScript->source()->uri())
        return ZUtils::kFailure;
    // The source is opened afresh: a media object may keep what it read before.
    ZUtils::Ptr<CompiledCode> previous = mScript;
    ZIO::CURIManager uris;
    ZUtils::Ptr<ZIO::MediaObject> source;
    if (!uris || ZUtils::failed(uris->resolve(previous->source()->uri(), source.put())) || !source)
        return ZUtils::kFailure;
    return compileMedia(source.get(), previous->flags(), listener);
}

} // namespace ZScripting
