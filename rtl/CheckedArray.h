/*
 * Checks an index against the declared bounds, then shifts it by the lower bound, so storage
 * starts at 0 whatever range is declared. The grid is an array of column arrays: x picks a column,
 * y a cell in it, and each step runs the array's own check. Pointers from begin and end carry no
 * check.
 */
#pragma once
// Fixed arrays and grids with declared bounds: an index outside them throws ERangeError.
#include <array>
#include <cstddef>
#include "rtl/Errors.h"

namespace rtl {

template <typename T, long Lo, long Hi>
class CheckedArray {
    static_assert(Hi >= Lo);

public:
    static constexpr long Low = Lo;
    static constexpr long High = Hi;
    // Both bounds belong to the range: Lo = -1 and Hi = 3 give 3 + 1 + 1 = 5 elements.
    static constexpr std::size_t Count = static_cast<std::size_t>(Hi - Lo + 1);

    T& operator[](long i) {
        if (i < Lo || i > Hi) throw ERangeError();
        // The check comes first, so the difference cannot be negative: with Lo = 5, index 7
        // reaches items_[2].
        return items_[static_cast<std::size_t>(i - Lo)];
    }
    const T& operator[](long i) const {
        if (i < Lo || i > Hi) throw ERangeError();
        return items_[static_cast<std::size_t>(i - Lo)];
    }
    static bool InRange(long i) { return i >= Lo && i <= Hi; }
    void fill(const T& v) { items_.fill(v); }
    constexpr T* begin() { return items_.data(); }
    constexpr T* end() { return items_.data() + Count; }
    constexpr const T* begin() const { return items_.data(); }
    constexpr const T* end() const { return items_.data() + Count; }

private:
    std::array<T, Count> items_{};
};

// A 2-D grid indexed [x][y] (x first), each index checked against its bounds.
template <typename T, long XLo, long XHi, long YLo, long YHi>
class CheckedGrid {
public:
    using Column = CheckedArray<T, YLo, YHi>;
    Column& operator[](long x) { return cols_[x]; }
    const Column& operator[](long x) const { return cols_[x]; }
    T& at(long x, long y) { return cols_[x][y]; }
    const T& at(long x, long y) const { return cols_[x][y]; }
    void fill(const T& v) {
        for (auto& c : cols_) c.fill(v);
    }
    static bool InRange(long x, long y) { return x >= XLo && x <= XHi && y >= YLo && y <= YHi; }

private:
    CheckedArray<Column, XLo, XHi> cols_;
};

}  // namespace rtl
