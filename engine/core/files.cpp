/*
 * Reads and writes whole files through raw POSIX descriptors, retrying reads and writes that a
 * signal interrupts. Both functions show failure in their return value and put a short reason in
 * `error`. On success `error` is left untouched, so it means something only after a failure.
 */
#include "engine/core/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace dv {

namespace {

std::string systemError(int err) {
  return std::strerror(err);
}

}  // namespace

std::optional<std::string> readFileLimited(const std::string& path, size_t maxBytes,
                                           std::string& error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = systemError(errno);
    return std::nullopt;
  }
  struct stat st {};
  // Opening a folder read-only succeeds, so it has to be caught here.
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    error = "is a folder";
    return std::nullopt;
  }
  std::string out;
  std::vector<char> chunk(64 * 1024);
  for (;;) {
    const ssize_t n = ::read(fd, chunk.data(), chunk.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = systemError(errno);
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    // Tested before appending, so `out` never exceeds the limit: with maxBytes 10 and 8 bytes
    // held, a read of 2 is kept and one of 3 is refused.
    if (out.size() + static_cast<size_t>(n) > maxBytes) {
      ::close(fd);
      error = "is larger than " + std::to_string(maxBytes) + " bytes";
      return std::nullopt;
    }
    out.append(chunk.data(), static_cast<size_t>(n));
  }
  ::close(fd);
  return out;
}

bool writeFileReplacing(const std::string& path, std::string_view bytes, std::string& error) {
  if (path.empty()) {
    error = "no file name";
    return false;
  }
  // Only a regular file (or a link, which the rename replaces, never its target) is replaced:
  // a device, FIFO or socket at the path is left alone, since renaming over it would swap a
  // machine's /dev/null for a file.
  struct stat existing {};
  if (::lstat(path.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode) &&
      !S_ISLNK(existing.st_mode)) {
    error = S_ISDIR(existing.st_mode) ? "is a folder" : "is not a regular file";
    return false;
  }
  // Beside the target, so the rename stays within one directory; mkstemp fills in the six X in
  // place.
  std::string temp = path + ".partial-XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    error = systemError(errno);
    return false;
  }
  // Takes the error code as an argument because close and unlink may overwrite errno.
  auto abandon = [&](int err) {
    ::close(fd);
    ::unlink(temp.c_str());
    error = systemError(err);
    return false;
  };
  ::fchmod(fd, 0644);
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // A write of zero bytes counts as a full disk, since retrying it could loop for ever.
    if (n <= 0) return abandon(n < 0 ? errno : ENOSPC);
    done += static_cast<size_t>(n);
  }
  // close can report a late write error, so the rename waits for it to succeed.
  if (::close(fd) != 0) {
    const int err = errno;
    ::unlink(temp.c_str());
    error = systemError(err);
    return false;
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    const int err = errno;
    ::unlink(temp.c_str());
    error = systemError(err);
    return false;
  }
  return true;
}

}  // namespace dv
