// huevane.exe read back the way Windows reads it: the version Explorer
// shows, the manifest the loader applies, and no debug sections. The
// program's Windows path comes in HUEVANE_EXE.
#include <gtest/gtest.h>
// clang-format off
#include <windows.h>
// clang-format on

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace huevane::executable_test {
namespace {

// Reads the built program in three ways: its version resource through the version API, its
// manifest through an activation context, and its raw headers from the file's bytes. ProgramPath
// feeds the fixture, whose SetUp skips the test when there is no path, so the test bodies can rely
// on path_. VersionInfo and ManifestContext load in their constructors and answer queries from
// what they hold. The tests assert present() or valid() first, because a failed query gives a
// placeholder text, a null pointer or an empty container, not an error.
std::wstring ProgramPath() {
  wchar_t path[MAX_PATH] = {};
  const DWORD length = GetEnvironmentVariableW(L"HUEVANE_EXE", path, MAX_PATH);
  // On success the length leaves out the terminator; when the buffer is too small it is the size
  // needed, so MAX_PATH or more means that path holds no usable value. Zero covers an unset or
  // empty variable.
  return length > 0 && length < MAX_PATH ? std::wstring(path, length) : std::wstring();
}

class Executable : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = ProgramPath();
    if (path_.empty()) GTEST_SKIP() << "HUEVANE_EXE names no program";
  }
  std::wstring path_;
};

// ---- The version resource

class VersionInfo {
 public:
  explicit VersionInfo(const std::wstring& path) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    data_.resize(size);
    // Clearing the buffer on failure makes emptiness the one sign of a missing resource, which
    // present() tests.
    if (size == 0 || !GetFileVersionInfoW(path.c_str(), 0, size, data_.data())) data_.clear();
  }
  bool present() const { return !data_.empty(); }

  // The result points into data_, so it is valid only while this VersionInfo lives. Null means no
  // resource or a block too short for the structure.
  const VS_FIXEDFILEINFO* Fixed() const {
    void* value = nullptr;
    UINT size = 0;
    if (!present() || !VerQueryValueW(data_.data(), L"\\", &value, &size) ||
        size < sizeof(VS_FIXEDFILEINFO)) {
      return nullptr;
    }
    return static_cast<const VS_FIXEDFILEINFO*>(value);
  }

  // A string of the first language the resource lists.
  std::wstring String(const wchar_t* name) const {
    // Mirrors one entry of the translation table: two 16-bit values, language first. Only the
    // first entry is read.
    struct Translation {
      WORD language, codePage;
    };
    void* value = nullptr;
    UINT size = 0;
    if (!present() || !VerQueryValueW(data_.data(), L"\\VarFileInfo\\Translation", &value, &size) ||
        size < sizeof(Translation)) {
      return L"(no translation)";
    }
    const auto* translation = static_cast<const Translation*>(value);
    wchar_t key[128];
    // The strings are filed under language and code page as eight hex digits: 0x0409 and 0x04B0
    // give \StringFileInfo\040904b0\ProductName. Without the zero padding the key would not match.
    swprintf(key, 128, L"\\StringFileInfo\\%04x%04x\\%ls", translation->language,
             translation->codePage, name);
    if (!VerQueryValueW(data_.data(), key, &value, &size) || size == 0) return L"(none)";
    return std::wstring(static_cast<const wchar_t*>(value));
  }

 private:
  mutable std::vector<unsigned char> data_;
};

// Widens char by char without any decoding, so it is right for ASCII only.
std::wstring Widen(const char* ascii) {
  return std::wstring(ascii, ascii + std::strlen(ascii));
}

TEST_F(Executable, TheVersionResourceNamesTheProductAndTheProjectsVersion) {
  const VersionInfo info(path_);
  ASSERT_TRUE(info.present()) << "no version resource";
  const VS_FIXEDFILEINFO* fixed = info.Fixed();
  ASSERT_NE(fixed, nullptr);
  EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
  // MAKELONG takes the low word first, hence minor before major: version 2.5 gives 0x00020005. The
  // low half packs patch and tweak the same way.
  const DWORD high = MAKELONG(HUEVANE_VERSION_MINOR, HUEVANE_VERSION_MAJOR);
  const DWORD low = MAKELONG(HUEVANE_VERSION_TWEAK, HUEVANE_VERSION_PATCH);
  EXPECT_EQ(fixed->dwFileVersionMS, high);
  EXPECT_EQ(fixed->dwFileVersionLS, low);
  EXPECT_EQ(fixed->dwProductVersionMS, high);
  EXPECT_EQ(fixed->dwProductVersionLS, low);
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));

  EXPECT_EQ(info.String(L"ProductName"), L"Huevane");
  EXPECT_EQ(info.String(L"ProductVersion"), Widen(HUEVANE_VERSION_TEXT));
  EXPECT_EQ(info.String(L"FileVersion"), Widen(HUEVANE_VERSION_TEXT));
  EXPECT_EQ(info.String(L"OriginalFilename"), L"huevane.exe");
  EXPECT_NE(info.String(L"FileDescription").find(L"Huevane"), std::wstring::npos);
}

// ---- The manifest, through an activation context made from it, as the
// loader makes one at start-up: a manifest Windows cannot parse fails here.

class ManifestContext {
 public:
  explicit ManifestContext(const std::wstring& path) {
    ACTCTXW request{};
    request.cbSize = sizeof request;
    // Without this flag lpResourceName is ignored.
    request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    request.lpSource = path.c_str();
    request.lpResourceName = MAKEINTRESOURCEW(1);  // CREATEPROCESS_MANIFEST_RESOURCE_ID
    handle_ = CreateActCtxW(&request);
    // Must directly follow the creating call, before another API call can replace the value. It
    // means something only when valid() is false.
    error_ = GetLastError();
  }
  ~ManifestContext() {
    if (valid()) ReleaseActCtx(handle_);
  }
  // A copy would release the same handle a second time.
  ManifestContext(const ManifestContext&) = delete;
  ManifestContext& operator=(const ManifestContext&) = delete;

  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  DWORD error() const { return error_; }
  HANDLE handle() const { return handle_; }

  // A null nameSpace asks for the default settings namespace. The size passed below counts
  // characters, not bytes.
  std::wstring Setting(const wchar_t* nameSpace, const wchar_t* name) const {
    wchar_t value[256] = {};
    SIZE_T written = 0;
    if (!QueryActCtxSettingsW(0, handle_, nameSpace, name, value, 256, &written)) {
      return L"(unset)";
    }
    return value;
  }

  // The system ids the context holds. Windows 10 1903 and Wine add a
  // 64-bit MaxVersionTested to each element, which older headers (and
  // systems) lack: the layout is told by the size the query fills.
  std::set<std::wstring> SupportedSystems() const {
    // The part common to both layouts: a 16-byte GUID and a 4-byte type, 20 bytes without padding.
    struct Element {
      GUID id;
      DWORD type;
    };
    std::vector<unsigned char> buffer(4096);
    SIZE_T filled = 0;
    std::set<std::wstring> systems;
    if (!QueryActCtxW(0, handle_, nullptr, CompatibilityInformationInActivationContext,
                      buffer.data(), buffer.size(), &filled) ||
        filled < sizeof(DWORD)) {
      return systems;
    }
    DWORD count = 0;
    std::memcpy(&count, buffer.data(), sizeof count);
    // The 64-bit field aligns elements to 8 bytes, so the count is padded to 8 and an element
    // takes 16 + 4 + 4 (padding) + 8 = 32. Five systems fill 8 + 5 * 32 = 168 bytes in this
    // layout, against 4 + 5 * 20 = 104 in the older one.
    const bool withMaxVersion = filled == 8 + std::size_t{count} * 32;
    const std::size_t first = withMaxVersion ? 8 : 4;
    const std::size_t stride = withMaxVersion ? 32 : 20;
    // The second condition stops before an element that would reach past the bytes filled,
    // whatever the count says.
    for (DWORD i = 0; i < count && first + (i + 1) * stride <= filled; ++i) {
      Element element;
      // Copies just the leading 20 bytes, so a 32-byte element loses only its padding and
      // MaxVersionTested.
      std::memcpy(&element, buffer.data() + first + i * stride, sizeof element);
      if (element.type != ACTCTX_COMPATIBILITY_ELEMENT_TYPE_OS) continue;
      wchar_t text[64] = {};
      // Writes braces and upper-case digits, the form in which the expected ids are spelled.
      StringFromGUID2(element.id, text, 64);
      systems.insert(text);
    }
    return systems;
  }

  // The identities of the assemblies the context resolved, the program's
  // own first: 'Name,processorArchitecture="amd64",...,version="6.0.0.0"'.
  std::vector<std::wstring> Assemblies() const {
    // The answers carry their strings after the structure.
    std::vector<unsigned char> context(8192);
    std::vector<std::wstring> names;
    if (!QueryActCtxW(0, handle_, nullptr, ActivationContextDetailedInformation, context.data(),
                      context.size(), nullptr)) {
      return names;
    }
    const auto* detail =
        reinterpret_cast<const ACTIVATION_CONTEXT_DETAILED_INFORMATION*>(context.data());
    // Assembly indexes start at 1, so the last one equals the count and the loop includes it.
    for (DWORD index = 1; index <= detail->ulAssemblyCount; ++index) {
      std::vector<unsigned char> buffer(8192);
      if (!QueryActCtxW(0, handle_, &index, AssemblyDetailedInformationInActivationContext,
                        buffer.data(), buffer.size(), nullptr)) {
        // An assembly whose query fails is left out, so the list can be shorter than the count.
        continue;
      }
      const auto* assembly =
          reinterpret_cast<const ACTIVATION_CONTEXT_ASSEMBLY_DETAILED_INFORMATION*>(buffer.data());
      if (assembly->lpAssemblyEncodedAssemblyIdentity != nullptr) {
        // The identity text lies in buffer, which ends with this pass of the loop, so it is copied
        // into a string here.
        names.emplace_back(assembly->lpAssemblyEncodedAssemblyIdentity);
      }
    }
    return names;
  }

 private:
  HANDLE handle_ = INVALID_HANDLE_VALUE;
  DWORD error_ = 0;
};

TEST_F(Executable, TheManifestAsksForPerMonitorScaling) {
  const ManifestContext context(path_);
  ASSERT_TRUE(context.valid()) << "no usable manifest, error " << context.error();
  EXPECT_EQ(
      context.Setting(L"http://schemas.microsoft.com/SMI/2016/WindowsSettings", L"dpiAwareness"),
      L"PerMonitorV2, PerMonitor");
  // The fallback of the systems before Windows 10 1607.
  EXPECT_EQ(context.Setting(nullptr, L"dpiAware"), L"true/pm");
}

TEST_F(Executable, TheManifestNamesEverySystemFromVistaToWindows11) {
  const ManifestContext context(path_);
  ASSERT_TRUE(context.valid()) << "no usable manifest, error " << context.error();
  const std::set<std::wstring> expected = {
      L"{E2011457-1546-43C5-A5FE-008DEEE3D3F0}",  // Vista
      L"{35138B9A-5D96-4FBD-8E2D-A2440225F93A}",  // 7
      L"{4A2F28E3-53B9-4441-BA9C-D69D4A4A6E38}",  // 8
      L"{1F676C76-80E1-4239-95BB-83D0F6D0DA78}",  // 8.1
      L"{8E0F7A12-BFB3-4FE8-B9A5-48FD50A15A9A}",  // 10 and 11
  };
  // Comparing whole sets makes an additional id fail as well as a missing one; their order in the
  // manifest does not matter.
  EXPECT_EQ(context.SupportedSystems(), expected);
}

// The help box is drawn by the common controls the context resolves. (Wine
// loads its 6.0 assembly but has DllGetVersion answer 5.81, so the version
// is read from the context.)
TEST_F(Executable, TheManifestBringsCommonControlsSix) {
  const ManifestContext context(path_);
  ASSERT_TRUE(context.valid()) << "no usable manifest, error " << context.error();
  const std::vector<std::wstring> assemblies = context.Assemblies();
  const auto controls = std::find_if(assemblies.begin(), assemblies.end(), [](const auto& name) {
    // The comma ends the name, so an assembly whose name merely begins this way does not match.
    return name.rfind(L"Microsoft.Windows.Common-Controls,", 0) == 0;
  });
  ASSERT_NE(controls, assemblies.end()) << "no common controls among " << assemblies.size();
  EXPECT_NE(controls->find(L"version=\"6.0."), std::wstring::npos);
  EXPECT_NE(controls->find(L"publicKeyToken=\"6595b64144ccf1df\""), std::wstring::npos);
  ASSERT_FALSE(assemblies.empty());
  EXPECT_EQ(assemblies.front().rfind(L"Huevane,", 0), 0u);
  // The manifest's version has four parts and the project's text is expected to be its beginning:
  // 1.2.3 must be followed by a dot and the last number.
  EXPECT_NE(assemblies.front().find(L"version=\"" + Widen(HUEVANE_VERSION_TEXT) + L"."),
            std::wstring::npos);
}

// ---- The file itself

TEST_F(Executable, CarriesNoSymbolsOrDebugSections) {
  std::ifstream in(path_.c_str(), std::ios::binary);
  // The extra parentheses keep this from being parsed as a function declaration.
  const std::vector<char> file((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
  ASSERT_GE(file.size(), sizeof(IMAGE_DOS_HEADER));
  IMAGE_DOS_HEADER dos;
  std::memcpy(&dos, file.data(), sizeof dos);
  ASSERT_EQ(dos.e_magic, IMAGE_DOS_SIGNATURE);
  const auto at = static_cast<std::size_t>(dos.e_lfanew);
  // The size is checked before each copy, so a truncated file fails the test and is not read past
  // its end.
  ASSERT_LE(at + sizeof(IMAGE_NT_HEADERS64), file.size());
  IMAGE_NT_HEADERS64 nt;
  std::memcpy(&nt, file.data() + at, sizeof nt);
  ASSERT_EQ(nt.Signature, IMAGE_NT_SIGNATURE);
  EXPECT_EQ(nt.FileHeader.PointerToSymbolTable, 0u);
  EXPECT_EQ(nt.FileHeader.NumberOfSymbols, 0u);

  // Long section names (".debug_info") live in the symbol table's strings
  // and show as "/4"; a short one may be ".debug".
  const std::size_t sections =
      at + offsetof(IMAGE_NT_HEADERS64, OptionalHeader) + nt.FileHeader.SizeOfOptionalHeader;
  // The section table follows the optional header, whose size is taken from the file header, not
  // from the structure.
  for (WORD i = 0; i < nt.FileHeader.NumberOfSections; ++i) {
    IMAGE_SECTION_HEADER section;
    const std::size_t from = sections + i * sizeof section;
    ASSERT_LE(from + sizeof section, file.size());
    std::memcpy(&section, file.data() + from, sizeof section);
    // A name of exactly eight characters has no terminator in the header, so the length is capped
    // at 8.
    const std::string name(reinterpret_cast<const char*>(section.Name),
                           strnlen(reinterpret_cast<const char*>(section.Name), 8));
    EXPECT_FALSE(!name.empty() && name[0] == '/') << "a section with a long name";
    EXPECT_NE(name.rfind(".debug", 0), 0u) << name;
  }
}

}  // namespace
}  // namespace huevane::executable_test
