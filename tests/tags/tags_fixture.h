// The genre list loaded, and tag files written into a scratch folder.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tags/genre_list.h"
#include "tags/track_texts.h"

class TagsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(LoadGenreList(), 1);
    path_ = std::filesystem::path(testing::TempDir()) / ("bw_tag_" + std::to_string(getpid()) + "_" +
                                                         testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  void TearDown() override { std::filesystem::remove(path_); }
  // Creates the file, lets write fill it, and returns its bytes; *result gets write's result and
  // *position the file position after it.
  std::string Write(const std::function<size_t(FILE*)>& write, size_t* result, long* position = nullptr,
                    const std::string& after = "") {
    FILE* file = std::fopen(path_.c_str(), "w+b");
    EXPECT_NE(file, nullptr);
    *result = write(file);
    if (position) *position = std::ftell(file);
    std::fwrite(after.data(), 1, after.size(), file);
    std::fclose(file);
    std::ifstream in(path_, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // What mutagen (an independent reader) makes of the file's tags, one frame a line.
  std::string ReadWithMutagen() {
    std::string command =
        "/usr/bin/python3 -c \"import sys\nfrom mutagen.id3 import ID3\nt = ID3(sys.argv[1], translate=False)\n"
        "print('v2.%d' % t.version[1])\nfor f in t.values():\n"
        "  text = '/'.join(str(x) for x in f.text)\n"
        "  extra = ('|' + f.lang + '|' + f.desc) if f.FrameID == 'COMM' else ''\n"
        "  print(f.FrameID + '|' + str(int(getattr(f, 'encoding', 0))) + extra + '|' + text)\" '" +
        path_.string() + "'";
    return Output(command);
  }
  // The standard output of a command line built from the test's own paths; it must succeed.
  static std::string Output(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    char buffer[512];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    EXPECT_EQ(pclose(pipe), 0) << command << "\n" << out;
    return out;
  }
  std::filesystem::path path_;
};
