/*
 * Moves bytes between memory, little-endian fields and files. ByteReader checks the remaining
 * length before it advances, while ByteWriter only appends. ReadWholeFile compares the file's
 * state before and after reading and rejects a change; WriteWholeFile completes and syncs a
 * temporary before renaming it over the target. RecordFile loads through ReadWholeFile once and
 * then hands out readers over slices of that buffer.
 */
#include "rtl/RecordFile.h"

#include <bit>
#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include "rtl/Errors.h"
#include "rtl/Paths.h"

namespace rtl {

// ---- ByteReader / ByteWriter ----

namespace {
// Compares n with what is left instead of adding it to the position, so a huge n cannot wrap
// around. Callers run it before moving, so a failed read leaves the position where it was.
void NeedBytes(std::size_t remaining, std::size_t n) {
    if (n > remaining) throw EInOutError(IoCode::ReadBeyondEnd);
}
}  // namespace

std::uint8_t ByteReader::U8() {
    NeedBytes(Remaining(), 1);
    return data_[pos_++];
}

std::uint16_t ByteReader::U16() {
    NeedBytes(Remaining(), 2);
    // Low byte first: 0x34, 0x12 gives 0x1234.
    std::uint16_t v = static_cast<std::uint16_t>(data_[pos_] | (data_[pos_ + 1] << 8));
    pos_ += 2;
    return v;
}

std::uint32_t ByteReader::U32() {
    NeedBytes(Remaining(), 4);
    std::uint32_t v = 0;
    // Goes from the highest byte down, so 01 02 00 00 gives 0x0201 = 513.
    for (int i = 3; i >= 0; --i) v = (v << 8) | data_[pos_ + static_cast<std::size_t>(i)];
    pos_ += 4;
    return v;
}

float ByteReader::F32() { return std::bit_cast<float>(U32()); }

void ByteReader::Bytes(std::uint8_t* out, std::size_t n) {
    NeedBytes(Remaining(), n);
    for (std::size_t i = 0; i < n; ++i) out[i] = data_[pos_ + i];
    pos_ += n;
}

void ByteReader::Skip(std::size_t n) {
    NeedBytes(Remaining(), n);
    pos_ += n;
}

void ByteReader::Seek(std::size_t p) {
    // The position just past the last byte is allowed; nothing remains to be read there.
    if (p > size_) throw EInOutError(IoCode::ReadBeyondEnd);
    pos_ = p;
}

void ByteWriter::U16(std::uint16_t v) {
    U8(static_cast<std::uint8_t>(v));
    U8(static_cast<std::uint8_t>(v >> 8));
}

void ByteWriter::U32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) U8(static_cast<std::uint8_t>(v >> (8 * i)));
}

void ByteWriter::F32(float v) { U32(std::bit_cast<std::uint32_t>(v)); }

// ---- whole files ----

namespace {

IoCode OpenReadError(int err) {
    return (err == ENOENT || err == ENOTDIR) ? IoCode::FileNotFound : IoCode::AccessDenied;
}

IoCode WriteError(int err) {
    // A file-size limit (EFBIG) refuses more bytes as a full disk does.
    return (err == ENOSPC || err == EDQUOT || err == EFBIG) ? IoCode::DiskFull : IoCode::AccessDenied;
}

// Closes a descriptor when it goes out of scope (error paths).
struct Fd {
    // -1 means nothing to close, which covers a failed open.
    int fd = -1;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

// The change time is compared too, because a rewrite can keep the size and set the old
// modification time back.
bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
           a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

void SplitPath(const std::string& path, std::string& folder, std::string& name) {
    const std::size_t slash = path.find_last_of('/');
    // "/a.txt" keeps "/" as its folder, and a bare "a.txt" gets ".".
    folder = slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
    name = slash == std::string::npos ? path : path.substr(slash + 1);
}

// The temporary files "<name>.tmp<pid>" that writes of the same file left beside it when their
// process died before the rename: removed, unless their process still lives.
void RemoveStaleTemporaries(const std::string& target) {
    std::string folder, name;
    SplitPath(target, folder, name);
    DIR* d = ::opendir(folder.c_str());
    if (d == nullptr) return;
    const std::string prefix = name + ".tmp";
    while (const dirent* e = ::readdir(d)) {
        const std::string entry = e->d_name;
        if (entry.size() <= prefix.size() || entry.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string digits = entry.substr(prefix.size());
        // Nine digits at most keep the number within a 32-bit pid; names with any other suffix are
        // not ours to delete.
        if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
        const pid_t pid = static_cast<pid_t>(std::atol(digits.c_str()));
        const bool mine = pid == ::getpid();
        // Signal 0 only probes. ESRCH alone proves the process is gone; EPERM, for example, means
        // it exists under another user. A leftover with our own pid is removed without probing.
        if (!mine && (pid <= 0 || ::kill(pid, 0) == 0 || errno != ESRCH)) continue;  // its writer may live
        ::unlinkat(::dirfd(d), entry.c_str(), 0);
    }
    ::closedir(d);
}

// Makes the rename itself last: the folder's entry is written out (best effort; some file
// systems cannot sync a folder).
void SyncFolderOf(const std::string& target) {
    std::string folder, name;
    SplitPath(target, folder, name);
    Fd dir;
    dir.fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir.fd >= 0) ::fsync(dir.fd);
}

}  // namespace

std::vector<std::uint8_t> ReadWholeFile(const std::string& path) {
    Fd f;
    f.fd = ::open(ResolvePath(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (f.fd < 0) throw EInOutError(OpenReadError(errno));
    struct stat before {};
    if (::fstat(f.fd, &before) != 0) throw EInOutError(IoCode::AccessDenied);
    // The size is a promise of content only for a regular file; anything else is read to its end
    // and returned without the change checks.
    const bool regular = S_ISREG(before.st_mode);
    std::vector<std::uint8_t> data;
    if (regular) data.reserve(static_cast<std::size_t>(before.st_size));
    std::uint8_t chunk[65536];
    for (;;) {
        ssize_t got = ::read(f.fd, chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR) continue;
            throw EInOutError(IoCode::AccessDenied);  // a folder, or unreadable
        }
        if (got == 0) break;
        data.insert(data.end(), chunk, chunk + got);
    }
    if (!regular) return data;
    // A file that another program cut, grew or rewrote while it was read is not taken: what was
    // read may be half of one version and half of another.
    struct stat after {};
    if (::fstat(f.fd, &after) != 0) throw EInOutError(IoCode::AccessDenied);
    // Tested before the general comparison so that a cut file gets the plain end-of-file text.
    if (data.size() < static_cast<std::size_t>(before.st_size)) throw EInOutError(IoCode::ReadBeyondEnd);
    if (data.size() != static_cast<std::size_t>(before.st_size) || !SameFile(before, after))
        throw EInOutError(IoCode::ReadBeyondEnd, FileChangedText);
    return data;
}

void WriteWholeFile(const std::string& path, const std::vector<std::uint8_t>& data) {
    const std::string target = ResolvePath(path);
    // Being in the target's folder keeps the rename within one file system; the pid keeps two
    // processes from sharing a temporary.
    const std::string temp = target + ".tmp" + std::to_string(::getpid());
    RemoveStaleTemporaries(target);

    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) throw EInOutError(WriteError(errno));

    // Takes the error number by value, since close and unlink may overwrite errno before it is
    // translated. It never returns.
    auto fail = [&](int err) {
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        throw EInOutError(WriteError(err));
    };

    std::size_t done = 0;
    while (done < data.size()) {
        ssize_t put = ::write(fd, data.data() + done, data.size() - done);
        if (put < 0) {
            if (errno == EINTR) continue;
            fail(errno);
        }
        // A write may accept only part of the data; the loop goes on from there.
        done += static_cast<std::size_t>(put);
    }
    // The content must reach the disk before the rename, or a crash could leave the target's name
    // on incomplete data.
    if (::fsync(fd) != 0) fail(errno);
    int closed = ::close(fd);
    // Cleared before the result is tested, so that fail does not close the same number twice.
    fd = -1;
    if (closed != 0) fail(errno);
    if (::rename(temp.c_str(), target.c_str()) != 0) fail(errno);
    SyncFolderOf(target);
}

bool FileExists(const std::string& path) {
    struct stat st;
    return ::stat(ResolvePath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// ---- file of records ----

RecordFile::RecordFile(const std::string& path, std::size_t recSize)
    : data_(ReadWholeFile(path)), recSize_(recSize) {
    // Keeps Count() from dividing by zero. The file has already been read here, so a missing file
    // is reported first.
    if (recSize == 0) throw std::invalid_argument("RecordFile: record size 0");
}

ByteReader RecordFile::Record(std::size_t k) const {
    // Count() rounds down, so 25 bytes in records of 10 make two records and the last 5 bytes are
    // unreachable.
    if (k >= Count()) throw EInOutError(IoCode::ReadBeyondEnd);
    // The reader borrows data_, so this RecordFile must outlive it; its size stops reads at the
    // record's end.
    return ByteReader(data_.data() + k * recSize_, recSize_);
}

}  // namespace rtl
