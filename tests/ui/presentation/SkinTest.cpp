/*
 * Checks how the host hands out its skin: functions that give picture paths and colours, and
 * readSkinFile, which turns a path into bytes. The path functions are held in tables, so one test
 * body can fetch each of them and look up its journal entry by name. Tests on the SkinTest fixture
 * may point the host at another folder or at empty paths, which is state shared by the whole
 * process and is reset around each test. The ReadSkinFile tests need no window or host state and
 * work on files in the temporary folder.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "host/Skin.h"
#include "oahost/state/HostState.h"
#include "oahost/testing/Testing.h"
#include "tests/support/RowName.h"
#include "toolkit/Application.h"
#include "toolkit/ImageGroup.h"
#include "toolkit/PictureButton.h"
#include "toolkit/Window.h"

namespace {

namespace host_testing = oahost::testing;

// A path function with its name. The name is also the key under which the host's journal records
// the call, so it must match the function exactly.
struct PathFunction {
  const char* name;
  std::string (*fetch)();
};
// Lets GoogleTest show the function's name in a failure instead of the raw bytes of the struct.
void PrintTo(const PathFunction& f, std::ostream* out) { *out << f.name; }

// Makes the name from the function's own identifier, so the two cannot drift apart.
#define SKIN_PATH(f) \
  PathFunction { #f, &host::f }
const std::vector<PathFunction> kPictures{
    SKIN_PATH(外部接口_界面色_取最小化正常图片), SKIN_PATH(外部接口_界面色_取最小化点燃图片),
    SKIN_PATH(外部接口_界面色_取最小化按下图片), SKIN_PATH(外部接口_界面色_取最小化禁止图片),
    SKIN_PATH(外部接口_界面色_取最大化正常图片), SKIN_PATH(外部接口_界面色_取最大化点燃图片),
    SKIN_PATH(外部接口_界面色_取最大化按下图片), SKIN_PATH(外部接口_界面色_取最大化禁止图片),
    SKIN_PATH(外部接口_界面色_取恢复正常图片),   SKIN_PATH(外部接口_界面色_取恢复点燃图片),
    SKIN_PATH(外部接口_界面色_取恢复按下图片),   SKIN_PATH(外部接口_界面色_取恢复禁止图片),
    SKIN_PATH(外部接口_界面色_取子窗口图片)};
// Kept apart from kPictures because these files hold many images and are read with
// imageGroupCount, not set on a button as one picture.
const std::vector<PathFunction> kGroups{SKIN_PATH(外部接口_界面色_取工具条图片组),
                                        SKIN_PATH(外部接口_界面色_取超级按钮图片组)};
#undef SKIN_PATH

class SkinTest : public ::testing::Test {
 protected:
  // The body runs after the members below are built, so the reset comes last before the test
  // starts.
  SkinTest() { host_testing::reset(); }
  // Tests change the skin folder or empty the paths without putting them back; the next test
  // relies on this reset.
  ~SkinTest() override { host_testing::reset(); }
  toolkit::ApplicationScope app;
  toolkit::Window window{"SkinWindow", {0, 0, 100, 100}};
  toolkit::PictureButton& button = window.create<toolkit::PictureButton>("图形按钮_最小化1", {8, 16, 16, 16});
};

class SkinPictureTest : public SkinTest, public ::testing::WithParamInterface<PathFunction> {};

// Each picture the host ships decodes as a picture of a picture button, and every fetch is in
// the host's journal.
TEST_P(SkinPictureTest, ShippedPictureDecodes) {
  const PathFunction f = GetParam();
  const std::string path = f.fetch();
  ASSERT_FALSE(path.empty());
  const toolkit::Bytes bytes = host::readSkinFile(path);
  ASSERT_GT(bytes.size(), 8u);
  button.setPicture(toolkit::PictureButton::State::Hot, bytes);
  EXPECT_TRUE(button.hasPicture(toolkit::PictureButton::State::Hot));
  // The path was fetched once above, so exactly one entry is expected.
  EXPECT_EQ(host_testing::journalOf(f.name).size(), 1u);
}

// GoogleTest names allow only ASCII letters, digits and underscores, which rules out the Chinese
// function names; the index gives Picture0 to Picture12.
INSTANTIATE_TEST_SUITE_P(Pictures, SkinPictureTest, ::testing::ValuesIn(kPictures),
                         [](const auto& info) { return "Picture" + std::to_string(info.index); });

TEST_F(SkinTest, ShippedImageGroupsHoldTheImagesTheWindowsUse) {
  EXPECT_GE(toolkit::imageGroupCount(host::readSkinFile(host::外部接口_界面色_取工具条图片组())), 232);
  const toolkit::Bytes buttons = host::readSkinFile(host::外部接口_界面色_取超级按钮图片组());
  EXPECT_GE(toolkit::imageGroupCount(buttons), 81);
  // Images count from 0, so 80 is the last of the 81 required above.
  EXPECT_FALSE(toolkit::imageFromGroup(buttons, 80).empty());
}

TEST_F(SkinTest, EmptyPathsGiveNoPictureAndTheButtonStillWorks) {
  host_testing::setSkinPathsEmpty(true);
  std::vector<PathFunction> all = kPictures;
  all.insert(all.end(), kGroups.begin(), kGroups.end());
  for (const PathFunction& f : all) {
    EXPECT_EQ(f.fetch(), "") << f.name;
    EXPECT_TRUE(host::readSkinFile(f.fetch()).empty()) << f.name;
    // Each function was called twice, once in each of the two lines above.
    EXPECT_EQ(host_testing::journalOf(f.name).size(), 2u) << f.name;
  }
  // Setting empty bytes must leave the state without a picture and must not fail. This extra fetch
  // comes after the loop, so it does not disturb the counts.
  button.setPicture(toolkit::PictureButton::State::Normal,
                    host::readSkinFile(host::外部接口_界面色_取最小化正常图片()));
  EXPECT_FALSE(button.hasPicture(toolkit::PictureButton::State::Normal));
  int clicks = 0;
  button.onClicked = [&] { ++clicks; };
  button.click();
  EXPECT_EQ(clicks, 1);
}

TEST_F(SkinTest, ColoursComeFromTheHost) {
  EXPECT_EQ(host::外部接口_界面色_取背景颜色(), 0x00F0F0F0);
  EXPECT_EQ(host::外部接口_界面色_取边框颜色(), 0x00C0C0C0);
  EXPECT_EQ(host_testing::journalOf("外部接口_界面色_取背景颜色").size(), 1u);
  EXPECT_EQ(host_testing::journalOf("外部接口_界面色_取边框颜色").size(), 1u);
}

TEST_F(SkinTest, AnotherSkinFolderIsFollowed) {
  // The random suffix keeps test runs at the same time out of each other's folders.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("skin-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(folder);
  oahost::state::setSkinFolder(folder.string());
  // The path is built from the folder alone: no banner.png exists there, and reading it gives
  // empty bytes.
  EXPECT_EQ(host::外部接口_界面色_取子窗口图片(), (folder / "banner.png").string());
  EXPECT_TRUE(host::readSkinFile(host::外部接口_界面色_取子窗口图片()).empty());
  std::filesystem::remove_all(folder);
}

// A folder with a Chinese name: the host's paths reach its files, on Windows too (UTF-8 inside,
// GB18030 at the boundary, wide paths for the files).
TEST_F(SkinTest, ASkinFolderWithAChineseNameIsFollowed) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                       std::filesystem::u8path("皮肤-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(folder);
  const std::u8string name = folder.u8string();
  // In C++20 u8string() yields char8_t, while setSkinFolder takes a std::string, so the bytes are
  // copied over one by one.
  oahost::state::setSkinFolder(std::string(name.begin(), name.end()));
  // The temporary stream closes at the end of the statement, so the file is complete before it is
  // read.
  std::ofstream(folder / "banner.png", std::ios::binary) << "横幅";
  // The border stands first here but is asked for second, so a reader that went by position would
  // swap the two colours.
  std::ofstream(folder / "colours.txt") << "border=0x00ABCDEF\nbackground=0x00123456\n";
  const toolkit::Bytes banner = host::readSkinFile(host::外部接口_界面色_取子窗口图片());
  EXPECT_EQ(std::string(banner.begin(), banner.end()), "横幅");
  EXPECT_EQ(host::外部接口_界面色_取背景颜色(), 0x00123456);
  EXPECT_EQ(host::外部接口_界面色_取边框颜色(), 0x00ABCDEF);
  std::filesystem::remove_all(folder);
}

// The files are kept between readings; what changes on disk is read again, what goes is gone.
TEST(ReadSkinFile, AChangedFileIsReadAgain) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("skin-file-" + std::to_string(std::random_device{}()));
  const auto read = [&] {
    const toolkit::Bytes bytes = host::readSkinFile(file.string());
    return std::string(bytes.begin(), bytes.end());
  };
  std::ofstream(file, std::ios::binary) << "first";
  EXPECT_EQ(read(), "first");
  // Nothing has changed on disk, so a copy kept from the first reading must give the same bytes.
  EXPECT_EQ(read(), "first");
  // Grows the file from 5 to 6 bytes, a change that shows even if both writes carry the same time.
  std::ofstream(file, std::ios::binary) << "second";
  EXPECT_EQ(read(), "second") << "another size";
  const auto written = std::filesystem::last_write_time(file);
  std::ofstream(file, std::ios::binary) << "seCOND";
  // Two seconds ahead, so the times differ even where the file system stores them coarsely.
  std::filesystem::last_write_time(file, written + std::chrono::seconds(2));
  EXPECT_EQ(read(), "seCOND") << "the same size, written later";
#ifndef _WIN32
  // Windows names no file by a number without opening it, so this is told only here.
  const std::filesystem::path other = file.string() + ".new";
  std::ofstream(other, std::ios::binary) << "SECOND";
  // With 6 bytes and the same time as the file it replaces, only the file's identity is left to
  // tell them apart.
  std::filesystem::last_write_time(other, written + std::chrono::seconds(2));
  std::filesystem::rename(other, file);
  EXPECT_EQ(read(), "SECOND") << "replaced by a file of the same size and time";
#endif
  std::filesystem::remove(file);
  // The copy kept from earlier readings must not outlive the file.
  EXPECT_EQ(read(), "");
}

struct FileCase {
  const char* name;
  std::string path;
};
void PrintTo(const FileCase& row, std::ostream* out) { *out << row.name; }

class ReadSkinFileTest : public ::testing::TestWithParam<FileCase> {};

// A path that cannot be read as a file gives an empty result, not an exception.
TEST_P(ReadSkinFileTest, GivesEmptyBytesWithoutAReadableFile) {
  EXPECT_TRUE(host::readSkinFile(GetParam().path).empty());
}

// The folder case exists on disk, so a test for existence alone would not be enough to refuse it.
INSTANTIATE_TEST_SUITE_P(Paths, ReadSkinFileTest,
                         ::testing::Values(FileCase{"Empty", ""}, FileCase{"Missing", "/nonexistent/skin/x.png"},
                                           FileCase{"Folder", std::filesystem::temp_directory_path().string()}),
                         vote::testing::RowName());

TEST(ReadSkinFile, ReadsTheFileWholeAndUnchanged) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("图片-" + std::to_string(std::random_device{}()) + ".bin");
  // The length is given because the string would otherwise end at the NUL after eight bytes; 17
  // covers the 16 characters written and the literal's closing NUL. The line ends and the NUL
  // would show up any reading in text mode or as a C string.
  const std::string content("\x89PNG\r\n\x1a\n\0\x01\xff tail", 17);
  std::ofstream(file, std::ios::binary) << content;
  const toolkit::Bytes bytes = host::readSkinFile(file.string());
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), content);
  std::filesystem::remove(file);
}

}  // namespace
