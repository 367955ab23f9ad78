// Records the GL calls that the driver makes through its table of entry points, so that
// a benchmark can make exactly the same calls again with nothing else around them.
// Arguments are kept by value; the values that a call reads through a pointer
// (uniforms, matrices, texture parameters) are copied. Pointers that GL reads as offsets
// into the bound buffers (vertex pointers, draw indices) are kept as they are. A call
// whose pointers cannot be kept (a query writing through one) refuses the recording.
//
//     GLCallRecording recording;
//     recording.start();
//     ... draw a frame through the device ...
//     recording.stop();
//     if (replayable(recording, state)) recording.replay();
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "GLFunctions.h"

class GLCallRecording {
public:
    GLCallRecording() = default;
    GLCallRecording(const GLCallRecording&) = delete;
    GLCallRecording& operator=(const GLCallRecording&) = delete;
    ~GLCallRecording() { stop(); }

    // Puts recording entry points into the table (one recording at a time).
    void start()
    {
        sOriginal = ZDraw::gl;
        sActive = this;
#define Z_RECORD_CORE(name) install<&ZDraw::GLFunctions::name>(#name);
#define Z_RECORD_EXTENSION(name, type) install<&ZDraw::GLFunctions::name>(#name);
        Z_GL_CORE_FUNCTIONS(Z_RECORD_CORE)
        Z_GL_EXTENSION_FUNCTIONS(Z_RECORD_EXTENSION)
#undef Z_RECORD_CORE
#undef Z_RECORD_EXTENSION
    }
    // Gives the table its entry points back.
    void stop()
    {
        if (sActive != this)
            return;
        ZDraw::gl = sOriginal;
        sActive = nullptr;
    }

    // Makes the recorded calls again, in order.
    void replay() const
    {
        for (const std::function<void()>& call : mCalls)
            call();
    }
    size_t size() const
    {
        return mCalls.size();
    }
    // The first call that could not be recorded, or empty.
    const std::string& refused() const
    {
        return mRefused;
    }

private:
    template <auto Slot, typename Entry = std::remove_reference_t<decltype(ZDraw::gl.*Slot)>>
    struct Recorder;

    template <auto Slot, typename R, typename... A>
    struct Recorder<Slot, R (*)(A...)> {
        static inline const char* name = nullptr;

        static R call(A... arguments)
        {
            R (*original)(A...) = sOriginal.*Slot;
            sActive->keep(Slot, name, original, arguments...);
            return original(arguments...);
        }
    };

    template <auto Slot>
    static void install(const char* name)
    {
        using Entry = Recorder<Slot>;
        Entry::name = name;
        if (ZDraw::gl.*Slot)
            ZDraw::gl.*Slot = &Entry::call;
    }

    // Calls that read the given number of values through their last pointer.
    template <typename Entry, typename... A>
    static size_t valuesRead(Entry slot, const A&... arguments)
    {
        using G = ZDraw::GLFunctions;
        const auto count = [&](size_t at) {
            size_t i = 0, found = 0;
            ((i++ == at ? (found = size_t(arguments), 0) : 0), ...);
            return found;
        };
        if constexpr (std::is_same_v<Entry, decltype(&G::glUniform4fvARB)>) {
            if (slot == &G::glUniform4fvARB || slot == &G::glUniform3fvARB || slot == &G::glUniform2fvARB)
                return count(1) * (slot == &G::glUniform4fvARB ? 4 : slot == &G::glUniform3fvARB ? 3 : 2);
        }
        if constexpr (std::is_same_v<Entry, decltype(&G::glUniformMatrix4fvARB)>) {
            if (slot == &G::glUniformMatrix4fvARB || slot == &G::glUniformMatrix3fvARB)
                return count(1) * (slot == &G::glUniformMatrix4fvARB ? 16 : 9);
        }
        if constexpr (std::is_same_v<Entry, decltype(&G::glLoadMatrixf)>) {
            if (slot == &G::glLoadMatrixf)
                return 16;
        }
        if constexpr (std::is_same_v<Entry, decltype(&G::glTexParameterfv)>) {
            if (slot == &G::glTexParameterfv || slot == &G::glLightfv || slot == &G::glMaterialfv)
                return count(1) == GL_TEXTURE_BORDER_COLOR || slot != &G::glTexParameterfv ? 4 : 1;
        }
        if constexpr (std::is_same_v<Entry, decltype(&G::glFogfv)>) {
            if (slot == &G::glFogfv || slot == &G::glLightModelfv)
                return 4;
        }
        if constexpr (std::is_same_v<Entry, decltype(&G::glColor4fv)>) {
            if (slot == &G::glColor4fv)
                return 4;
        }
        return 0;
    }

    // Calls whose pointers are offsets into the bound buffers (or client arrays that
    // live as long as their models).
    template <typename Entry>
    static bool keepsPointers(Entry slot)
    {
        using G = ZDraw::GLFunctions;
        if constexpr (std::is_same_v<Entry, decltype(&G::glVertexPointer)>)
            return slot == &G::glVertexPointer || slot == &G::glTexCoordPointer || slot == &G::glColorPointer;
        if constexpr (std::is_same_v<Entry, decltype(&G::glNormalPointer)>)
            return slot == &G::glNormalPointer;
        if constexpr (std::is_same_v<Entry, decltype(&G::glDrawRangeElements)>)
            return slot == &G::glDrawRangeElements;
        if constexpr (std::is_same_v<Entry, decltype(&G::glDrawElements)>)
            return slot == &G::glDrawElements;
        if constexpr (std::is_same_v<Entry, decltype(&G::glDrawElementsInstanced)>)
            return slot == &G::glDrawElementsInstanced;
        return false;
    }

    template <typename Entry, typename R, typename... A>
    void keep(Entry slot, const char* name, R (*original)(A...), A... arguments)
    {
        if constexpr (std::is_pointer_v<R>) {
            refuse(name);
        } else if constexpr (!(std::is_pointer_v<A> || ...)) {
            mCalls.emplace_back([original, arguments...] { original(arguments...); });
        } else if (keepsPointers(slot)) {
            mCalls.emplace_back([original, arguments...] { original(arguments...); });
        } else if constexpr (std::is_same_v<std::tuple_element_t<sizeof...(A) - 1, std::tuple<A...>>, const GLfloat*>) {
            if (const size_t values = valuesRead(slot, arguments...); values > 0)
                keepWithValues(original, values, arguments...);
            else
                refuse(name);
        } else {
            refuse(name);
        }
    }

    void refuse(const char* name)
    {
        if (mRefused.empty())
            mRefused = name;
    }

    // The call again with a copy of the floats its last argument points at.
    template <typename R, typename... A>
    void keepWithValues(R (*original)(A...), size_t values, A... arguments)
    {
        const GLfloat* source = std::get<sizeof...(A) - 1>(std::tie(arguments...));
        std::vector<GLfloat> copy(source, source + values);
        mCalls.emplace_back([original, copy = std::move(copy), arguments...]() mutable {
            std::get<sizeof...(A) - 1>(std::tie(arguments...)) = copy.data();
            original(arguments...);
        });
    }

    static inline ZDraw::GLFunctions sOriginal;
    static inline GLCallRecording* sActive = nullptr;
    std::vector<std::function<void()>> mCalls;
    std::string mRefused;
};

// Whether the recorded frame can be made again; if not, the benchmark is skipped with the
// call that refused the recording.
inline bool replayable(const GLCallRecording& recording, benchmark::State& state)
{
    if (recording.refused().empty())
        return true;
    state.SkipWithError(("the frame makes a call that cannot be made again: " + recording.refused()).c_str());
    return false;
}
