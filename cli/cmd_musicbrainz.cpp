// MusicBrainz from the terminal: look the disc up and print its rows.
#include <string>
#include <vector>

#include "app/online_lookup.h"
#include "cli/commands.h"
#include "cli/json.h"
#include "cli/picking.h"

// Runs the lookup for the current drive through RunWithPick, so --pick chooses among the offered
// releases. Each release row is resized to five columns, so a shorter row still yields artist,
// title, year, country and label, with the missing ones empty.
int RunMusicBrainz(CliContext& context) {
  const auto lookup = [](int pick, std::vector<std::string>* offered) {
    const DriveAddress drive = gSettings.Drive;
    const MusicBrainzLookupPlan plan = MakeMusicBrainzLookupPlan(false);
    return RunWithPick(
        pick, [&] { return RunMusicBrainzLookup(drive, plan); }, offered);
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
