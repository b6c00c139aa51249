// Gap detection on a disc image, as the bench script times it: inserts the sheet into a virtual
// drive, reaches it through the ASPI layer, reads the TOC and finds the gaps, hidden track and
// ISRCs, and prints what it found.
//   brindleworth-gap-bench IMAGE.cue
#include <cstdio>
#include <string>

#include "disc/gap_detect.h"
#include "drive/aspi.h"
#include "drive/mmc.h"
#include "drive/pass_through.h"
#include "platform/device.h"
#include "vdrive/vdrive.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: brindleworth-gap-bench IMAGE.cue\n");
    return 2;
  }
  std::string error;
  const int index = VDriveInsert(argv[1], &error);
  if (index < 0 || !LoadAspiLayer(BW_PROGRAM_DIR "/libwnaspi32.so")) {
    std::fprintf(stderr, "%s\n", error.empty() ? "the ASPI layer cannot be loaded" : error.c_str());
    return 1;
  }
  DriveAddress drive;
  for (const DriveDeviceEntry& device : ListDriveDevices())
    if (device.VirtualIndex == index) drive.DriveLetter = device.Letter;
  if (!drive.DriveLetter || !GetScsiAddress(drive)) {
    std::fprintf(stderr, "the image's drive is not listed\n");
    return 1;
  }
  drive.Interface = kInterfaceAspi;
  drive.DriveLetter = 0;
  Toc toc;
  DiscGaps gaps;
  if (ReadToc(drive, toc.Bytes, 0, 0) != 1 || !DetectGaps(drive, toc, &gaps)) {
    std::fprintf(stderr, "no gaps: the drive answers neither READ CD Q nor READ SUB-CHANNEL\n");
    return 1;
  }
  std::printf("%s, %d commands, hidden track %d sectors\n",
              gaps.Method == kGapsByReadCdQ ? "READ CD Q" : "READ SUB-CHANNEL", gaps.Commands, gaps.HiddenSectors);
  for (const TrackGap& gap : gaps.Tracks)
    std::printf("track %2d  INDEX 00 %6d  INDEX 01 %6d  %s%s%s\n", gap.Number, gap.Index0, gap.Index1, gap.Isrc.c_str(),
                gap.PreEmphasis ? " PRE" : "", gap.Found ? "" : " (not found)");
  return 0;
}
