// MusicBrainz lookups through the loopback stand-in of the web service into the track table.
#include "musicbrainz/lookup.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <tuple>

#include "app/track_texts.h"
#include "config/settings.h"
#include "disc/track_list.h"
#include "musicbrainz/web_service.h"
#include "tests/freedb/freedb_test_host.h"
#include "tests/musicbrainz/musicbrainz_server.h"

namespace {

// Three audio tracks and an Enhanced CD's data track.
const Toc kToc = LbaToc({0, 15000, 30000, 60000}, 80000, {3});

// A credit whose display name and artist name are the same. The join phrase comes after the name.
std::string Credit(const std::string& name, const std::string& join = "") {
  return R"({"name": ")" + name + R"(", "joinphrase": ")" + join + R"(", "artist": {"name": ")" + name + R"("}})";
}

std::string Tracks(const std::vector<std::string>& titles, const std::string& credits) {
  std::string json;
  for (size_t i = 0; i < titles.size(); ++i)
    json += std::string(i ? ", " : "") + R"({"position": )" + std::to_string(i + 1) + R"(, "title": ")" + titles[i] +
            R"(", "artist-credit": [)" + credits + "]}";
  return "[" + json + "]";
}

// A non-empty disc id goes into "discs" together with a sector count, and an empty one leaves the
// list empty, as a TOC lookup answers.
std::string Medium(int position, const std::string& discId, const std::vector<std::string>& titles,
                   const std::string& credits) {
  std::string discs = discId.empty() ? "" : R"({"id": ")" + discId + R"(", "sectors": 68600})";
  return R"({"position": )" + std::to_string(position) + R"(, "format": "CD", "track-count": )" +
         std::to_string(titles.size()) + R"(, "discs": [)" + discs + R"(], "tracks": )" + Tracks(titles, credits) + "}";
}

// The two tags have counts 1 and 4, so the genre taken from them should be "post-rock", the one
// with the higher count.
std::string Release(const std::string& title, const std::string& credits, const std::string& date,
                    const std::string& country, const std::string& label, const std::string& media) {
  return R"({"id": "0f6c1f5c-0000-4000-8000-000000000000", "title": ")" + title + R"(", "date": ")" + date +
         R"(", "country": ")" + country + R"(", "artist-credit": [)" + credits +
         R"(], "label-info": [{"catalog-number": "X1", "label": {"name": ")" + label +
         R"("}}], "tags": [{"count": 1, "name": "rock"}, {"count": 4, "name": "post-rock"}], "media": [)" + media +
         "]}";
}

std::string Answer(const std::vector<std::string>& releases) {
  std::string list;
  for (size_t i = 0; i < releases.size(); ++i) list += (i ? ", " : "") + releases[i];
  return R"({"offset-count": 3, "sectors": 68600, "releases": [)" + list + "]}";
}

// Runs the lookup on a thread of its own, as the lookup thread does, on a plan of gSettings, and
// applies a found release here, as the user-interface thread does.
int LookupAt(const std::string& server, const std::atomic<bool>* cancel = nullptr) {
  // The plan is built from gSettings, and only its server is replaced by the test server's URL.
  MusicBrainzLookupPlan plan = MakeMusicBrainzLookupPlan(false);
  plan.Server = server;
  MusicBrainzRelease release;
  int result = 0;
  std::thread worker([&] { result = MusicBrainzLookup(plan, &kToc, cancel, &release); });
  worker.join();
  // Only a found release is applied, and it is applied on this thread, after the worker has
  // finished.
  if (result == kMbFound) ApplyMusicBrainzRelease(release);
  return result;
}

struct MusicBrainzLookupTest : ::testing::Test {
  // The test host collects the messages and release offers the lookup makes. CDDBSilent is set to
  // 0 so that messages are made at all.
  void SetUp() override {
    SetHost(&host);
    gSettings.CDDBSilent = 0;
    ASSERT_TRUE(MusicBrainzDiscOf(kToc, &disc));
    gTrackList.Clear();
    // Four rows: the three audio tracks and the data track of kToc.
    for (int i = 0; i < 4; ++i) gTrackList.InsertRow(i, "Track " + std::to_string(i + 1), 0);
  }
  void TearDown() override {
    SetHost(nullptr);
    // The MusicBrainz timeout is global, and one test lowers it.
    SetMusicBrainzTimeout(kWebTimeoutMs);
  }
  int Lookup(const std::atomic<bool>* cancel = nullptr) { return LookupAt(server.Url(), cancel); }
  // True while the titles and artists still have the defaults SetUp wrote.
  bool RowsUntouched() const {
    return ColumnCells(kColTitle) == std::vector<std::string>{"Track 1", "Track 2", "Track 3", "Track 4"} &&
           ColumnCells(kColArtist) == std::vector<std::string>(4, "");
  }

  FreedbTestHost host;
  TestMusicBrainzServer server;
  MusicBrainzDisc disc;
};

TEST_F(MusicBrainzLookupTest, SingleReleaseFillsTheAudioRowsInUtf8) {
  const std::string duo = Credit("Sigur R\xc3\xb3s", " & ") + ", " + Credit("Bj\xc3\xb6rk");
  server.AddAnswer(disc.id,
                   Answer({Release("Bl\xc3\xa5\xc3\xa6r", Credit("Sigur R\xc3\xb3s"), "2003-05-12", "IS", "Smekkleysa",
                                   Medium(1, disc.id, {"Hopp\xc3\xadpolla", "\xce\xb1", "Gl\xc3\xb3"}, duo))}));
  ASSERT_TRUE(server.Start());
  // The track credits give the artist column, the release title gives the album, and the data row
  // keeps its defaults.
  ASSERT_EQ(Lookup(), kMbFound);
  EXPECT_EQ(ColumnCells(kColTitle),
            (std::vector<std::string>{"Hopp\xc3\xadpolla", "\xce\xb1", "Gl\xc3\xb3", "Track 4"}));
  EXPECT_EQ(ColumnCells(kColArtist),
            (std::vector<std::string>{"Sigur R\xc3\xb3s & Bj\xc3\xb6rk", "Sigur R\xc3\xb3s & Bj\xc3\xb6rk",
                                      "Sigur R\xc3\xb3s & Bj\xc3\xb6rk", ""}));
  EXPECT_EQ(ColumnCells(kColAlbum),
            (std::vector<std::string>{"Bl\xc3\xa5\xc3\xa6r", "Bl\xc3\xa5\xc3\xa6r", "Bl\xc3\xa5\xc3\xa6r", ""}));
  // The year is the first four characters of the release date.
  EXPECT_EQ(gTrackList.GetCell(0, kColYear), "2003");
  EXPECT_EQ(gTrackList.GetCell(0, kColGenre), "post-rock");  // the tag with the highest count
  // A single release is applied without being offered and without a message.
  EXPECT_TRUE(host.offered.empty());
  EXPECT_TRUE(host.messages.empty());

  // One request, naming the disc id and its TOC, from an agent with version and contact.
  const std::vector<std::string> requests = server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  // The request path names the disc id and carries the TOC text as a query.
  EXPECT_NE(requests[0].find("/ws/2/discid/" + disc.id + "?toc=" + disc.toc), std::string::npos) << requests[0];
  EXPECT_NE(requests[0].find("\"agent\": \"Brindleworth/1.4 ( musicbrainz@brindleworth.invalid )\""), std::string::npos)
      << requests[0];
}

TEST_F(MusicBrainzLookupTest, SeveralReleasesMultiDiscAndFuzzyLookups) {
  const std::string band = Credit("Band");
  const std::vector<std::string> three = {"One", "Two", "Three"};
  struct Case {
    const char* name;
    std::string file;  // disc id, or toc-<toc> for the fuzzy lookup
    std::string answer;
    int pick;
    std::vector<std::string> offered;
    std::vector<std::string> titles;
    std::string album;
    // discNumber is the medium's position. discTotal is the number of media in the release.
    int discNumber, discTotal;
  } cases[] = {
      {"several",
       disc.id,
       Answer({Release("First", band, "1999", "GB", "L1", Medium(1, disc.id, {"a", "b", "c"}, band)),
               Release("Second", band, "2001-02", "DE", "L2", Medium(1, disc.id, three, band))}),
       1,
       {"Band\tFirst\t1999\tGB\tL1", "Band\tSecond\t2001\tDE\tL2"},
       three,
       "Second",
       1,
       1},
      // The disc is the second medium; the first has as many tracks but another disc id.
      {"multi-disc",
       disc.id,
       Answer({Release("Box", band, "2010", "US", "L",
                       Medium(1, "other-disc-id", {"x", "y", "z"}, band) + ", " + Medium(2, disc.id, three, band))}),
       FreedbTestHost::kPreselected,
       {},
       three,
       "Box",
       2,
       2},
      // An unknown id: the service answers from its TOC lookup, whose media name no disc id.
      {"fuzzy",
       "toc-" + disc.toc,
       Answer(
           {Release("Near", band, "", "XE", "L", Medium(1, "", {"q", "r"}, band) + ", " + Medium(2, "", three, band))}),
       FreedbTestHost::kPreselected,
       {},
       three,
       "Near",
       2,
       2},
  };
  // Each case has its own server, so it answers only its own file.
  for (const Case& c : cases) {
    TestMusicBrainzServer s;
    s.AddAnswer(c.file, c.answer);
    ASSERT_TRUE(s.Start()) << c.name;
    // The host answers an offer with this pick. kPreselected cases expect no offer at all.
    host.pick = c.pick;
    host.offered.clear();
    const int result = LookupAt(s.Url());
    ASSERT_EQ(result, kMbFound) << c.name;
    EXPECT_EQ(host.offered, c.offered) << c.name;
    // The front end shows the releases' own columns, not freedb's.
    if (!c.offered.empty()) {
      EXPECT_EQ(host.offeredKind, RowChoice::MusicBrainzReleases) << c.name;
    }
    EXPECT_EQ(ColumnCells(kColTitle), (std::vector<std::string>{c.titles[0], c.titles[1], c.titles[2], "Track 4"}))
        << c.name;
    // The album is the release's title on every disc of a set; the disc has its own field.
    EXPECT_EQ(gTrackList.GetCell(2, kColAlbum), c.album) << c.name;
    // In the multi-disc case, the disc id picks medium 2 even though medium 1 has the same track
    // count. In the fuzzy case, track count 3 rules out the two-track medium 1.
    EXPECT_EQ(gTrackList.Record().DiscNumber, c.discNumber) << c.name;
    EXPECT_EQ(gTrackList.Record().DiscTotal, c.discTotal) << c.name;
  }
}

// Beyond the rows, the record keeps release-level fields, including ids from the release and
// release group, and per-track ISRCs and ids.
TEST_F(MusicBrainzLookupTest, TheWholeRecordLandsBesideTheRows) {
  // An answer as the service gives it with labels, isrcs, release groups, media and disc ids.
  const std::string credit =
      R"([{"name": "Sigur R\u00f3s", "joinphrase": "", "artist": {"id": "f6f2", "name": "Sigur R\u00f3s"}}])";
  std::string tracks;
  for (int i = 1; i <= 3; ++i) {
    const std::string n = std::to_string(i);
    tracks += std::string(i > 1 ? ", " : "") + R"({"id": "t)" + n + R"(", "position": )" + n + R"(, "title": "T)" + n +
              R"(", "artist-credit": )" + credit + R"(, "recording": {"id": "r)" + n + R"(", "isrcs": )" +
              (i == 2 ? "[]" : R"(["ISRC0000000)" + n + R"(", "ISRC99"])") + "}}";
  }
  const std::string answer = R"({"releases": [{"id": "rel-1", "title": "Takk", "date": "2005-09-12",
      "country": "IS", "barcode": "5020667358226", "artist-credit": )" +
                             credit + R"(, "release-group": {"id": "rg-1", "first-release-date": "2005-09-12"},
      "label-info": [{"catalog-number": null, "label": {"name": "EMI"}}, {"catalog-number": "CDEMI 1",
      "label": {"name": "Other"}}], "media": [{"position": 1, "format": "CD", "discs": [{"id": ")" +
                             disc.id + R"("}], "tracks": [)" + tracks + "]}]}]}";
  server.AddAnswer(disc.id, answer);
  ASSERT_TRUE(server.Start());
  ASSERT_EQ(Lookup(), kMbFound);
  const DiscRecord& record = gTrackList.Record();
  EXPECT_EQ(record.AlbumArtist, "Sigur R\xc3\xb3s");
  // Artist ids come from the "id" inside each credit's artist.
  EXPECT_EQ(record.MbAlbumArtistIds, std::vector<std::string>{"f6f2"});
  EXPECT_EQ(std::make_tuple(record.DiscNumber, record.DiscTotal, record.TrackTotal), std::make_tuple(1, 1, 3));
  EXPECT_EQ(record.Date, "2005-09-12");
  // OriginalDate comes from the release group's first release date.
  EXPECT_EQ(record.OriginalDate, "2005-09-12");
  // The label is the first label info's name, even though that entry has no catalog number.
  EXPECT_EQ(record.Label, "EMI");
  EXPECT_EQ(record.CatalogNumber, "CDEMI 1");  // the first label info that has one
  EXPECT_EQ(record.Barcode, "5020667358226");
  EXPECT_EQ(record.Country, "IS");
  EXPECT_EQ(record.Media, "CD");
  EXPECT_EQ(record.MbAlbumId, "rel-1");
  EXPECT_EQ(record.MbReleaseGroupId, "rg-1");
  EXPECT_EQ(record.MbDiscId, disc.id);
  ASSERT_EQ(record.Tracks.size(), 3u);
  // A recording with several ISRCs gives the first one, and an empty list gives an empty ISRC.
  EXPECT_EQ(record.Track(0).Isrc, "ISRC00000001");
  EXPECT_EQ(record.Track(1).Isrc, "");
  EXPECT_EQ(record.Track(2).MbTrackId, "t3");
  EXPECT_EQ(record.Track(2).MbRecordingId, "r3");
  EXPECT_EQ(record.Track(2).MbArtistIds, std::vector<std::string>{"f6f2"});
  EXPECT_EQ(record.Track(3), DiscTrackRecord{});  // the data track has none
  // The request asks for every part the record takes.
  const std::vector<std::string> requests = server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  // The request names every part the record uses in the "inc" parameter.
  EXPECT_NE(requests[0].find("inc=artist-credits+labels+recordings+isrcs+release-groups+media+discids"),
            std::string::npos)
      << requests[0];

  // A new disc starts without a record.
  gTrackList.Clear();
  // Clearing the track list also resets the record.
  EXPECT_EQ(gTrackList.Record(), DiscRecord{});
}

TEST_F(MusicBrainzLookupTest, RateLimitAnswerIsRetriedOnceAfterTheDelayItAsks) {
  server.AddAnswer(
      disc.id,
      Answer({Release("Late", Credit("Band"), "", "", "", Medium(1, disc.id, {"a", "b", "c"}, Credit("Band")))}));
  ASSERT_TRUE(server.Start({"--rate-limit", "1", "--retry-after", "2"}));
  ASSERT_EQ(Lookup(), kMbFound);
  EXPECT_EQ(gTrackList.GetCell(0, kColAlbum), "Late");
  const std::vector<std::string> requests = server.Requests();
  ASSERT_EQ(requests.size(), 2u);
  // Each logged request holds a "time" number, which is read from just after its key.
  const auto time = [](const std::string& line) { return std::stod(line.substr(line.find("\"time\": ") + 8)); };
  EXPECT_GE(time(requests[1]) - time(requests[0]), 1.9);

  // Twice busy is an error that names the answer.
  TestMusicBrainzServer busy;
  // With a limit of five, every request gets the busy answer, and only one retry is made. That
  // gives two requests and an error naming HTTP 503.
  ASSERT_TRUE(busy.Start({"--rate-limit", "5"}));
  gTrackList.SetCell(0, kColAlbum, "");
  const int result = LookupAt(busy.Url());
  EXPECT_EQ(result, kMbBadResponse);
  EXPECT_EQ(busy.Requests().size(), 2u);
  EXPECT_EQ(host.messages, std::vector<std::string>{"Error: Error during MusicBrainz request!\nHTTP 503"});
}

TEST_F(MusicBrainzLookupTest, FailuresLeaveTheTrackTableUnchanged) {
  struct Case {
    const char* name;
    std::vector<std::string> switches;
    std::string answer;
    int result;
    std::string message;
  } cases[] = {
      {"unknown", {}, "", kMbNoMatch, "MusicBrainz Request: No CD information found."},
      {"garbage",
       {"--garbage"},
       "",
       kMbBadResponse,
       "Error: Error during MusicBrainz request!\nthe answer is not the expected JSON"},
      {"not the JSON",
       {},
       R"({"releases": 5})",
       kMbBadResponse,
       "Error: Error during MusicBrainz request!\nthe answer is not the expected JSON"},
      {"no medium fits",
       {},
       Answer({Release("X", Credit("B"), "", "", "", Medium(1, "", {"a"}, Credit("B")))}),
       kMbNoMatch,
       "MusicBrainz Request: No CD information found."},
      {"stall", {"--stall"}, "", kMbNoConnection, "Error: Could not connect to the MusicBrainz server!"},
  };
  // The stall case must end within one second, not the default timeout.
  SetMusicBrainzTimeout(1000);
  for (const Case& c : cases) {
    TestMusicBrainzServer s;
    // Without an answer, the server has no entry for the disc id, which is the unknown-disc case.
    if (!c.answer.empty()) s.AddAnswer(disc.id, c.answer);
    ASSERT_TRUE(s.Start(c.switches)) << c.name;
    host.messages.clear();
    const int result = LookupAt(s.Url());
    EXPECT_EQ(result, c.result) << c.name;
    // An unknown disc is followed by the page where the user adds it to its release.
    const std::string attach = "\nNot in MusicBrainz. Add the disc to its release at:\n" + s.Url() +
                               "/cdtoc/attach?id=" + disc.id + "&tracks=3&toc=" + disc.toc;
    // Only kMbNoMatch adds the attach URL, which names the disc id, its 3 audio tracks and the
    // TOC. Each failure makes exactly one message.
    EXPECT_EQ(host.messages, std::vector<std::string>{c.message + (c.result == kMbNoMatch ? attach : "")}) << c.name;
    // No failure may write into the rows.
    EXPECT_TRUE(RowsUntouched()) << c.name;
  }
}

TEST_F(MusicBrainzLookupTest, CancelReachesAStalledTransfer) {
  // The stalled server never answers, so only the cancel or the clock can end the lookup.
  ASSERT_TRUE(server.Start({"--stall"}));
  std::atomic<bool> cancel{false};
  const auto start = std::chrono::steady_clock::now();
  std::thread canceller([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    cancel = true;
  });
  // A cancel gives kMbCancelled and, unlike a failure, makes no message.
  EXPECT_EQ(Lookup(&cancel), kMbCancelled);
  canceller.join();
  // Far below the 30-second time-out: the cancel ended the transfer, not the clock.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  EXPECT_TRUE(host.messages.empty());
  EXPECT_TRUE(RowsUntouched());
}

}  // namespace
