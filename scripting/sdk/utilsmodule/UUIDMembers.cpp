/*
 * Lets scripts create, compare, read, convert and generate 128-bit identifiers. Members fetch the
 * UUID record through MathCall and mostly change it in place or answer a value built from it. Text
 * input goes through decodeText, shared by the constructor and decode, while identifiers passed as
 * arguments are checked against this program before their data is read as a UUID. Functions that
 * can fail in the engine hand its result code back to the script as an int.
 */
#include "utilsmodule/UUIDMembers.h"

#include <stdint.h>

#include "builtins/NativeCall.h"
#include "mathmodule/MathCall.h"
#include "zutils/UUID.h"

namespace ZScripting {

namespace {

using ZUtils::UUID;

// A new identifier starts as the null identifier.
void init(Frame* frame)
{
    MathCall(frame).answer(UUID::Null);
}

// Reads a text into the identifier; anything but a string leaves the null identifier.
void decodeText(UUID* id, Value* source)
{
    const char* text = source->toString();
    if (text)
        id->decode(text);
    else
        id->clear();
}

// Without an argument a fresh identifier is generated; with one, the argument is decoded as text,
// so a value that is not a string ends as the null identifier.
void create(Frame* frame)
{
    MathCall call(frame);
    UUID* self = call.record<UUID>();
    if (!self)
        return;
    if (call.count() == 0)
        self->create();
    else if (call.count() == 1)
        decodeText(self, call.argument(0));
}

void sprintfMember(Frame* frame)
{
    MathCall call(frame);
    const UUID* self = call.record<UUID>();
    // One char more than the text length, for the terminating zero that setString relies on.
    char text[UUID::kTextLength + 1];
    (self ? *self : UUID::Null).encode(text);
    call.result()->setString(text);
}

// The identifier of argument `index` when its program is this one or derives from it.
const UUID* sameKind(const MathCall& call, uint32_t index)
{
    // A missing argument gives null without a message, so compare answers 0 for it.
    if (index >= call.count())
        return nullptr;
    // The class is checked before the data is touched: a value of an unrelated program must not
    // have its data read as a UUID.
    ZUtils::Ptr<Class> type;
    call.argument(index)->getClass(type.put());
    if (!type || !Class::inherits(type.get(), call.program()))
        return nullptr;
    return MathCall::recordOf<UUID>(call.argument(index));
}

enum class Order { Equal, Less, Greater };

// The answer stays 0 unless both sides are identifiers, so against any other value ==, < and > are
// all false and no message is given.
template <Order O>
void compare(Frame* frame)
{
    MathCall call(frame);
    const UUID* self = call.record<UUID>();
    const UUID* other = sameKind(call, 0);
    int32_t answer = 0;
    if (self && other) {
        // Only the sign of the three-way result counts. If it is -1, < answers 1 and > answers 0;
        // equality uses the == operator instead.
        const int order = ZUtils::compare(*self, *other);
        answer = O == Order::Equal ? *self == *other : O == Order::Less ? order < 0 : order > 0;
    }
    call.result()->setInt(answer);
}

// The fields read as ints; assigning them changes nothing.
void data1(Frame* frame)
{
    // An assignment arrives with an argument, and the count test below is what makes it do
    // nothing. The other field members use the same test.
    MathCall call(frame);
    const UUID* self = call.record<UUID>();
    // The field is reinterpreted as a signed int, so 0xFFFFFFFF reads as -1.
    if (self && call.count() == 0)
        call.result()->setInt(static_cast<int32_t>(self->data1));
}

void data2(Frame* frame)
{
    MathCall call(frame);
    const UUID* self = call.record<UUID>();
    if (self && call.count() == 0)
        call.result()->setInt(self->data2);
}

void data3(Frame* frame)
{
    MathCall call(frame);
    const UUID* self = call.record<UUID>();
    if (self && call.count() == 0)
        call.result()->setInt(self->data3);
}

// Each read builds a new array in the result and appends the bytes in order as ints, so a script
// that changes the array does not change the identifier.
void data4(Frame* frame)
{
    MathCall call(frame);
    const UUID* self = call.record<UUID>();
    if (!self || call.count() != 0)
        return;
    ZUtils::Ptr<Array> bytes = newArray(call.result());
    if (!bytes)
        return;
    for (uint8_t byte : self->data4)
        if (ZUtils::Ptr<Value> element = appendElement(bytes.get()))
            element->setInt(byte);
}

void clear(Frame* frame)
{
    if (UUID* self = MathCall(frame).record<UUID>())
        self->clear();
}

// Writes the new identifier into the record and answers the engine's result code, not the
// identifier.
void createTimeBased(Frame* frame)
{
    MathCall call(frame);
    if (UUID* self = call.record<UUID>())
        call.result()->setInt(self->createTimeBased());
}

void createRandom(Frame* frame)
{
    MathCall call(frame);
    if (UUID* self = call.record<UUID>())
        call.result()->setInt(self->createRandom());
}

// Argument 0 is the name space and argument 1 the name. The checks run left to right, so the types
// are looked at only once both arguments are known to exist; a failed check leaves the record
// unchanged.
void createNameBased(Frame* frame)
{
    MathCall call(frame);
    UUID* self = call.record<UUID>();
    if (!self || !call.needs(2) || !call.checkOwn(0) || !Frame::checkArgumentType(frame, 1, "s"))
        return;
    const UUID* space = MathCall::recordOf<UUID>(call.argument(0));
    const char* name = call.argument(1)->toString();
    if (space && name)
        call.result()->setInt(self->createNameBased(*space, name));
}

// Replaces an existing identifier with a new one, as the constructor does when called without
// arguments.
void createAnew(Frame* frame)
{
    if (UUID* self = MathCall(frame).record<UUID>())
        self->create();
}

// Argument 0 is an output: the text is stored in it, and the call itself has no result.
void encode(Frame* frame)
{
    MathCall call(frame);
    const UUID* self = call.record<UUID>();
    if (!self || !call.needs(1))
        return;
    char text[UUID::kTextLength + 1];
    self->encode(text);
    call.argument(0)->setString(text);
}

// Overwrites the identifier even when the argument is not a string, because decodeText then clears
// it.
void decode(Frame* frame)
{
    MathCall call(frame);
    UUID* self = call.record<UUID>();
    if (self && call.needs(1))
        decodeText(self, call.argument(0));
}

// Converts the record in place, so the previous form is gone afterwards.
void toNetwork(Frame* frame)
{
    if (UUID* self = MathCall(frame).record<UUID>())
        self->toNetwork();
}

void fromNetwork(Frame* frame)
{
    if (UUID* self = MathCall(frame).record<UUID>())
        self->fromNetwork();
}

// The generators write into the identifier of argument 0, which holds one identifier:
// a larger count still writes only that one.
template <ZUtils::Result (*Generate)(UUID*, uint32_t)>
void generate(Frame* frame)
{
    MathCall call(frame);
    if (!call.needs(2) || !call.checkOwn(0))
        return;
    auto* target = MathCall::recordOf<UUID>(call.argument(0));
    const int32_t count = call.argument(1)->toInt();
    // The count is reduced to 1 or 0: 5 generates one identifier, while 0 and -3 ask the engine
    // for none.
    if (target)
        call.result()->setInt(Generate(target, count > 0 ? 1 : 0));
}

void null(Frame* frame)
{
    MathCall(frame).answer(UUID::Null);
}

} // namespace

// The `_create` entry is a plain member beside the `create` constructor. The data1 to data4
// entries have a bare type instead of a signature, so scripts use them as fields.
const MemberDefinition kUUIDMembers[] = {
    Z_RECORD_MEMBERS(UUID, init),
    {"create", nullptr, "(:void;string:void)", create},
    {"_sprintf", nullptr, "(:string)", sprintfMember},
    {"`==", "equality", "(%t:int)", compare<Order::Equal>},
    {"`<", "less than", "(%t:int)", compare<Order::Less>},
    {"`>", "greater than", "(%t:int)", compare<Order::Greater>},
    {"data1", nullptr, "int", data1},
    {"data2", nullptr, "int", data2},
    {"data3", nullptr, "int", data3},
    {"data4", nullptr, "array(int)", data4},
    {"clear", nullptr, "(:void)", clear},
    {"createTimeBased", nullptr, "(:int)", createTimeBased},
    {"createRandom", nullptr, "(:int)", createRandom},
    {"createNameBased", nullptr, "(%t, string:int)", createNameBased},
    {"_create", nullptr, "(:void)", createAnew},
    {"encode", nullptr, "(string:void)", encode},
    {"decode", nullptr, "(string:void)", decode},
    {"toNetwork", nullptr, "(:void)", toNetwork},
    {"fromNetwork", nullptr, "(:void)", fromNetwork},
    {"generateTimeBased", nullptr, "(%t, int:int)", generate<UUID::generateTimeBased>},
    {"generateRandom", nullptr, "(%t, int:int)", generate<UUID::generateRandom>},
    {"Null", nullptr, "constant %t", null},
    {},
};

} // namespace ZScripting
