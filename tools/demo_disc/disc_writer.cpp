/*
 * Writes a demo disc as three files sharing one base name: a .bin of synthesized music, a cue
 * sheet with one BINARY file and one INDEX 01 per track, and a drive profile. DemoDiscSpec fills a
 * spec with four tracks and the demo profile. WriteDisc writes the audio first while building the
 * cue text, then writes the cue and the profile. Every handle is closed through Finish, so write
 * errors are reported.
 */
#include "tools/demo_disc/disc_writer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "tools/demo_disc/synth.h"

const char* const kDemoProfile =
    "# Drive profile of the demo disc: a well-behaved MMC drive.\n"
    "vendor = BRINDLE\n"
    "product = DEMO CD-ROM\n"
    "revision = 1.0\n"
    "speed = 0\n"
    "read.MMC = audio\n"
    "read.Read10 = audio\n"
    "density.Read10 = 0x00\n";

DiscSpec DemoDiscSpec(const std::string& folder) {
  DiscSpec spec;
  spec.Folder = folder;
  spec.Title = "Brindleworth Demo Disc";
  spec.Performer = "The Synthetic Quartet";
  // Seconds, quiet flag, title; 12 seconds are 900 sectors, and the whole disc is 67 seconds, or
  // 5025 sectors.
  spec.Tracks = {{12, false, "Morning Chords"},
                 {18, false, "Glass Melody"},
                 {15, true, "Quiet Hours"},
                 {22, false, "Closing Dance"}};
  spec.Profile = kDemoProfile;
  return spec;
}

namespace {

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

File Create(const std::string& path, std::string* error) {
  File file(std::fopen(path.c_str(), "wb"), std::fclose);
  if (!file) *error = path + ": cannot create (" + std::strerror(errno) + ")";
  return file;
}

// ferror also catches earlier unchecked fwrite failures; release() stops the deleter from closing
// the handle a second time.
bool Finish(File file, const std::string& path, std::string* error) {
  if (std::ferror(file.get()) || std::fclose(file.release()) != 0) {
    *error = path + ": write error";
    return false;
  }
  return true;
}

// 4500 sectors make a minute: 900 gives 00:12:00 and 2250 gives 00:30:00.
std::string Msf(long sectors) {
  char text[64];
  std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", sectors / 4500, (sectors / 75) % 60, sectors % 75);
  return text;
}

}  // namespace

bool WriteDisc(const DiscSpec& spec, std::string* error) {
  const std::string base = spec.Folder + "/" + spec.Name;
  File bin = Create(base + ".bin", error);
  if (!bin) return false;
  // Disc TITLE and PERFORMER are written when either one is set, and then each track gets a title,
  // "Track NN" if it has none.
  std::string cue = spec.Catalog.empty() ? "" : "CATALOG " + spec.Catalog + "\n";
  bool text = !spec.Title.empty() || !spec.Performer.empty();
  if (text) cue += "TITLE \"" + spec.Title + "\"\nPERFORMER \"" + spec.Performer + "\"\n";
  cue += "FILE \"" + spec.Name + ".bin\" BINARY\n";
  long position = 0;
  for (size_t i = 0; i < spec.Tracks.size(); ++i) {
    const DiscTrackSpec& track = spec.Tracks[i];
    char number[24];
    std::snprintf(number, sizeof number, "%02zu", i + 1);
    cue += std::string("  TRACK ") + number + " AUDIO\n";
    if (text) {
      cue += "    TITLE \"" + (track.Title.empty() ? std::string("Track ") + number : track.Title) + "\"\n";
      cue += "    PERFORMER \"" + spec.Performer + "\"\n";
    }
    // All tracks sit back to back in one file with no pregaps, so the second demo track starts at
    // 900, or 00:12:00.
    cue += "    INDEX 01 " + Msf(position) + "\n";
    MusicStyle style;
    // Each track gets its own seed; the unsigned arithmetic wraps rather than overflows.
    style.Seed = spec.Seed * 1000003u + i;
    style.Gain = track.Quiet ? 0.08 : 0.8;
    int sectors = track.Seconds * 75;
    if (!WriteMusic(style, sectors, bin.get())) {
      *error = base + ".bin: write error";
      return false;
    }
    position += sectors;
  }
  // The cue is written only after the audio is complete; an earlier failure leaves a partial .bin
  // and no sheet.
  if (!Finish(std::move(bin), base + ".bin", error)) return false;
  for (const auto& [suffix, content] : {std::pair<std::string, std::string>{".cue", cue}, {".profile", spec.Profile}}) {
    File file = Create(base + suffix, error);
    if (!file) return false;
    std::fwrite(content.data(), 1, content.size(), file.get());
    if (!Finish(std::move(file), base + suffix, error)) return false;
  }
  return true;
}
