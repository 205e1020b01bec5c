// Hostile pictures through the real program: each bad file of the picture
// suite, files declaring enormous pictures and names that are no files, as
// both backdrop0.bmp and backdrop1.bmp beside a copy of the program. The program either ends with
// status 1 and one line naming the picture, or shows it and ends on Escape;
// it never crashes, hangs or takes much memory.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/bmp/bmp_bytes.h"
#include "tests/bmp/testdata.h"
#include "tests/reliability/lines.h"
#include "tests/reliability/program_on_x.h"
#include "tests/support/program_folder.h"

namespace huevane::reliability {
namespace {

using namespace std::chrono_literals;
namespace fixtures = platform::bmp::fixtures;

// Far above the program's own few tens of MiB, far below what decoding an
// enormous declared picture would take.
constexpr long kMaxRssKiB = 100 * 1024;

// A hostile picture: what is put in place of each backdrop file.
struct Picture {
  std::string name;
  std::function<void(const std::filesystem::path&)> put;
};

Picture FileOf(std::string name, fixtures::Bytes bytes) {
  return {std::move(name), [bytes = std::move(bytes)](const std::filesystem::path& at) {
            std::ofstream(at, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size()));
          }};
}

std::vector<Picture> HostilePictures() {
  std::vector<Picture> pictures;
  for (const auto& path : fixtures::BmpFiles(fixtures::SuiteFolder() / "b")) {
    pictures.push_back(FileOf("bmpsuite/b/" + path.filename().string(), fixtures::ReadBytes(path)));
  }
  // Declares 10^10 pixels in a file of a few hundred bytes.
  pictures.push_back(
      FileOf("100000x100000, 8 bits", fixtures::MakeBmp({.width = 100000,
                                                         .height = 100000,
                                                         .palette = fixtures::GreyRamp(),
                                                         .pixels = fixtures::Bytes(64, 0x80)})));
  // The largest picture the loader takes, run-length coded to nothing: the
  // end-of-picture code at once.
  pictures.push_back(FileOf("16384x16384 run-length, ending at once",
                            fixtures::MakeBmp({.width = 16384,
                                               .height = 16384,
                                               .compression = 1,
                                               .palette = fixtures::GreyRamp(),
                                               .pixels = {0, 1}})));
  // The largest picture the loader takes with every pixel there: 256 MiB of
  // zeros, a sparse file that costs no disk.
  pictures.push_back({"16384x16384, 8 bits, complete", [](const std::filesystem::path& at) {
                        const fixtures::Bytes head = fixtures::MakeBmp(
                            {.width = 16384, .height = 16384, .palette = fixtures::GreyRamp()});
                        FileOf("", head).put(at);
                        std::filesystem::resize_file(at, head.size() + std::size_t{16384} * 16384);
                      }});
  // Names that are no files: reading them would block, never end, or fail.
  pictures.push_back({"a named pipe nobody writes to", [](const std::filesystem::path& at) {
                        ASSERT_EQ(mkfifo(at.c_str(), 0600), 0) << std::strerror(errno);
                      }});
  pictures.push_back({"a link to /dev/zero", [](const std::filesystem::path& at) {
                        std::filesystem::create_symlink("/dev/zero", at);
                      }});
  pictures.push_back(
      {"a folder", [](const std::filesystem::path& at) { std::filesystem::create_directory(at); }});
  return pictures;
}

struct Outcome {
  bool shown = false;  // reached the frame loop and ended on Escape
  xtest::ProcessEnd end;
};

Outcome RunWith(const xtest::XServer& server, const std::filesystem::path& program) {
  ProgramOnX run(server, {program.string()});
  Outcome outcome;
  // The box comes before any picture is read.
  EXPECT_TRUE(run.DismissHelp(10s)) << "the help box did not come, or stayed";
  // Escape is only read in the frame loop, which a refused picture never
  // reaches: the program has ended with its line by then.
  if (run.WaitForWindow(5s)) {
    outcome.shown = true;
    run.Press("Escape");
  }
  outcome.end = run.program().Finish(10s);
  return outcome;
}

TEST(HostilePictures, EndWithOneLineOrShowNeverCrashHangOrBloat) {
  HUEVANE_REQUIRE_SUITE();
  const xtest::XServer server({640, 480, false});
  const xtest::ProgramFolder folder(HUEVANE_PROGRAM);

  int refused = 0, shown = 0;
  long mostRss = 0;
  for (const Picture& picture : HostilePictures()) {
    SCOPED_TRACE(picture.name);
    for (const char* name : {"backdrop0.bmp", "backdrop1.bmp"}) {
      folder.Remove(name);
      picture.put(folder.folder() / name);
    }
    const Outcome outcome = RunWith(server, folder.executable());
    const xtest::ProcessEnd& end = outcome.end;
    EXPECT_TRUE(end.exited) << Describe(end) << "\nstderr:\n" << end.err;
    if (!end.exited) continue;
    const auto lines = Lines(end.err);
    if (end.status == 1) {
      ++refused;
      ASSERT_EQ(lines.size(), 1u) << end.err;
      EXPECT_TRUE(lines[0].starts_with("huevane: ")) << lines[0];
      EXPECT_NE(lines[0].find("backdrop"), std::string::npos) << lines[0] << "\nnames no picture";
    } else {
      ++shown;
      EXPECT_EQ(end.status, 0);
      EXPECT_TRUE(outcome.shown) << "ended with status 0 before Escape";
      EXPECT_EQ(end.err, "");
    }
    EXPECT_LT(end.maxRssKiB, kMaxRssKiB);
    mostRss = std::max(mostRss, end.maxRssKiB);
    std::cout << picture.name << ": " << (end.status == 1 ? lines.at(0) : "shown") << " ("
              << end.maxRssKiB << " KiB, " << end.took.count() << " ms)\n";
  }
  std::cout << refused << " refused, " << shown << " shown, peak RSS at most " << mostRss
            << " KiB\n";
}

}  // namespace
}  // namespace huevane::reliability
