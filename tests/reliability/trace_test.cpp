// The checker of traced runs must see a write wherever strace shows one, or
// a clean trace would prove nothing.
#include "tests/reliability/trace.h"

#include <gtest/gtest.h>

namespace huevane::reliability {
namespace {

TEST(Trace, TellsWritesFromReadsOnLinesAsStraceShowsThem) {
  struct Case {
    const char* line;
    bool writes;
    const char* firstPath;
  };
  // The failed openat and mkdir still count as writes, since the attempt is what matters. readlink
  // and execve name paths but change nothing, and their further quoted strings land in paths after
  // the first.
  const Case cases[] = {
      {R"(openat(AT_FDCWD, "/usr/lib/libX11.so.6", O_RDONLY|O_CLOEXEC) = 3)", false,
       "/usr/lib/libX11.so.6"},
      {R"(openat(AT_FDCWD, "/root/.dbus/x", O_WRONLY|O_CREAT|O_TRUNC, 0666) = 4)", true,
       "/root/.dbus/x"},
      {R"(openat(AT_FDCWD, "x", O_RDWR) = -1 ENOENT (No such file or directory))", true, "x"},
      {R"(open("/tmp/t", O_RDONLY|O_TMPFILE, 0600) = 5)", true, "/tmp/t"},
      {R"(openat2(AT_FDCWD, "/a", {flags=O_WRONLY|O_CREAT, mode=0644}, 24) = 3)", true, "/a"},
      {R"(mkdir("/root/.cache", 0700) = -1 EEXIST (File exists))", true, "/root/.cache"},
      {R"(rename("/a \"b\"", "/c") = 0)", true, "/a \\\"b\\\""},
      {R"(unlinkat(AT_FDCWD, "/tmp/x", 0) = 0)", true, "/tmp/x"},
      {R"(readlink("/proc/self/exe", "/build/huevane", 4095) = 14)", false, "/proc/self/exe"},
      {R"(execve("/usr/bin/dbus-launch", ["dbus-launch"], 0x7ffd /* 46 vars */) = -1 ENOENT)",
       false, "/usr/bin/dbus-launch"},
  };
  for (const Case& c : cases) {
    const FileCall call = ParseTraceLine(c.line);
    EXPECT_EQ(Writes(call), c.writes) << c.line;
    // Stops the test here if nothing was parsed, as paths[0] below would read past the end.
    ASSERT_FALSE(call.paths.empty()) << c.line;
    // Escapes stay as strace prints them: the rename case expects /a \"b\" with its backslashes.
    EXPECT_EQ(call.paths[0], c.firstPath) << c.line;
  }
  // Both ends of a rename must be kept, or a check of the paths would miss the target.
  EXPECT_EQ(ParseTraceLine(R"(rename("/a", "/b") = 0)").paths.size(), 2u);
  // An empty name is what makes ReadTrace drop such a line.
  EXPECT_TRUE(ParseTraceLine("+++ exited with 0 +++").name.empty());
  EXPECT_TRUE(ParseTraceLine("--- SIGCHLD {si_signo=SIGCHLD} ---").name.empty());
}

TEST(Trace, OnlyDevicesAndProcessFilesAreNoFiles) {
  EXPECT_FALSE(IsFilePath("/dev/null"));
  EXPECT_FALSE(IsFilePath("/proc/self/fd/3"));
  // Under /dev/, yet a file: the exception has to win over the general rule.
  EXPECT_TRUE(IsFilePath("/dev/shm/sdl-frame"));
  EXPECT_TRUE(IsFilePath("/tmp/x"));
  EXPECT_TRUE(IsFilePath("relative"));
  // Shares its first letters with /dev/ but lacks the slash, so a prefix test without it would
  // fail here.
  EXPECT_TRUE(IsFilePath("/device"));
}

}  // namespace
}  // namespace huevane::reliability
