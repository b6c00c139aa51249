// MusicBrainz from the terminal: look the disc up and print its rows.
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/json.h"
#include "cli/picking.h"
#include "drive/mmc.h"
#include "musicbrainz/lookup.h"

int RunMusicBrainz(CliContext& context) {
  const auto lookup = [](int pick, std::vector<std::string>* offered) {
    DriveAddress drive = gSettings.Drive;
    Toc lbaToc;
    const bool read = ReadToc(drive, lbaToc.Bytes, 0, 0) != 0;
    const std::string server = gSettings.MusicBrainzServer;
    return RunWithPick(
        pick, [&] { return MusicBrainzLookup(read ? &lbaToc : nullptr, server, nullptr); }, offered);
  };
  return RunLookupCommand(context, "musicbrainz", "releases", lookup, [](std::vector<std::string> c) {
    c.resize(5);
    return JsonObject()
        .Add("artist", c[0])
        .Add("title", c[1])
        .Add("year", c[2])
        .Add("country", c[3])
        .Add("label", c[4])
        .Text();
  });
}
