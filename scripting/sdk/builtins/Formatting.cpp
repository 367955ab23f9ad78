#include "builtins/Formatting.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace ZScripting {

namespace {

int32_t typeCharOf(Value* value)
{
    ZUtils::Ptr<Class> type;
    value->getClass(type.put());
    return type ? type->typeChar() : 0;
}

// A value as the text "%s" and "%O" print.
std::string textOf(Value* value)
{
    switch (typeCharOf(value)) {
    case 's':
        return value->toString();
    case 'i':
        return std::to_string(value->toInt());
    case 'f': {
        char text[64];
        snprintf(text, sizeof text, "%g", double(value->toFloat()));
        return text;
    }
    case '0':
        return "0";
    default: {
        const char* text = value->toString();
        return text ? text : "";
    }
    }
}

// Reads a width or precision: digits or "*" (the next value); the result is capped.
int readField(const char*& p, uint32_t& next, uint32_t count, Value* const* values)
{
    long field = 0;
    if (*p == '*') {
        ++p;
        field = next < count ? values[next++]->toInt() : 0;
    } else {
        while (*p >= '0' && *p <= '9') {
            if (field <= kMaxFieldWidth)
                field = field * 10 + (*p - '0');
            ++p;
        }
    }
    if (field < 0)
        field = 0;
    return static_cast<int>(field > kMaxFieldWidth ? kMaxFieldWidth : field);
}

} // namespace

std::string formatValues(const char* format, uint32_t count, Value* const* values)
{
    std::string out;
    if (!format)
        return out;
    uint32_t next = 0;
    for (const char* p = format; *p;) {
        if (*p != '%') {
            out += *p++;
            continue;
        }
        ++p;
        if (*p == '%') {
            out += '%';
            ++p;
            continue;
        }
        std::string spec = "%";
        while (*p && strchr("-+ 0#", *p))
            spec += *p++;
        const int width = readField(p, next, count, values);
        int precision = -1;
        if (*p == '.') {
            ++p;
            precision = readField(p, next, count, values);
        }
        // Length modifiers mean nothing for script values.
        while (*p && strchr("hlLqjzt", *p))
            ++p;
        const char conversion = *p;
        if (!conversion)
            break;
        ++p;
        if (conversion == 'n')
            continue; // never writes through an argument
        if (!strchr("diuxXocsfFeEgGO", conversion)) {
            out += '%';
            out += conversion;
            continue;
        }
        if (next >= count)
            continue;
        Value* value = values[next++];
        spec += "*";
        if (precision >= 0)
            spec += ".*";
        auto emit = [&](char type, auto datum) {
            const std::string full = spec + type;
            int size = precision >= 0 ? snprintf(nullptr, 0, full.c_str(), width, precision, datum)
                                      : snprintf(nullptr, 0, full.c_str(), width, datum);
            if (size <= 0)
                return;
            std::string piece(static_cast<size_t>(size) + 1, '\0');
            if (precision >= 0)
                snprintf(piece.data(), piece.size(), full.c_str(), width, precision, datum);
            else
                snprintf(piece.data(), piece.size(), full.c_str(), width, datum);
            piece.resize(static_cast<size_t>(size));
            out += piece;
        };
        switch (conversion) {
        case 'd': case 'i':
            emit('d', static_cast<int>(value->toInt()));
            break;
        case 'u': case 'x': case 'X': case 'o':
            emit(conversion, static_cast<unsigned>(value->toInt()));
            break;
        case 'c':
            emit('c', static_cast<int>(value->toInt()) & 0xff);
            break;
        case 'f': case 'F': case 'e': case 'E': case 'g': case 'G':
            emit(conversion, double(typeCharOf(value) == 'i' ? float(value->toInt()) : value->toFloat()));
            break;
        default: {
            const std::string text = textOf(value);
            emit('s', text.c_str());
            break;
        }
        }
    }
    return out;
}

} // namespace ZScripting
