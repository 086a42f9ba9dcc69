// Files the game keeps replaced whole: a temporary file beside the old one,
// renamed over it with the old permission bits, or in place where the folder
// takes no new file; the clean-up of temporary files that an interrupted
// replacement left; whole copies kept under a second name.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "platform/files.h"

namespace plat {

namespace {

constexpr const char* kTempInfix = ".tmp-";
constexpr size_t kTempUniqueChars = 6;   // mkostemp's XXXXXX

// Owns a descriptor; close() reports the error a last write may only show there.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() { close(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    bool close() {
        if (fd_ < 0) return true;
        const bool ok = ::close(fd_) == 0;
        fd_ = -1;
        return ok;
    }

private:
    int fd_;
};

struct TempFile {
    int fd = -1;
    std::string path;
};

TempFile makeTempBeside(const std::string& path) {
    TempFile t;
    std::string name = path + kTempInfix + std::string(kTempUniqueChars, 'X');
    t.fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (t.fd >= 0) t.path = name;
    return t;
}

bool writeAll(int fd, const uint8_t* data, size_t size) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

bool writeAll(int fd, const std::vector<uint8_t>& bytes) { return writeAll(fd, bytes.data(), bytes.size()); }

mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0644 & ~mask;
}

// The new file takes the old one's permission bits (and owner, where the
// saver may give it).
bool takeAttributes(int fd, const struct stat* old) {
    if (!old) return ::fchmod(fd, newFileMode()) == 0;
    if (::fchown(fd, old->st_uid, old->st_gid) != 0) {
        // Only the owner's own files keep their owner: nothing to mend here.
    }
    return ::fchmod(fd, old->st_mode & 07777) == 0;
}

enum class Outcome { Replaced, Failed, NoTemporary };

Outcome replaceThroughTemporary(const std::string& path, const std::vector<uint8_t>& bytes,
                                const struct stat* old) {
    TempFile t = makeTempBeside(path);
    if (t.fd < 0) return Outcome::NoTemporary;
    Descriptor fd(t.fd);
    bool ok = writeAll(fd.get(), bytes) && takeAttributes(fd.get(), old) && ::fsync(fd.get()) == 0;
    ok = fd.close() && ok;
    ok = ok && ::rename(t.path.c_str(), path.c_str()) == 0;
    if (!ok) ::unlink(t.path.c_str());
    return ok ? Outcome::Replaced : Outcome::Failed;
}

// Room is taken before the first byte changes, so a full disk leaves the old
// file whole. A file with a second name (a kept copy) is never written in place.
bool writeInPlace(const std::string& path, const std::vector<uint8_t>& bytes, const struct stat& old) {
    if (!S_ISREG(old.st_mode) || old.st_nlink > 1) return false;
    Descriptor fd(::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat now {};
    if (!fd.valid() || ::fstat(fd.get(), &now) != 0 || now.st_ino != old.st_ino || now.st_dev != old.st_dev)
        return false;
    const auto size = static_cast<off_t>(bytes.size());
    if (size > now.st_size && ::fallocate(fd.get(), 0, 0, size) != 0 && errno != EOPNOTSUPP && errno != ENOSYS) {
        if (::ftruncate(fd.get(), now.st_size) != 0) {
            // The old bytes are whole either way; at worst zeros follow them.
        }
        return false;
    }
    const bool ok = writeAll(fd.get(), bytes) && ::ftruncate(fd.get(), size) == 0 && ::fsync(fd.get()) == 0;
    return fd.close() && ok;
}

bool isTemporaryOf(const std::string& entry, const std::string& base) {
    const std::string prefix = base + kTempInfix;
    return entry.size() == prefix.size() + kTempUniqueChars && entry.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

namespace detail {

bool replaceFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    struct stat old {};
    const bool exists = ::stat(path.c_str(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode)) return false;
    // A file the saver may not write is not replaced by a rename either.
    if (exists && ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) return false;
    const Outcome outcome = replaceThroughTemporary(path, bytes, exists ? &old : nullptr);
    if (outcome != Outcome::NoTemporary) return outcome == Outcome::Replaced;
    return exists && writeInPlace(path, bytes, old);
}

bool copyWholeFile(const std::string& from, const std::string& to) {
    Descriptor in(openRegularFile(from));
    if (!in.valid()) return false;
    Descriptor out(::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (!out.valid()) return false;
    std::vector<uint8_t> buf(1 << 16);
    for (;;) {
        const ssize_t n = ::read(in.get(), buf.data(), buf.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        if (!writeAll(out.get(), buf.data(), static_cast<size_t>(n))) return false;
    }
    return ::fsync(out.get()) == 0 && out.close();
}

}  // namespace detail

void removeStaleTemporaries(const std::string& path) {
    const std::string p = detail::diskPath(path);
    const size_t slash = p.rfind('/');
    const std::string folder = slash == std::string::npos ? "./" : p.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? p : p.substr(slash + 1);
    if (base.empty()) return;
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string name = entry->d_name;
        if (!isTemporaryOf(name, base)) continue;
        struct stat st {};
        const std::string full = folder + name;
        if (::lstat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(full.c_str());
    }
}

bool keepWholeCopy(const std::string& from, const std::string& to) {
    const std::string source = detail::diskPath(from);
    const std::string target = detail::diskPath(to);
    TempFile t = makeTempBeside(target);
    if (t.fd < 0) return false;
    ::close(t.fd);
    ::unlink(t.path.c_str());
    // A second name for the same bytes costs neither time nor room; where the
    // file system has no such names, the bytes are copied.
    bool ok = ::link(source.c_str(), t.path.c_str()) == 0 || detail::copyWholeFile(source, t.path);
    ok = ok && ::rename(t.path.c_str(), target.c_str()) == 0;
    if (!ok) ::unlink(t.path.c_str());
    return ok;
}

}  // namespace plat
