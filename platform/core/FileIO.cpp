#include "platform/core/FileIO.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <system_error>

namespace quillow {

namespace fs = std::filesystem;

std::optional<std::string> ReadWholeFile(const fs::path& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(buffer).str();
}

namespace {

void SetError(std::string* error, const std::string& text) {
  if (error) *error = text;
}

fs::path TemporaryName(const fs::path& folder, const fs::path& target) {
  static std::atomic<unsigned> counter{0};
  return folder / (target.filename().string() + "." + std::to_string(::getpid()) + "." +
                   std::to_string(counter.fetch_add(1)) + ".tmp");
}

// The temporary files this process is writing now (background writers included): a clean-up of
// abandoned ones leaves them alone.
struct WritesUnderWay {
  std::mutex mutex;
  std::set<std::string> names;
};

WritesUnderWay& UnderWay() {
  static WritesUnderWay writes;
  return writes;
}

// Holds a temporary file's name in the list for as long as its write runs.
class WriteUnderWay {
 public:
  explicit WriteUnderWay(std::string name) : name_(std::move(name)) {
    std::lock_guard lock(UnderWay().mutex);
    UnderWay().names.insert(name_);
  }
  ~WriteUnderWay() {
    std::lock_guard lock(UnderWay().mutex);
    UnderWay().names.erase(name_);
  }
  WriteUnderWay(const WriteUnderWay&) = delete;
  WriteUnderWay& operator=(const WriteUnderWay&) = delete;

 private:
  std::string name_;
};

bool WriteAll(int fd, std::string_view contents) {
  const char* data = contents.data();
  std::size_t left = contents.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// A real folder, not a link to one: the engine's own folders are cleaned and listed only as
// themselves, so a link planted in their place can never lead a clean-up somewhere else.
bool IsRealFolder(const fs::path& folder) {
  std::error_code ec;
  return fs::symlink_status(folder, ec).type() == fs::file_type::directory;
}

void SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

}  // namespace

bool WriteFileAtomically(const fs::path& target, std::string_view contents, const fs::path& stagingFolder,
                         std::string* error) {
  std::error_code ec;
  if (!CreatePrivateFolders(stagingFolder, error)) return false;
  if (fs::is_directory(target, ec)) {
    SetError(error, target.string() + " is a folder");
    return false;
  }
  const fs::path temp = TemporaryName(stagingFolder, target);
  const WriteUnderWay underWay(temp.filename().string());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    SetError(error, "cannot write " + temp.string() + ": " + std::strerror(errno));
    return false;
  }
  bool written = WriteAll(fd, contents) && ::fsync(fd) == 0;
  int writeErrno = errno;
  // A file system may report a lost write only when the file is closed (network and quota-bound
  // ones do): a failing close means the bytes may not be there.
  if (detail::CloseForWrites()(fd) != 0 && written) {
    written = false;
    writeErrno = errno;
  }
  if (!written) {
    fs::remove(temp, ec);
    SetError(error, "cannot write " + temp.string() + ": " + std::strerror(writeErrno));
    return false;
  }
  fs::rename(temp, target, ec);
  if (ec) {
    const std::string reason = ec.message();  // before the clean-up reuses ec
    fs::remove(temp, ec);
    SetError(error, "cannot replace " + target.string() + ": " + reason);
    return false;
  }
  SyncFolder(target.parent_path().empty() ? fs::path(".") : target.parent_path());
  return true;
}

bool CreatePrivateFolders(const fs::path& folder, std::string* error) {
  std::error_code ec;
  if (folder.empty()) {
    SetError(error, "no folder given");
    return false;
  }
  if (fs::is_directory(folder, ec)) return true;
  // Parents first, each made 0700 if it is missing; a folder someone else makes meanwhile is fine.
  const fs::path parent = folder.parent_path();
  if (!parent.empty() && parent != folder && !CreatePrivateFolders(parent, error)) return false;
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    SetError(error, "cannot create " + folder.string() + ": " + std::strerror(errno));
    return false;
  }
  if (!fs::is_directory(folder, ec)) {
    SetError(error, folder.string() + " is not a folder");
    return false;
  }
  return true;
}

void RemoveAbandonedTemporaryFiles(const fs::path& stagingFolder) {
  if (!IsRealFolder(stagingFolder)) return;
  // Held throughout, so no write of this process starts or ends while its name is looked up.
  std::lock_guard lock(UnderWay().mutex);
  std::error_code ec;
  for (fs::directory_iterator it(stagingFolder, ec), end; !ec && it != end; it.increment(ec)) {
    // <target name>.<process>.<count>.tmp, as TemporaryName makes them.
    const std::string name = it->path().filename().string();
    if (!name.ends_with(".tmp")) continue;
    const std::size_t countDot = name.rfind('.', name.size() - 5);
    if (countDot == std::string::npos || countDot == 0) continue;
    const std::size_t pidDot = name.rfind('.', countDot - 1);
    if (pidDot == std::string::npos) continue;
    const std::string pidText = name.substr(pidDot + 1, countDot - pidDot - 1);
    if (pidText.empty() || pidText.size() > 9 || pidText.find_first_not_of("0123456789") != std::string::npos) continue;
    const pid_t pid = static_cast<pid_t>(std::stol(pidText));
    // Another live process may be writing it now, and so may this one's background writers; a
    // process that is gone never will.
    const bool writerAlive =
        pid == ::getpid() ? UnderWay().names.contains(name) : (::kill(pid, 0) == 0 || errno == EPERM);
    std::error_code entryError;
    if (!writerAlive && it->symlink_status(entryError).type() == fs::file_type::regular)
      fs::remove(it->path(), entryError);
  }
}

namespace detail {
CloseFunction& CloseForWrites() {
  static CloseFunction close = ::close;
  return close;
}
}  // namespace detail

bool CopyFileAtomically(const fs::path& source, const fs::path& target, const fs::path& stagingFolder,
                        std::string* error) {
  auto contents = ReadWholeFile(source);
  if (!contents) {
    SetError(error, "cannot read " + source.string());
    return false;
  }
  return WriteFileAtomically(target, *contents, stagingFolder, error);
}

}  // namespace quillow
