// brindleworth-make-disc: writes a CD image of synthetic music for the virtual drive.
//
//   brindleworth-make-disc --out DIR [--name NAME] [--demo] [--tracks N] [--seconds S[,S...]]
//                          [--minutes M] [--quiet K] [--title T] [--performer P] [--no-text]
//                          [--seed N] [--dbar DIR]
//
// --demo writes the built-in demo disc. Otherwise N tracks (default 4) of S seconds each (a list
// gives each track its own length, the last one repeating), or M minutes shared evenly among
// the tracks; track K (1-based) is mastered quietly. --dbar writes a dBAR file that confirms the
// image below DIR, as the loopback AccurateRip server serves it.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "tools/demo_disc/dbar_file.h"
#include "tools/demo_disc/disc_writer.h"

namespace {

const char kHelp[] =
    "Usage: brindleworth-make-disc --out DIR [--name NAME] [--demo] [--tracks N] [--seconds S[,S...]]\n"
    "                              [--minutes M] [--quiet K] [--title T] [--performer P] [--no-text] [--seed N]\n"
    "                              [--dbar DIR]\n"
    "Writes NAME.cue, NAME.bin and NAME.profile (a CD image of synthetic music) into DIR, making DIR\n"
    "when it is missing. --demo writes the built-in demo disc; otherwise N tracks (default 4) of S\n"
    "seconds each (a list gives each track its own length), or M minutes shared among the tracks;\n"
    "track K is mastered quietly. --dbar DIR also writes a dBAR file that confirms the image (its\n"
    "AccurateRip checksums, confidence 5) below DIR, where the database keeps it.\n"
    "Example: brindleworth-make-disc --out discs --name long --minutes 74 --tracks 18\n";

int Usage(const char* why) {
  std::fprintf(stderr, "brindleworth-make-disc: %s\n%s", why, kHelp);
  return 2;
}

bool Number(const char* text, long low, long high, long* value) {
  char* end = nullptr;
  *value = std::strtol(text, &end, 10);
  return *text && !*end && *value >= low && *value <= high;
}

}  // namespace

int main(int argc, char** argv) {
  DiscSpec spec;
  spec.Title = "Synthetic Disc";
  spec.Performer = "Brindleworth";
  spec.Profile = kDemoProfile;
  bool demo = false;
  std::string dbar;
  long tracks = 4, minutes = 0, quiet = 0, seed = 1;
  std::vector<long> seconds{20};
  for (int i = 1; i < argc; ++i) {
    std::string option = argv[i];
    if (option == "--help" || option == "-h") {
      std::printf("%s", kHelp);
      return 0;
    }
    if (option == "--demo") {
      demo = true;
      continue;
    }
    if (option == "--no-text") {
      spec.Title.clear();
      spec.Performer.clear();
      continue;
    }
    if (i + 1 >= argc) return Usage(("missing value after " + option).c_str());
    const char* value = argv[++i];
    if (option == "--out")
      spec.Folder = value;
    else if (option == "--name")
      spec.Name = value;
    else if (option == "--dbar")
      dbar = value;
    else if (option == "--title")
      spec.Title = value;
    else if (option == "--performer")
      spec.Performer = value;
    else if (option == "--tracks") {
      if (!Number(value, 1, 99, &tracks)) return Usage("--tracks takes 1 to 99");
    } else if (option == "--minutes") {
      if (!Number(value, 1, 99, &minutes)) return Usage("--minutes takes 1 to 99");
    } else if (option == "--quiet") {
      if (!Number(value, 1, 99, &quiet)) return Usage("--quiet takes a track number");
    } else if (option == "--seed") {
      if (!Number(value, 0, 1L << 30, &seed)) return Usage("--seed takes a number");
    } else if (option == "--seconds") {
      seconds.clear();
      for (char* part = std::strtok(const_cast<char*>(value), ","); part; part = std::strtok(nullptr, ",")) {
        long s;
        if (!Number(part, 1, 5999, &s)) return Usage("--seconds takes lengths of 1 to 5999 seconds");
        seconds.push_back(s);
      }
      if (seconds.empty()) return Usage("--seconds takes lengths of 1 to 5999 seconds");
    } else {
      return Usage(("unknown option " + option).c_str());
    }
  }
  if (spec.Folder.empty()) return Usage("--out DIR is required");
  if (demo) {
    std::string folder = spec.Folder, name = spec.Name;
    spec = DemoDiscSpec(folder);
    spec.Name = name;
  } else {
    spec.Seed = uint64_t(seed);
    for (long t = 0; t < tracks; ++t) {
      DiscTrackSpec track;
      track.Seconds = int(minutes ? minutes * 60 / tracks : seconds[std::min<size_t>(size_t(t), seconds.size() - 1)]);
      if (track.Seconds < 1) return Usage("tracks would be shorter than a second");
      track.Quiet = t + 1 == quiet;
      spec.Tracks.push_back(track);
    }
  }
  std::string error;
  std::error_code made;
  std::filesystem::create_directories(spec.Folder, made);  // a failure shows when the files are written
  if (!WriteDisc(spec, &error)) {
    std::fprintf(stderr, "brindleworth-make-disc: %s\n", error.c_str());
    return 1;
  }
  if (dbar.empty()) return 0;
  std::vector<int32_t> starts;
  int32_t leadOut = 0;
  for (const DiscTrackSpec& track : spec.Tracks) {
    starts.push_back(leadOut);
    leadOut += track.Seconds * 75;
  }
  std::string path;
  if (!WriteImageDbar(spec.Folder + "/" + spec.Name + ".bin", starts, leadOut, dbar, &path, &error)) {
    std::fprintf(stderr, "brindleworth-make-disc: %s\n", error.c_str());
    return 1;
  }
  std::printf("%s\n", path.c_str());
  return 0;
}
