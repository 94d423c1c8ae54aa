#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "workfolder/RecentFolders.h"

namespace vemra {
namespace {

using Folders = std::vector<std::string>;

Folders Numbered(std::size_t count) {
    Folders folders;
    for (std::size_t i = 1; i <= count; ++i) {
        folders.push_back("/objects/" + std::to_string(i));
    }
    return folders;
}

TEST(RecentFolders, RememberedFolderGoesInFrontOnce) {
    struct Case {
        Folders before;
        std::string folder;
        Folders after;
    };
    const Case cases[] = {
        {{}, "/a", {"/a"}},
        {{"/a", "/b"}, "/c", {"/c", "/a", "/b"}},
        {{"/a", "/b", "/c"}, "/b", {"/b", "/a", "/c"}},
        {{"/a", "/b"}, "/a", {"/a", "/b"}},
        // Not a line of the settings: not remembered.
        {{"/a"}, "", {"/a"}},
        {{"/a"}, "/b\nc", {"/a"}},
        {{"/a"}, "/b\rc", {"/a"}},
        {{"/a"}, std::string("/b\0c", 4), {"/a"}},
        // Kept byte for byte: blanks, Cyrillic, an "=".
        {{}, " /объект 1 = старый ", {" /объект 1 = старый "}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RememberFolder(c.before, c.folder), c.after) << c.folder;
    }
}

TEST(RecentFolders, KeepsTheTenShownAndTheWorkingFolder) {
    Folders folders;
    for (const std::string& folder : Numbered(15)) {
        folders = RememberFolder(folders, folder);
    }
    ASSERT_EQ(folders.size(), kRecentFoldersKept);
    EXPECT_EQ(folders.front(), "/objects/15");
    EXPECT_EQ(folders.back(), "/objects/5");
}

TEST(RecentFolders, SettingsTextRoundTrips) {
    const Folders folders = {"/home/геодезист/Объект 1", "C:\\Объекты\\Дом & сад", "/a=b"};
    const std::string text = RecentFoldersSettings(folders);
    EXPECT_EQ(text,
              "; Vemra_r: the object folders opened last, the newest first\r\n"
              "[RecentFolders]\r\n"
              "Folder1=/home/геодезист/Объект 1\r\n"
              "Folder2=C:\\Объекты\\Дом & сад\r\n"
              "Folder3=/a=b\r\n");
    EXPECT_EQ(ParseRecentFolders(text), folders);
}

TEST(RecentFolders, SettingsAreReadLeniently) {
    struct Case {
        const char* name;
        std::string text;
        Folders folders;
    };
    const Case cases[] = {
        {"empty", "", {}},
        {"LF and CR line ends, a byte-order mark",
         "\xEF\xBB\xBF[RecentFolders]\nFolder1=/a\rFolder2=/b",
         {"/a", "/b"}},
        {"in the order of the numbers",
         "[RecentFolders]\r\nFolder3=/c\r\nFolder1=/a\r\nFolder2=/b",
         {"/a", "/b", "/c"}},
        {"gaps in the numbers", "[RecentFolders]\r\nFolder7=/b\r\nFolder2=/a", {"/a", "/b"}},
        {"other sections and comments passed over",
         "[Window]\r\nFolder1=/x\r\n; Folder1=/y\r\n[RecentFolders]\r\nFolder1=/a\r\n[Other]\r\n"
         "Folder2=/z",
         {"/a"}},
        {"broken keys passed over",
         "[RecentFolders]\r\nFolder0=/0\r\nFolder=/n\r\nFolderX=/x\r\nFolder1a=/y\r\n"
         "Folder-1=/m\r\nFolder99999999999=/big\r\nfolder2=/lower\r\nFolder3\r\nFolder4=\r\n"
         "Folder5=/a",
         {"/a"}},
        {"a key with blanks around it", "[RecentFolders]\r\n  Folder1 =/a b ", {"/a b "}},
        {"the first of a number, each folder once",
         "[RecentFolders]\r\nFolder1=/a\r\nFolder1=/b\r\nFolder2=/a\r\nFolder3=/c",
         {"/a", "/c"}},
        {"binary garbage", std::string("\0\x01\xff[Recent\x80", 11), {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseRecentFolders(c.text), c.folders) << c.name;
    }
    // More than are kept: the newest.
    EXPECT_EQ(ParseRecentFolders(RecentFoldersSettings(Numbered(30))).size(), kRecentFoldersKept);
}

TEST(RecentFolders, EntriesLeaveOutTheWorkingFolderAndMarkTheMissing) {
    const auto present = [](std::string_view folder) { return folder != "/gone"; };
    EXPECT_EQ(RecentFolderEntries({"/b", "/gone", "/a"}, "/a", present),
              (std::vector<RecentFolder>{{"/b", true}, {"/gone", false}}));
    EXPECT_EQ(RecentFolderEntries({}, "/a", present), std::vector<RecentFolder>{});
    // Eleven kept: ten shown, with or without the working folder among them.
    const Folders eleven = Numbered(11);
    EXPECT_EQ(RecentFolderEntries(eleven, "/objects/1", present).size(), 10u);
    const std::vector<RecentFolder> shown = RecentFolderEntries(eleven, "/elsewhere", present);
    ASSERT_EQ(shown.size(), kRecentFoldersShown);
    EXPECT_EQ(shown.back().path, "/objects/10");
}

}  // namespace
}  // namespace vemra
