// CD-Text: real pack files, hand-made packs for the corner cases, and the read through each
// access method.
#include "disc/cd_text.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "disc/refresh.h"
#include "platform/text_util.h"
#include "tests/disc/current_disc.h"

namespace {

const std::string kCorpus = BW_CORPUS_DIR "/cdtext/";

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// A READ TOC format 5 answer: the 4-byte header, then the packs.
std::vector<uint8_t> WithHeader(std::vector<uint8_t> packs) {
  packs.resize(packs.size() / 18 * 18);  // some dumps end with a stray byte
  const size_t length = packs.size() + 2;
  packs.insert(packs.begin(), {uint8_t(length >> 8), uint8_t(length), 0, 0});
  return packs;
}

// One pack of 12 text bytes (a shorter text is padded with zero bytes).
void AddPack(std::vector<uint8_t>& packs, uint8_t type, uint8_t track, uint8_t block, const std::string& text) {
  const size_t at = packs.size();
  packs.resize(at + 18, 0);
  packs[at] = type;
  packs[at + 1] = track;
  packs[at + 3] = uint8_t(block << 4);
  std::copy(text.begin(), text.begin() + std::min<size_t>(12, text.size()), packs.begin() + long(at) + 4);
}

// The packs of one type as a disc carries them: every string ends in a zero byte, strings run on
// across packs, and each pack names the track its first byte belongs to.
void AddStrings(std::vector<uint8_t>& packs, uint8_t type, const std::vector<std::string>& texts) {
  std::string bytes;
  std::vector<uint8_t> trackOf;
  for (size_t t = 0; t < texts.size(); ++t) {
    bytes += texts[t] + '\0';
    trackOf.insert(trackOf.end(), texts[t].size() + 1, uint8_t(t));
  }
  for (size_t at = 0; at < bytes.size(); at += 12) AddPack(packs, type, trackOf[at], 0, bytes.substr(at, 12));
}

TrackList Rows(int count) {
  TrackList list;
  for (int i = 0; i < count; ++i) list.InsertRow(i, "Track " + std::to_string(i + 1), kImageAudio);
  return list;
}

std::vector<std::string> Column(const TrackList& list, int column) {
  std::vector<std::string> cells;
  for (int i = 0; i < list.RowCount(); ++i) cells.push_back(list.GetCell(i, column));
  return cells;
}

TEST(CdTextPacks, RealDiscMatchesAnIndependentDecoder) {
  const std::vector<uint8_t> packs = ReadFile(kCorpus + "libcdio/cdtext-krosis.cdt");
  ASSERT_FALSE(packs.empty()) << "no corpus at " << kCorpus;
  // The titles another decoder read from the same packs.
  std::ifstream right(kCorpus + "libcdio/cdtext-krosis.right");
  std::vector<std::string> titles;
  for (std::string line; std::getline(right, line);)
    if (line.rfind("\tTITLE: ", 0) == 0) titles.push_back(line.substr(8));
  ASSERT_EQ(titles.size(), 11u);

  TrackList list = Rows(10);
  const std::vector<uint8_t> answer = WithHeader(packs);
  EXPECT_GT(ApplyCdTextPacks(answer.data(), uint32_t(answer.size()), list, false), 20);
  EXPECT_EQ(Column(list, kColAlbum), std::vector<std::string>(10, titles[0]));
  EXPECT_EQ(Column(list, kColTitle), std::vector<std::string>(titles.begin() + 1, titles.end()));
  // Tracks 2-10 carry the lone TAB that means "as the track before".
  EXPECT_EQ(Column(list, kColArtist), std::vector<std::string>(10, "Krosis"));
}

TEST(CdTextPacks, GenreCodeAndTextAreReadApartForEveryRow) {
  // A real dump: code 5 with the text "Feline classic music", and a performer per track.
  const std::vector<uint8_t> packs = ReadFile(kCorpus + "libcdio/cdtext.cdt");
  ASSERT_FALSE(packs.empty()) << "no corpus at " << kCorpus;
  TrackList list = Rows(3);
  const std::vector<uint8_t> answer = WithHeader(packs);
  ApplyCdTextPacks(answer.data(), uint32_t(answer.size()), list, false);
  EXPECT_EQ(Column(list, kColGenre), std::vector<std::string>(3, "Feline classic music"));
  EXPECT_EQ(Column(list, kColArtist),
            (std::vector<std::string>{"Felix and The Purrs", "Catwalk Beauties", "Mia Kitten"}));

  const struct {
    std::string record;
    std::string genre;
  } cases[] = {
      {std::string("\0\x0eJazz\0", 7), "Jazz"},
      {std::string("\0\x0e\0", 3), ""},  // a code without a text
      {std::string("\0\x17Kraut\xf6r\0", 10), "Krautör"},
      {std::string("\x7f\x7fPolka", 7), "Polka"},  // a code the format does not define
      {std::string("\0", 1), ""},                  // a record cut short
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> genrePacks;
    for (size_t at = 0; at < c.record.size(); at += 12) AddPack(genrePacks, 0x87, 0, 0, c.record.substr(at, 12));
    const std::vector<uint8_t> genreAnswer = WithHeader(genrePacks);
    TrackList rows = Rows(2);
    ApplyCdTextPacks(genreAnswer.data(), uint32_t(genreAnswer.size()), rows, false);
    EXPECT_EQ(Column(rows, kColGenre), std::vector<std::string>(2, c.genre)) << c.genre;
  }
}

TEST(CdTextPacks, EmptyTrackTextsKeepTheDiscTextWherePacksEnd) {
  // Whatever the disc performer's length, it ends at another place in its pack; tracks without
  // their own performer must all keep it.
  for (size_t length = 1; length <= 26; ++length) {
    const std::string performer = std::string("Die \xc4rzte und die Anderen").substr(0, length);
    std::vector<uint8_t> packs;
    AddStrings(packs, 0x81, {performer, "", "", ""});
    const std::vector<uint8_t> answer = WithHeader(packs);
    TrackList list = Rows(3);
    ApplyCdTextPacks(answer.data(), uint32_t(answer.size()), list, false);
    EXPECT_EQ(Column(list, kColArtist), std::vector<std::string>(3, Utf8OrLatin1(performer))) << length;
  }
  // An empty text between two given ones belongs to its own track, not the next one's.
  std::vector<uint8_t> packs;
  AddStrings(packs, 0x81, {"Disc", "AAA", "", "CCC", "\t"});
  const std::vector<uint8_t> answer = WithHeader(packs);
  TrackList list = Rows(4);
  ApplyCdTextPacks(answer.data(), uint32_t(answer.size()), list, false);
  EXPECT_EQ(Column(list, kColArtist), (std::vector<std::string>{"AAA", "Disc", "CCC", "CCC"}));
}

TEST(CdTextPacks, OnlyTheFirstBlockCounts) {
  // Three languages; the second and third must not overwrite the English texts.
  const std::vector<uint8_t> answer = ReadFile(kCorpus + "libcueify/serialized_mock_cdtext.cdt");
  ASSERT_FALSE(answer.empty()) << "no corpus at " << kCorpus;
  TrackList list = Rows(13);
  ApplyCdTextPacks(answer.data(), uint32_t(answer.size()), list, false);
  EXPECT_EQ(Column(list, kColAlbum), std::vector<std::string>(13, "Heathen"));
  EXPECT_EQ(list.GetCell(0, kColTitle), "Sunday");
  EXPECT_EQ(list.GetCell(7, kColTitle), "I Took A Trip On A Gemini Spaceship");
  EXPECT_EQ(list.GetCell(11, kColTitle), "Heathen (The Rays)");
  EXPECT_EQ(list.GetCell(12, kColTitle), "Track 13");
  // The disc's message goes to every row, then track 1's own replaces it in row 0.
  EXPECT_EQ(list.GetCell(0, kColComment), "TrkMessages");
  EXPECT_EQ(list.GetCell(12, kColComment), "AlbMessages");
}

TEST(CdTextPacks, StringsAcrossPacksOtherBlocksAndOverlongOnes) {
  std::vector<uint8_t> packs;
  AddPack(packs, 0x80, 1, 0, std::string("Hello\0Longer", 12));  // track 2's title runs on
  AddPack(packs, 0x80, 2, 0, "Title");
  AddPack(packs, 0x80, 0, 1, "Other block");
  AddPack(packs, 0x85, 0, 0, "Liner notes");
  AddPack(packs, 0x8F, 0, 0, "size info");
  for (int i = 0; i < 100; ++i) AddPack(packs, 0x81, 1, 0, std::string(12, 'x'));
  AddPack(packs, 0x81, 1, 0, std::string("\0Band", 5));
  const std::vector<uint8_t> answer = WithHeader(packs);

  TrackList list = Rows(3);
  EXPECT_EQ(ApplyCdTextPacks(answer.data(), uint32_t(answer.size()), list, false), 5);
  EXPECT_EQ(Column(list, kColTitle), (std::vector<std::string>{"Hello", "LongerTitle", "Track 3"}));
  EXPECT_EQ(Column(list, kColAlbum), (std::vector<std::string>{"", "", ""}));
  EXPECT_EQ(Column(list, kColComment), std::vector<std::string>(3, "Liner notes"));
  // A string longer than the 1,024-byte text buffer is cut; the next one still finds its track.
  EXPECT_EQ(Column(list, kColArtist), (std::vector<std::string>{std::string(1023, 'x'), "Band", ""}));
}

TEST(CapitalizeWords, LowersThenRaisesWordStarts) {
  const std::pair<std::string, std::string> cases[] = {
      {"THE BEST OF ME", "The Best Of Me"},
      {"rock'n roll", "Rock'n Roll"},
      {"  two  spaces", "  Two  Spaces"},
      {"ÉTÉ 1999-X", "ÉtÉ 1999-x"},
      {"", ""},
  };
  for (const auto& [in, out] : cases) {
    std::string text = in;
    CapitalizeWords(text.data());
    EXPECT_EQ(text, out) << in;
  }
}

class ReadCdTextTest : public CurrentDiscTest, public ::testing::WithParamInterface<uint32_t> {};

TEST_P(ReadCdTextTest, ReadsTheDiscsTextsThroughEachAccessMethod) {
  TestDisc disc;
  disc.Tracks = {{false, 300, 1, "FIRST SONG"}, {false, 300, 1, "second song"}};
  disc.ExtraCue = "TITLE \"Some Album\"\nPERFORMER \"The Band\"\n";
  Use("text", disc, GetParam());
  gSettings.CapitalizeCDText = 1;
  ASSERT_EQ(RefreshToc(kRefreshToc), 1);
  EXPECT_EQ(ReadCdText(), 4);
  EXPECT_EQ(Column(gTrackList, kColTitle), (std::vector<std::string>{"First Song", "Second Song"}));
  EXPECT_EQ(Column(gTrackList, kColAlbum), (std::vector<std::string>{"Some Album", "Some Album"}));
  EXPECT_EQ(Column(gTrackList, kColArtist), (std::vector<std::string>{"The Band", "The Band"}));
}

TEST_F(CurrentDiscTest, CueTextsInLatin1OrUtf8BothArriveAsUtf8) {
  // The album and track 1 come from a sheet saved in ISO-8859-1, track 2 from one in UTF-8.
  TestDisc disc;
  disc.Tracks = {{false, 300, 1,
                  "Caf\xe9 \xbb"
                  "1\xab"},
                 {false, 300, 1, "Caf\xc3\xa9 \xe2\x82\xac"}};
  disc.ExtraCue =
      "TITLE \"Gr\xfc\xdf"
      "e\"\nPERFORMER \"Plain\"\n";
  Use("latin1-text", disc);
  ASSERT_EQ(RefreshToc(kRefreshToc), 1);
  EXPECT_EQ(ReadCdText(), 4);
  EXPECT_EQ(Column(gTrackList, kColTitle), (std::vector<std::string>{"Café »1«", "Café €"}));
  EXPECT_EQ(Column(gTrackList, kColAlbum), (std::vector<std::string>{"Grüße", "Grüße"}));
  EXPECT_EQ(Column(gTrackList, kColArtist), (std::vector<std::string>{"Plain", "Plain"}));
}

INSTANTIATE_TEST_SUITE_P(ThreeAccessMethods, ReadCdTextTest,
                         ::testing::Values(kInterfaceAspi, kInterfacePassThrough, kInterfaceIoctl));

}  // namespace
