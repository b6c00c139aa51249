/*
 * Exercises freedb submission from the texts to the server. WriteKeywordLine splits and escapes
 * one keyword's value into CR LF lines, BuildXmcdEntry assembles a whole entry from a TOC and
 * SubmissionTexts, BuildSubmission wraps it for sending, and SendSubmission posts it to the server
 * in gSettings. Entries are checked by reading them back with ParseXmcdEntry.
 * SubmissionTextsFromTrackList collects the texts from gTrackList and gFreedbDisc, while
 * CheckSubmissionTexts and CategoryForGenre vet them before a send.
 */
#include "freedb/submission.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/settings.h"
#include "config/settings_store.h"
#include "disc/track_list.h"
#include "freedb/entry.h"
#include "freedb/latin1.h"
#include "freedb/lookup.h"
#include "freedb/submission_texts.h"
#include "tests/freedb/cddb_server.h"

namespace {

// Splits at CR LF and fails the test if text is left after the last CR LF, so a line ending in a
// bare LF counts as an error.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t pos = 0;
  for (size_t end; (end = text.find("\r\n", pos)) != std::string::npos; pos = end + 2)
    lines.push_back(text.substr(pos, end - pos));
  EXPECT_EQ(pos, text.size()) << "every line ends with CR LF";
  return lines;
}

TEST(WriteKeywordLine, NoLineIsLongerThanTheServerTakes) {
  // The whole line counts: keyword, track number, "=", value and CR LF at most 256 bytes.
  struct Case {
    // Each limit is 254 bytes less the prefix: "EXTD=" leaves 249, "TTITLE0=" 246, "TTITLE17="
    // 245, "EXTT3=" 248 and "DTITLE=" 247; an empty value still writes one line.
    const char* keyword;
    int track;
    size_t length;
    std::vector<size_t> pieces;
  } cases[] = {
      {"EXTD", -1, 300, {249, 51}},  {"TTITLE", 0, 246, {246}},        {"TTITLE", 0, 247, {246, 1}},
      {"TTITLE", 17, 248, {245, 3}}, {"EXTT", 3, 248 * 2, {248, 248}}, {"DTITLE", -1, 270, {247, 23}},
      {"DYEAR", -1, 0, {0}},
  };
  for (const Case& c : cases) {
    std::string value;
    // The letters a to z repeat, so the value needs no escapes and the pieces are counted in raw
    // bytes.
    for (size_t i = 0; i < c.length; ++i) value += static_cast<char>('a' + i % 26);
    std::string entry;
    WriteKeywordLine(&entry, c.keyword, c.track, value);
    // A track of -1 writes the keyword with no number.
    std::string prefix = std::string(c.keyword) + (c.track >= 0 ? std::to_string(c.track) : "") + "=";
    std::vector<std::string> lines = Lines(entry);
    ASSERT_EQ(lines.size(), c.pieces.size()) << prefix << c.length;
    std::string joined;
    for (size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i].substr(0, prefix.size()), prefix);
      EXPECT_EQ(lines[i].size() - prefix.size(), c.pieces[i]) << prefix << c.length;
      joined += lines[i].substr(prefix.size());
    }
    // The pieces, prefix removed, join back to the value in order.
    EXPECT_EQ(joined, value);
  }
}

TEST(WriteKeywordLine, EscapesAreWrittenWholeAndReadBack) {
  struct Case {
    std::string value;
    std::vector<std::string> lines;
    std::string readBack;
  } cases[] = {
      // Line ends of every convention become one "\n".
      {"a\tb\\c\nd\r\ne\rf", {"TTITLE0=a\\tb\\\\c\\nd\\ne\\nf"}, "a\tb\\c\nd\ne\nf"},
      // The escape that would straddle the 246-byte limit moves to the next line.
      {std::string(245, 'x') + "\ty",
       {"TTITLE0=" + std::string(245, 'x'), "TTITLE0=\\ty"},
       std::string(245, 'x') + "\ty"},
      {std::string(244, 'x') + "\\y",
       {"TTITLE0=" + std::string(244, 'x') + "\\\\", "TTITLE0=y"},
       std::string(244, 'x') + "\\y"},
  };
  // In the second case the tab escapes to two bytes, and 245 + 2 would pass 246, so "\t" starts
  // the next line; in the third, 244 + 2 fits exactly, so the escaped backslash ends the first
  // line.
  for (const Case& c : cases) {
    std::string entry;
    WriteKeywordLine(&entry, "TTITLE", 0, c.value);
    EXPECT_EQ(Lines(entry), c.lines);
    FreedbEntry parsed;
    ParseXmcdEntry(entry, false, &parsed);
    // Reading back joins the continued lines and decodes the escapes, giving the value with every
    // line end as one "\n".
    EXPECT_EQ(parsed.title[0], c.readBack);
  }
}

// Three tracks at 2, 200 and 400 seconds, lead-out at 600 seconds: disc id 8025603.
const Toc kToc = MsfTocFromFrames({150, 15000, 30000}, 45000);

// A compilation with texts that test the writer: a non-ASCII title, a 300-byte comment and a
// 250-byte title that need continuation lines, a tab, and comments with a line end and a
// backslash.
SubmissionTexts CompilationTexts() {
  SubmissionTexts t;
  t.email = "tester@example.org";
  t.category = "misc";
  t.artist = "ignored for a compilation";
  t.title = "Caf\xc3\xa9 Hits";
  t.year = "";
  t.genre = "Soundtrack";
  t.comment = std::string(300, 'c');
  // With compilation set, the artist above is replaced by "Various Artists" and each track title
  // carries its own artist.
  t.compilation = true;
  t.trackTitles = {"First\twith tab", std::string(250, 't'), "Third"};
  t.trackComments = {"", "two\nlines \\ slash", ""};
  t.trackArtists = {"Artist A", "", "Artist C"};
  t.revision = 2;
  return t;
}

TEST(BuildXmcdEntry, CompilationEntryReadsBackToTheSameTexts) {
  std::string entry, bad;
  ASSERT_EQ(BuildXmcdEntry(kToc, CompilationTexts(), &entry, &bad), 1);
  std::vector<std::string> lines = Lines(entry);
  const std::vector<std::string> head = {"# xmcd",
                                         "#",
                                         "# Track frame offsets:",
                                         "#\t150",
                                         "#\t15000",
                                         "#\t30000",
                                         "#",
                                         "# Disc length: 600 seconds",
                                         "#",
                                         "# Revision: 3",
                                         "# Submitted via: Brindleworth 1.4",
                                         "#",
                                         "DISCID=08025603",
                                         "DTITLE=Various Artists / Caf\xe9 Hits",
                                         "DYEAR=",
                                         "DGENRE=Soundtrack",
                                         "TTITLE0=Artist A / First\\twith tab"};
  ASSERT_GT(lines.size(), head.size());
  // The revision written is the stored 2 plus one, the disc length is 45000 frames over 75, the id
  // keeps eight hex digits, and the UTF-8 title is written as Latin-1, one byte per character.
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + head.size()), head);
  // The entry ends with an empty PLAYORDER line.
  EXPECT_EQ(lines.back(), "PLAYORDER=");

  FreedbEntry parsed;
  // The entry is Latin-1, so it is converted back to UTF-8 before parsing.
  ParseXmcdEntry(Latin1ToUtf8(entry), true, &parsed);
  EXPECT_TRUE(parsed.compilation);
  EXPECT_EQ(parsed.artist, "Various Artists");
  EXPECT_EQ(parsed.album, "Caf\xc3\xa9 Hits");
  EXPECT_EQ(parsed.year, "");
  EXPECT_EQ(parsed.genre, "Soundtrack");
  EXPECT_EQ(parsed.discComment, std::string(300, 'c'));
  EXPECT_EQ(parsed.revision, 3);
  const SubmissionTexts t = CompilationTexts();
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(parsed.title[i], t.trackTitles[i]) << i;
    // The second track's artist is empty, so its title carries no " / " and value_or gives the
    // empty string.
    EXPECT_EQ(parsed.trackArtist[i].value_or(""), t.trackArtists[i]) << i;
    EXPECT_EQ(parsed.trackComment[i], t.trackComments[i]) << i;
  }
}

TEST(BuildXmcdEntry, PlainDiscWithoutArtistWritesTheTitleAlone) {
  SubmissionTexts t = CompilationTexts();
  t.compilation = false;
  t.artist = "";
  // A revision of -1 writes "Revision: 0", by the same plus-one rule.
  t.revision = -1;
  std::string entry, bad;
  ASSERT_EQ(BuildXmcdEntry(kToc, t, &entry, &bad), 1);
  std::vector<std::string> lines = Lines(entry);
  EXPECT_EQ(lines[9], "# Revision: 0");
  // Without an artist, DTITLE is the title alone, and without compilation the track titles carry
  // no artist.
  EXPECT_EQ(lines[13], "DTITLE=Caf\xe9 Hits");
  EXPECT_EQ(lines[16], "TTITLE0=First\\twith tab");
}

TEST(BuildSubmission, TextsBeyondLatin1AreReportedNotSent) {
  // The unary + turns each captureless lambda into a function pointer, so the braced list has one
  // element type; the edits put a character outside Latin-1 into a title and into the email, and a
  // cut-off UTF-8 sequence into the comment.
  for (auto edit : {+[](SubmissionTexts& t) { t.trackTitles[2] = "Price: 5 \xe2\x82\xac"; },
                    +[](SubmissionTexts& t) { t.email = "\xe2\x82\xac@example.org"; },
                    +[](SubmissionTexts& t) { t.comment = "broken \xc3"; }}) {
    SubmissionTexts t = CompilationTexts();
    edit(t);
    std::string submission, bad;
    // Any text that cannot be sent makes the build return 0 and name the problem in bad.
    EXPECT_EQ(BuildSubmission(kToc, t, &submission, &bad), 0);
    EXPECT_FALSE(bad.empty());
  }
}

struct RowTexts {
  std::string title, artist, album, comment;
};

void SetRows(const std::vector<RowTexts>& rows) {
  gTrackList.Clear();
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    gTrackList.InsertRow(r, rows[r].title, 0);
    gTrackList.SetCell(r, kColArtist, rows[r].artist);
    gTrackList.SetCell(r, kColAlbum, rows[r].album);
    gTrackList.SetCell(r, kColComment, rows[r].comment);
  }
  // All rows are selected before SubmissionTextsFromTrackList reads them.
  gTrackList.SelectAll(true);
}

TEST(SubmissionTexts, TakenFromTheTrackTable) {
  SetRows({{"A", "Band", "Disc", "same"}, {"B", "Band", "Disc", "same"}});
  gFreedbDisc = FreedbDiscRecord{"rock", "08025603", 4, {}, {}, {}};
  // All rows share the artist, so the disc is no compilation; a comment equal in every row becomes
  // the disc comment and leaves the track comments empty; the revision comes from gFreedbDisc
  // because its id matches kToc's.
  SubmissionTexts t = SubmissionTextsFromTrackList(kToc);
  EXPECT_EQ(t.artist, "Band");
  EXPECT_FALSE(t.compilation);
  EXPECT_EQ(t.title, "Disc");
  EXPECT_EQ(t.comment, "same");
  EXPECT_EQ(t.trackComments, (std::vector<std::string>{"", ""}));
  EXPECT_EQ(t.revision, 4);

  SetRows({{"A", "One", "Disc", "x"}, {"B", "Two", "Disc", ""}});
  gFreedbDisc = FreedbDiscRecord{"rock", "00001234", 4, {}, {}, {}};  // another disc's entry
  // Artists that differ make a compilation with one artist per row, differing comments stay per
  // track, and gFreedbDisc's id does not match, so the revision is -1.
  t = SubmissionTextsFromTrackList(kToc);
  EXPECT_TRUE(t.compilation);
  EXPECT_EQ(t.trackArtists, (std::vector<std::string>{"One", "Two"}));
  EXPECT_EQ(t.trackComments, (std::vector<std::string>{"x", ""}));
  EXPECT_EQ(t.revision, -1);
  // Reset so that the global record does not reach other tests.
  gFreedbDisc = FreedbDiscRecord{};
}

TEST(SubmissionTexts, ChecksBeforeSending) {
  struct Case {
    const char* email;
    const char* title;
    std::vector<std::string> tracks;
    int problem;
  } cases[] = {
      {"a@b.c", "Disc", {"Track 2", "Track 1"}, 0},  // default names at other positions
      {"", "Disc", {"One"}, 52},
      {kDefaultCDDBEmail, "Disc", {"One"}, 52},  // the settings' placeholder is nobody's address
      {"a@b.c", "", {"One"}, 53},
      {"a@b.c", "Disc", {"One", "Track 2"}, 54},
  };
  // 52 means no usable email, 53 an empty disc title, and 54 a track still named "Track n" at its
  // own position n; the same default names at other positions pass.
  for (const Case& c : cases) {
    SubmissionTexts t;
    t.email = c.email;
    t.title = c.title;
    t.trackTitles = c.tracks;
    EXPECT_EQ(CheckSubmissionTexts(t), c.problem) << c.email << "|" << c.title;
  }
}

TEST(SubmissionTexts, CategoryFromGenre) {
  const std::pair<const char*, const char*> cases[] = {
      {"Soundtrack", "soundtrack"}, {"ROCK", "rock"},  {"New Age", "newage"},
      {"newage", "newage"},         {"Polka", "misc"}, {"", "misc"},
      {"Classical Music", "misc"},  // cut to "classical "
  };
  // Genres are lowercased and their blanks removed to find a category; anything unknown, empty
  // included, becomes misc.
  for (const auto& [genre, category] : cases) EXPECT_EQ(CategoryForGenre(genre), category) << genre;
}

TEST(SendSubmission, ServerReceivesHeaderAndEntryAndItsAnswerDecides) {
  TestCddbServer accepting;
  ASSERT_TRUE(accepting.Start());
  accepting.UseDirectly();
  SubmissionTexts t = CompilationTexts();
  // test = true is sent as "Submit-Mode: test".
  t.test = true;
  std::string submission, entry, bad;
  ASSERT_EQ(BuildSubmission(kToc, t, &submission, &bad), 1);
  ASSERT_EQ(BuildXmcdEntry(kToc, t, &entry, &bad), 1);
  // The body is the entry itself: Content-Length equals the size BuildXmcdEntry gives for the same
  // texts.
  EXPECT_EQ(SendSubmission(gSettings, submission), 1);
  std::vector<std::string> received = accepting.Captured("req");
  ASSERT_EQ(received.size(), 1u);
  // The disc id keeps its leading zero: the server refuses "Discid: 8025603".
  EXPECT_EQ(received[0], "POST /~cddb/submit.cgi HTTP/1.0\r\nHost: 127.0.0.1:" + std::to_string(accepting.port) +
                             "\r\nCategory: misc\r\nDiscid: 08025603\r\nUser-Email: tester@example.org\r\n"
                             "Submit-Mode: test\r\nContent-Length: " +
                             std::to_string(entry.size()) + "\r\nX-Cddbd-Note: Brindleworth 1.4 freedb submission (" +
                             kSubmissionContact + ")\r\n\r\n" + entry);

  TestCddbServer rejecting;
  ASSERT_TRUE(rejecting.Start({"--submit-status", "500"}));
  rejecting.UseDirectly();
  std::string refusal;
  // A server answering with status 500 gives 22 and hands its status line back in refusal.
  EXPECT_EQ(SendSubmission(gSettings, submission, &refusal), 22);
  EXPECT_EQ(refusal, "500 Submission rejected.");
  SetTextField(gSettings.CDDBServer, "127.0.0.1:1");
  // An unreachable server gives 13, the code FetchFreedbSites also returns when no server answers.
  EXPECT_EQ(SendSubmission(gSettings, submission), 13);
}

}  // namespace
