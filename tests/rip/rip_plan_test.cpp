// The rip job works on its plan: the front end may edit the track table and the settings while
// it runs (under ThreadSanitizer any shared read would show), and the files carry the plan's texts.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/rip/rip_fixture.h"

namespace {

using RipPlanTest = RipFixture;

TEST_F(RipPlanTest, EditsDuringTheJobReachNoFile) {
  InsertDisc({2, 2});
  SetTextField(gSettings.OutModule, "Microsoft Waveform (*.wav)");
  gSettings.WavInfoChunk = 1;
  gSettings.Playlist = 1;
  gSettings.SFV = 1;
  gSettings.ReadMethod = -1;  // the job detects it and reports it
  gTrackList.SetCell(1, kColComment, "plan");
  Select({0, 1});
  const RipPlan plan = MakeRipPlan();

  // The front end's thread goes on editing everything the job once read from the program's
  // records: every byte of the settings and the TOC, every text and selection of the table.
  std::atomic<bool> stop{false};
  std::thread editor([&] {
    for (int n = 0; !stop.load(); ++n) {
      const std::string text = "Edited " + std::to_string(n);
      for (int row = 0; row < gTrackList.RowCount(); ++row) {
        for (int column : {kColTitle, kColArtist, kColAlbum, kColYear, kColGenre, kColComment})
          gTrackList.SetCell(row, column, text);
        gTrackList.SetSelected(row, n % 2 == 0);
      }
      Settings edited = plan.JobSettings;
      SetTextField(edited.OutputDir, (dir_ / "elsewhere").c_str());
      SetTextField(edited.FilenameFmt, text.c_str());
      SetTextField(edited.OutModule, "Raw Audio Data (*.raw)");
      edited.ReadMethod = n % 7;
      edited.WavInfoChunk = 0;
      edited.Copyright = 1;
      gSettings = edited;
      gToc = plan.JobToc;
      std::this_thread::yield();
    }
  });
  RipRun run = Rip(plan);
  stop = true;
  editor.join();

  ASSERT_TRUE(run.Outcome.Finished) << run.Outcome.Error;
  EXPECT_EQ(run.Outcome.ReadMethod, 0) << "READ CD, the first method, works on this drive";
  EXPECT_EQ(run.Outcome.Files, (std::vector<std::string>{Out("Artist - Album.m3u"), Out("01 Title 1.wav"),
                                                         Out("02 Title 2.wav"), Out("Artist - Album.log"),
                                                         Out("Artist - Album.cue"), Out("Artist - Album.sfv")}));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "elsewhere"));
  EXPECT_EQ(ReadText(Out("Artist - Album.m3u")),
            "#EXTM3U\n#EXTINF:2,Artist - Title 1\n01 Title 1.wav\n#EXTINF:2,Artist - Title 2\n02 Title 2.wav\n");
  const std::string sfv = ReadText(Out("Artist - Album.sfv"));
  EXPECT_NE(sfv.find("\n01 Title 1.wav "), std::string::npos) << sfv;
  EXPECT_NE(sfv.find("\n02 Title 2.wav "), std::string::npos) << sfv;
  // The INFO chunk behind the audio: the plan's texts and its copyright setting.
  const std::string info = ReadText(Out("02 Title 2.wav")).substr(44 + 150 * 2352);
  EXPECT_EQ(info.substr(0, 4), "LIST");
  EXPECT_NE(info.find(std::string("IART\x07\0\0\0Artist\0", 15)), std::string::npos);
  EXPECT_NE(info.find(std::string("ICMT\x05\0\0\0plan\0\0", 14)), std::string::npos);
  EXPECT_NE(info.find(std::string("ICOP\x05\0\0\0None\0\0", 14)), std::string::npos);
  EXPECT_NE(info.find(std::string("INAM\x08\0\0\0Title 2\0", 16)), std::string::npos);

  // What the job found is kept by the front end once it has ended, not by the job.
  gSettings.ReadMethod = -1;
  EXPECT_TRUE(KeepRipFindings(run.Outcome, gSettings));
  EXPECT_EQ(gSettings.ReadMethod, 0);
  EXPECT_FALSE(KeepRipFindings(run.Outcome, gSettings)) << "a known method stays";
}

TEST_F(RipPlanTest, ControlCharactersInTextsBreakNoLineOfAnyFile) {
  InsertDisc({1, 1});
  SetTextField(gSettings.OutModule, "Raw Audio Data (*.raw)");
  gSettings.Playlist = 1;
  gSettings.SFV = 1;
  // Texts as a hostile lookup answer or a damaged disc may bring them.
  const char escapes[] = "Esc\x1b[2J\tTab\x01 and\0 more";
  gTrackList.SetCell(0, kColTitle, "x\n/etc/passwd");
  gTrackList.SetCell(1, kColTitle, std::string(escapes, sizeof escapes - 1));
  gTrackList.SetCell(1, kColArtist, "Band\r\n#EXTINF");
  Select({0, 1});
  RipRun run = Rip();
  ASSERT_TRUE(run.Outcome.Finished) << run.Outcome.Error;

  // In names they are refused characters; nothing of the text after them is lost.
  EXPECT_TRUE(std::filesystem::exists(Out("01 x--etc-passwd.raw")));
  EXPECT_TRUE(std::filesystem::exists(Out("02 Esc-[2J-Tab- and- more.raw")));
  int lineFiles = 0;
  for (const std::string& file : run.Outcome.Files) {
    if (file.ends_with(".raw")) continue;
    ++lineFiles;
    const std::string text = ReadText(file);
    for (size_t at = 0; at < text.size(); at = text.find('\n', at) + 1) {
      const std::string line = text.substr(at, text.find('\n', at) - at);
      EXPECT_NE(line.front(), '/') << file << ": " << line;
      for (char c : line) EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 && c != '\r') << file << ": " << line;
    }
  }
  EXPECT_EQ(lineFiles, 4) << "playlist, SFV, rip log and cue sheet";
  const std::string playlist = ReadText(Out(" - Album.m3u"));  // the rows' artists differ
  EXPECT_EQ(playlist.substr(0, playlist.find("\n#EXTINF:1,Band")),
            "#EXTM3U\n#EXTINF:1,Artist - x /etc/passwd\n01 x--etc-passwd.raw");
}

}  // namespace
