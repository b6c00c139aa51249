// The start-up every front end runs, and the settings of a run: what is stored and what is not.
#include "app/startup.h"

#include <gtest/gtest.h>

#include <fstream>

#include "app/drive_select.h"
#include "app/online_lookup.h"
#include "app/settings_session.h"
#include "config/settings_store.h"
#include "disc/cdplayer_ini.h"
#include "disc/refresh.h"
#include "disc/tracks.h"
#include "drive/enumerate.h"
#include "output/modules/registry.h"
#include "platform/paths.h"
#include "platform/registry_store.h"
#include "tags/genre_list.h"
#include "tests/drive/test_discs.h"

namespace {

class AppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(LoadTestAspiLayer());  // the program folder's layer; StartUp's own load finds it loaded
    SetConfigDir(MakeTempFolder());
  }
  void TearDown() override {
    // This runs even after a failed test, so state that StartUp set does not leak into the next
    // test. In the first test it runs a second time, after the test's own ShutDown call.
    ShutDown();
    SetConfigDir("");
  }
  // Writes a one-track disc image under the given name and returns its path. StartUp and
  // InsertTestDisc both take that path.
  std::string Disc(const std::string& name) {
    TestDisc disc;
    disc.Tracks = {{false, 300}};
    return WriteTestDisc(TestDiscFolder(), name, disc);
  }
  // This host collects the texts of the messages shown, so a test can count what the start-up
  // reported.
  RecordingHost host;
};

// The settings file holds one valid value and one malformed line. dword:0000001a is 26, and that
// value must reach both records. The bad line must yield exactly one message, with the program
// name as its prefix.
TEST_F(AppTest, StartUpRunsEveryStepAndReportsADamagedSettingsFile) {
  std::ofstream(RegistryStorePath()) << "REGEDIT4\n\n[" << kRegistryKeyName
                                     << "]\n\"MaxRip\"=dword:0000001a\nnot a value line\n";
  std::vector<int> drives;
  std::string error;
  // Success returns 0. The single image yields a single drive.
  ASSERT_EQ(StartUp(host, StartOptions{ConfigDir(), {Disc("app-start")}}, &drives, &error), 0) << error;
  EXPECT_EQ(&GetHost(), &host);
  EXPECT_EQ(drives.size(), 1u);
  EXPECT_FALSE(gModuleRegistry.Slots.empty());
  // A known genre resolves only once the start-up has loaded the genre list.
  EXPECT_EQ(LookupGenre("Rock"), 17);
  EXPECT_EQ(gStoredSettings.MaxRip, 26);
  EXPECT_EQ(gSettings.MaxRip, 26);
  ASSERT_EQ(host.Messages.size(), 1u);
  EXPECT_EQ(host.Messages[0].rfind("Brindleworth: ", 0), 0u) << host.Messages[0];

  // ShutDown detaches this host and empties the module registry.
  ShutDown();
  EXPECT_NE(&GetHost(), &host);
  EXPECT_TRUE(gModuleRegistry.Slots.empty());

  // An image that cannot be inserted stops the start-up before the settings are read.
  gStoredSettings.MaxRip = 1;
  drives.clear();
  EXPECT_EQ(StartUp(host, StartOptions{ConfigDir(), {ConfigDir() + "/missing.cue"}}, &drives, &error), -1);
  EXPECT_NE(error, "");
  EXPECT_TRUE(drives.empty());
  EXPECT_EQ(gStoredSettings.MaxRip, 1);
}

// With no settings file, the defaults apply, and the drive comes from the first one that
// EnumerateDrives reports.
TEST_F(AppTest, NoFileGivesTheDefaultsAndTheFirstDrive) {
  InsertTestDisc(Disc("default-drive"), kInterfaceAspi);
  SetHost(&host);
  DriveAddress drives[kMaxDrives];
  ASSERT_GT(EnumerateDrives(drives), 0);
  LoadProgramSettings();
  const Settings& loaded = gStoredSettings;
  EXPECT_TRUE(SameDrive(loaded.Drive, drives[0]));
  EXPECT_EQ(loaded.ReadMethod, -1);
  EXPECT_EQ(loaded.MaxRip, 40);
  // The drive's sectors per read follow the default MaxRip of 40.
  EXPECT_EQ(loaded.Drive.SectorsPerRead, 40u);
  EXPECT_EQ(loaded.Speed, 0xFFFFu);
  EXPECT_EQ(loaded.RepChar, '-');
  EXPECT_EQ(loaded.ParanoiaMode, 0xDFu);
  EXPECT_STREQ(loaded.FilenameFmt, "%1 %2");
  EXPECT_STREQ(loaded.CDDBEmail, kDefaultCDDBEmail);
  EXPECT_TRUE(SameDrive(gSettings.Drive, drives[0]));
  EXPECT_TRUE(host.Messages.empty());
}

// KeepRipOutcome stores what a job found in both records and on disk, but the run's own override
// stays out of the file. For example, MaxRip 5 is saved back as the default 40.
TEST_F(AppTest, AJobsFindingIsKeptAndSavedButNotTheRunsOverrides) {
  RestoreDefaults(gStoredSettings, DriveAddress{});
  gSettings = gStoredSettings;
  gSettings.MaxRip = 5;  // for this run only
  RipOutcome outcome;
  // An empty outcome still returns true, yet it writes no settings file.
  EXPECT_TRUE(KeepRipOutcome(outcome)) << "nothing found, nothing to save";
  EXPECT_FALSE(std::ifstream(RegistryStorePath()).good());

  outcome.ReadMethod = 3;
  EXPECT_TRUE(KeepRipOutcome(outcome));
  EXPECT_EQ(gSettings.ReadMethod, 3);
  EXPECT_EQ(gStoredSettings.ReadMethod, 3);
  Settings saved;
  // The file is read back into a fresh record to show what was actually written.
  LoadSettings(saved, DriveAddress{}, nullptr);
  EXPECT_EQ(saved.ReadMethod, 3);
  EXPECT_EQ(saved.MaxRip, 40);
}

// KeepSheetSettings copies the edited sheet into both records. Because UseDirTemplate is 0, the
// output path replaces the old base folder "/old/".
TEST_F(AppTest, TheSheetsSettingsAreKeptAndTheBaseFolderComesFromThePath) {
  RestoreDefaults(gStoredSettings, DriveAddress{});
  gSettings = gStoredSettings;
  Settings edited = gSettings;
  edited.NormalizePercent = 77;
  edited.UseDirTemplate = 0;
  SetTextField(edited.BaseOutDir, "/old/");
  SetTextField(edited.OutputDir, "/music/Rips");
  KeepSheetSettings(edited);
  EXPECT_STREQ(gSettings.BaseOutDir, "/music/Rips") << "without the folder template the path is the base";
  EXPECT_STREQ(gStoredSettings.OutputDir, "/music/Rips");
  EXPECT_STREQ(gStoredSettings.BaseOutDir, "/music/Rips");
  EXPECT_EQ(gStoredSettings.NormalizePercent, 77u);
}

TEST_F(AppTest, ResetMakesDefaultsKeptAndCurrentOnTheFirstDriveAndReadsItsDisc) {
  const DriveAddress first = InsertTestDisc(Disc("app-reset"), kInterfaceAspi);
  ASSERT_EQ(first.Interface, kInterfaceAspi);
  SetHost(&host);
  // The disc's texts in the cdplayer.ini cache, the first source the defaults ask: no lookup
  // goes out to the default freedb server.
  gSettings.Drive = first;
  ASSERT_EQ(RefreshToc(kRefreshToc), kRefreshNewDisc);
  gTrackList.SetCell(0, kColTitle, "Cached");
  ASSERT_TRUE(SaveCdPlayerEntry());
  // Both records get a non-default MaxRip and server. The current drive then points at a
  // nonexistent ioctl drive, so the refresh finds no disc.
  RestoreDefaults(gStoredSettings, DriveAddress{});
  gStoredSettings.MaxRip = 5;
  SetTextField(gStoredSettings.CDDBServer, "elsewhere.example");
  gSettings = gStoredSettings;
  gSettings.Drive.Interface = kInterfaceIoctl;
  gSettings.Drive.DriveLetter = 'Z';  // a drive that does not exist: no disc until the reset
  RefreshToc(kRefreshToc);
  ASSERT_TRUE(IsNoDisc());

  // The reset returns 1 and puts both records back to their defaults. It moves the drive to the
  // first probed one and reads that drive's TOC again. The texts come from the cache, so no online
  // lookup is left running.
  EXPECT_EQ(ResetProgramSettings(), 1);
  EXPECT_TRUE(SameDrive(gSettings.Drive, ProbeFirstDrive(false)));
  for (const Settings* s : {&gSettings, &gStoredSettings}) {
    EXPECT_EQ(s->MaxRip, 40);
    EXPECT_STREQ(s->CDDBServer, kDefaultCDDBServer);
    EXPECT_TRUE(SameDrive(s->Drive, gSettings.Drive));
  }
  EXPECT_FALSE(IsNoDisc()) << "the TOC is read again from the default drive";
  EXPECT_EQ(gTrackList.GetCell(0, kColTitle), "Cached") << "and its texts looked for";
  EXPECT_FALSE(OnlineLookupRunning());
  EXPECT_TRUE(host.Messages.empty());
}

}  // namespace
