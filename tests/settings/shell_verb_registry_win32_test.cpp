// The Explorer verbs against the real registry. The current-user root is
// redirected to a key of the test's own, so the prefix's own classes are
// never touched.
#include "settings/shell_verb_registry_win32.h"

#include <gtest/gtest.h>

#include <string>

#include <windows.h>

namespace {

// The tests compare against this value with its terminator, since sizeof counts it.
const char kCommand[] = "\"C:\\Tools\\app.exe\" /file \"%1\"";

// SetUp makes a key per process under the current user with Software\Classes inside it. It then
// redirects HKEY_CURRENT_USER to that key, so the code's registry calls land in classes. Last, it
// builds one verb for all files ("*") and one for folders ("Directory").
class ShellVerbRegistryTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test runs that overlap in separate keys.
        rootPath = "Software\\Crumblewick verb test " + std::to_string(GetCurrentProcessId());
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, rootPath.c_str(), 0, nullptr, 0,
                                  KEY_ALL_ACCESS, nullptr, &root, nullptr),
                  ERROR_SUCCESS);
        ASSERT_EQ(RegCreateKeyExA(root, "Software\\Classes", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                  &classes, nullptr),
                  ERROR_SUCCESS);
        // Both keys are made through the real root before redirecting; afterwards
        // HKEY_CURRENT_USER\Software\Classes resolves to classes.
        ASSERT_EQ(RegOverridePredefKey(HKEY_CURRENT_USER, root), ERROR_SUCCESS);
        ASSERT_TRUE(makeShellVerb("*", kCommand, allFiles));
        ASSERT_TRUE(makeShellVerb("Directory", kCommand, folders));
    }
    void TearDown() override {
        // The redirect must go first: while it is active, HKEY_CURRENT_USER means root, and
        // rootPath wouldn't be found under it for the delete.
        RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
        if (classes != nullptr) {
            RegCloseKey(classes);
        }
        if (root != nullptr) {
            RegCloseKey(root);
        }
        // Deletes the whole test tree, including any verbs left behind.
        RegDeleteTreeA(HKEY_CURRENT_USER, rootPath.c_str());
    }

    bool keyExists(const char* path) const {
        HKEY key = nullptr;
        if (RegOpenKeyExA(classes, path, 0, KEY_READ, &key) != ERROR_SUCCESS) {
            return false;
        }
        RegCloseKey(key);
        return true;
    }

    // The default value of a key below Software\Classes, with its type.
    bool readValue(const char* path, std::string& value, DWORD& type) const {
        char buffer[2048];
        DWORD size = sizeof buffer;
        // RRF_RT_ANY accepts any type, so tests can check it. size comes back in bytes, terminator
        // included for strings, so value ends in a NUL.
        if (RegGetValueA(classes, path, nullptr, RRF_RT_ANY | RRF_NOEXPAND, &type, buffer, &size) !=
            ERROR_SUCCESS) {
            return false;
        }
        value.assign(buffer, size);
        return true;
    }

    void writeValue(const char* path, DWORD type, const std::string& bytes) const {
        HKEY key = nullptr;
        ASSERT_EQ(
            RegCreateKeyExA(classes, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
        // A byte other than the terminator follows the data, as the system
        // would otherwise count a terminator found there into the value.
        const std::string followed = bytes + 'x';
        // Only bytes.size() bytes are stored; the 'x' just sits in memory after them.
        ASSERT_EQ(RegSetValueExA(key, "", 0, type, reinterpret_cast<const BYTE*>(followed.data()),
                                 static_cast<DWORD>(bytes.size())),
                  ERROR_SUCCESS);
        RegCloseKey(key);
    }

    void makeKey(const char* path) const {
        HKEY key = nullptr;
        ASSERT_EQ(
            RegCreateKeyExA(classes, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
        RegCloseKey(key);
    }

    std::string rootPath;
    HKEY root = nullptr;
    HKEY classes = nullptr;
    ShellVerb allFiles;
    ShellVerb folders;
};

TEST_F(ShellVerbRegistryTest, RegisterWritesTheCommandAndUnregisterRemovesOnlyTheVerb) {
    EXPECT_FALSE(isVerbRegistered(allFiles));
    ASSERT_TRUE(registerVerb(allFiles));
    EXPECT_TRUE(isVerbRegistered(allFiles));
    EXPECT_FALSE(isVerbRegistered(folders));

    std::string value;
    DWORD type = 0;
    ASSERT_TRUE(readValue("*\\shell\\Crumblewick\\command", value, type));
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(value, std::string(kCommand, sizeof kCommand));

    // Removes only the verb's key and leaves shell, as the next checks show.
    EXPECT_TRUE(unregisterVerb(allFiles));
    EXPECT_FALSE(isVerbRegistered(allFiles));
    EXPECT_FALSE(keyExists("*\\shell\\Crumblewick"));
    EXPECT_TRUE(keyExists("*\\shell"));
    // Nothing left to remove.
    EXPECT_FALSE(unregisterVerb(allFiles));
}

// What the class held before the verb came stays.
TEST_F(ShellVerbRegistryTest, UnregisterKeepsWhatElseTheClassHolds) {
    makeKey("*\\shell\\open");
    // The 7 bytes include the terminator of "Folder".
    writeValue("Directory", REG_SZ, std::string("Folder", 7));
    ASSERT_TRUE(registerVerb(allFiles));
    ASSERT_TRUE(registerVerb(folders));
    EXPECT_TRUE(unregisterVerb(allFiles));
    EXPECT_TRUE(unregisterVerb(folders));
    EXPECT_TRUE(keyExists("*\\shell\\open"));
    EXPECT_FALSE(keyExists("*\\shell\\Crumblewick"));
    EXPECT_FALSE(keyExists("Directory\\shell\\Crumblewick"));
    EXPECT_TRUE(keyExists("Directory\\shell"));
}

TEST_F(ShellVerbRegistryTest, AnotherCommandIsOverwritten) {
    const char oldCommand[] = "\"D:\\old.exe\" \"%1\"";
    writeValue("*\\shell\\Crumblewick\\command", REG_SZ,
               std::string(oldCommand, sizeof oldCommand));
    // A verb with any usable command counts as registered; registering then rewrites the command.
    EXPECT_TRUE(isVerbRegistered(allFiles));
    ASSERT_TRUE(registerVerb(allFiles));
    std::string value;
    DWORD type = 0;
    ASSERT_TRUE(readValue("*\\shell\\Crumblewick\\command", value, type));
    EXPECT_EQ(value, std::string(kCommand, sizeof kCommand));
}

TEST_F(ShellVerbRegistryTest, TheFolderVerbFollowsTheAllFilesVerb) {
    // All files present, folders absent (changed by hand): checked; one
    // toggle removes the all-files verb, the next adds both.
    ASSERT_TRUE(registerVerb(allFiles));
    // toggleContextMenu returns the state after toggling: false once it has removed, true once it
    // has added.
    EXPECT_FALSE(toggleContextMenu(allFiles, folders));
    EXPECT_FALSE(isVerbRegistered(allFiles));
    EXPECT_FALSE(isVerbRegistered(folders));
    EXPECT_TRUE(toggleContextMenu(allFiles, folders));
    EXPECT_TRUE(isVerbRegistered(allFiles));
    EXPECT_TRUE(isVerbRegistered(folders));

    // Folders present, all files absent: unchecked; one toggle adds both.
    ASSERT_TRUE(unregisterVerb(allFiles));
    EXPECT_TRUE(isVerbRegistered(folders));
    EXPECT_TRUE(toggleContextMenu(allFiles, folders));
    EXPECT_TRUE(isVerbRegistered(allFiles));
    EXPECT_TRUE(isVerbRegistered(folders));

    EXPECT_FALSE(toggleContextMenu(allFiles, folders));
    EXPECT_FALSE(keyExists("*\\shell\\Crumblewick"));
    EXPECT_FALSE(keyExists("Directory\\shell\\Crumblewick"));
}

// A path with spaces and with double-byte characters (one whose second byte
// is '\') reaches the registry as the same characters, one quoted argument.
TEST_F(ShellVerbRegistryTest, ProgramPathsWithSpacesAndChineseCharacters) {
    // The narrow path bytes only mean the intended characters under code page 950, so the test
    // stops on any other.
    ASSERT_EQ(GetACP(), 950u);
    char command[1024];
    // Produces the quoted program path followed by /file "%1", as the wide string below shows.
    ASSERT_TRUE(formatVerbCommand("C:\\\xB5\x7B\xA6\xA1 \xA5\x5C\xAF\xE0\\my app.exe", command,
                                  sizeof command));
    ShellVerb verb;
    ASSERT_TRUE(makeShellVerb("*", command, verb));
    ASSERT_TRUE(registerVerb(verb));
    EXPECT_TRUE(isVerbRegistered(verb));

    wchar_t wide[1024];
    DWORD size = sizeof wide;
    // Reads through the wide API so the check sees the characters the system stored, not the
    // code-page bytes.
    ASSERT_EQ(RegGetValueW(classes, L"*\\shell\\Crumblewick\\command", nullptr, RRF_RT_REG_SZ,
                           nullptr, wide, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(std::wstring(wide),
              std::wstring(L"\"C:\\\u7A0B\u5F0F \u529F\u80FD\\my app.exe\" /file \"%1\""));
}

// A verb whose command is missing or unusable counts as absent, and
// registering writes it whole.
TEST_F(ShellVerbRegistryTest, AHalfMadeVerbCountsAsAbsentAndIsRepaired) {
    // 1024 characters plus a terminator.
    const std::string tooLong = std::string(1024, 'x') + '\0';
    const struct {
        const char* what;
        bool commandKey;
        bool setValue;
        DWORD type;
        std::string bytes;
    } cases[] = {
        {"no command key", false, false, 0, ""},
        {"no value", true, false, 0, ""},
        {"a number", true, true, REG_DWORD, std::string("\x01\x00\x00\x00", 4)},
        {"binary text", true, true, REG_BINARY, std::string("abc\0", 4)},
        {"too long", true, true, REG_SZ, tooLong},
        {"not terminated", true, true, REG_SZ, "abc"},
        {"empty", true, true, REG_SZ, std::string(1, '\0')},
    };
    // Each case leaves a broken verb that must read as absent. A toggle writes the full command,
    // and a second toggle removes the verb key, so the next case starts clean.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The verb key exists in every case; only its command key and value differ.
        makeKey("*\\shell\\Crumblewick");
        if (c.commandKey) {
            makeKey("*\\shell\\Crumblewick\\command");
        }
        if (c.setValue) {
            writeValue("*\\shell\\Crumblewick\\command", c.type, c.bytes);
        }
        EXPECT_FALSE(isVerbRegistered(allFiles));
        EXPECT_TRUE(toggleContextMenu(allFiles, folders));
        EXPECT_TRUE(isVerbRegistered(allFiles));
        std::string value;
        DWORD type = 0;
        ASSERT_TRUE(readValue("*\\shell\\Crumblewick\\command", value, type));
        EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
        EXPECT_EQ(value, std::string(kCommand, sizeof kCommand));
        EXPECT_FALSE(toggleContextMenu(allFiles, folders));
        EXPECT_FALSE(keyExists("*\\shell\\Crumblewick"));
    }
}

// Without Software\Classes the verb is absent and nothing is written.
TEST_F(ShellVerbRegistryTest, WithoutTheClassesKeyNothingHappens) {
    // Closed and cleared first so the key can be deleted and TearDown doesn't close it again.
    RegCloseKey(classes);
    classes = nullptr;
    ASSERT_EQ(RegDeleteKeyA(root, "Software\\Classes"), ERROR_SUCCESS);
    EXPECT_FALSE(isVerbRegistered(allFiles));
    EXPECT_FALSE(registerVerb(allFiles));
    EXPECT_FALSE(unregisterVerb(allFiles));
    EXPECT_FALSE(toggleContextMenu(allFiles, folders));
    HKEY key = nullptr;
    // None of the calls created the Classes key again.
    EXPECT_NE(RegOpenKeyExA(root, "Software\\Classes", 0, KEY_READ, &key), ERROR_SUCCESS);
}

}  // namespace
