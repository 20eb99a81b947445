#pragma once
// Record layouts described once. Each record type has one field list, a function template
//
//     template <class IO, rtl::RecordOf<TFooRec> R>
//     constexpr void Fields(IO& io, R& r) {
//         io.Field(0, r.Number);      // Word at offset 0
//         io.Field(2, r.Name);        // ShortString<15>: length byte + 15 bytes, 2..17
//         io.Reserved(18, 2);         // written as 0, skipped when read
//         io.Field(20, r.Sub);        // a record with its own Fields, offsets relative to it
//     }
//
// that the writer, the reader and the size count all run, so the stored image and the reader
// cannot disagree. Every field and reserved run names its documented offset; an offset that
// does not follow from the fields before it is a compile error wherever the record's size is
// taken (RecordSize, and so every Store/Load/Write/Read below). Fields are Byte, ShortInt,
// Word, SmallInt, LongWord, Integer (little-endian), ShortString<N>, CheckedArray of any of
// these (elements one after another), and records that have their own Fields.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include "rtl/CheckedArray.h"
#include "rtl/RecordFile.h"
#include "rtl/ShortString.h"

namespace rtl {

// R is T or const T: the writer runs a field list over a const record, the reader over a
// mutable one.
template <class R, class T>
concept RecordOf = std::same_as<std::remove_const_t<R>, T>;

// Throws std::logic_error: a field list whose offsets do not match its fields. Not constexpr,
// so in a size count it stops the compilation.
[[noreturn]] void FieldOffsetFault(std::size_t expected, std::size_t actual);
// Throws std::logic_error: a record image of another length than the record's size.
[[noreturn]] void RecordSizeFault(std::size_t expected, std::size_t actual);

namespace detail {

template <class T>
concept Scalar = std::same_as<T, std::uint8_t> || std::same_as<T, std::int8_t> ||
                 std::same_as<T, std::uint16_t> || std::same_as<T, std::int16_t> ||
                 std::same_as<T, std::uint32_t> || std::same_as<T, std::int32_t>;

template <class T>
struct IsShortString : std::false_type {};
template <std::size_t N>
struct IsShortString<ShortString<N>> : std::true_type {};

template <class T>
struct IsCheckedArray : std::false_type {};
template <class T, long Lo, long Hi>
struct IsCheckedArray<CheckedArray<T, Lo, Hi>> : std::true_type {};

// What the three runners share: the offset check and the descent into arrays and
// sub-records. Impl supplies Pos(), Gap(n) and Value(field) for scalars and strings.
template <class Impl>
class FieldRun {
public:
    template <class F>
    constexpr Impl& Field(std::size_t offset, F& f) {
        Check(offset);
        Any(f);
        return self();
    }
    constexpr Impl& Reserved(std::size_t offset, std::size_t count) {
        Check(offset);
        self().Gap(count);
        return self();
    }

private:
    constexpr Impl& self() { return static_cast<Impl&>(*this); }

    constexpr void Check(std::size_t offset) {
        const std::size_t at = self().Pos() - base_;
        if (at != offset) FieldOffsetFault(offset, at);
    }

    template <class F>
    constexpr void Any(F& f) {
        using T = std::remove_const_t<F>;
        if constexpr (Scalar<T> || IsShortString<T>::value) {
            self().Value(f);
        } else if constexpr (IsCheckedArray<T>::value) {
            for (auto& item : f) Any(item);
        } else {
            // A sub-record: its offsets count from its own first byte.
            const std::size_t outer = base_;
            base_ = self().Pos();
            Fields(self(), f);
            base_ = outer;
        }
    }

protected:
    std::size_t base_ = 0;
};

// Counts the bytes of a field list at compile time.
class FieldSizer : public FieldRun<FieldSizer> {
public:
    constexpr std::size_t Pos() const { return size_; }
    constexpr void Gap(std::size_t n) { size_ += n; }
    template <class T>
    constexpr void Value(const T&) {
        if constexpr (IsShortString<T>::value)
            size_ += T::StoredSize;
        else
            size_ += sizeof(T);
    }

private:
    std::size_t size_ = 0;
};

template <class Rec>
consteval std::size_t SizeOfFields() {
    const Rec rec{};
    FieldSizer sizer;
    sizer.Field(0, rec);
    return sizer.Pos();
}

}  // namespace detail

// The stored size of a record type, counted from its field list.
template <class Rec>
inline constexpr std::size_t RecordSize = detail::SizeOfFields<Rec>();

// Appends fields to a ByteWriter; reserved bytes are written as 0.
class FieldWriter : public detail::FieldRun<FieldWriter> {
public:
    explicit FieldWriter(ByteWriter& w) : w_(w) { base_ = w.Size(); }
    std::size_t Pos() const { return w_.Size(); }
    void Gap(std::size_t n) { w_.Zeros(n); }
    template <class T>
    void Value(const T& v) {
        if constexpr (detail::IsShortString<T>::value)
            w_.Str(v);
        else if constexpr (sizeof(T) == 1)
            w_.U8(static_cast<std::uint8_t>(v));
        else if constexpr (sizeof(T) == 2)
            w_.U16(static_cast<std::uint16_t>(v));
        else
            w_.U32(static_cast<std::uint32_t>(v));
    }

private:
    ByteWriter& w_;
};

// Reads fields from a ByteReader; reserved bytes are skipped. Past the end of the data:
// "Read beyond end of file".
class FieldReader : public detail::FieldRun<FieldReader> {
public:
    explicit FieldReader(ByteReader& r) : r_(r) { base_ = r.Pos(); }
    std::size_t Pos() const { return r_.Pos(); }
    void Gap(std::size_t n) { r_.Skip(n); }
    template <class T>
    void Value(T& v) {
        if constexpr (detail::IsShortString<T>::value)
            r_.Str(v);
        else if constexpr (sizeof(T) == 1)
            v = static_cast<T>(r_.U8());
        else if constexpr (sizeof(T) == 2)
            v = static_cast<T>(r_.U16());
        else
            v = static_cast<T>(r_.U32());
    }

private:
    ByteReader& r_;
};

// Appends the record's image (RecordSize<Rec> bytes) to w.
template <class Rec>
void WriteRecord(ByteWriter& w, const Rec& rec) {
    constexpr std::size_t size = RecordSize<Rec>;
    const std::size_t start = w.Size();
    FieldWriter(w).Field(0, rec);
    if (w.Size() - start != size) RecordSizeFault(size, w.Size() - start);
}

// Reads one record image (RecordSize<Rec> bytes) from r into rec.
template <class Rec>
void ReadRecord(ByteReader& r, Rec& rec) {
    constexpr std::size_t size = RecordSize<Rec>;
    const std::size_t start = r.Pos();
    FieldReader(r).Field(0, rec);
    if (r.Pos() - start != size) RecordSizeFault(size, r.Pos() - start);
}

// The record's image into out, which holds RecordSize<Rec> bytes.
template <class Rec>
void StoreRecord(const Rec& rec, std::uint8_t* out) {
    ByteWriter w;
    WriteRecord(w, rec);
    std::memcpy(out, w.Data().data(), w.Size());
}

// The record from the RecordSize<Rec> bytes at in.
template <class Rec>
void LoadRecord(const std::uint8_t* in, Rec& rec) {
    ByteReader r(in, RecordSize<Rec>);
    ReadRecord(r, rec);
}

}  // namespace rtl
