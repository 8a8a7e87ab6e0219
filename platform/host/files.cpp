/*
 * Reads whole files into strings but refuses whatever is not a regular file, with an error that
 * starts with the path and says what was found instead. The Windows version examines the path with
 * NotARegularFile before it opens it; the other opens first and examines the descriptor. Both take
 * their wording from KindProblem and SystemReason.
 */
#include "host_files.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace host {

namespace fs = std::filesystem;

namespace {

// An empty answer means a regular file. ReadRegularFile on Windows compares the answer with "does
// not exist", so that text must change in both places.
std::string KindProblem(fs::file_type type) {
  switch (type) {
    case fs::file_type::regular: return "";
    case fs::file_type::not_found: return "does not exist";
    case fs::file_type::directory: return "is a directory";
    case fs::file_type::character: return "is a character device";
    case fs::file_type::block: return "is a block device";
    case fs::file_type::fifo: return "is a FIFO (named pipe)";
    case fs::file_type::socket: return "is a socket";
    default: return "is not a regular file";
  }
}

std::string SystemReason(int error) { return error ? std::strerror(error) : "unknown error"; }

}  // namespace

std::string NotARegularFile(const std::string& path) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  // A missing path can come with `ec` set as well; it is let through here to get the plain wording
  // of KindProblem.
  if (ec && status.type() != fs::file_type::not_found) return "cannot be examined: " + ec.message();
  return KindProblem(status.type());
}

#if defined(_WIN32)
bool ReadRegularFile(const std::string& path, std::string* text, std::string* error) {
  std::string kind = NotARegularFile(path);
  if (!kind.empty()) {
    *error = path + (kind == "does not exist" ? ": cannot be read: No such file or directory"
                                              : ": " + kind + ", not a regular file");
    return false;
  }
  // Cleared so that a failed open does not report a code left by an earlier call; if it stays 0,
  // SystemReason says "unknown error".
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = path + ": cannot be read: " + SystemReason(errno);
    return false;
  }
  std::ostringstream s;
  s << in.rdbuf();
  *text = s.str();
  return true;
}
#else
bool ReadRegularFile(const std::string& path, std::string* text, std::string* error) {
  // Not blocking, so that opening a FIFO does not wait for a writer before
  // it can be refused.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    *error = path + ": cannot be read: " + SystemReason(errno);
    return false;
  }
  struct stat st;
  // Asking the descriptor, not the path, means that the file examined is the one read below, even
  // if the path is replaced meanwhile.
  if (::fstat(fd, &st) != 0) {
    *error = path + ": cannot be read: " + SystemReason(errno);
    ::close(fd);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    const fs::file_type type = S_ISDIR(st.st_mode)    ? fs::file_type::directory
                               : S_ISCHR(st.st_mode)  ? fs::file_type::character
                               : S_ISBLK(st.st_mode)  ? fs::file_type::block
                               : S_ISFIFO(st.st_mode) ? fs::file_type::fifo
                               : S_ISSOCK(st.st_mode) ? fs::file_type::socket
                                                      : fs::file_type::unknown;
    *error = path + ": " + KindProblem(type) + ", not a regular file";
    ::close(fd);
    return false;
  }
  text->clear();
  // The size only reserves memory. The loop reads until read() answers 0, so a file that reports
  // size 0 or grows meanwhile is still read to its end.
  if (st.st_size > 0) text->reserve(size_t(st.st_size));
  char buf[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n == 0) break;
    if (n < 0) {
      // A signal interrupted the call before it read anything, so it is repeated.
      if (errno == EINTR) continue;
      *error = path + ": cannot be read: " + SystemReason(errno);
      ::close(fd);
      return false;
    }
    text->append(buf, size_t(n));
  }
  ::close(fd);
  return true;
}
#endif

}  // namespace host
