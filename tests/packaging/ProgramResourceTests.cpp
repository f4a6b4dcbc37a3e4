// What Windows reads from the program and the installer before either runs:
// the version resource and the application manifest.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PackageSupport.h"
#include "e2e/PinwickProcess.h"
#include "support/CaseName.h"

namespace {

// Each failing step returns its own text in parentheses, so that a failed comparison shows how far
// the lookup came.
std::string versionValue(const std::string& file, const char* name)
{
    DWORD ignored = 0;
    DWORD size = GetFileVersionInfoSizeA(file.c_str(), &ignored);
    if (!size)
        return "(no version resource)";
    std::vector<char> data(size);
    if (!GetFileVersionInfoA(file.c_str(), 0, size, data.data()))
        return "(unreadable)";
    struct Translation {
        WORD language;
        WORD codePage;
    }* translation = nullptr;
    UINT length = 0;
    if (!VerQueryValueA(data.data(), "\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation), &length))
        return "(no translation)";
    char path[128];
    // The strings stand in a block named by language and code page, four hex digits each: 0x0409
    // and 0x04b0 give "\\StringFileInfo\\040904b0\\ProductName". The part before the name takes 25
    // characters, which leaves 102 for the name and one for the terminator.
    wsprintfA(path, "\\StringFileInfo\\%04x%04x\\%s", translation->language, translation->codePage, name);
    char* value = nullptr;
    if (!VerQueryValueA(data.data(), path, reinterpret_cast<void**>(&value), &length))
        return "(missing)";
    return value;
}

struct VersionCase {
    const char* what;
    bool installer;
    const char* name;
    const char* value;
};

class VersionResource : public testing::TestWithParam<VersionCase> {};

TEST_P(VersionResource, Names)
{
    const VersionCase& c = GetParam();
    EXPECT_EQ(versionValue(c.installer ? setupPath() : builtProgramPath(), c.name), c.value);
}

INSTANTIATE_TEST_SUITE_P(
    ProgramResources, VersionResource,
    testing::Values(VersionCase{"program ProductName", false, "ProductName", "Pinwick"},
                    VersionCase{"program ProductVersion", false, "ProductVersion", "2.1"},
                    VersionCase{"program FileVersion", false, "FileVersion", "2.1"},
                    VersionCase{"program FileDescription", false, "FileDescription", "Pinwick notes and reminders"},
                    VersionCase{"program LegalCopyright", false, "LegalCopyright", "Copyright (c) 2026 the Pinwick developers"},
                    VersionCase{"program OriginalFilename", false, "OriginalFilename", "pinwick.exe"},
                    VersionCase{"installer ProductName", true, "ProductName", "Pinwick"},
                    VersionCase{"installer ProductVersion", true, "ProductVersion", "2.1"}),
    CaseWhat());

TEST(ProgramResources, ProgramVersionNumbersAre2_1)
{
    DWORD ignored = 0;
    // The extra byte keeps the vector from being empty when the size comes back as 0; the
    // assertion below then reports the failure.
    std::vector<char> data(GetFileVersionInfoSizeA(builtProgramPath().c_str(), &ignored) + 1);
    ASSERT_TRUE(GetFileVersionInfoA(builtProgramPath().c_str(), 0, DWORD(data.size()), data.data()));
    VS_FIXEDFILEINFO* info = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&info), &length));
    // The high word is the major and the low word the minor number, so 0x0002 and 0x0001 make 2.1.
    // These binary fields are stored apart from the version strings and can differ from them.
    EXPECT_EQ(info->dwFileVersionMS, 0x00020001u);
    EXPECT_EQ(info->dwProductVersionMS, 0x00020001u);
}

TEST(ProgramResources, ManifestsAskForNoAdministratorRights)
{
    // A file that cannot be loaded or has no manifest gives an empty text, in which nothing is
    // found, so it fails here too.
    for (const std::string& file : {builtProgramPath(), setupPath()})
        EXPECT_NE(manifestOf(file).find("level=\"asInvoker\""), std::string::npos) << file;
}

TEST(ProgramResources, ProgramManifestNamesWindowsVersionsCommonControls6AndPerMonitorDpiAwareness)
{
    const std::string manifest = manifestOf(builtProgramPath());
    // A plain text search, not an XML parse: the quotes and the missing space before "/>" have to
    // match the manifest exactly.
    for (const char* windows : {"{35138b9a-5d96-4fbd-8e2d-a2440225f93a}", "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"})
        EXPECT_NE(manifest.find(std::string("<supportedOS Id=\"") + windows + "\"/>"), std::string::npos) << windows;
    EXPECT_NE(manifest.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""), std::string::npos);
    // Starting at the ">" leaves the element's attributes open but pins its whole content.
    EXPECT_NE(manifest.find(">true/pm</dpiAware>"), std::string::npos);
    EXPECT_NE(manifest.find(">PerMonitorV2, PerMonitor</dpiAwareness>"), std::string::npos);
}

}  // namespace
