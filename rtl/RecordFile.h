#pragma once
// Binary records read and written field by field, little-endian, at documented offsets.
#include <cstdint>
#include <string>
#include <vector>
#include "rtl/ShortString.h"

namespace rtl {

// Reads fields from a byte buffer; reading past its end throws "Read beyond end of file".
class ByteReader {
public:
    ByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    explicit ByteReader(const std::vector<std::uint8_t>& v) : ByteReader(v.data(), v.size()) {}
    std::uint8_t U8();
    std::int8_t I8() { return static_cast<std::int8_t>(U8()); }
    std::uint16_t U16();
    std::int16_t I16() { return static_cast<std::int16_t>(U16()); }
    std::uint32_t U32();
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
    float F32();
    void Bytes(std::uint8_t* out, std::size_t n);
    void Skip(std::size_t n);
    template <std::size_t N>
    void Str(ShortString<N>& s) {
        std::uint8_t raw[N + 1];
        Bytes(raw, N + 1);
        s.load(raw);
    }
    std::size_t Pos() const { return pos_; }
    void Seek(std::size_t p);
    std::size_t Remaining() const { return size_ - pos_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

// Appends fields to a growing byte buffer.
class ByteWriter {
public:
    void U8(std::uint8_t v) { buf_.push_back(v); }
    void I8(std::int8_t v) { U8(static_cast<std::uint8_t>(v)); }
    void U16(std::uint16_t v);
    void I16(std::int16_t v) { U16(static_cast<std::uint16_t>(v)); }
    void U32(std::uint32_t v);
    void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
    void F32(float v);
    void Bytes(const std::uint8_t* p, std::size_t n) { buf_.insert(buf_.end(), p, p + n); }
    void Zeros(std::size_t n) { buf_.insert(buf_.end(), n, 0); }
    template <std::size_t N>
    void Str(const ShortString<N>& s) {
        std::uint8_t raw[N + 1];
        s.store(raw);
        Bytes(raw, N + 1);
    }
    const std::vector<std::uint8_t>& Data() const { return buf_; }
    std::vector<std::uint8_t>& Data() { return buf_; }
    std::size_t Size() const { return buf_.size(); }

private:
    std::vector<std::uint8_t> buf_;
};

// Whole-file helpers; paths go through the game-folder resolver.
// ReadWholeFile: "File not found" when missing. A file that shrinks while it is read is "Read
// beyond end of file"; one that grows or is rewritten meanwhile raises the same code with
// FileChangedText: either way no mixture of two versions is returned.
inline constexpr const char* FileChangedText = "File changed while it was read";
std::vector<std::uint8_t> ReadWholeFile(const std::string& path);
// WriteWholeFile: writes to a temporary file "<name>.tmp<pid>" in the same folder and renames
// it over the target only when complete, so a failed write leaves the old file as it was.
// "Disk full" (also for a file-size limit) / "File access denied" on failure. The temporaries
// of the same file that a write killed part way left behind are removed first, unless the
// process that made one still lives.
void WriteWholeFile(const std::string& path, const std::vector<std::uint8_t>& data);
bool FileExists(const std::string& path);

// A file of fixed-size records (file of T): record k (0-based) at k * RecSize.
class RecordFile {
public:
    RecordFile(const std::string& path, std::size_t recSize);  // reads the whole file
    std::size_t Count() const { return data_.size() / recSize_; }
    // Record k; past the end: "Read beyond end of file".
    ByteReader Record(std::size_t k) const;

private:
    std::vector<std::uint8_t> data_;
    std::size_t recSize_;
};

}  // namespace rtl
