// A disc with a full record ripped through every module that carries tags: mutagen reads every
// field back under the name MusicBrainz Picard uses, non-ASCII intact, and ffprobe shows them.
#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>

#include "output/modules/module_library.h"
#include "tests/codecs/encoder_support.h"
#include "tests/rip/rip_fixture.h"

namespace {

// One row of the parameter table: the display name, the output module chosen by its listed name,
// the extension of the file the rip writes, and the ID3v2 version put into the settings before the
// rip.
struct TagCase {
  const char* name;
  const char* module;
  const char* extension;
  uint32_t id3Version;
  std::vector<std::string> extra;  // what the format adds or writes its own way, as name=value
};
// Lets gtest print a parameter by its name instead of dumping the struct's bytes.
void PrintTo(const TagCase& c, std::ostream* os) { *os << c.name; }

// The second disc of a two-disc release; the rows' texts, then the record beside them.
DiscRecord SecondDisc() {
  // Each field here has to agree with Common() and the extras: TrackTotal 2 is checked as
  // totaltracks=2, and DiscNumber and DiscTotal as discnumber=2 and totaldiscs=2.
  DiscRecord record;
  record.AlbumArtist = "Bj\xc3\xb6rk & Sigur R\xc3\xb3s";
  record.DiscNumber = 2;
  record.DiscTotal = 2;
  record.TrackTotal = 2;
  record.Date = "2005-09-12";
  record.OriginalDate = "1999-06-12";
  record.Label = "Smekkleysa \xe2\x80\x93 \xc3\x8dsland";
  record.CatalogNumber = "SM 79 CD";
  record.Barcode = "5020667358226";
  record.Country = "IS";
  record.Media = "CD";
  record.MbAlbumId = "8bc9b8a0-7d6d-4b3b-9a2c-1c1c1c1c1c1c";
  record.MbReleaseGroupId = "f5c3a0b1-2222-4333-8444-555555555555";
  record.MbDiscId = "ShQ9Wh1pXhEHwztH2fXbkiEdnGQ-";
  record.MbAlbumArtistIds = {"87c5dedd-371d-4a53-9f7f-80522fb7f3cb"};
  for (int i = 1; i <= 2; ++i) {
    const std::string n = std::to_string(i);
    // Each track gets an ISRC and two ids that end in its number. For track 2 the expected tags
    // pair "ISIS10500002" with isrc, the aaaaaaaa id with musicbrainz_trackid and the bbbbbbbb id
    // with musicbrainz_recordingid, and both artist ids appear as musicbrainz_artistid.
    record.Tracks.push_back({"ISIS1050000" + n,
                             "aaaaaaaa-0000-4000-8000-00000000000" + n,
                             "bbbbbbbb-0000-4000-8000-00000000000" + n,
                             {"87c5dedd-371d-4a53-9f7f-80522fb7f3cb", "f6f2326f-6b25-4170-b89d-e235b25508e8"}});
  }
  return record;
}

// The Picard names and values every module gives the second track.
std::vector<std::string> Common() {
  // The title literal is split because a hex escape takes in every hex digit that follows it; in
  // one piece, the "f" would become part of the escape before it. The test sorts this list, so the
  // order here does not matter, and the two musicbrainz_artistid lines stay separate entries.
  return {"album=\xc3\x81g\xc3\xa6tis byrjun",
          "albumartist=Bj\xc3\xb6rk & Sigur R\xc3\xb3s",
          "artist=Sigur R\xc3\xb3s",
          "barcode=5020667358226",
          "catalognumber=SM 79 CD",
          "discnumber=2",
          "isrc=ISIS10500002",
          "label=Smekkleysa \xe2\x80\x93 \xc3\x8dsland",
          "media=CD",
          "musicbrainz_albumartistid=87c5dedd-371d-4a53-9f7f-80522fb7f3cb",
          "musicbrainz_albumid=8bc9b8a0-7d6d-4b3b-9a2c-1c1c1c1c1c1c",
          "musicbrainz_artistid=87c5dedd-371d-4a53-9f7f-80522fb7f3cb",
          "musicbrainz_artistid=f6f2326f-6b25-4170-b89d-e235b25508e8",
          "musicbrainz_discid=ShQ9Wh1pXhEHwztH2fXbkiEdnGQ-",
          "musicbrainz_recordingid=bbbbbbbb-0000-4000-8000-000000000002",
          "musicbrainz_releasegroupid=f5c3a0b1-2222-4333-8444-555555555555",
          "musicbrainz_trackid=aaaaaaaa-0000-4000-8000-000000000002",
          "releasecountry=IS",
          "title=Sv\xc3\xad"
          "f\xc3\xa9r \xce\xb1",
          "totaldiscs=2",
          "tracknumber=2"};
}

class TaggedRip : public RipFixture, public ::testing::WithParamInterface<TagCase> {
 protected:
  void SetUp() override {
    RipFixture::SetUp();
    // Output modules and encoder libraries are looked up in the build's program folder so the rip
    // reaches the real encoders; TearDown clears that folder again before the base fixture tears
    // down.
    RegisterOutputModulesIn(BW_PROGRAM_DIR);
    SetEncoderLibraryFolder(BW_PROGRAM_DIR);
  }
  void TearDown() override {
    SetEncoderLibraryFolder("");
    RipFixture::TearDown();
  }
};

TEST_P(TaggedRip, EveryFieldUnderPicardsName) {
  const TagCase& c = GetParam();
  // Two tracks. Only the second track's file is checked, so row 1 carries the non-ASCII title that
  // the expected list names.
  InsertDisc({2, 2});
  for (int row = 0; row < 2; ++row) {
    gTrackList.SetCell(row, kColTitle,
                       row ? "Sv\xc3\xad"
                             "f\xc3\xa9r \xce\xb1"
                           : "One");
    gTrackList.SetCell(row, kColArtist, "Sigur R\xc3\xb3s");
    // The release's title on both discs: the disc number is a field of its own.
    gTrackList.SetCell(row, kColAlbum, "\xc3\x81g\xc3\xa6tis byrjun");
    // The year cell holds only "2005" while the record's Date is a full date; each case's extras
    // show which of the two that format ends up writing.
    gTrackList.SetCell(row, kColYear, "2005");
    gTrackList.SetCell(row, kColGenre, "Rock");
    gTrackList.SetCell(row, kColComment, "");
  }
  gTrackList.SetRecord(SecondDisc());
  Select({0, 1});
  SetTextField(gSettings.OutModule, c.module);
  // With this format the test expects the second track's file at "02" plus the extension.
  SetTextField(gSettings.FilenameFmt, "%1");
  // ID3v1 is switched off, so the only ID3 tag for the readers is the ID3v2 tag in the case's
  // version.
  gSettings.WriteID3v2 = 1;
  gSettings.WriteID3v1 = 0;
  gSettings.ID3v2Version = c.id3Version;
  const RipRun run = Rip();
  // If the rip does not finish, the run's texts are printed to show why.
  ASSERT_TRUE(run.Outcome.Finished) << ::testing::PrintToString(run.Texts());

  const std::string file = Out(std::string("02") + c.extension);
  std::vector<std::string> expected = Common();
  expected.insert(expected.end(), c.extra.begin(), c.extra.end());
  // The reader's lines are compared without sorting, so the equality holds only when the script
  // prints its name=value lines in this same sorted order.
  std::sort(expected.begin(), expected.end());
  std::istringstream lines(
      RunCommand("/usr/bin/python3 " BW_SOURCE_DIR "/tests/codecs/read_picard_tags.py " + Quoted(file)));
  std::vector<std::string> read;
  // Each output line becomes one entry. A final newline adds no empty entry, because getline fails
  // at end of stream.
  for (std::string line; std::getline(lines, line);) read.push_back(line);
  EXPECT_EQ(read, expected);

  // An independent second reader sees the texts and ids as well.
  const std::string probe =
      RunCommand("ffprobe -v error -show_entries format_tags:stream_tags -of default=nw=1 " + Quoted(file));
  // Each value is searched with its leading "=", so it matches a key=value line whatever key the
  // format gives that field. If a value is missing, the whole probe output is printed.
  for (const char* value : {"=\xc3\x81g\xc3\xa6tis byrjun", "=Bj\xc3\xb6rk & Sigur R\xc3\xb3s",
                            "=8bc9b8a0-7d6d-4b3b-9a2c-1c1c1c1c1c1c", "=ISIS10500002"})
    EXPECT_NE(probe.find(value), std::string::npos) << value << "\n" << probe;
}

// ID3 keeps the genre's list number in front of its text.
const std::vector<std::string> kId3v23 = {"genre=(17)rock", "date=2005", "originalyear=1999", "totaltracks=2",
                                          "encodedby=Brindleworth 1.4"};
// Compared with kId3v23, version 4 expects the record's full Date and OriginalDate, where version
// 3 expects only the year 2005 and originalyear=1999.
const std::vector<std::string> kId3v24 = {"genre=(17)rock", "date=2005-09-12", "originaldate=1999-06-12",
                                          "totaltracks=2", "encodedby=Brindleworth 1.4"};
// The full dates from the record and the genre text as entered, with no encodedby entry.
const std::vector<std::string> kVorbis = {"genre=Rock", "date=2005-09-12", "originaldate=1999-06-12", "totaltracks=2"};

// The lambda names each instantiation after TagCase::name. The Ogg, FLAC, Opus, Monkey's Audio and
// WMA cases carry version 3 and expect the plain genre text, and the WMA case expects no
// totaltracks.
INSTANTIATE_TEST_SUITE_P(
    Modules, TaggedRip,
    ::testing::Values(TagCase{"Mp3Id3v23", "LameEnc MPEG Layer 3 (*.mp3)", ".mp3", 3, kId3v23},
                      TagCase{"Mp3Id3v24", "LameEnc MPEG Layer 3 (*.mp3)", ".mp3", 4, kId3v24},
                      TagCase{"Aac", "MPEG-AAC Advanced Audio Coding (*.aac)", ".aac", 4, kId3v24},
                      TagCase{"OggVorbis", "Ogg Vorbis (*.ogg)", ".ogg", 3, kVorbis},
                      // The plug-ins have the year from OutputJob and the rest from the host.
                      TagCase{"FlacPlugIn",
                              "FLAC (*.flac)",
                              ".flac",
                              3,
                              {"genre=Rock", "date=2005", "originaldate=1999-06-12", "totaltracks=2"}},
                      TagCase{"OpusPlugIn",
                              "Opus (*.opus)",
                              ".opus",
                              3,
                              {"genre=Rock", "date=2005", "originaldate=1999-06-12", "totaltracks=2"}},
                      TagCase{"MonkeysAudio", "Monkey's Audio Lossless Compressor (*.ape)", ".ape", 3, kVorbis},
                      TagCase{"Wma",
                              "Windows Media Audio (*.wma)",
                              ".wma",
                              3,
                              {"genre=Rock", "date=2005-09-12", "originaldate=1999-06-12"}}),
    [](const ::testing::TestParamInfo<TagCase>& p) { return std::string(p.param.name); });

}  // namespace
