/*
 * Turns strace output into a list of calls and tells which of them may change files. ReadTrace
 * finds the files of one run, hands each line to ParseTraceLine and keeps what comes back with a
 * name. Writes judges a call and IsFilePath a path, each without the other, so a caller combines
 * the two. Neither looks at the result: a failed attempt counts like a successful one.
 */
#include "tests/reliability/trace.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <string_view>

namespace huevane::reliability {
namespace {

// Calls that make, remove, rename or change a file whatever their flags.
constexpr std::array<std::string_view, 26> kChangingCalls = {
    "creat",     "mkdir",    "mkdirat",  "mknod",     "mknodat",    "rename", "renameat",
    "renameat2", "unlink",   "unlinkat", "rmdir",     "link",       "linkat", "symlink",
    "symlinkat", "truncate", "chmod",    "fchmodat",  "chown",      "lchown", "fchownat",
    "utimensat", "utimes",   "setxattr", "lsetxattr", "removexattr"};

constexpr std::array<std::string_view, 3> kOpenCalls = {"open", "openat", "openat2"};

// Matched as text in an open's arguments; one is enough, so O_RDONLY|O_TMPFILE counts as a write.
constexpr std::array<std::string_view, 5> kWriteFlags = {"O_WRONLY", "O_RDWR", "O_CREAT", "O_TRUNC",
                                                         "O_TMPFILE"};

template <std::size_t N>
bool OneOf(std::string_view name, const std::array<std::string_view, N>& names) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

FileCall ParseTraceLine(const std::string& line) {
  FileCall call;
  call.line = line;
  const std::size_t paren = line.find('(');
  // The parenthesis alone does not tell: "+++ killed by SIGSEGV (core dumped) +++" has one too.
  if (paren == std::string::npos || line.starts_with("---") || line.starts_with("+++")) {
    return call;
  }
  call.name = line.substr(0, paren);
  // The arguments end where the result begins.
  const std::size_t end = line.rfind(") = ");
  // A line without a result is read to its end.
  const std::size_t argsEnd = end == std::string::npos ? line.size() : end;
  for (std::size_t i = paren + 1; i < argsEnd; ++i) {
    if (line[i] != '"') continue;
    std::string path;
    for (++i; i < argsEnd && line[i] != '"'; ++i) {
      // Keeps the backslash and takes the next character unseen, so \" does not end the path.
      if (line[i] == '\\' && i + 1 < argsEnd) path += line[i++];
      path += line[i];
    }
    call.paths.push_back(path);
  }
  return call;
}

bool Writes(const FileCall& call) {
  if (OneOf(call.name, kChangingCalls)) return true;
  if (!OneOf(call.name, kOpenCalls)) return false;
  const std::size_t end = call.line.rfind(") = ");
  const std::string_view args = std::string_view(call.line).substr(0, end);
  return std::any_of(kWriteFlags.begin(), kWriteFlags.end(),
                     [&](std::string_view flag) { return args.find(flag) != args.npos; });
}

bool IsFilePath(const std::string& path) {
  // Must come before the /dev/ test below, which would turn it away.
  if (path.starts_with("/dev/shm/")) return true;  // shared memory is a file system
  return !path.starts_with("/dev/") && !path.starts_with("/proc/");
}

std::vector<FileCall> ReadTrace(const std::filesystem::path& prefix) {
  std::vector<FileCall> calls;
  // With the dot, prefix "run" takes "run.71" but not "run2.71".
  const std::string start = prefix.filename().string() + ".";
  // The folder's order is unspecified: calls are in sequence within one thread's file, not across
  // threads.
  for (const auto& entry : std::filesystem::directory_iterator(prefix.parent_path())) {
    if (!entry.path().filename().string().starts_with(start)) continue;
    std::ifstream in(entry.path());
    std::string line;
    while (std::getline(in, line)) {
      FileCall call = ParseTraceLine(line);
      if (!call.name.empty()) calls.push_back(std::move(call));
    }
  }
  return calls;
}

}  // namespace huevane::reliability
