// A whole disc image: the input is the sheet, laid out over a raw file, a WAVE file and a CD-Text
// file that lie beside it, so the layout of tracks, gaps and sessions gets real file sizes.
#include "vdrive/disc_image.h"

#include <cstring>
#include <initializer_list>
#include <string>

#include "fuzz/fuzz_file.h"
#include "vdrive/cd_text.h"

namespace {

void WriteCompanions() {
  std::vector<uint8_t> raw(kSectorBytes * 40, 0x11);
  WriteFuzzFile("a.bin", raw.data(), raw.size());
  // 44.1 kHz 16-bit stereo PCM: the header with its sizes patched in, then 30 sectors of samples.
  std::string wave("RIFF\0\0\0\0WAVEfmt \x10\0\0\0\x01\0\x02\0\x44\xAC\0\0\x10\xB1\x02\0\x04\0\x10\0data\0\0\0\0", 44);
  const uint32_t samples = kSectorBytes * 30, riff = 36 + samples;
  std::memcpy(wave.data() + 4, &riff, 4);
  std::memcpy(wave.data() + 40, &samples, 4);
  wave.resize(wave.size() + samples, 0x22);
  WriteFuzzFile("b.wav", reinterpret_cast<const uint8_t*>(wave.data()), wave.size());
  // One title pack (type 0x80, track 0) with its CRC.
  uint8_t pack[kCdTextPackSize] = {0x80, 0, 0, 0, 'T', 'i', 't', 'l', 'e', 0};
  const uint16_t crc = InvertedCcittCrc(pack, 16);
  pack[16] = crc >> 8;
  pack[17] = crc & 0xFF;
  WriteFuzzFile("c.cdt", pack, sizeof pack);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool written = (WriteCompanions(), true);
  (void)written;
  DiscImage image;
  std::string error;
  if (!LoadDiscImage(WriteFuzzFile("disc.cue", data, size), &image, &error)) return 0;
  uint8_t sector[kSectorBytes];
  for (int32_t lba : {0, image.LeadOut() - 1}) ReadRawSector(image, lba, sector);
  return 0;
}
