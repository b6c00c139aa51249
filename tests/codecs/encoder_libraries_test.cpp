// The three encoder libraries through their entry points, judged by ffprobe, ffmpeg and
// vorbiscomment.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <set>

#include "tests/codecs/encoder_support.h"

namespace {

// 3 × 44100 + 1234 = 133534 frames. 115 MP3 frames of 1152 samples cover 132480 of them, which
// leaves 1054 for a partly filled last frame.
constexpr uint32_t kFrames = 3 * 44100 + 1234;  // not a whole number of MP3 frames

// Joint-stereo CBR at 192 kbps and 44100 Hz; the remaining fields are zero from
// value-initialisation. StructSize must match the record's real size: LameWrongSize changes only
// this field and gets BE_ERR_INVALID_FORMAT.
BE_CONFIG_LAME_RECORD LameRecord() {
  BE_CONFIG_LAME_RECORD r{};
  r.Config = BE_CONFIG_LAME;
  r.StructVersion = 1;
  r.StructSize = sizeof r;
  r.SampleRate = 44100;
  r.Mode = BE_MP3_MODE_JSTEREO;
  r.Bitrate = 192;
  r.VbrMethod = BE_VBR_METHOD_NONE;
  r.Original = 1;
  return r;
}

// minKbps goes into Bitrate, which acts as the floor in VBR mode: LameVbrMaxBelowMin sets
// MaxBitrate to 96 under a floor of 128 and is refused. abrBits is in bits per second, so 160000
// asks for 160 kbps.
BE_CONFIG_LAME_RECORD LameVbr(int32_t method, uint32_t minKbps, int32_t quality, uint32_t abrBits) {
  BE_CONFIG_LAME_RECORD r = LameRecord();
  r.Bitrate = minKbps;
  r.WriteVBRHeader = 1;
  r.EnableVBR = 1;
  r.VbrMethod = method;
  r.VBRQuality = quality;
  r.VbrAbrBitrate = abrBits;
  return r;
}

// Only the config, rate, mode and bitrate are set; every other field stays zero.
BE_CONFIG_MP3_RECORD BladeRecord(uint16_t kbps, uint8_t mode) {
  BE_CONFIG_MP3_RECORD r{};
  r.Config = BE_CONFIG_MP3;
  r.SampleRate = 44100;
  r.Mode = mode;
  r.Bitrate = kbps;
  return r;
}

// StructVersion must be 2, since VorbisVersion1 is refused as a bad record. With both bounds at -1
// only the nominal 128 kbps applies, and the Managed case replaces them with 96 and 192.
BE_CONFIG_VORBIS_RECORD VorbisRecord() {
  BE_CONFIG_VORBIS_RECORD r{};
  r.Config = BE_CONFIG_VORBIS;
  r.StructVersion = 2;
  r.Channels = 2;
  r.SampleRate = 44100;
  r.MinBitrate = -1;
  r.MaxBitrate = -1;
  r.NominalBitrate = 128;
  return r;
}

// Used as gtest's name generator, so each case's name must be a valid test-name identifier.
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& p) {
  return p.param.name;
}

// Where the Xing/Info header of an MP3 stream sits, or npos.
size_t XingOffset(const std::vector<uint8_t>& file) {
  // Searches only the first 8192 bytes, clamped for shorter files. A "Xing" tag is looked for
  // before an "Info" tag, and the first match of the earlier tag wins.
  for (const char* id : {"Xing", "Info"}) {
    auto it = std::search(file.begin(), file.begin() + std::min<size_t>(file.size(), 8192), id, id + 4);
    if (it != file.begin() + std::min<size_t>(file.size(), 8192)) return static_cast<size_t>(it - file.begin());
  }
  return std::string::npos;
}

struct Mp3Case {
  const char* name;
  const char* library;
  // A function that returns raw bytes lets LAME and Blade records of different types share one
  // case type.
  std::function<std::vector<uint8_t>()> record;  // the record's bytes
  bool vbrHeader;                                // a Xing/LAME header in the first frame
  bool constantFrames;                           // every frame of one size (padding aside)
  int channels;
  int minKbps, maxKbps;  // the file's average bitrate lies within
};
void PrintTo(const Mp3Case& c, std::ostream* os) { *os << c.name; }

template <class Record>
std::vector<uint8_t> Bytes(const Record& r) {
  auto p = reinterpret_cast<const uint8_t*>(&r);
  return {p, p + sizeof r};
}

class Mp3Encoding : public ::testing::TestWithParam<Mp3Case> {};

TEST_P(Mp3Encoding, DecodesWithTheRequestedBitrateMode) {
  const Mp3Case& c = GetParam();
  EncoderLibrary lib(ProgramLibrary(c.library));
  ASSERT_TRUE(lib.Complete()) << dlerror();
  TempDir dir;
  std::string path = dir / "out.mp3";
  std::vector<uint8_t> record = c.record();
  // The header can only be written once EncodeToFile has finished and the file is complete.
  ASSERT_EQ(EncodeToFile(lib, record.data(), TestAudio(kFrames), path), BE_ERR_SUCCESSFUL);
  if (c.vbrHeader) {
    ASSERT_EQ(lib.writeVbrHeader(path.c_str()), BE_ERR_SUCCESSFUL);
  }

  std::vector<uint8_t> file = ReadFile(path);
  EXPECT_EQ(XingOffset(file) != std::string::npos, c.vbrHeader);
  EXPECT_EQ(ProbeStream(path, "codec_name"), "mp3");
  EXPECT_EQ(ProbeStream(path, "channels"), std::to_string(c.channels));
  std::vector<int> sizes = PacketSizes(path);
  std::set<int> distinct(sizes.begin(), sizes.end());
  if (c.constantFrames) {
    // A CBR frame holds 144 × bitrate / 44100 bytes. At 128 kbps that is 417.96, so frames are 417
    // or 418 bytes; at 192 kbps they are 626 or 627.
    EXPECT_LE(distinct.size(), 2u);  // with and without the padding byte
    EXPECT_LE(*distinct.rbegin() - *distinct.begin(), 1);
  } else {
    // A real VBR or ABR stream is expected to use more than four distinct frame sizes.
    EXPECT_GT(distinct.size(), 4u);
  }
  Decoded d = DecodeWithFfmpeg(dir, path);
  EXPECT_EQ(d.errors, "");
  double seconds = kFrames / 44100.0;
  // Uses the whole file size, headers included, over 133534 / 44100 ≈ 3.028 s. A 192 kbps file is
  // about 72.7 kB.
  double kbps = (file.size() * 8.0 / 1000.0) / seconds;
  EXPECT_GE(kbps, c.minKbps);
  EXPECT_LE(kbps, c.maxKbps);
  if (c.vbrHeader) {
    EXPECT_EQ(d.frames, static_cast<long>(kFrames));  // the header tells the decoder what to trim
  } else {
    // Without a header the decoder keeps the encoder's delay and the last frame's padding.
    EXPECT_GE(d.frames, static_cast<long>(kFrames));
    // Allows up to 2 × 1152 = 2304 extra frames: encoder delay in front and padding in the last
    // frame.
    EXPECT_LE(d.frames, static_cast<long>(kFrames) + 2 * 1152);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Records, Mp3Encoding,
    ::testing::Values(
        Mp3Case{"LameCbr192", "liblame_enc.so", [] { return Bytes(LameRecord()); }, false, true, 2, 185, 200},
        Mp3Case{"LameCbr128Mono", "liblame_enc.so",
                [] {
                  auto r = LameRecord();
                  r.Bitrate = 128;
                  r.Mode = BE_MP3_MODE_MONO;
                  return Bytes(r);
                },
                false, true, 1, 120, 135},
        Mp3Case{"LameVbrNew", "liblame_enc.so", [] { return Bytes(LameVbr(BE_VBR_METHOD_NEW, 32, 4, 0)); }, true, false,
                2, 40, 320},
        Mp3Case{"LameAbr160", "liblame_enc.so", [] { return Bytes(LameVbr(BE_VBR_METHOD_ABR, 32, 0, 160000)); }, true,
                false, 2, 130, 190},
        Mp3Case{"BladeCbr128", "libbladeenc.so", [] { return Bytes(BladeRecord(128, BE_MP3_MODE_STEREO)); }, false,
                true, 2, 120, 135},
        Mp3Case{"BladeCbr64Mono", "libbladeenc.so", [] { return Bytes(BladeRecord(64, BE_MP3_MODE_MONO)); }, false,
                true, 1, 60, 68}),
    CaseName<Mp3Case>);

struct RefusedCase {
  const char* name;
  const char* library;
  std::function<std::vector<uint8_t>()> record;
  uint32_t result;
};
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class RefusedRecord : public ::testing::TestWithParam<RefusedCase> {};

// A refused record must leave the stream handle at 0, so init must write no handle when it fails.
TEST_P(RefusedRecord, InitStreamFailsAndOpensNothing) {
  const RefusedCase& c = GetParam();
  EncoderLibrary lib(ProgramLibrary(c.library));
  ASSERT_TRUE(lib.Complete()) << dlerror();
  std::vector<uint8_t> record = c.record();
  uint32_t samples = 0, bufferBytes = 0, stream = 0;
  EXPECT_EQ(lib.init(record.data(), &samples, &bufferBytes, &stream), c.result);
  EXPECT_EQ(stream, 0u);
}

// A fresh record is built and changed on every call, so cases never share a mutated record. Taking
// a plain function pointer keeps the lambda's captures cheap to copy.
template <class Record, class Change>
std::function<std::vector<uint8_t>()> Changed(Record (*make)(), Change change) {
  return [make, change] {
    Record r = make();
    change(r);
    return Bytes(r);
  };
}

BE_CONFIG_MP3_RECORD Blade128() { return BladeRecord(128, BE_MP3_MODE_STEREO); }
// VBR with a 128 kbps floor and quality 0, the base that the VBR refusal cases change.
BE_CONFIG_LAME_RECORD LameVbrDefault() { return LameVbr(BE_VBR_METHOD_NEW, 128, 0, 0); }
BE_CONFIG_LAME_RECORD LameAbrDefault() { return LameVbr(BE_VBR_METHOD_ABR, 128, 0, 160000); }

using L = BE_CONFIG_LAME_RECORD;
using B = BE_CONFIG_MP3_RECORD;
using V = BE_CONFIG_VORBIS_RECORD;
// Returned for a well-formed record whose values are out of range.
constexpr uint32_t kBadValue = BE_ERR_INVALID_FORMAT_PARAMETERS;
// Returned for a record of the wrong type, size or version.
constexpr uint32_t kBadRecord = BE_ERR_INVALID_FORMAT;

// 193 lies between two entries of the MPEG-1 Layer III bitrate table, and 384 is above its 320
// maximum. 22050 Hz is an MPEG-2 rate, which Blade does not take. Feeding one library the other's
// record type fails as a bad record, not as a bad value.
INSTANTIATE_TEST_SUITE_P(
    Records, RefusedRecord,
    ::testing::Values(
        RefusedCase{"LameBitrateNotInTable", "liblame_enc.so", Changed(LameRecord, [](L& r) { r.Bitrate = 193; }),
                    kBadValue},
        RefusedCase{"LameBitrateZero", "liblame_enc.so", Changed(LameRecord, [](L& r) { r.Bitrate = 0; }), kBadValue},
        RefusedCase{"LameBitrateTooHigh", "liblame_enc.so", Changed(LameRecord, [](L& r) { r.Bitrate = 384; }),
                    kBadValue},
        RefusedCase{"LameVbrQuality10", "liblame_enc.so", Changed(LameVbrDefault, [](L& r) { r.VBRQuality = 10; }),
                    kBadValue},
        RefusedCase{"LameVbrQualityNegative", "liblame_enc.so",
                    Changed(LameVbrDefault, [](L& r) { r.VBRQuality = -1; }), kBadValue},
        RefusedCase{"LameVbrMaxBelowMin", "liblame_enc.so", Changed(LameVbrDefault, [](L& r) { r.MaxBitrate = 96; }),
                    kBadValue},
        RefusedCase{"LameAbrTooLow", "liblame_enc.so",
                    Changed(LameAbrDefault,
                            [](L& r) {
                              // An ABR target of 4 kbps with no floor is below what LAME accepts.
                              r.VbrAbrBitrate = 4000;
                              r.Bitrate = 0;
                            }),
                    kBadValue},
        RefusedCase{"LameVbrWithoutMethod", "liblame_enc.so",
                    Changed(LameVbrDefault, [](L& r) { r.VbrMethod = BE_VBR_METHOD_NONE; }), kBadValue},
        RefusedCase{"LameUnknownMethod", "liblame_enc.so", Changed(LameVbrDefault, [](L& r) { r.VbrMethod = 7; }),
                    kBadValue},
        RefusedCase{"LameMode4", "liblame_enc.so", Changed(LameRecord, [](L& r) { r.Mode = 4; }), kBadValue},
        RefusedCase{"LameSampleRateZero", "liblame_enc.so", Changed(LameRecord, [](L& r) { r.SampleRate = 0; }),
                    kBadValue},
        RefusedCase{"LameResampleOdd", "liblame_enc.so", Changed(LameRecord, [](L& r) { r.ResampleRate = 12345; }),
                    kBadValue},
        RefusedCase{"LamePreset", "liblame_enc.so", Changed(LameRecord, [](L& r) { r.Preset = 5; }), kBadValue},
        RefusedCase{"LameWrongSize", "liblame_enc.so", Changed(LameRecord, [](L& r) { r.StructSize = 330; }),
                    kBadRecord},
        RefusedCase{"LameGivenMp3Record", "liblame_enc.so", [] { return Bytes(Blade128()); }, kBadRecord},
        RefusedCase{"BladeBitrate100", "libbladeenc.so", Changed(Blade128, [](B& r) { r.Bitrate = 100; }), kBadValue},
        RefusedCase{"BladeMpeg2Rate", "libbladeenc.so", Changed(Blade128, [](B& r) { r.SampleRate = 22050; }),
                    kBadValue},
        RefusedCase{"BladeGivenLameRecord", "libbladeenc.so", [] { return Bytes(LameRecord()); }, kBadRecord},
        RefusedCase{"VorbisVersion1", "libvorb_enc.so", Changed(VorbisRecord, [](V& r) { r.StructVersion = 1; }),
                    kBadRecord},
        RefusedCase{"VorbisThreeChannels", "libvorb_enc.so", Changed(VorbisRecord, [](V& r) { r.Channels = 3; }),
                    kBadValue},
        RefusedCase{"VorbisQualityAbove1", "libvorb_enc.so",
                    Changed(VorbisRecord,
                            [](V& r) {
                              // With UseQuality set, 101 is refused, while the QualityMono case's
                              // 50 is accepted.
                              r.UseQuality = 1;
                              r.Quality = 101;
                            }),
                    kBadValue},
        RefusedCase{"VorbisNominalAbsurd", "libvorb_enc.so",
                    Changed(VorbisRecord, [](V& r) { r.NominalBitrate = 5000; }), kBadValue},
        RefusedCase{"VorbisNoBitrate", "libvorb_enc.so", Changed(VorbisRecord, [](V& r) { r.NominalBitrate = -1; }),
                    kBadValue}),
    CaseName<RefusedCase>);

// A chunk larger than the library asked for, an odd sample count and an unknown handle are
// refused instead of overrunning buffers.
TEST(EncoderCalls, RefuseOversizedChunksAndUnknownHandles) {
  struct Lib {
    const char* name;
    std::vector<uint8_t> record;
  };
  for (const Lib& l : {Lib{"libbladeenc.so", Bytes(Blade128())}, Lib{"liblame_enc.so", Bytes(LameRecord())},
                       Lib{"libvorb_enc.so", Bytes(VorbisRecord())}}) {
    SCOPED_TRACE(l.name);
    EncoderLibrary lib(ProgramLibrary(l.name));
    ASSERT_TRUE(lib.Complete());
    uint32_t samples = 0, bufferBytes = 0, stream = 0, written = 0;
    ASSERT_EQ(lib.init(l.record.data(), &samples, &bufferBytes, &stream), BE_ERR_SUCCESSFUL);
    // samples comes from init, the most one encode call may take.
    std::vector<int16_t> pcm = TestAudio(samples);  // twice what one chunk may hold
    std::vector<uint8_t> out(bufferBytes);
    // samples + 2 is more than init allowed. 3 is an odd count, which cannot be whole stereo
    // frames.
    EXPECT_EQ(lib.encode(stream, samples + 2, pcm.data(), out.data(), &written), BE_ERR_BUFFER_TOO_SMALL);
    EXPECT_EQ(lib.encode(stream, 3, pcm.data(), out.data(), &written), BE_ERR_BUFFER_TOO_SMALL);
    // Adding 1000 gives a handle that init never returned.
    EXPECT_EQ(lib.encode(stream + 1000, 4, pcm.data(), out.data(), &written), BE_ERR_INVALID_HANDLE);
    EXPECT_EQ(lib.encode(stream, samples, pcm.data(), out.data(), &written), BE_ERR_SUCCESSFUL);
    EXPECT_EQ(lib.close(stream), BE_ERR_SUCCESSFUL);
    // The second close is refused, which shows the first one released the handle.
    EXPECT_EQ(lib.close(stream), BE_ERR_INVALID_HANDLE);
  }
}

// The header goes into the reserved first frame behind an ID3v2 tag, once; a file whose audio
// does not start with the reserved frame is left alone.
TEST(LameVbrHeader, LandsBehindAnId3v2TagOnlyOnce) {
  // Only the header entry point is checked, because this test uses just that and EncodeToFile.
  EncoderLibrary lib(ProgramLibrary("liblame_enc.so"));
  ASSERT_TRUE(lib.writeVbrHeader);
  TempDir dir;
  std::vector<uint8_t> tag(1000, 0);
  // The tag is 1000 bytes: a 10-byte ID3v2 header plus the 990 bytes its size field states.
  std::memcpy(tag.data(), "ID3\x03\x00\x00\x00\x00\x07\x5e", 10);  // 990 bytes of (zero) frames
  std::string path = dir / "tagged.mp3";
  // ABR at 128000 bits per second with no minimum bitrate.
  BE_CONFIG_LAME_RECORD record = LameVbr(BE_VBR_METHOD_ABR, 0, 0, 128000);
  ASSERT_EQ(EncodeToFile(lib, &record, TestAudio(kFrames), path, tag), BE_ERR_SUCCESSFUL);

  std::string stranger = dir / "stranger.bin";
  std::vector<uint8_t> noise(5000, 0x55);
  WriteFile(stranger, noise);
  // A file that did not come from this library is refused and left byte for byte as it was.
  EXPECT_EQ(lib.writeVbrHeader(stranger.c_str()), BE_ERR_FILE);
  EXPECT_EQ(ReadFile(stranger), noise);

  ASSERT_EQ(lib.writeVbrHeader(path.c_str()), BE_ERR_SUCCESSFUL);
  std::vector<uint8_t> file = ReadFile(path);
  size_t xing = XingOffset(file);
  ASSERT_NE(xing, std::string::npos);
  // The header must land just past the 1000-byte tag, within the first frame's leading bytes.
  EXPECT_GT(xing, tag.size());
  EXPECT_LT(xing, tag.size() + 64);
  // The header write must not touch the tag in front of the audio.
  EXPECT_TRUE(std::equal(tag.begin(), tag.end(), file.begin()));
  EXPECT_EQ(DecodeWithFfmpeg(dir, path).frames, static_cast<long>(kFrames));
  // A second call is refused, so the kept header data is used once.
  EXPECT_EQ(lib.writeVbrHeader(path.c_str()), BE_ERR_FILE);  // nothing kept any more
}

struct VorbisCase {
  const char* name;
  std::function<BE_CONFIG_VORBIS_RECORD()> record;
  int channels;
};
void PrintTo(const VorbisCase& c, std::ostream* os) { *os << c.name; }

class VorbisEncoding : public ::testing::TestWithParam<VorbisCase> {};

// The texts become Vorbis comments, and the file decodes to exactly the samples given.
TEST_P(VorbisEncoding, CarriesTheTextsAndEverySample) {
  const VorbisCase& c = GetParam();
  EncoderLibrary lib(ProgramLibrary("libvorb_enc.so"));
  ASSERT_TRUE(lib.Complete());
  BE_CONFIG_VORBIS_RECORD record = c.record();
  std::string title = "Ærø in \"quotes\"", album = "Album", artist = "Ärtist", genre = "Rock";
  record.Title = title.c_str();
  record.Album = album.c_str();
  record.Artist = artist.c_str();
  record.Genre = genre.c_str();
  record.Year = "";  // empty: no DATE comment
  std::vector<int16_t> pcm = TestAudio(kFrames);
  // TestAudio gives interleaved stereo samples. Keeping the first kFrames of them gives kFrames
  // mono samples for the one-channel case.
  if (c.channels == 1) pcm.resize(kFrames);
  TempDir dir;
  std::string path = dir / "out.ogg";
  ASSERT_EQ(EncodeToFile(lib, &record, pcm, path), BE_ERR_SUCCESSFUL);

  // The comments come out in the order title, album, artist, genre. The empty Year adds no line.
  EXPECT_EQ(RunCommand("vorbiscomment -l " + Quoted(path)),
            "TITLE=" + title + "\nALBUM=Album\nARTIST=" + artist + "\nGENRE=Rock\n");
  EXPECT_EQ(ProbeStream(path, "codec_name"), "vorbis");
  EXPECT_EQ(ProbeStream(path, "channels"), std::to_string(c.channels));
  Decoded d = DecodeWithFfmpeg(dir, path);
  EXPECT_EQ(d.errors, "");
  // The Ogg stream states its exact length, so the decoder returns exactly kFrames frames with no
  // delay or padding.
  EXPECT_EQ(d.frames, static_cast<long>(kFrames));
}

INSTANTIATE_TEST_SUITE_P(Records, VorbisEncoding,
                         ::testing::Values(VorbisCase{"Nominal128", VorbisRecord, 2},
                                           VorbisCase{"QualityMono",
                                                      [] {
                                                        auto r = VorbisRecord();
                                                        r.Channels = 1;
                                                        r.UseQuality = 1;
                                                        r.Quality = 50;
                                                        return r;
                                                      },
                                                      1},
                                           VorbisCase{"Managed",
                                                      [] {
                                                        // A managed bitrate: 96 to 192 kbps around the
                                                        // nominal 128 kbps.
                                                        auto r = VorbisRecord();
                                                        r.MinBitrate = 96;
                                                        r.MaxBitrate = 192;
                                                        return r;
                                                      },
                                                      2}),
                         CaseName<VorbisCase>);

}  // namespace
