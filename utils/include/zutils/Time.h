// Points in time and durations as a signed 64-bit fixed-point count of 1/65536 s
// (48 integral bits, 16 fractional bits).
#pragma once

#include <stdint.h>

namespace ZUtils {

class Time {
public:
    static constexpr int64_t kUnitsPerSecond = 65536;

    // Leaves the count indeterminate until assigned, like a built-in integer.
    Time() = default;
    constexpr Time(unsigned int seconds) : v_(int64_t(seconds) * kUnitsPerSecond) {}
    constexpr Time(int seconds) : v_(scaled(seconds)) {}
    // Seconds as a floating-point value, truncated toward zero to whole units.
    Time(float seconds) : v_(truncateToUnits(double(seconds) * 65536.0)) {}
    Time(double seconds) : v_(truncateToUnits(seconds * 65536.0)) {}
    // A clock reading: ticks of a clock running at frequency ticks per second.
    Time(uint64_t ticks, uint64_t frequency) : v_(truncateToUnits((65536.0 / double(frequency)) * double(ticks))) {}

    // The raw count of 1/65536 s.
    static constexpr Time fromUnits(int64_t units)
    {
        Time t(0);
        t.v_ = units;
        return t;
    }
    constexpr int64_t units() const { return v_; }

    // The system library's zero-based clock.
    static Time now();
    // The extremes that the type hands out: -2^31 s and 2^31 s less one unit.
    static constexpr Time tmin() { return fromUnits(-(int64_t(1) << 47)); }
    static constexpr Time tmax() { return fromUnits((int64_t(1) << 47) - 1); }
    // Rounds toward minus infinity / plus infinity to whole seconds.
    static constexpr Time floor(Time t) { return fromUnits(int64_t(uint64_t(t.v_) & ~uint64_t(0xFFFF))); }
    static constexpr Time ceil(Time t) { return fromUnits(int64_t((uint64_t(t.v_) + 0xFFFF) & ~uint64_t(0xFFFF))); }

    // Whole seconds, rounded toward minus infinity, truncated to 32 bits.
    constexpr operator unsigned int() const { return uint32_t(uint64_t(v_ >> 16)); }
    constexpr operator int() const { return int32_t(uint32_t(uint64_t(v_ >> 16))); }
    constexpr operator float() const { return float(double(v_) * (1.0 / 65536.0)); }
    constexpr operator double() const { return double(v_) * (1.0 / 65536.0); }
    constexpr operator bool() const { return v_ != 0; }
    constexpr bool operator!() const { return v_ == 0; }

    // Arithmetic wraps around in 64-bit two's complement.
    constexpr Time operator+(Time o) const { return fromUnits(wrapAdd(v_, o.v_)); }
    constexpr Time operator-(Time o) const { return fromUnits(wrapSub(v_, o.v_)); }
    constexpr Time operator*(Time o) const { return fromUnits(wrapMul(v_, o.v_) >> 16); }
    // Dividing by a zero time gives the extreme of the dividend's sign (tmax or tmin),
    // or zero for a zero dividend: times report no errors.
    constexpr Time operator/(Time o) const { return fromUnits(quotient(v_, o.v_)); }
    constexpr Time& operator+=(Time o)
    {
        v_ = wrapAdd(v_, o.v_);
        return *this;
    }
    constexpr Time& operator-=(Time o)
    {
        v_ = wrapSub(v_, o.v_);
        return *this;
    }
    constexpr Time& operator*=(Time o)
    {
        v_ = wrapMul(v_, o.v_) >> 16;
        return *this;
    }
    constexpr Time& operator/=(Time o)
    {
        v_ = quotient(v_, o.v_);
        return *this;
    }

    constexpr Time operator+(int n) const { return fromUnits(wrapAdd(v_, scaled(n))); }
    constexpr Time operator-(int n) const { return fromUnits(wrapSub(v_, scaled(n))); }
    constexpr Time operator*(int n) const { return fromUnits(wrapMul(scaled(n), v_) >> 16); }
    constexpr Time operator/(int n) const { return fromUnits(quotient(v_, scaled(n))); }
    constexpr Time operator-() const { return fromUnits(wrapSub(0, v_)); }

    constexpr bool operator==(Time o) const { return v_ == o.v_; }
    constexpr bool operator!=(Time o) const { return v_ != o.v_; }
    constexpr bool operator<(Time o) const { return v_ < o.v_; }
    constexpr bool operator<=(Time o) const { return v_ <= o.v_; }
    constexpr bool operator>(Time o) const { return v_ > o.v_; }
    constexpr bool operator>=(Time o) const { return v_ >= o.v_; }

    constexpr bool operator==(int n) const { return v_ == scaled(n); }
    constexpr bool operator!=(int n) const { return v_ != scaled(n); }
    constexpr bool operator<(int n) const { return v_ < scaled(n); }
    constexpr bool operator<=(int n) const { return v_ <= scaled(n); }
    constexpr bool operator>(int n) const { return v_ > scaled(n); }
    constexpr bool operator>=(int n) const { return v_ >= scaled(n); }

    // A float compares as the time it converts to: truncated to whole units.
    bool operator==(float f) const { return v_ == Time(f).v_; }
    bool operator!=(float f) const { return v_ != Time(f).v_; }
    bool operator<(float f) const { return v_ < Time(f).v_; }
    bool operator<=(float f) const { return v_ <= Time(f).v_; }
    bool operator>(float f) const { return v_ > Time(f).v_; }
    bool operator>=(float f) const { return v_ >= Time(f).v_; }

private:
    static constexpr int64_t scaled(int n) { return int64_t(n) * kUnitsPerSecond; }
    static constexpr int64_t wrapAdd(int64_t a, int64_t b) { return int64_t(uint64_t(a) + uint64_t(b)); }
    static constexpr int64_t wrapSub(int64_t a, int64_t b) { return int64_t(uint64_t(a) - uint64_t(b)); }
    static constexpr int64_t wrapMul(int64_t a, int64_t b) { return int64_t(uint64_t(a) * uint64_t(b)); }
    static constexpr int64_t wrapShl16(int64_t a) { return int64_t(uint64_t(a) << 16); }
    // Signed division truncating toward zero; the one overflowing quotient wraps.
    static constexpr int64_t wrapDiv(int64_t a, int64_t b) { return b == -1 ? wrapSub(0, a) : a / b; }
    // The fixed-point quotient of two counts; a zero divisor saturates (see operator/).
    static constexpr int64_t quotient(int64_t dividend, int64_t divisor)
    {
        if (divisor == 0)
            return dividend > 0 ? tmax().v_ : dividend < 0 ? tmin().v_ : 0;
        return wrapDiv(wrapShl16(dividend), divisor);
    }
    // Truncation toward zero; a value outside the 64-bit range (or NaN) gives the
    // lowest count, as the processor's own conversion does.
    static constexpr int64_t truncateToUnits(double units)
    {
        return (units > -9223372036854775808.0 && units < 9223372036854775808.0) ? int64_t(units) : INT64_MIN;
    }

    int64_t v_;
};

} // namespace ZUtils
