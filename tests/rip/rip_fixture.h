// A disc in the virtual drive, the current settings pointed at it, and a job run to its end, as a
// front end would run it.
#pragma once
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "config/settings.h"
#include "config/settings_store.h"
#include "disc/cd_text.h"
#include "disc/refresh.h"
#include "disc/tracks.h"
#include "drive/aspi.h"
#include "drive/pass_through.h"
#include "joblog/job_log.h"
#include "output/modules/registry.h"
#include "platform/device.h"
#include "rip/progress.h"
#include "rip/rip_job.h"
#include "tags/genre_list.h"
#include "tests/output/test_support.h"
#include "tools/demo_disc/disc_writer.h"
#include "vdrive/vdrive.h"

// A profile whose READ CD command returns audio and nothing else is needed for detection.
inline const char kPlainProfile[] = "read.MMC = audio\n";

struct RipRun {
  std::vector<JobLogLine> Lines;
  RipOutcome Outcome;
  std::shared_ptr<RipJobHandle> Job;
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const JobLogLine& line : Lines) texts.push_back(line.Text);
    return texts;
  }
  std::vector<uint32_t> Types() const {
    std::vector<uint32_t> types;
    for (const JobLogLine& line : Lines) types.push_back(LogLineKind(line.Type));
    return types;
  }
};

class RipFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    RestoreDefaults(gSettings, DriveAddress{});
    gSettings.CDDBQueryMode = 0;
    gSettings.CDPlayerINI = 0;
    gSettings.CDText = 1;
    gSettings.ReadMethod = 0;
    gSettings.UseDirTemplate = 0;
    SetTextField(gSettings.OutputDir, (dir_ / "out").c_str());
    RegisterOutputModulesIn(dir_.Path.string());
    ASSERT_EQ(LoadGenreList(), 1);
  }
  void TearDown() override {
    if (drive_) VDriveSetObserver(drive_, nullptr);
    UnloadOutputModules();
  }

  // Writes a disc of synthetic music with the given track lengths and drive profile, puts it in the
  // virtual drive, makes that drive current and refreshes the TOC and the track list.
  void InsertDisc(std::vector<int> seconds, const std::string& profile = kPlainProfile, bool quietFirst = false) {
    DiscSpec spec;
    spec.Folder = dir_.Path.string();
    spec.Name = discName_;
    spec.Title = "Album";
    spec.Performer = "Artist";
    spec.Profile = profile;
    spec.Catalog = catalog_;
    for (size_t i = 0; i < seconds.size(); ++i)
      spec.Tracks.push_back({seconds[i], quietFirst && i == 0, "Title " + std::to_string(i + 1)});
    std::string error;
    ASSERT_TRUE(WriteDisc(spec, &error)) << error;
    InsertCue(dir_ / (discName_ + ".cue"));
  }

  void InsertCue(const std::string& cue) {
    std::string error;
    const int index = VDriveInsert(cue, &error);
    ASSERT_GE(index, 0) << error;
    char letter = 0;
    for (const DriveDeviceEntry& device : ListDriveDevices())
      if (device.VirtualIndex == index) letter = device.Letter;
    ASSERT_NE(letter, 0);
    // The ASPI layer reports a failed command as a failure, as a real drive's read error must be.
    gSettings.Drive.DriveLetter = letter;
    ASSERT_TRUE(LoadAspiLayer(BW_PROGRAM_DIR "/libwnaspi32.so"));
    ASSERT_TRUE(GetScsiAddress(gSettings.Drive));
    gSettings.Drive.Interface = kInterfaceAspi;
    drive_ = VDriveAt(index);
    VDriveSetObserver(drive_, [this](const VDriveCommand& command) {
      // MODE SELECT(10): the block length of its one block descriptor.
      if (command.Cdb[0] == 0x55 && command.Data && command.DataLength >= 16)
        blockLengths_.push_back(command.Data[13] << 16 | command.Data[14] << 8 | command.Data[15]);
    });
    ASSERT_EQ(RefreshToc(kRefreshToc), kRefreshNewDisc);
    ReadCdText();  // the titles, as the front end's refresh takes them from the disc
    ASSERT_FALSE(gTrackList.NoDisc());
    image_ = ReadFile(cue.substr(0, cue.size() - 4) + ".bin");
  }

  void Select(std::initializer_list<int> rows) {
    gTrackList.SelectAll(false);
    for (int row : rows) gTrackList.SetSelected(row, true);
  }

  // The image's PCM of a row's track (the BIN holds the disc's sectors from LBA 0 on).
  std::vector<uint8_t> TrackPcm(int row) const {
    int32_t start, length;
    TrackExtent(gToc, row, &start, &length);
    return {image_.begin() + start * 2352L, image_.begin() + (start + length) * 2352L};
  }

  // Runs a job on the program's records to its end on its own thread and keeps what it found, as a
  // front end does. onLine sees every line as it is added, on the rip thread, and may cancel
  // NextJob().
  RipRun Rip(std::function<void(const JobLogLine&)> onLine = nullptr) {
    RipRun run = Rip(MakeRipPlan(), onLine);
    KeepRipFindings(run.Outcome, gSettings);
    return run;
  }
  // The same on a plan of the caller's, keeping nothing.
  RipRun Rip(const RipPlan& plan, std::function<void(const JobLogLine&)> onLine = nullptr) {
    std::shared_ptr<RipJobHandle> job = next_;
    job->Log.SetObserver([&](const JobLogLine* added) {
      if (added && onLine) onLine(*added);
    });
    RipFrontEnd frontEnd;
    std::atomic<int> ended{0}, done{0};
    frontEnd.JobEnded = [&] { ++ended; };
    frontEnd.TrackDone = [&](const RipTrackResult&) { ++done; };
    std::thread thread;
    EXPECT_TRUE(StartRipThread(plan, frontEnd, job, &thread));
    thread.join();
    EXPECT_EQ(ended.load(), 1);
    job->Log.SetObserver(nullptr);
    next_ = std::make_shared<RipJobHandle>();
    RipRun run{job->Log.Snapshot().Lines, job->Outcome(), job};
    EXPECT_EQ(size_t(done.load()), run.Outcome.Tracks.size()) << "every track's result is told as it comes";
    return run;
  }
  // The handle the next Rip reports through: a test may cancel it from a log line or a watchdog.
  std::shared_ptr<RipJobHandle> NextJob() const { return next_; }

  std::string Out(const std::string& name) const { return dir_ / ("out/" + name); }

  TempDir dir_;
  std::shared_ptr<RipJobHandle> next_ = std::make_shared<RipJobHandle>();
  std::string catalog_;  // the media catalogue number of the next disc InsertDisc writes
  // The name of the next disc InsertDisc writes: an image keeps its drive, and that drive its
  // profile, for the whole process, so another profile needs another name.
  std::string discName_ = "disc";
  std::vector<uint8_t> image_;
  VirtualDrive* drive_ = nullptr;
  std::vector<uint32_t> blockLengths_;  // every block length the drive was switched to, in order
};
