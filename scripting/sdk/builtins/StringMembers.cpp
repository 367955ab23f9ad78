// The members of the string, symbol and null built-in types.
//
// What is where: UTF-8 decoding and encoding and the argument helpers; the string
// operators (create, plus, minus, times, divide, comparisons, index, modulo); the
// symbols (the symbol manager, create, cast, compare, text and value); the string
// members (cast, compare, printf, find, contains, ends, remove, insert, replace,
// substitute, truncate, capitalize, trim, indices, code points, size, hash); the null
// value's members; the member tables.
#include "builtins/StringMembers.h"

#include <ctype.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "builtins/ContainerMembers.h"
#include "builtins/MemberHelpers.h"
#include "builtins/NativeCall.h"
#include "builtins/NumberMembers.h"
#include "builtins/PredefMembers.h"
#include "runtime/BindingImpl.h"
#include "runtime/RunningContext.h"
#include "types/SharedStrings.h"
#include "zio/URIManager.h"
#include "zutils/String.h"
#include "zutils/Symbol.h"

namespace ZScripting {

namespace {

// Calls `visit(code point)` for each code point of UTF-8 text; a malformed byte stands
// for itself.
template <class Visit>
void forEachCodePoint(const char* text, Visit visit)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text ? text : "");
    while (*p) {
        uint32_t c = *p;
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        int taken = 0;
        if (extra) {
            c &= 0x3F >> extra;
            while (taken < extra && (p[1 + taken] & 0xC0) == 0x80)
                c = (c << 6) | (p[1 + taken++] & 0x3F);
            if (taken < extra) {
                c = *p;
                taken = 0;
            }
        }
        visit(static_cast<char32_t>(c));
        p += 1 + taken;
    }
}

// The code points of UTF-8 text.
std::u32string decoded(const char* text)
{
    std::u32string points;
    forEachCodePoint(text, [&points](char32_t c) { points.push_back(c); });
    return points;
}

void appendPoint(std::string& text, uint32_t c)
{
    if (c == 0)
        return; // texts end at a zero
    if (c < 0x80) {
        text += char(c);
    } else if (c < 0x800) {
        text += char(0xC0 | (c >> 6));
        text += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        text += char(0xE0 | (c >> 12));
        text += char(0x80 | ((c >> 6) & 0x3F));
        text += char(0x80 | (c & 0x3F));
    } else {
        text += char(0xF0 | ((c >> 18) & 0x07));
        text += char(0x80 | ((c >> 12) & 0x3F));
        text += char(0x80 | ((c >> 6) & 0x3F));
        text += char(0x80 | (c & 0x3F));
    }
}

std::string encoded(const std::u32string& points, size_t from = 0, size_t to = std::u32string::npos)
{
    std::string text;
    to = std::min(to, points.size());
    for (size_t i = from; i < to; ++i)
        appendPoint(text, points[i]);
    return text;
}

const char* selfText(Call& call)
{
    const char* text = call.self ? call.self->toString() : nullptr;
    return text ? text : "";
}

void setText(Call& call, const std::string& text)
{
    call.result->setString(text.c_str());
}

// Makes the result the self text followed by `tail` straight from the table of shared
// texts (hashing only the tail), when the self value is a string of the stock string type;
// false otherwise.
bool appendShared(Call& call, const char* tail)
{
    if (!SharedStrings::holdsSharedText(call.self.get()))
        return false;
    call.result->setString(
        SharedStrings::concatenate(reinterpret_cast<const char*>(call.self->getData()), tail, strlen(tail)));
    return true;
}

// Whether argument `index` is a string of the frame's own program.
bool stringArgument(Call& call, uint32_t index)
{
    ZUtils::Ptr<Class> program;
    call.frame->program(program.put());
    return Frame::checkArgumentCount(call.frame, index + 1) &&
           Frame::checkArgumentClass(call.frame, index, program.get());
}

bool intArguments(Call& call, uint32_t count)
{
    if (!Frame::checkArgumentCount(call.frame, count))
        return false;
    for (uint32_t i = 0; i < count; ++i)
        if (!Frame::checkArgumentType(call.frame, i, "i"))
            return false;
    return true;
}

// Maps a character index onto 0..len-1 (negative from the end); false with the
// error raised when it lies outside.
bool characterIndex(Call& call, int32_t& index, size_t length)
{
    const int64_t len = static_cast<int64_t>(length);
    int64_t at = index;
    if (at < 0)
        at += len;
    if (at >= 0 && at < len) {
        index = static_cast<int32_t>(at);
        return true;
    }
    if (len == 0)
        Frame::errorf(call.frame, "indexing an empty string");
    else
        Frame::errorf(call.frame, "Index %d is out of string range -%d..%d", index, int32_t(len), int32_t(len - 1));
    return false;
}

void stringInit(Frame* frame)
{
    Call call(frame);
    call.result->setString("");
}

void stringCreate(Frame* frame)
{
    Call call(frame);
    if (call.count() == 0 || !call.self)
        return;
    Value* x = call.argument(0);
    std::string text;
    if (call.count() == 1) {
        if (typeCharOf(x) == 'i') {
            const int32_t n = x->toInt();
            if (n > 0 && size_t(n) > kMaxStringBytes) {
                Frame::errorf(frame, "string too long");
                return;
            }
            text.assign(n > 0 ? size_t(n) : 0, ' ');
        } else {
            const char* source = x->toString();
            text = source ? source : "";
        }
    } else {
        const int32_t n = call.argument(1)->toInt();
        if (typeCharOf(x) == 'i') {
            std::string one;
            appendPoint(one, static_cast<uint32_t>(x->toInt()));
            if (n > 0 && size_t(n) * std::max<size_t>(one.size(), 1) > kMaxStringBytes) {
                Frame::errorf(frame, "string too long");
                return;
            }
            for (int32_t i = 0; i < n; ++i)
                text += one;
        } else {
            const char* source = x->toString();
            text = std::string(source ? source : "").substr(0, n > 0 ? size_t(n) : 0);
        }
    }
    call.self->setString(text.c_str());
}

void stringComplement(Frame* frame)
{
    Call call(frame);
    std::u32string points = decoded(selfText(call));
    for (char32_t& c : points)
        if (c <= 255)
            c = 255 - c;
    setText(call, encoded(points));
}

void stringPlus(Frame* frame)
{
    Call call(frame);
    if (!Frame::checkArgumentCount(frame, 1))
        return;
    Value* x = call.argument(0);
    const char* tail = typeCharOf(x) == 's' && x->toString() ? x->toString() : nullptr;
    if (tail && appendShared(call, tail))
        return;
    std::string text = selfText(call);
    if (tail)
        text += tail;
    else
        text += printedText(x);
    setText(call, text);
}

void stringMinus(Frame* frame)
{
    Call call(frame);
    if (!stringArgument(call, 0))
        return;
    setText(call, substituted(selfText(call), call.argument(0)->toString(), ""));
}

void stringTimes(Frame* frame)
{
    Call call(frame);
    if (!Frame::checkArgumentCount(frame, 1))
        return;
    double factor = call.argument(0)->toFloat();
    const std::string text = selfText(call);
    // The size is known before any copy: a factor that is not finite, or one that makes
    // the text too long, is refused (the empty text times anything finite stays empty).
    if (!std::isfinite(factor) || (factor > 0 && factor * double(text.size()) > double(kMaxStringBytes))) {
        Frame::errorf(frame, "string too long");
        return;
    }
    std::string answer;
    if (factor >= 1) {
        const double whole = std::floor(factor);
        if (!text.empty()) {
            answer.reserve(text.size() * static_cast<size_t>(whole));
            for (double i = 0; i < whole; ++i)
                answer += text;
        }
        factor -= whole;
    }
    if (factor > 0) {
        std::u32string points = decoded(text.c_str());
        answer += encoded(points, 0, static_cast<size_t>(double(points.size()) * factor));
    }
    setText(call, answer);
}

void stringDivide(Frame* frame)
{
    Call call(frame);
    if (!Frame::checkArgumentCount(frame, 1) || !Frame::checkArgumentType(frame, 0, "isf"))
        return;
    Value* x = call.argument(0);
    const std::string text = selfText(call);
    if (typeCharOf(x) == 's') {
        const std::string separator = x->toString() ? x->toString() : "";
        answerNewArray(call.result.get(), [&](Array* pieces) {
            size_t start = 0;
            if (!separator.empty())
                for (size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, start)) {
                    appendElement(pieces)->setString(text.substr(start, at - start).c_str());
                    start = at + separator.size();
                }
            if (start < text.size())
                appendElement(pieces)->setString(text.substr(start).c_str());
        });
        return;
    }
    const double size = x->toFloat();
    if (size == 0) {
        Frame::errorf(frame, "division by zero");
        return;
    }
    const std::u32string points = decoded(text.c_str());
    answerNewArray(call.result.get(), [&](Array* pieces) {
        std::u32string piece;
        double counter = 1;
        double limit = size;
        for (char32_t c : points) {
            piece += c;
            counter += 1;
            if (counter > limit) {
                appendElement(pieces)->setString(encoded(piece).c_str());
                piece.clear();
                limit += size;
            }
        }
        if (!piece.empty() && typeCharOf(x) == 'f')
            appendElement(pieces)->setString(encoded(piece).c_str());
    });
}

void stringCompared(Frame* frame, bool less)
{
    Call call(frame);
    if (!stringArgument(call, 0))
        return;
    const int order = strcmp(selfText(call), call.argument(0)->toString());
    call.result->setInt(less ? order < 0 : order > 0);
}

void stringLess(Frame* frame)
{
    stringCompared(frame, true);
}
void stringGreater(Frame* frame)
{
    stringCompared(frame, false);
}

void stringEqual(Frame* frame)
{
    Call call(frame);
    if (!Frame::checkArgumentCount(frame, 1))
        return;
    Value* x = call.argument(0);
    call.result->setInt(typeCharOf(x) == 's' && call.self && x->getData() == call.self->getData());
}

void stringIndex(Frame* frame)
{
    Call call(frame);
    const std::u32string points = decoded(selfText(call));
    if (call.count() == 2) {
        if (!intArguments(call, 2))
            return;
        const int64_t len = static_cast<int64_t>(points.size());
        int64_t from = call.argument(0)->toInt();
        int64_t to = call.argument(1)->toInt();
        if (from < 0)
            from = std::max<int64_t>(from + len, 0);
        from = std::min(from, len);
        if (to < 0)
            to += len;
        if (to >= len)
            to = len - 1;
        setText(call, to < 0 && to + 1 < 0 ? encoded(points, size_t(from))
                                           : encoded(points, size_t(from), size_t(std::max<int64_t>(to + 1, from))));
        return;
    }
    if (!intArguments(call, 1))
        return;
    int32_t index = call.argument(0)->toInt();
    if (characterIndex(call, index, points.size()))
        call.result->setInt(static_cast<int32_t>(points[size_t(index)]));
}

void stringIndexAssign(Frame* frame)
{
    Call call(frame);
    if (!intArguments(call, 2))
        return;
    std::u32string points = decoded(selfText(call));
    int32_t index = call.argument(0)->toInt();
    if (!characterIndex(call, index, points.size()))
        return;
    points[size_t(index)] = static_cast<char32_t>(call.argument(1)->toInt());
    setText(call, encoded(points));
}

void stringModulo(Frame* frame)
{
    Call call(frame);
    if (!intArguments(call, 1))
        return;
    const int32_t n = call.argument(0)->toInt();
    if (n == 0) {
        Frame::errorf(frame, "modulo by zero");
        return;
    }
    const std::u32string points = decoded(selfText(call));
    setText(call, n < 0 ? std::string() : encoded(points, points.size() - points.size() % size_t(n)));
}

void stringPrinted(Frame* frame)
{
    Call call(frame);
    setText(call, std::string("\"") + selfText(call) + "\"");
}

// The process-wide symbol manager; the factory manager keeps the singleton alive.
ZUtils::SymbolManager* symbols()
{
    static ZUtils::SymbolManager* manager = [] {
        ZUtils::CSymbolManager created;
        return created.get();
    }();
    return manager;
}

// The symbol of a text, made when the text is not yet one; 0 for an empty text.
uint32_t symbolOf(const char* text)
{
    if (!text || !*text || !symbols())
        return 0;
    return symbols()->intern(text);
}

// The id a symbol value owns (0 for a value without data or of another type).
uint32_t symbolId(Value* value)
{
    if (!value || typeCharOf(value) != 'S' || !value->getData())
        return 0;
    return *reinterpret_cast<const uint32_t*>(value->getData());
}

const char* symbolText(uint32_t id)
{
    return symbols() ? symbols()->name(id) : "";
}

void symbolInit(Frame* frame)
{
    Call call(frame);
    const uint32_t none = 0;
    ZUtils::Ptr<Class> program;
    frame->program(program.put());
    call.result->set(program.get(), reinterpret_cast<DataWord>(&none));
}

void symbolCreate(Frame* frame)
{
    Call call(frame);
    if (call.count() != 1 || typeCharOf(call.self.get()) != 'S' || !call.self->getData())
        return;
    Value* x = call.argument(0);
    uint32_t id = 0;
    switch (typeCharOf(x)) {
    case 'S':
        id = symbolId(x);
        break;
    case 'i':
        id = static_cast<uint32_t>(x->toInt());
        break;
    case 's':
        id = x->toString() && symbols() ? symbols()->lookup(x->toString()) : 0;
        break;
    default:
        return;
    }
    *reinterpret_cast<uint32_t*>(call.self->getData()) = id;
}

void symbolPrinted(Frame* frame)
{
    Call call(frame);
    const uint32_t id = symbolId(call.self.get());
    if (id == 0) {
        call.result->setString("ZUtils.SymbolInvalid");
        return;
    }
    ZUtils::String text;
    text.printf("%s(\"%s\", 0x%x)", call.programName(), symbolText(id), id);
    call.result->setString(text.utf8());
}

void symbolCast(Frame* frame)
{
    Call call(frame);
    if (!Frame::checkArgumentCount(frame, 1) || !Frame::checkArgumentType(frame, 0, "p"))
        return;
    auto* target = reinterpret_cast<Class*>(call.argument(0)->getData());
    const uint32_t id = symbolId(call.self.get());
    switch (target ? target->typeChar() : 0) {
    case 'i':
        call.result->setInt(static_cast<int32_t>(id));
        return;
    case 's':
        call.result->setString(symbolText(id));
        return;
    default:
        Frame::errorf(frame, "cannot cast %s to %s", call.programName(), target ? target->getName() : "");
    }
}

// "==", "<" and ">" against an int (signed) or a symbol (unsigned).
void symbolCompare(Frame* frame)
{
    Call call(frame);
    if (!Frame::checkArgumentCount(frame, 1) || !Frame::checkArgumentType(frame, 0, "iS"))
        return;
    Value* x = call.argument(0);
    const uint32_t id = symbolId(call.self.get());
    const bool isInt = typeCharOf(x) == 'i';
    const uint32_t other = isInt ? static_cast<uint32_t>(x->toInt()) : symbolId(x);
    const char op = call.name()[1];
    bool answer = id == other;
    if (op == '<')
        answer = isInt ? int32_t(id) < int32_t(other) : id < other;
    else if (op == '>')
        answer = isInt ? int32_t(id) > int32_t(other) : id > other;
    call.result->setInt(answer ? 1 : 0);
}

void symbolTextMember(Frame* frame)
{
    Call call(frame);
    call.result->setString(symbolText(symbolId(call.self.get())));
}

void symbolTextLength(Frame* frame)
{
    Call call(frame);
    call.result->setInt(symbols() ? static_cast<int32_t>(symbols()->nameLength(symbolId(call.self.get()))) : 0);
}

void symbolValue(Frame* frame)
{
    Call call(frame);
    call.result->setInt(static_cast<int32_t>(symbolId(call.self.get())));
}

// A string cast to "ZIO.MediaObject": the media object the URI manager resolves the
// text to. False when `target` is another program or the text names nothing.
bool castToMedia(Call& call, Class* target)
{
    ZUtils::Ptr<Class> media;
    const char* text = selfText(call);
    if (ZUtils::failed(call.frame->findProgram("ZIO.MediaObject", media.put())) || media.get() != target || !*text)
        return false;
    ZIO::CURIManager uris;
    ZUtils::Ptr<ZIO::MediaObject> object;
    if (!uris || ZUtils::failed(uris->resolve(text, object.put())) || !object)
        return false;
    return ZUtils::succeeded(
        call.result->set(target, reinterpret_cast<DataWord>(static_cast<ZUtils::Unknown*>(object.get()))));
}

void stringCast(Frame* frame)
{
    Call call(frame);
    if (!Frame::checkArgumentCount(frame, 1) || !Frame::checkArgumentType(frame, 0, "p"))
        return;
    auto* target = reinterpret_cast<Class*>(call.argument(0)->getData());
    switch (target ? target->typeChar() : 0) {
    case 'S': {
        const uint32_t id = symbolOf(selfText(call));
        Value::setTyped(call.result.get(), 'S', reinterpret_cast<DataWord>(&id));
        return;
    }
    case 'f':
        call.result->setFloat(float(atof(selfText(call))));
        return;
    case 'i':
        call.result->setInt(atoi(selfText(call)));
        return;
    case 'p':
        if (ZUtils::Ptr<Class> program = compiledFile(frame, selfText(call)))
            Value::setTyped(call.result.get(), 'p', reinterpret_cast<DataWord>(program.get()));
        else
            call.result->setNull();
        return;
    case 'o':
        if (ZUtils::Ptr<Class> program = compiledFile(frame, selfText(call)))
            program->initObject(nullptr, 0, nullptr, call.result.get());
        else
            call.result->setNull();
        return;
    default:
        if (!castToMedia(call, target))
            Frame::errorf(frame, "cannot cast string to %s", target ? target->getName() : "");
    }
}

void stringCompare(Frame* frame)
{
    Call call(frame);
    if (!stringArgument(call, 0))
        return;
    const char* other = call.argument(0)->toString();
    const int order =
        strcmp(call.name(), "icompare") == 0 ? strcasecmp(selfText(call), other) : strcmp(selfText(call), other);
    call.result->setInt(order < 0 ? -1 : order > 0);
}

void stringPrintf(Frame* frame)
{
    Call call(frame);
    ZUtils::Ptr<Value> predef = freshValue();
    ZUtils::Ptr<Value> formatted = freshValue();
    theBinding()->lookup("", predef.get());
    Value::invoke(predef.get(), "sprintf", call.count(), frame->arguments(), formatted.get());
    const char* text = formatted->toString();
    setText(call, std::string(selfText(call)) + (text ? text : ""));
}

void stringFind(Frame* frame)
{
    Call call(frame);
    if (!Frame::checkArgumentCount(frame, 1) || !Frame::checkArgumentType(frame, 0, "si"))
        return;
    Value* x = call.argument(0);
    const std::u32string points = decoded(selfText(call));
    size_t at =
        typeCharOf(x) == 's' ? points.find(decoded(x->toString())) : points.find(static_cast<char32_t>(x->toInt()));
    call.result->setInt(at == std::u32string::npos ? -1 : static_cast<int32_t>(at));
}

void stringFindReverse(Frame* frame)
{
    Call call(frame);
    if (!intArguments(call, 1))
        return;
    const std::u32string points = decoded(selfText(call));
    size_t at = points.rfind(static_cast<char32_t>(call.argument(0)->toInt()));
    call.result->setInt(at == std::u32string::npos ? -1 : static_cast<int32_t>(at));
}

void stringContains(Frame* frame)
{
    Call call(frame);
    if (!Frame::checkArgumentCount(frame, 1) || !Frame::checkArgumentType(frame, 0, "i"))
        return;
    const std::u32string points = decoded(selfText(call));
    call.result->setInt(points.find(static_cast<char32_t>(call.argument(0)->toInt())) != std::u32string::npos);
}

void stringEnds(Frame* frame)
{
    Call call(frame);
    if (!stringArgument(call, 0))
        return;
    const std::string text = selfText(call);
    const std::string part = call.argument(0)->toString();
    const bool starts = strcmp(call.name(), "startsWith") == 0;
    bool answer =
        part.size() <= text.size() && (starts ? text.compare(0, part.size(), part) == 0
                                              : text.compare(text.size() - part.size(), part.size(), part) == 0);
    call.result->setInt(answer);
}

// A character range [from, to) clamped to the text.
void clampRange(int32_t& from, int32_t& to, size_t length)
{
    const int32_t len = static_cast<int32_t>(std::min<size_t>(length, INT32_MAX));
    from = std::clamp(from, 0, len);
    to = std::clamp(to, from, len);
}

void stringRemove(Frame* frame)
{
    Call call(frame);
    if (!intArguments(call, 2))
        return;
    std::u32string points = decoded(selfText(call));
    int32_t from = call.argument(0)->toInt();
    int32_t to = call.argument(1)->toInt();
    clampRange(from, to, points.size());
    points.erase(size_t(from), size_t(to - from));
    setText(call, encoded(points));
}

void stringInsert(Frame* frame)
{
    Call call(frame);
    if (!Frame::checkArgumentCount(frame, 2) || !Frame::checkArgumentType(frame, 0, "is") ||
        !Frame::checkArgumentType(frame, 1, "i"))
        return;
    Value* x = call.argument(0);
    std::u32string points = decoded(selfText(call));
    int32_t at = call.argument(1)->toInt();
    int32_t end = at;
    clampRange(at, end, points.size());
    std::u32string inserted =
        typeCharOf(x) == 's' ? decoded(x->toString()) : std::u32string(1, static_cast<char32_t>(x->toInt()));
    points.insert(size_t(at), inserted);
    setText(call, encoded(points));
}

void stringReplaceRange(Frame* frame)
{
    Call call(frame);
    if (!stringArgument(call, 0) || !Frame::checkArgumentCount(frame, 3) || !Frame::checkArgumentType(frame, 1, "i") ||
        !Frame::checkArgumentType(frame, 2, "i"))
        return;
    std::u32string points = decoded(selfText(call));
    int32_t from = call.argument(1)->toInt();
    int32_t to = call.argument(2)->toInt();
    clampRange(from, to, points.size());
    points.replace(size_t(from), size_t(to - from), decoded(call.argument(0)->toString()));
    setText(call, encoded(points));
}

void stringSubstitute(Frame* frame)
{
    Call call(frame);
    if (!stringArgument(call, 0) || !stringArgument(call, 1))
        return;
    setText(call, substituted(selfText(call), call.argument(0)->toString(), call.argument(1)->toString()));
}

void stringTruncate(Frame* frame)
{
    Call call(frame);
    if (!intArguments(call, 1))
        return;
    const int32_t n = call.argument(0)->toInt();
    setText(call, encoded(decoded(selfText(call)), 0, n > 0 ? size_t(n) : 0));
}

void stringCapitalize(Frame* frame)
{
    Call call(frame);
    std::string text = selfText(call);
    for (size_t i = 0; i < text.size(); ++i)
        if (i == 0 || strchr(" \t\n\r", text[i - 1]))
            text[i] = static_cast<char>(toupper(static_cast<unsigned char>(text[i])));
    setText(call, text);
}

void stringTrim(Frame* frame)
{
    Call call(frame);
    const char* whites = strcmp(call.name(), "trim_all_whites") == 0 ? " \t\n\r" : " \t";
    const std::string text = selfText(call);
    const size_t first = text.find_first_not_of(whites);
    setText(call,
            first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(whites) - first + 1));
}

void stringIndices(Frame* frame)
{
    Call call(frame);
    const size_t length = decoded(selfText(call)).size();
    answerNewArray(call.result.get(), [&](Array* array) {
        for (size_t i = 0; i < length; ++i)
            appendElement(array)->setInt(static_cast<int32_t>(i));
    });
}

void stringCodePoints(Frame* frame)
{
    Call call(frame);
    answerNewArray(call.result.get(), [&](Array* array) {
        for (char32_t c : decoded(selfText(call)))
            appendElement(array)->setInt(static_cast<int32_t>(c));
    });
}

void stringSize(Frame* frame)
{
    Call call(frame);
    if (call.count() > 0) {
        const std::u32string points = decoded(selfText(call));
        const int32_t n = call.argument(0)->toInt();
        if (call.result)
            setText(call, encoded(points, 0, n > 0 ? size_t(n) : 0));
        return;
    }
    // The code points are counted as they are read, without a decoded copy of the text.
    int32_t count = 0;
    forEachCodePoint(selfText(call), [&count](char32_t) { ++count; });
    call.result->setInt(count);
}

void stringHash(Frame* frame)
{
    Call call(frame);
    call.result->setInt(codePointSum(selfText(call)));
}

// The iterator over a string's characters: keys are the character positions, values
// their code points.
class _StringIterator final : public ZUtils::Implement<Iterator> {
public:
    explicit _StringIterator(const char* text) : mPoints(decoded(text)) {}
    bool hasMore() override { return mIndex < mPoints.size(); }
    ZUtils::Result next() override
    {
        if (!hasMore())
            return ZUtils::kFailure;
        ++mIndex;
        return ZUtils::kSuccess;
    }
    ZUtils::Result getKey(Value** out) override { return intItem(static_cast<int32_t>(mIndex), out); }
    ZUtils::Result getValue(Value** out) override
    {
        return intItem(hasMore() ? static_cast<int32_t>(mPoints[mIndex]) : 0, out);
    }

private:
    ZUtils::Result intItem(int32_t number, Value** out)
    {
        *out = nullptr;
        if (!hasMore())
            return ZUtils::kFailure;
        ZUtils::Ptr<Value> item = freshValue();
        item->setInt(number);
        *out = item.detach();
        return ZUtils::kSuccess;
    }

    std::u32string mPoints;
    size_t mIndex = 0;
};

void stringIterator(Frame* frame)
{
    Call call(frame);
    if (call.result)
        wrapIterator(ZUtils::make<_StringIterator>(selfText(call)).get(), call.result.get());
}

// Null: conditions, comparisons with 0, printing, hashing and casts.
void nullNot(Frame* frame)
{
    Call call(frame);
    call.result->setInt(1);
}

void nullEqual(Frame* frame)
{
    Call call(frame);
    if (Frame::checkArgumentCount(frame, 1))
        call.result->setInt(Value::isFalse(call.argument(0)));
}

void nullPrinted(Frame* frame)
{
    Call call(frame);
    call.result->setString(call.programName());
}

void nullHash(Frame* frame)
{
    Call call(frame);
    call.result->setInt(0);
}

void nullCast(Frame* frame)
{
    Call call(frame);
    if (!Frame::checkArgumentCount(frame, 1) || !Frame::checkArgumentType(frame, 0, "p"))
        return;
    auto* target = reinterpret_cast<Class*>(call.argument(0)->getData());
    switch (target ? target->typeChar() : 0) {
    case 'f':
        call.result->setFloat(0.0f);
        return;
    case 'i':
        call.result->setInt(0);
        return;
    case 's':
        call.result->setString("null");
        return;
    default:
        return;
    }
}

} // namespace

int32_t codePointSum(const char* text)
{
    // A byte below 0x80 is a code point of its own: the run of them that mostly makes up
    // a text is summed without decoding.
    const auto* p = reinterpret_cast<const unsigned char*>(text ? text : "");
    uint32_t sum = 0;
    for (; *p && *p < 0x80; ++p)
        sum += *p;
    forEachCodePoint(reinterpret_cast<const char*>(p), [&sum](char32_t c) { sum += static_cast<uint32_t>(c); });
    return static_cast<int32_t>(sum);
}

std::string substituted(const char* text, const char* what, const char* with)
{
    std::string answer = text ? text : "";
    const std::string from = what ? what : "";
    const std::string to = with ? with : "";
    if (from.empty())
        return answer;
    for (size_t at = answer.find(from); at != std::string::npos; at = answer.find(from, at + to.size())) {
        if (answer.size() - from.size() + to.size() > kMaxStringBytes)
            break;
        answer.replace(at, from.size(), to);
    }
    return answer;
}

const MemberDefinition kSymbolBuiltIns[] = {{"__INIT", nullptr, nullptr, symbolInit},
                                            {"create", nullptr, "(:void;%t|int|string:void)", symbolCreate},
                                            {"_sprintf", nullptr, "(:string)", symbolPrinted},
                                            {"cast", nullptr, "(program:int|string)", symbolCast},
                                            {"`==", nullptr, "(%t|int:int)", symbolCompare},
                                            {"`<", nullptr, "(%t|int:int)", symbolCompare},
                                            {"`>", nullptr, "(%t|int:int)", symbolCompare},
                                            {"text", nullptr, "string", symbolTextMember},
                                            {"textLength", nullptr, "int", symbolTextLength},
                                            {"value", nullptr, "int", symbolValue},
                                            {}};

const MemberDefinition kStringBuiltIns[] = {
    {"__INIT", nullptr, nullptr, stringInit},
    {"create", nullptr, "(:void;int|string:void;string|int, int:void)", stringCreate},
    {"`~", nullptr, "(:string)", stringComplement},
    {"`+", "add", "(mixed:string)", stringPlus},
    {"`-", "minus", "(string:string)", stringMinus},
    {"`*", "multiply", "(int|float:string)", stringTimes},
    {"`/", "divide", "(int|float|string:array(string))", stringDivide},
    {"`<", "less than", "(string:int)", stringLess},
    {"`>", "greater than", "(string:int)", stringGreater},
    {"`==", "equality", "(string:int)", stringEqual},
    {"`[]", "index", "(int:int;int,int:string)", stringIndex},
    {"`[]=", "index assignment", "(int,int:int)", stringIndexAssign},
    {"`%", "modulo", "(int:string)", stringModulo},
    {"_sprintf", nullptr, "(:string)", stringPrinted},
    {"cast", nullptr, "(mixed:int|float|symbol)", stringCast},
    {"compare", nullptr, "(string:int)", stringCompare},
    {"icompare", nullptr, "(string:int)", stringCompare},
    {"printf", nullptr, "(string...:string)", stringPrintf},
    {"find", nullptr, "(int|string:int)", stringFind},
    {"findReverse", nullptr, "(int:int)", stringFindReverse},
    // The member looks for a code point only, so its type says so.
    {"contains", nullptr, "(int:int)", stringContains},
    {"startsWith", nullptr, "(string:int)", stringEnds},
    {"endsWith", nullptr, "(string:int)", stringEnds},
    {"remove", nullptr, "(int, int:string)", stringRemove},
    {"insert", nullptr, "(int|string, int:string)", stringInsert},
    {"replace", nullptr, "(string, int, int:string)", stringReplaceRange},
    {"substitute", nullptr, "(string, string:string)", stringSubstitute},
    {"truncate", nullptr, "(int:string)", stringTruncate},
    {"capitalize", nullptr, "(:string)", stringCapitalize},
    {"trim_whites", nullptr, "(:string)", stringTrim},
    {"trim_all_whites", nullptr, "(:string)", stringTrim},
    {"_indices", nullptr, "(:array(int))", stringIndices},
    {"_values", nullptr, "(:array(int))", stringCodePoints},
    {"_items", nullptr, "(:array(int))", stringCodePoints},
    {"_search", nullptr, "(string|int:int)", stringFind},
    {"_sizeof", nullptr, "(:int)", stringSize},
    {"__hash", nullptr, "(:int)", stringHash},
    {"size", "the size", "int", stringSize},
    {"_get_iterator", nullptr, "(:mixed)", stringIterator},
    {}};

const MemberDefinition kNullBuiltIns[] = {{"`!", nullptr, "(:int)", nullNot},
                                          {"`==", "equality", "(int|float:int)", nullEqual},
                                          {"_sprintf", nullptr, "(:string)", nullPrinted},
                                          {"__hash", nullptr, "(:int)", nullHash},
                                          {"cast", nullptr, "(mixed:mixed)", nullCast},
                                          {}};

} // namespace ZScripting
