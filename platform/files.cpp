// Files as byte streams: loose files ("\" becomes "/") and embedded ones,
// little-endian integers, lines up to LF without CRs, whole replacements.
#include "platform/files.h"

#include <fcntl.h>
#include <link.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace plat {

namespace {

// The program file's read-only segments in memory, where its embedded files lie.
struct Segment {
    // Half-open: from is the first address, to is one past the last.
    uintptr_t from, to;
};

const std::vector<Segment>& programSegments() {
    // Built on the first call and kept for good, because a File destroyed while the process exits
    // still asks for the list through releaseEmbedded.
    static const std::vector<Segment>& segments = *[] {
        auto* found = new std::vector<Segment>;
        ::dl_iterate_phdr(
            [](dl_phdr_info* info, size_t, void* out) {
                for (int i = 0; i < info->dlpi_phnum; ++i) {
                    const auto& ph = info->dlpi_phdr[i];
                    // Dropping pages of a writable private mapping would throw away what was
                    // written to them, so writable segments stay out of the list.
                    if (ph.p_type != PT_LOAD || (ph.p_flags & PF_W)) continue;
                    uintptr_t from = info->dlpi_addr + ph.p_vaddr;
                    static_cast<std::vector<Segment>*>(out)->push_back({from, from + ph.p_memsz});
                }
                return 1;   // the program itself comes first: enough
            },
            found);
        return found;
    }();
    return segments;
}

// An embedded block read through lets its whole pages go: they are the
// program file's, read-only, so nothing is lost and a later read brings them
// back. A word list or a decoded image no longer keeps its file in memory.
// Blocks elsewhere (registered from other memory) are left alone.
void releaseEmbedded(const File& f) {
    if (!f.embedded || !f.data || f.size == 0) return;
    static const uintptr_t page = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<uintptr_t>(f.data), end = start + f.size;
    // from rounds up and to rounds down, so only pages wholly inside the block go and a page
    // shared with neighbouring data stays. With 4096-byte pages, a block from 4100 to 12300 gives
    // from 8192 and to 12288: one page. A block that covers no whole page ends with to <= from.
    const uintptr_t from = (start + page - 1) & ~(page - 1), to = end & ~(page - 1);
    if (to <= from) return;
    for (const Segment& s : programSegments())
        if (start >= s.from && end <= s.to) {
            ::madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
            return;
        }
}

}  // namespace

// A replacement that was never committed leaves the old file alone.
File::~File() {
    // After closeFile both steps find nothing to do, since data and out are null. Without it,
    // fclose still flushes a plain file, but a failure there goes unreported.
    releaseEmbedded(*this);
    if (out) std::fclose(out);
}

namespace detail {
std::string diskPath(const std::string& path) {
    std::string p = path;
    for (char& ch : p)
        if (ch == '\\') ch = '/';
    return p;
}
}  // namespace detail

namespace {

// Up to maxBytes; overLimit tells whether the file held more.
bool readLooseFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& bytes, bool& overLimit) {
    const int fd = detail::openRegularFile(path);
    if (fd < 0) return false;
    struct stat st {};
    bytes.clear();
    // The size is only a hint for the reservation; the loop reads until read returns 0, so a file
    // that grows or shrinks meanwhile is still taken as found.
    if (::fstat(fd, &st) == 0) bytes.reserve(std::min(static_cast<size_t>(st.st_size), maxBytes));
    uint8_t buf[65536];
    overLimit = false;
    for (;;) {
        // bytes never outgrows maxBytes, so this cannot wrap. With a limit of 10 and a file of 12,
        // the first full read brings 10, room becomes 0, and the one-byte probe sets overLimit
        // without being stored.
        const size_t room = maxBytes - bytes.size();
        // One byte past the limit tells a longer file from one of exactly maxBytes.
        ssize_t n = ::read(fd, buf, std::min(sizeof buf, room == 0 ? size_t{1} : room));
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        if (room == 0) {
            overLimit = true;
            break;
        }
        bytes.insert(bytes.end(), buf, buf + n);
    }
    ::close(fd);
    return true;
}

// A closed handle, whichever way it was opened, counts as a reader of size 0: reads give 0 or an
// empty string and eof is true.
bool isReadable(const FileRef& f) { return f && !f->out && !f->replacing; }
bool isWritable(const FileRef& f) { return f && (f->out || f->replacing); }

}  // namespace

namespace detail {
int openRegularFile(const std::string& diskPath) {
    struct stat st {};
    if (::stat(diskPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    const int fd = ::open(diskPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    // The name may have come to mean something else between stat and open, so the descriptor
    // itself is checked too.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}
}  // namespace detail

// A file longer than maxBytes is cut there, not refused; readOverLimit tells the two cases apart.
// A prefixed path that isn't registered gives null and is never looked up on disk.
FileRef openRead(const std::string& path, size_t maxBytes) {
    auto f = std::make_shared<File>();
    f->name = path;
    const uint8_t* data = nullptr;
    size_t size = 0;
    if (path.rfind(embeddedPrefix(), 0) == 0) {
        if (!detail::findEmbedded(path, data, size)) return nullptr;
        f->data = data;
        f->size = std::min(size, maxBytes);
        f->overLimit = size > maxBytes;
        f->embedded = true;
        return f;
    }
    if (path.empty() || !readLooseFile(detail::diskPath(path), maxBytes, f->owned, f->overLimit)) return nullptr;
    // data points into owned, so owned must not be resized while the file is being read.
    f->data = f->owned.data();
    f->size = f->owned.size();
    // An empty vector may have a null data(); readers get a valid pointer instead, and size 0
    // keeps them from reading through it.
    static const uint8_t kEmpty = 0;
    if (!f->data) f->data = &kEmpty;
    return f;
}

FileRef openWrite(const std::string& path) {
    if (path.empty() || path.rfind(embeddedPrefix(), 0) == 0) return nullptr;
    std::string p = detail::diskPath(path);
    // Truncates an existing file at once, unlike openWriteAtomic, which leaves the disk alone
    // until closeFile. The "e" keeps the descriptor from passing to programs started by exec.
    FILE* out = std::fopen(p.c_str(), "wbe");
    if (!out) return nullptr;
    auto f = std::make_shared<File>();
    f->name = path;
    f->out = out;
    return f;
}

FileRef openWriteAtomic(const std::string& path) {
    if (path.empty() || path.rfind(embeddedPrefix(), 0) == 0) return nullptr;
    std::string p = detail::diskPath(path);
    // A directory is turned down here, before the caller has written anything; other obstacles
    // show only in the result of closeFile.
    if (fileType(p) == 2) return nullptr;
    auto f = std::make_shared<File>();
    f->name = path;
    f->replacing = true;
    f->finalPath = p;
    return f;
}

bool readOverLimit(const FileRef& f) { return f && f->overLimit; }

bool commitFile(const FileRef& f) { return closeFile(f); }

bool closeFile(const FileRef& f) {
    if (!f) return false;
    if (f->replacing) {
        // Cleared first, so a second close does not replace the file again.
        f->replacing = false;
        const bool ok = detail::replaceFile(f->finalPath, f->pending);
        f->pending.clear();
        return ok;
    }
    if (!f->out) {
        // Has to come before data and size are reset, as they tell which pages to let go.
        releaseEmbedded(*f);
        f->data = nullptr;
        f->owned.clear();
        f->size = f->pos = 0;
        return true;
    }
    // Buffered writes can fail as late as the flush or the close, so success needs all three
    // checks. fclose runs even after a failed flush, or the stream would leak.
    bool ok = !f->failed;
    if (std::fflush(f->out) != 0) ok = false;
    if (std::fclose(f->out) != 0) ok = false;
    f->out = nullptr;
    return ok;
}

int readByte(const FileRef& f) {
    // The end of the file also reads as 0, so only eof tells it from a zero byte.
    if (!isReadable(f) || f->pos >= f->size) return 0;
    return f->data[f->pos++];
}

int32_t readInt(const FileRef& f) {
    if (!isReadable(f)) return 0;
    uint32_t v = 0;
    // The lowest byte comes first. A file ending early leaves the upper bytes 0: with just 0x34
    // 0x12 left, the result is 0x1234.
    for (int i = 0; i < 4 && f->pos < f->size; ++i) v |= static_cast<uint32_t>(f->data[f->pos++]) << (8 * i);
    return static_cast<int32_t>(v);
}

// CRs are dropped wherever they stand, and an unfinished last line is returned as it is.
// "a\r\n\nb" gives "a", "" and "b"; only eof tells an empty line from the end.
std::string readLine(const FileRef& f) {
    std::string line;
    if (!isReadable(f)) return line;
    while (f->pos < f->size) {
        char ch = static_cast<char>(f->data[f->pos++]);
        if (ch == '\n') break;
        if (ch != '\r') line.push_back(ch);
    }
    return line;
}

bool eof(const FileRef& f) { return !isReadable(f) || f->pos >= f->size; }

size_t readBytes(const FileRef& f, void* out, size_t n) {
    // seekFile may have put pos beyond size; without this test the unsigned size - pos below would
    // wrap to a huge count.
    if (!isReadable(f) || f->pos >= f->size) return 0;
    size_t k = std::min(n, f->size - f->pos);
    std::memcpy(out, f->data + f->pos, k);
    f->pos += k;
    return k;
}

// An offset past the end is accepted and later reads find nothing; one before the start, or an
// unknown whence, returns false and leaves pos alone. In a file of 10 bytes, SEEK_END with -4
// gives 6.
bool seekFile(const FileRef& f, int64_t offset, int whence) {
    if (!isReadable(f)) return false;
    int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<int64_t>(f->pos)
                 : whence == SEEK_END ? static_cast<int64_t>(f->size) : -1;
    if (base < 0) return false;
    int64_t target = base + offset;
    if (target < 0) return false;
    f->pos = static_cast<size_t>(target);
    return true;
}

int64_t tellFile(const FileRef& f) {
    if (!f) return -1;
    if (f->out) return static_cast<int64_t>(std::ftell(f->out));
    if (f->replacing) return static_cast<int64_t>(f->pending.size());
    return static_cast<int64_t>(f->pos);
}

int64_t fileSize(const FileRef& f) {
    if (!isReadable(f)) return 0;
    return static_cast<int64_t>(f->size);
}

void writeBytes(const FileRef& f, const void* data, size_t n) {
    if (!isWritable(f) || n == 0) return;
    if (f->replacing) {
        const auto* bytes = static_cast<const uint8_t*>(data);
        f->pending.insert(f->pending.end(), bytes, bytes + n);
        return;
    }
    // The caller gets no result here; the failure is remembered and makes closeFile return false.
    if (std::fwrite(data, 1, n, f->out) != n) f->failed = true;
}

void writeByte(const FileRef& f, int b) {
    uint8_t v = static_cast<uint8_t>(b);
    writeBytes(f, &v, 1);
}

void writeInt(const FileRef& f, int32_t v) {
    uint32_t u = static_cast<uint32_t>(v);
    // Shifting the unsigned value fixes the byte order on any machine, as readInt expects: -2 is
    // written as FE FF FF FF.
    uint8_t b[4] = {static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8), static_cast<uint8_t>(u >> 16),
                    static_cast<uint8_t>(u >> 24)};
    writeBytes(f, b, 4);
}

int fileType(const std::string& path) {
    if (path.empty()) return 0;
    struct stat st {};
    if (::stat(detail::diskPath(path).c_str(), &st) != 0) return 0;
    // 1 means anything that exists and is not a directory, pipes and devices included, so openRead
    // may still refuse it.
    return S_ISDIR(st.st_mode) ? 2 : 1;
}

// Makes one level only: the parent must exist, and failure is not reported.
void createDir(const std::string& path) {
    if (path.empty()) return;
    ::mkdir(detail::diskPath(path).c_str(), 0755);
}

void deleteFile(const std::string& path) {
    if (path.empty()) return;
    std::string p = detail::diskPath(path);
    struct stat st {};
    // lstat looks at a link itself, so a link to a directory is removed while a real directory is
    // left.
    if (::lstat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return;
    ::unlink(p.c_str());
}

}  // namespace plat
