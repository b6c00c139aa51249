/*
 * Writes an ID3v2.3 or 2.4 tag: a header with size 0 goes first, the frames follow with their byte
 * counts summed, and the header is then rewritten with that sum. Each text frame passes through
 * WriteTextFrame, which picks one Encoding for all its texts and builds the body, then WriteFrame,
 * which prefixes the 10-byte frame header. WriteField routes the further fields by their ID3 name.
 */
#include "tags/id3v2.h"

#include <sys/types.h>

#include <string>

#include "platform/text_util.h"
#include "tags/genre_list.h"
#include "tags/text_encoding.h"

namespace {

constexpr size_t kGenreLimit = 127;
constexpr size_t kCommentLimit = 507;

// Four bytes, most significant first; synchsafe keeps 7 bits per byte, so 300 gives 00 00 02 2C
// rather than 00 00 01 2C.
void PutBigEndian(unsigned char* out, uint32_t value, bool synchsafe) {
  const int bits = synchsafe ? 7 : 8;
  const uint32_t mask = synchsafe ? 0x7F : 0xFF;
  for (int i = 0; i < 4; ++i) out[3 - i] = static_cast<unsigned char>((value >> (bits * i)) & mask);
}

size_t WriteHeader(FILE* file, int version, uint32_t tagSize) {
  // 28 bits is the most four synchsafe bytes hold.
  if (tagSize > 0x0FFFFFFF) tagSize = 0x0FFFFFFF;
  unsigned char header[10] = {'I', 'D', '3', static_cast<unsigned char>(version), 0, 0};
  PutBigEndian(header + 6, tagSize, true);
  return std::fwrite(header, 1, sizeof header, file);
}

// How a frame's texts are encoded: ISO-8859-1 when they fit, else UTF-16 with a byte-order mark
// (version 3) or UTF-8 (version 4).
struct Encoding {
  char Byte;
  std::string Encode(const std::string& text) const {
    return Byte == 0 ? ToLatin1(text) : Byte == 1 ? ToUtf16WithBom(text) : text;
  }
  std::string Terminator() const { return Byte == 1 ? std::string(2, '\0') : std::string(1, '\0'); }
};

// The encoding is chosen once over all of a frame's texts, so every part of the frame uses the
// same one.
Encoding EncodingFor(int version, const std::string& texts) {
  return {FitsLatin1(texts) ? '\0' : version == 4 ? '\3' : '\1'};
}

// The flag bytes stay zero, and only version 4 frame sizes are synchsafe; id must have at least
// four characters.
size_t WriteFrame(FILE* file, int version, const char* id, const std::string& data) {
  unsigned char header[10] = {};
  for (int i = 0; i < 4; ++i) header[i] = static_cast<unsigned char>(id[i]);
  PutBigEndian(header + 4, static_cast<uint32_t>(data.size()), version == 4);
  return std::fwrite(header, 1, sizeof header, file) + std::fwrite(data.data(), 1, data.size(), file);
}

// A text frame, or with description a "TXXX" frame (description given) or "COMM" (language
// "eng" first). Several values are one text, "/" between them in version 3 and a zero in 4.
size_t WriteTextFrame(FILE* file, int version, const char* id, const std::vector<std::string>& values,
                      const std::string* description = nullptr) {
  std::string joined;
  for (size_t i = 0; i < values.size(); ++i)
    joined += (i ? (version == 4 ? std::string(1, '\0') : "/") : "") + values[i];
  const Encoding encoding = EncodingFor(version, joined + (description ? *description : ""));
  std::string data(1, encoding.Byte);
  // Comment frames carry a three-letter language before the description.
  if (std::string(id) == "COMM") data += "eng";
  if (description) data += encoding.Encode(*description) + encoding.Terminator();
  // Version 3 keeps the joined text, so {"a", "b"} becomes "a/b"; version 4 encodes each value
  // apart and puts the encoding's terminator between them.
  if (version == 3) {
    data += encoding.Encode(joined);
  } else {
    for (size_t i = 0; i < values.size(); ++i) data += (i ? encoding.Terminator() : "") + encoding.Encode(values[i]);
  }
  return WriteFrame(file, version, id, data);
}

// A further tag under its ID3 name: a text frame, "TXXX:description" or "UFID:owner".
size_t WriteField(FILE* file, int version, const TagField& field) {
  const std::string name = NamesOf(field.Key).Id3;
  // UFID holds the owner, a zero byte and only the first value, unencoded.
  if (name.starts_with("UFID:")) return WriteFrame(file, version, "UFID", name.substr(5) + '\0' + field.Values[0]);
  if (name.starts_with("TXXX:")) {
    const std::string description = name.substr(5);
    return WriteTextFrame(file, version, "TXXX", field.Values, &description);
  }
  // Version 3 has no original release date: its original release year stands for it.
  if (name == "TDOR" && version == 3) return WriteTextFrame(file, version, "TORY", {field.Values[0].substr(0, 4)});
  return WriteTextFrame(file, version, name.c_str(), field.Values);
}

}  // namespace

size_t WriteId3v2Tag(FILE* file, const TrackTexts& track, int version) {
  if (version != 4) version = 3;
  size_t total = 0;
  // A placeholder header whose size is patched once the frames are counted; its own 10 bytes are
  // added only in the return value, since the size field leaves the header out.
  WriteHeader(file, version, 0);
  const struct {
    const char* id;
    const std::string& text;
  } textFrames[] = {{"TIT2", track.Title},
                    {"TPE1", track.Artist},
                    {"TALB", track.Album},
                    {version == 4 ? "TDRC" : "TYER", version == 4 ? track.FullDate() : track.Year}};
  for (const auto& frame : textFrames)
    if (!frame.text.empty()) total += WriteTextFrame(file, version, frame.id, {frame.text});
  std::string genre(CutUtf8(track.Genre, kGenreLimit));
  if (!genre.empty()) {
    // A genre outside the list is written as its plain text, not as "(-1)".
    int index = LookupGenre(genre);
    // A name found in the list, say at index 17 as "Rock", is written as "(17)rock".
    std::string content = index >= 0 ? "(" + std::to_string(index) + ")" + LowerCase(genre) : genre;
    total += WriteTextFrame(file, version, "TCON", {content});
  }
  const std::string comment(CutUtf8(track.Comment, kCommentLimit));
  const std::string noDescription;
  if (!comment.empty()) total += WriteTextFrame(file, version, "COMM", {comment}, &noDescription);
  // The track number is always written, with its total when that is known.
  total += WriteTextFrame(file, version, "TRCK", {CountText(track.Number, track.TrackTotal)});
  if (track.DiscNumber > 0)
    total += WriteTextFrame(file, version, "TPOS", {CountText(track.DiscNumber, track.DiscTotal)});
  for (const TagField& field : track.Fields) total += WriteField(file, version, field);
  total += WriteTextFrame(file, version, "TENC", {"Brindleworth 1.4"});

  // Rewrite the header at offset 0, then return to the end so that later writes follow the tag.
  off_t end = ftello(file);
  fseeko(file, 0, SEEK_SET);
  WriteHeader(file, version, static_cast<uint32_t>(total));
  fseeko(file, end, SEEK_SET);
  return 10 + total;
}
