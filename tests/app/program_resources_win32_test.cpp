// The built program carries its icons, its cursor and version information.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include <windows.h>

namespace {

std::string programPath;

// CTest passes the program's Unix path; Wine reaches it through drive Z:.
std::string windowsPath(std::string path) {
    if (!path.empty() && path[0] == '/') {
        path = "Z:" + path;
    }
    for (char& c : path) {
        if (c == '/') {
            c = '\\';
        }
    }
    return path;
}

// The width of the image that an icon group offers for `size` pixels, as
// the system picks it, or 0.
int iconImageWidth(HMODULE module, int groupId, int size) {
    HRSRC group = FindResourceA(module, MAKEINTRESOURCEA(groupId), MAKEINTRESOURCEA(14));
    if (group == nullptr) {
        return 0;
    }
    auto* directory = static_cast<BYTE*>(LockResource(LoadResource(module, group)));
    const int imageId = LookupIconIdFromDirectoryEx(directory, TRUE, size, size, 0);
    HRSRC image = FindResourceA(module, MAKEINTRESOURCEA(imageId), MAKEINTRESOURCEA(3));
    if (image == nullptr) {
        return 0;
    }
    auto* header = static_cast<BITMAPINFOHEADER*>(LockResource(LoadResource(module, image)));
    return header->biWidth;
}

// The program's icon 101 and the process picker's icon 110, each drawn at
// 16, 32 and 48 pixels rather than scaled from another size.
TEST(ProgramResourcesTest, HasIcons101And110InThreeSizes) {
    HMODULE module = LoadLibraryExA(programPath.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module, nullptr) << programPath;
    for (int id : {101, 110}) {
        for (int size : {16, 32, 48}) {
            EXPECT_EQ(iconImageWidth(module, id, size), size) << id;
            HICON icon = static_cast<HICON>(
                LoadImageA(module, MAKEINTRESOURCEA(id), IMAGE_ICON, size, size, 0));
            EXPECT_NE(icon, nullptr) << id;
            if (icon != nullptr) {
                DestroyIcon(icon);
            }
        }
    }
    FreeLibrary(module);
}

// Cursor 103 is a hand whose hot spot is the tip of its index finger.
TEST(ProgramResourcesTest, HasHandCursor103) {
    HMODULE module = LoadLibraryExA(programPath.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module, nullptr) << programPath;
    HCURSOR cursor =
        static_cast<HCURSOR>(LoadImageA(module, MAKEINTRESOURCEA(103), IMAGE_CURSOR, 0, 0, 0));
    ASSERT_NE(cursor, nullptr);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(cursor, &info));
    EXPECT_FALSE(info.fIcon);
    EXPECT_EQ(info.xHotspot, 12u);
    EXPECT_EQ(info.yHotspot, 0u);
    BITMAP mask{};
    GetObjectA(info.hbmMask, sizeof mask, &mask);
    EXPECT_EQ(mask.bmWidth, 32);
    DeleteObject(info.hbmMask);
    if (info.hbmColor != nullptr) {
        DeleteObject(info.hbmColor);
    }
    DestroyCursor(cursor);
    FreeLibrary(module);
}

// Bitmap 104 is the toolbar's strip: nine 16x16 images in 16 colours, each
// drawn (not the ground alone) and each different from the others.
TEST(ProgramResourcesTest, HasToolbarStrip104) {
    HMODULE module = LoadLibraryExA(programPath.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module, nullptr) << programPath;
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(104), MAKEINTRESOURCEA(2));
    ASSERT_NE(found, nullptr);
    auto* header = static_cast<BITMAPINFOHEADER*>(LockResource(LoadResource(module, found)));
    ASSERT_EQ(header->biWidth, 144);
    ASSERT_EQ(header->biHeight, 16);
    ASSERT_EQ(header->biBitCount, 4);
    ASSERT_EQ(header->biCompression, static_cast<DWORD>(BI_RGB));
    const BYTE* bits = reinterpret_cast<const BYTE*>(header) + header->biSize + 16 * 4;
    const int stride = 72;
    const int ground = bits[0] >> 4;  // the bottom-left pixel
    std::vector<std::string> images(9);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 144; ++x) {
            const BYTE pair = bits[y * stride + x / 2];
            images[static_cast<size_t>(x / 16)] +=
                static_cast<char>(x % 2 == 0 ? pair >> 4 : pair & 15);
        }
    }
    for (size_t i = 0; i < images.size(); ++i) {
        EXPECT_NE(images[i], std::string(256, static_cast<char>(ground))) << i;
        for (size_t j = 0; j < i; ++j) {
            EXPECT_NE(images[i], images[j]) << i << " " << j;
        }
    }
    FreeLibrary(module);
}

TEST(ProgramResourcesTest, HasVersionInformation) {
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeA(programPath.c_str(), &handle);
    ASSERT_GT(size, 0u);
    std::vector<char> block(size);
    ASSERT_TRUE(GetFileVersionInfoA(programPath.c_str(), 0, size, block.data()));
    void* value = nullptr;
    UINT length = 0;
    ASSERT_TRUE(
        VerQueryValueA(block.data(), "\\StringFileInfo\\040904E4\\ProductName", &value, &length));
    EXPECT_STREQ(static_cast<const char*>(value), "Crumblewick");
    VS_FIXEDFILEINFO* fixed = nullptr;
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
}

// Visual styles (common controls 6), system DPI awareness and the systems
// from Windows 7 on come from the application manifest.
TEST(ProgramResourcesTest, HasApplicationManifest) {
    HMODULE module = LoadLibraryExA(programPath.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module, nullptr) << programPath;
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));
    ASSERT_NE(found, nullptr);
    const char* bytes = static_cast<const char*>(LockResource(LoadResource(module, found)));
    const std::string manifest(bytes, SizeofResource(module, found));
    FreeLibrary(module);
    const char* parts[] = {
        "name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"",
        ">true</dpiAware>",
        "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",  // Windows 7
        "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",  // Windows 10 and 11
        "level=\"asInvoker\"",
    };
    for (const char* part : parts) {
        EXPECT_NE(manifest.find(part), std::string::npos) << part;
    }
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <path of crumblewick.exe>\n", argv[0]);
        return 2;
    }
    programPath = windowsPath(argv[1]);
    return RUN_ALL_TESTS();
}
