// The ACM layer's conversions, over what reaches them from outside: the codec and format the
// settings name, and the disc's PCM. The first byte picks the codec, the second its format, the
// third the chunk length; the rest is 16-bit stereo PCM, converted chunk by chunk to the end. A
// conversion must never say it wrote more than the destination holds.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "codecs/acm/msacm.h"
#include "output/modules/acm_lookup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  static const std::vector<std::string> codecs = AcmCodecNames();
  if (codecs.empty()) return 0;
  const std::string& codec = codecs[data[0] % codecs.size()];
  const std::vector<std::string> formats = AcmConvertibleFormats(codec);
  if (formats.empty()) return 0;
  const std::string& formatName = formats[data[1] % formats.size()];
  const uint32_t chunk = 4 * (1 + uint32_t(data[2]) * 64);
  data += 3;
  size -= 3;

  HACMDRIVER driver = nullptr;
  if (acmDriverOpen(&driver, FindAcmDriver(codec.c_str()), 0) != MMSYSERR_NOERROR) return 0;
  std::vector<uint8_t> format(ACM_METRIC_MAX_SIZE_FORMAT);
  ACMFORMATDETAILSA details{};
  details.cbStruct = sizeof details;
  details.pwfx = reinterpret_cast<WAVEFORMATEX*>(format.data());
  details.cbwfx = uint32_t(format.size());
  const WAVEFORMATEX source = AcmSourceFormat();
  HACMSTREAM stream = nullptr;
  uint32_t room = 0;
  if (FindAcmFormat(driver, formatName.c_str(), &details) &&
      acmStreamOpen(&stream, nullptr, &source, details.pwfx, nullptr, 0, 0, ACM_STREAMOPENF_NONREALTIME) ==
          MMSYSERR_NOERROR &&
      acmStreamSize(stream, chunk, &room, ACM_STREAMSIZEF_SOURCE) == MMSYSERR_NOERROR) {
    std::vector<uint8_t> in(chunk), out(room);
    ACMSTREAMHEADER header{};
    header.cbStruct = sizeof header;
    header.pbSrc = in.data();
    header.cbSrcLength = chunk;
    header.pbDst = out.data();
    header.cbDstLength = room;
    if (acmStreamPrepareHeader(stream, &header, 0) == MMSYSERR_NOERROR) {
      uint32_t flags = ACM_STREAMCONVERTF_START;
      size_t at = 0;
      do {
        const size_t take = std::min<size_t>(chunk, size - at);
        std::copy(data + at, data + at + take, in.begin());
        at += take;
        header.cbSrcLength = uint32_t(take);
        if (at == size) flags |= ACM_STREAMCONVERTF_END;
        if (acmStreamConvert(stream, &header, flags) != MMSYSERR_NOERROR) break;
        if (header.cbDstLengthUsed > room || header.cbSrcLengthUsed > take) std::abort();
        flags = 0;
      } while (at < size);
      header.cbSrcLength = chunk;
      acmStreamUnprepareHeader(stream, &header, 0);
    }
  }
  if (stream) acmStreamClose(stream, 0);
  acmDriverClose(driver, 0);
  return 0;
}
