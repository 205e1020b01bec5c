// What a traced run asked of the file system, read from strace's output
// (strace -ff -o PREFIX -e trace=%file: a file per thread, a call per line).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace huevane::reliability {

struct FileCall {
  std::string name;                // "openat", "mkdir", "execve", ...
  std::vector<std::string> paths;  // its quoted arguments, as strace shows them
  std::string line;                // the whole line, for messages
};

// A line of strace output as a call; a call with an empty name for lines
// that are none (signals, exits).
FileCall ParseTraceLine(const std::string& line);

// Whether the call may write a file: an open for writing or creating, or a
// call that makes, removes, renames or changes one.
bool Writes(const FileCall& call);

// Whether writing at path writes a file: everywhere but the devices of /dev
// and the process files of /proc. Relative paths are in some folder.
bool IsFilePath(const std::string& path);

// Every call in the files named PREFIX.<id> (strace -ff -o PREFIX).
std::vector<FileCall> ReadTrace(const std::filesystem::path& prefix);

}  // namespace huevane::reliability
