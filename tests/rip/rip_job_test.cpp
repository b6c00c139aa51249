// The rip job end to end: the virtual drive, the real output modules, files checked by reading
// them back and by independent tools.
#include <gtest/gtest.h>

#include <fstream>

#include "checksum/sfv_verify.h"
#include "i18n/format_text.h"
#include "rip/normalize.h"
#include "tests/rip/rip_fixture.h"

namespace {

// Reads a little-endian 32-bit value starting at byte `at`; the caller must leave four bytes
// there, since indexing is unchecked. The top byte is widened to uint32_t before the 24-bit shift
// because a uint8_t promotes to int, and a byte of 0x80 or more would otherwise shift into the
// sign bit. Bytes 24 00 00 00 give 36.
uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24;
}

// Gathers each track's verdict in the outcome's track order, so one comparison checks a whole job.
std::vector<TrackVerdict> Verdicts(const RipRun& run) {
  std::vector<TrackVerdict> verdicts;
  for (const RipTrackResult& track : run.Outcome.Tracks) verdicts.push_back(track.Verdict);
  return verdicts;
}

}  // namespace

using RipJob = RipFixture;

TEST_F(RipJob, ASavedModuleThatIsGoneFallsBackToRawAndSaysSo) {
  InsertDisc({1});
  Select({0});
  // No registered module carries this name, so the job must notice and switch to the raw writer
  // instead of failing.
  SetTextField(gSettings.OutModule, "Vanished Encoder (*.vnx)");
  RipRun run = Rip();
  ASSERT_TRUE(run.Outcome.Finished) << run.Outcome.Error;
  // Raw output is the track's sectors unchanged, so it must equal the image bytes of that row.
  EXPECT_EQ(ReadFile(Out("01 Title 1.raw")), TrackPcm(0));
  const std::vector<std::string> texts = run.Texts();
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts[0],
            "The output module \"Vanished Encoder (*.vnx)\" is not available; the tracks are written with \"Raw "
            "Audio Data (*.raw)\" instead.");
  EXPECT_EQ(run.Types()[0], uint32_t(kLogError));
  // The job's own log file names the module that actually wrote the tracks, not the saved one.
  const std::string log = ReadText(Out("Artist - Album.log"));
  EXPECT_NE(log.find("Output module: Raw Audio Data (*.raw)\n"), std::string::npos) << log;
}

TEST_F(RipJob, RawAndWavHoldTheImageSectors) {
  InsertDisc({3, 2});
  Select({0, 1});
  SetTextField(gSettings.OutModule, "Raw Audio Data (*.raw)");
  // With playlists on, the job also writes the .m3u checked further down.
  gSettings.Playlist = 1;
  RipRun raw = Rip();
  EXPECT_TRUE(raw.Outcome.Finished);
  // Three lines per track, the same three kinds for each track.
  EXPECT_EQ(raw.Types(), (std::vector<uint32_t>{2, 6, 8, 2, 6, 8}));
  EXPECT_EQ(raw.Texts()[0], "Ripping track 1 as '01 Title 1.raw'...");
  // A track's last line is its verdict, whose type leads to its result.
  EXPECT_EQ(raw.Texts()[5], "Track 2 ripped: unverified \u2014 read once; nothing to compare it with");
  // The verdict line's type comes from the verdict, so the log colour and the result cannot
  // disagree.
  EXPECT_EQ(raw.Lines[5].Type, VerdictLogType(1));
  ASSERT_EQ(raw.Outcome.Tracks.size(), 2u);
  EXPECT_EQ(raw.Outcome.Tracks[1].Number, 2);
  EXPECT_EQ(ReadFile(Out("01 Title 1.raw")), TrackPcm(0));
  EXPECT_EQ(ReadFile(Out("02 Title 2.raw")), TrackPcm(1));
  // The EXTINF durations are whole seconds, 3 and 2, matching the lengths given to InsertDisc.
  EXPECT_EQ(ReadText(Out("Artist - Album.m3u")),
            "#EXTM3U\n#EXTINF:3,Artist - Title 1\n01 Title 1.raw\n#EXTINF:2,Artist - Title 2\n02 Title 2.raw\n");
  EXPECT_EQ(raw.Job->Counters.JobDone.load(), raw.Job->Counters.JobTotal.load());
  // The total counts sectors: 3 + 2 seconds at 75 sectors a second is 375, and all of them must be
  // done.
  EXPECT_EQ(raw.Job->Counters.JobTotal.load(), 5u * 75);

  SetTextField(gSettings.OutModule, "Microsoft Waveform (*.wav)");
  // Without the info chunk the file is just the 44-byte header followed by the PCM.
  gSettings.WavInfoChunk = 0;
  RipRun wav = Rip();
  EXPECT_TRUE(wav.Outcome.Finished);
  for (int row : {0, 1}) {
    std::vector<uint8_t> file = ReadFile(Out(FormatText("0%d Title %d.wav", {row + 1, row + 1})));
    std::vector<uint8_t> pcm = TrackPcm(row);
    ASSERT_EQ(file.size(), 44 + pcm.size());
    // The RIFF size at offset 4 counts everything after its own field: the PCM plus 36 header
    // bytes.
    EXPECT_EQ(Le32(file, 4), pcm.size() + 36);
    // The data chunk's size field sits at offset 40 and holds the PCM length alone.
    EXPECT_EQ(Le32(file, 40), pcm.size());
    EXPECT_TRUE(std::equal(pcm.begin(), pcm.end(), file.begin() + 44));
  }
  std::string probe =
      RunCommand("ffprobe -v error -show_entries stream=channels,sample_rate,duration_ts -of csv=p=0 '" +
                 Out("01 Title 1.wav") + "'");
  // ffprobe gives an independent reading: 3 s at 44100 Hz is 132300 frames in two channels.
  EXPECT_EQ(probe, "44100,2,132300\n");
}

TEST_F(RipJob, ACancelledTrackIsRemovedAndListedNowhere) {
  // Cancelling in the main pass, or in the scan pass of normalisation, of the first track: its
  // cut-short file goes, no later track starts, and with no track done no list is written.
  for (bool normalize : {false, true}) {
    SCOPED_TRACE(normalize);
    InsertDisc({4, 2}, kPlainProfile);
    Select({0, 1});
    SetTextField(gSettings.OutModule, "Raw Audio Data (*.raw)");
    gSettings.Playlist = 1;
    gSettings.Normalize = normalize;
    gSettings.NormalizePercent = 100;
    // Without normalisation the first live status line comes from the main pass. With it, the
    // scanning notice comes first, so the cancel lands in the scan pass.
    const uint32_t trigger = normalize ? kLogStatus : kLogLiveStatus;  // the scanning notice or the status line
    // The observer runs on the rip thread while the job is running, so it cancels through NextJob,
    // the handle this Rip reports on.
    RipRun run = Rip([&](const JobLogLine& line) {
      if (LogLineKind(line.Type) == trigger) NextJob()->Cancel();
    });
    EXPECT_TRUE(run.Outcome.Cancelled);
    EXPECT_EQ(run.Outcome.Error, 0);
    // The second line is compared with itself because its text differs between the two passes;
    // only its presence and position are checked.
    EXPECT_EQ(run.Texts(), (std::vector<std::string>{"Ripping track 1 as '01 Title 1.raw'...", run.Texts()[1],
                                                     "Track 1 was cancelled; its unfinished file was removed.",
                                                     "Operation canceled by user.", "Track 1 failed \u2014 cancelled",
                                                     "Track 2 failed \u2014 not ripped: the job was cancelled"}));
    EXPECT_EQ(Verdicts(run), (std::vector<TrackVerdict>{TrackVerdict::Failed, TrackVerdict::Failed}));
    EXPECT_TRUE(run.Outcome.Files.empty());
    EXPECT_FALSE(std::filesystem::exists(Out("01 Title 1.raw")));
    EXPECT_FALSE(std::filesystem::exists(Out("02 Title 2.raw")));
    // No track finished, so no playlist may be written.
    EXPECT_FALSE(std::filesystem::exists(Out("Artist - Album.m3u")));
    // Clears the output folder so the next round starts with no files from this one.
    std::filesystem::remove_all(Out(""));
  }
  // Cancelling in the second track keeps the first, whole, in both lists.
  InsertDisc({4, 2}, kPlainProfile);
  Select({0, 1});
  gSettings.Normalize = 0;
  // With SFV on, the list of the one finished track is verified below.
  gSettings.SFV = 1;
  int statusLines = 0;
  RipRun run = Rip([&](const JobLogLine& line) {
    // The counter lets the first track's status line pass and cancels at the second, after track 1
    // has been written whole.
    if (LogLineKind(line.Type) == kLogLiveStatus && ++statusLines == 2) NextJob()->Cancel();
  });
  EXPECT_TRUE(run.Outcome.Cancelled);
  EXPECT_EQ(Verdicts(run), (std::vector<TrackVerdict>{TrackVerdict::Unverified, TrackVerdict::Failed}));
  // The order of the files is part of the outcome: the playlist first, then the track, the log,
  // the cue sheet and the SFV.
  EXPECT_EQ(run.Outcome.Files,
            (std::vector<std::string>{Out("Artist - Album.m3u"), Out("01 Title 1.raw"), Out("Artist - Album.log"),
                                      Out("Artist - Album.cue"), Out("Artist - Album.sfv")}));
  EXPECT_FALSE(std::filesystem::exists(Out("02 Title 2.raw")));
  EXPECT_EQ(ReadText(Out("Artist - Album.m3u")), "#EXTM3U\n#EXTINF:4,Artist - Title 1\n01 Title 1.raw\n");
  JobLog log;
  // The SFV is checked by the separate verifier: exactly one entry, the first track, and its
  // checksum must match the file.
  const SfvVerifyResult verified = VerifySfvFile(Out("Artist - Album.sfv"), log);
  EXPECT_EQ(verified.Entries, 1);
  EXPECT_TRUE(AllFilesOk(verified));
}

TEST_F(RipJob, AFailedReRipLeavesTheEarlierListsAsTheyWere) {
  InsertDisc({1, 1}, kPlainProfile);
  Select({0, 1});
  SetTextField(gSettings.OutModule, "Raw Audio Data (*.raw)");
  gSettings.Playlist = 1;
  gSettings.SFV = 1;
  // The first rip writes the lists that the failed second rip must leave untouched.
  ASSERT_TRUE(Rip().Outcome.Finished);
  const std::string playlist = ReadText(Out("Artist - Album.m3u")), sfv = ReadText(Out("Artist - Album.sfv"));
  ASSERT_NE(playlist.find("02 Title 2.raw"), std::string::npos);
  // The second attempt cannot give its first file its name: a folder stands there.
  std::filesystem::remove(Out("01 Title 1.raw"));
  // A folder takes the first track's file name, so the finished file cannot be renamed into place.
  std::filesystem::create_directories(Out("01 Title 1.raw"));
  RipRun run = Rip();
  // The closing failure ends the job with error code 12.
  EXPECT_EQ(run.Outcome.Error, 12);
  // The track whose file could not take its name fails with the reason; the next was never read.
  ASSERT_EQ(Verdicts(run), (std::vector<TrackVerdict>{TrackVerdict::Failed, TrackVerdict::Failed}));
  EXPECT_EQ(run.Outcome.Tracks[0].Reasons.at(0).rfind("Error closing output! (" + Out("01 Title 1.raw"), 0), 0u)
      << run.Outcome.Tracks[0].Reasons[0];
  // The second track is never read, and its reason points at the earlier failure.
  EXPECT_EQ(run.Outcome.Tracks[1].Reasons,
            (std::vector<std::string>{"not ripped: the job ended at an error in an earlier track"}));
  // Both lists still match the first rip byte for byte.
  EXPECT_EQ(ReadText(Out("Artist - Album.m3u")), playlist);
  EXPECT_EQ(ReadText(Out("Artist - Album.sfv")), sfv);
  // Counts the output folder's entries; a leftover temporary file would raise the count.
  const auto entries = std::distance(std::filesystem::directory_iterator(Out("")), {});
  EXPECT_EQ(entries, 6) << "the four lists, the folder and track 2: no temporary file is left";
}

TEST_F(RipJob, TracksThatWouldShareANameAreRefusedBeforeAnythingIsWritten) {
  InsertDisc({1, 1, 1}, kPlainProfile);
  Select({0, 1, 2});
  SetTextField(gSettings.OutModule, "Raw Audio Data (*.raw)");
  gSettings.Playlist = 1;
  const struct {
    const char* format;
    const char* refusal;
  } cases[] = {
      {"%4", "Tracks 1, 2 and 3 would all be written to \"Album\"; change the file name template"},
      {"%7", "Tracks 1, 2 and 3 would get an empty file name; change the file name template"},
  };
  for (const auto& c : cases) {
    // Each format gives all three tracks the same name, so the job must refuse before it opens any
    // file.
    SetTextField(gSettings.FilenameFmt, c.format);
    RipRun run = Rip();
    EXPECT_EQ(run.Outcome.Error, 9);
    const std::string notRipped = std::string("not ripped: ") + c.refusal;
    EXPECT_EQ(run.Texts(), (std::vector<std::string>{
                               c.refusal, "Track 1 failed \u2014 " + notRipped, "Track 2 failed \u2014 " + notRipped,
                               "Track 3 failed \u2014 " + notRipped, "ERROR: Process canceled."}));
    EXPECT_TRUE(run.Outcome.Files.empty());
    // The refusal comes before the output folder is created.
    EXPECT_FALSE(std::filesystem::exists(Out(""))) << "nothing was written, not even the folder";
  }
}

TEST_F(RipJob, NormalisationBringsEachTrackToTheTarget) {
  // The first track is written quiet, so the two tracks start at different levels and must both
  // end at the target.
  InsertDisc({2, 2}, kPlainProfile, /*quietFirst=*/true);
  Select({0, 1});
  SetTextField(gSettings.OutModule, "Raw Audio Data (*.raw)");
  gSettings.Normalize = 1;
  gSettings.NormalizePercent = 50;
  RipRun run = Rip();
  EXPECT_TRUE(run.Outcome.Finished);
  // Both passes count: twice the audio, all of it done.
  EXPECT_EQ(run.Job->Counters.JobTotal.load(), 2u * 4 * 75);
  EXPECT_EQ(run.Job->Counters.JobDone.load(), run.Job->Counters.JobTotal.load());
  for (int row : {0, 1}) {
    std::vector<uint8_t> in = TrackPcm(row), out = ReadFile(Out(FormatText("0%d Title %d.raw", {row + 1, row + 1})));
    ASSERT_EQ(out.size(), in.size());
    const uint32_t peakIn = ChunkPeak(in.data(), in.size(), 0), peakOut = ChunkPeak(out.data(), out.size(), 0);
    ASSERT_GT(peakIn, 0u);
    // 50 % of full scale is 16384; truncation may leave the peak one below.
    EXPECT_GE(peakOut, 16383u) << peakIn;
    EXPECT_LE(peakOut, 16384u) << peakIn;
  }
}

TEST_F(RipJob, FirstJobDetectsTheReadMethodAndEveryJobRestoresTheBlockLength) {
  // Only READ(10) after a block-length switch returns audio; sectors 100 to 110 never read.
  InsertDisc({3, 3},
             "read.MMC = fail\nread.MMC2 = fail\nread.MMC3 = fail\nread.C3 = fail\nread.GoldStar = fail\n"
             "read.MMC4 = fail\nread.Read10 = audio\ndensity.Read10 = 0x00\nerror = 100 110 permanent\n");
  SetTextField(gSettings.OutModule, "Raw Audio Data (*.raw)");
  // A read method of -1 makes this job detect a method before it reads.
  gSettings.ReadMethod = -1;
  // Only track 2 is ripped, so the first job stays clear of the failing sectors 100 to 110 in
  // track 1.
  Select({1});
  RipRun first = Rip();
  EXPECT_TRUE(first.Outcome.Finished);
  EXPECT_EQ(first.Outcome.ReadMethod, 3);
  // The detected method is stored in the settings, so later jobs skip detection.
  EXPECT_EQ(gSettings.ReadMethod, 3);
  EXPECT_EQ(ReadFile(Out("02 Title 2.raw")), TrackPcm(1));
  ASSERT_FALSE(blockLengths_.empty());
  // However the reads went, the last switch the drive saw sets the block length back to 2048.
  EXPECT_EQ(blockLengths_.back(), 2048u);

  // The known method is used without detection; a hard read error ends the job with error 10,
  // and the drive is still switched back.
  blockLengths_.clear();
  // Track 1 holds the failing sectors, so this job must stop at a hard error.
  Select({0});
  RipRun second = Rip();
  EXPECT_EQ(second.Outcome.Error, 10);
  // Exactly one switch to 2352 for reading, then the switch back, even though the job failed.
  EXPECT_EQ(blockLengths_, (std::vector<uint32_t>{2352, 2048}));
  EXPECT_EQ(second.Types(), (std::vector<uint32_t>{2, 6, 5, 5, 8, 5}));
  // 0:01.25 is 1 s × 75 + 25 = sector 100, the first sector of the error range.
  EXPECT_EQ(second.Texts()[2], "Read error in track 1 at 0:01.25 (sector 100).") << "where, on a line of its own";
  EXPECT_EQ(second.Texts()[3], "The unfinished file " + Out("01 Title 1.raw") + " was removed.");
  EXPECT_EQ(second.Texts().back(), "ERROR: Process canceled.");
  // The file of the track that failed is no copy of it: it is gone and listed nowhere.
  EXPECT_FALSE(std::filesystem::exists(Out("01 Title 1.raw")));
  EXPECT_TRUE(second.Outcome.Files.empty());
}

TEST_F(RipJob, ReadMethodDetectionLooksPastASilentTrack) {
  // READ CD answers zeros everywhere, READ(10) the audio: on a silent track both look alike, so
  // detection must try the disc's other tracks rather than give up or take the zeros.
  InsertDisc({2, 2},
             "read.MMC = zeros\nread.MMC2 = fail\nread.MMC3 = fail\nread.C3 = fail\nread.GoldStar = fail\n"
             "read.MMC4 = fail\nread.Read10 = audio\ndensity.Read10 = 0x00\n");
  int32_t start, length;
  TrackExtent(gToc, 0, &start, &length);
  {
    // The image is opened for reading and writing so it is patched in place rather than truncated;
    // the first track's sectors become zeros.
    std::fstream bin(dir_ / "disc.bin", std::ios::in | std::ios::out | std::ios::binary);
    bin.seekp(start * 2352L);
    const std::vector<char> silence(size_t(length) * 2352);
    bin.write(silence.data(), std::streamsize(silence.size()));
  }
  SetTextField(gSettings.OutModule, "Raw Audio Data (*.raw)");
  gSettings.ReadMethod = -1;
  Select({0});
  RipRun run = Rip();
  EXPECT_TRUE(run.Outcome.Finished) << run.Outcome.Error;
  // READ CD's zeros would match the silent track, so detection must reach the second track to tell
  // the methods apart and pick method 3.
  EXPECT_EQ(run.Outcome.ReadMethod, 3);
  // The silent track rips as exactly `length` sectors of zero bytes.
  EXPECT_EQ(ReadFile(Out("01 Title 1.raw")), std::vector<uint8_t>(size_t(length) * 2352));
}

TEST_F(RipJob, HardReadErrorOverPassThroughIsErrorTenInFastMode) {
  // The drive's refusal must end the job: counted as done, the bad chunk would be written as audio.
  InsertDisc({3}, "read.MMC = audio\nerror = 100 110 permanent\n");
  // Replaces the ASPI interface that InsertCue selected, so the same error takes the pass-through
  // path.
  gSettings.Drive.Interface = kInterfacePassThrough;
  SetTextField(gSettings.OutModule, "Raw Audio Data (*.raw)");
  Select({0});
  RipRun run = Rip();
  EXPECT_FALSE(run.Outcome.Finished);
  EXPECT_EQ(run.Outcome.Error, 10);
  EXPECT_FALSE(std::filesystem::exists(Out("01 Title 1.raw")));
  ASSERT_EQ(run.Outcome.Tracks.size(), 1u);
  // The reason carries the track and the position of the failed read.
  EXPECT_EQ(run.Outcome.Tracks[0].Reasons, (std::vector<std::string>{"Error reading audio data from the current CD. "
                                                                     "(track 1 at 0:01.25)"}));
}

TEST_F(RipJob, NoReadMethodIsErrorTenBeforeAnyFileIsOpened) {
  InsertDisc({2},
             "read.MMC = fail\nread.MMC2 = fail\nread.MMC3 = fail\nread.Read10 = fail\nread.C3 = fail\n"
             "read.GoldStar = fail\nread.MMC4 = fail\n");
  gSettings.ReadMethod = -1;
  Select({0});
  RipRun run = Rip();
  EXPECT_EQ(run.Outcome.Error, 10);
  // A failed detection leaves the setting at -1, which makes a later job detect again.
  EXPECT_EQ(gSettings.ReadMethod, -1);
  EXPECT_EQ(run.Texts(),
            (std::vector<std::string>{"Track 1 failed \u2014 Error reading audio data from the current CD.",
                                      "ERROR: Process canceled."}));
  EXPECT_FALSE(std::filesystem::exists(Out("01 Title 1.raw")));
}

TEST_F(RipJob, OnlyDataTracksSelectedWritesNothing) {
  // One audio track and one data track, by hand.
  {
    std::ofstream bin(dir_ / "mixed.bin", std::ios::binary);
    // 225 audio sectors (3 s) followed by 300 data sectors. The audio is filled with a byte
    // pattern, so it is not silence.
    std::vector<char> sectors((225 + 300) * 2352);
    for (size_t i = 0; i < 225 * 2352; ++i) sectors[i] = char(i * 31);
    bin.write(sectors.data(), std::streamsize(sectors.size()));
    // The data track starts at 00:03:00, which is sector 225, right after the audio.
    std::ofstream(dir_ / "mixed.cue") << "TITLE \"Album\"\nPERFORMER \"Artist\"\nFILE \"mixed.bin\" BINARY\n"
                                         "  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                                         "  TRACK 02 MODE1/2352\n    INDEX 01 00:03:00\n";
    // The profile file sits beside the cue sheet under the disc's name, as WriteDisc lays it out
    // for InsertDisc.
    std::ofstream(dir_ / "mixed.profile") << kPlainProfile;
  }
  InsertCue(dir_ / "mixed.cue");
  ASSERT_TRUE(IsDataTrack(gToc, 1));
  gSettings.Playlist = 1;
  Select({1});
  RipRun run = Rip();
  EXPECT_TRUE(run.Outcome.Finished);
  EXPECT_EQ(run.Texts(), (std::vector<std::string>{"Skipping data track 2..."}));
  EXPECT_EQ(run.Types(), (std::vector<uint32_t>{1}));
  // Skipping the data track leaves nothing to count.
  EXPECT_EQ(run.Job->Counters.JobTotal.load(), 0u);
  // No track was done, so no playlist replaces an earlier one.
  EXPECT_TRUE(run.Outcome.Files.empty());
  EXPECT_FALSE(std::filesystem::exists(Out("Artist - Album.m3u")));
}

TEST_F(RipJob, NamesThatCannotBeWrittenSafelyAreErrorNineBeforeAnyFile) {
  InsertDisc({1, 1});
  SetTextField(gSettings.OutModule, "Raw Audio Data (*.raw)");
  // A plain file here makes "afile/out" an output folder that cannot be created.
  std::ofstream(dir_ / "afile") << "x";
  struct Case {
    std::string title;      // of the second track
    const char* format;     // FilenameFmt
    const char* outputDir;  // relative to the test folder
  };
  const Case cases[] = {
      {"..\\..\\escaped", "%1 %2", "out"},  // folder levels that climb out
      {".\\.", "%2", "out"},
      {"Fine", "%1 %2", "afile/out"},  // the output folder lies below a file
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    SetTextField(gSettings.OutputDir, (dir_ / c.outputDir).c_str());
    SetTextField(gSettings.FilenameFmt, c.format);
    // The first track gets a harmless title, so only the second track's name is at fault.
    gTrackList.SetCell(0, kColTitle, "First");
    gTrackList.SetCell(1, kColTitle, c.title);
    Select({0, 1});
    RipRun run = Rip();
    EXPECT_EQ(run.Outcome.Error, 9);
    EXPECT_EQ(run.Types(), (std::vector<uint32_t>{8, 8, 5}));
    EXPECT_TRUE(run.Outcome.Files.empty());
    std::filesystem::remove_all(Out(""));
  }
  size_t files = 0;
  // Counts regular files anywhere under the test folder, so a file written outside the output
  // folder would also be caught.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_.Path)) files += entry.is_regular_file();
  EXPECT_EQ(files, 4u);  // disc.bin, disc.cue, disc.profile and afile: nothing else anywhere
}

TEST_F(RipJob, LongTextsGiveShortenedNamesInsteadOfStoppingTheRip) {
  InsertDisc({1});
  SetTextField(gSettings.OutModule, "Raw Audio Data (*.raw)");
  gSettings.Playlist = 1;
  // Each text alone is 130 characters, so the three fields together exceed the limit.
  const std::string title(130, 'T'), performer(130, 'P');
  gTrackList.SetCell(0, kColTitle, title);
  gTrackList.SetCell(0, kColArtist, performer);
  gTrackList.SetCell(0, kColAlbum, title);
  SetTextField(gSettings.FilenameFmt, "%3 - %2 - %4");
  Select({0});
  RipRun run = Rip();
  ASSERT_TRUE(run.Outcome.Finished) << run.Outcome.Error;
  // Cut inside the title, at most 239 bytes (a file name with room for an extension), and short
  // enough for the output path.
  const std::string prefix = "The name was too long for the file system and was shortened: ";
  ASSERT_EQ(run.Texts()[0].rfind(prefix, 0), 0u) << run.Texts()[0];
  const std::string name = run.Texts()[0].substr(prefix.size());
  // The name must begin with 127 performer characters, then the separator and the start of the
  // title.
  EXPECT_EQ(name.rfind(std::string(127, 'P') + " - TTT", 0), 0u) << name;
  EXPECT_LE(name.size(), 239u);
  // The path stays at least 16 bytes inside BW_OUTPUT_PATH_SIZE, leaving room for the extension
  // and its terminator.
  EXPECT_LT(Out(name).size() + 16, size_t{BW_OUTPUT_PATH_SIZE});
  EXPECT_TRUE(std::filesystem::exists(Out(name + ".raw")));
  // The playlist's name, the performer and the album, is shortened the same way.
  EXPECT_NE(ReadText(Out(name + ".m3u")).find("\n" + name + ".raw\n"), std::string::npos);
}

TEST_F(RipJob, AThirdPartyPlugInLoadsAndRips) {
  std::filesystem::copy_file(std::string(BW_BINARY_DIR) + "/example-plugin/libexample_au.so",
                             dir_ / "libexample_au.so");
  // The folder is registered again after the copy, so the plug-in is found along with the built-in
  // modules.
  RegisterOutputModulesIn(dir_.Path.string());
  InsertDisc({2});
  SetTextField(gSettings.OutModule, "Sun/NeXT Audio (*.au)");
  Select({0});
  RipRun run = Rip();
  EXPECT_TRUE(run.Outcome.Finished);
  EXPECT_EQ(run.Texts()[0], "Ripping track 1 as '01 Title 1.au'...");
  const std::string path = Out("01 Title 1.au");
  // 2 s at 44100 Hz is 88200 frames, stored as big-endian 16-bit PCM.
  EXPECT_EQ(
      RunCommand("ffprobe -v error -show_entries stream=codec_name,channels,duration_ts -of csv=p=0 '" + path + "'"),
      "pcm_s16be,2,88200\n");
  // The plug-in's samples are the image's, byte-swapped behind its 24-byte header.
  std::vector<uint8_t> au = ReadFile(path), pcm = TrackPcm(0);
  ASSERT_EQ(au.size(), 24 + pcm.size());
  // Checks one byte of each pair: the high byte, first in the file, must equal the image's second,
  // little-endian, byte.
  for (size_t i = 0; i < pcm.size(); i += 2) ASSERT_EQ(au[24 + i], pcm[i + 1]) << i;
}

TEST_F(RipJob, WavInfoChunkFollowsTheAudio) {
  InsertDisc({3});
  SetTextField(gSettings.OutModule, "Microsoft Waveform (*.wav)");
  gSettings.WavInfoChunk = 1;
  gTrackList.SetCell(0, kColGenre, "rock");
  Select({0});
  RipRun run = Rip();
  EXPECT_TRUE(run.Outcome.Finished);
  std::vector<uint8_t> file = ReadFile(Out("01 Title 1.wav"));
  // 3 s at 75 sectors a second is 225 sectors of 2352 bytes.
  const uint32_t audio = 225 * 2352;
  ASSERT_GT(file.size(), 44 + audio + 12);
  const size_t info = 44 + audio;
  const uint32_t infoBytes = uint32_t(file.size() - info);
  // The RIFF size now also counts the info chunk that follows the audio.
  EXPECT_EQ(Le32(file, 4), audio + 36 + infoBytes);
  EXPECT_EQ(Le32(file, 40), audio);
  EXPECT_EQ(std::string(file.begin() + info, file.begin() + info + 4), "LIST");
  // The LIST size leaves out the chunk's own 8-byte header.
  EXPECT_EQ(Le32(file, info + 4), infoBytes - 8);
  const std::string chunk(file.begin() + info, file.end());
  // The subchunk sizes include the terminating NUL: "rock" gives 5 and "Title 1" gives 8. The
  // std::string lengths of 13 and 16 keep the embedded zeros.
  EXPECT_NE(chunk.find(std::string("IGNR\x05\0\0\0rock\0", 13)), std::string::npos);
  EXPECT_NE(chunk.find(std::string("INAM\x08\0\0\0Title 1\0", 16)), std::string::npos);
}

TEST_F(RipJob, SfvFileThatCannotBeMadeIsErrorNineteen) {
  InsertDisc({1});
  SetTextField(gSettings.OutModule, "Raw Audio Data (*.raw)");
  gSettings.SFV = 1;
  // The SFV name asks for a folder where a file stands.
  std::filesystem::create_directories(Out(""));
  std::ofstream(Out("blocked")) << "x";
  // The backslash makes a folder level, so the SFV would have to go under the file "blocked".
  SetTextField(gSettings.SFVFmt, "blocked\\%4");
  Select({0});
  RipRun run = Rip();
  EXPECT_EQ(run.Outcome.Error, 19);
  // Only the track's failure and the closing line; the job stops before it rips anything.
  ASSERT_EQ(run.Texts().size(), 2u);
  EXPECT_EQ(
      run.Texts()[0].rfind(
          "Track 1 failed \u2014 not ripped: Error creating the SFV checksum file! (" + Out("blocked/Album.sfv"), 0),
      0u)
      << run.Texts()[0];
  EXPECT_EQ(run.Texts()[1], "ERROR: Process canceled.");
  EXPECT_TRUE(run.Outcome.Files.empty());
  // The SFV file is made before the track is ripped, so its failure leaves no track file.
  EXPECT_FALSE(std::filesystem::exists(Out("01 Title 1.raw")));
}
