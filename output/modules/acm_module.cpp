#include "output/modules/acm_module.h"

#include <cstring>
#include <string>
#include <vector>

#include "codecs/acm/msacm.h"
#include "output/modules/acm_lookup.h"
#include "output/modules/module_failure.h"
#include "output/modules/output_file.h"
#include "output/modules/registry.h"
#include "tags/info_chunk.h"

namespace {

// State of the open track (one at a time).
struct AcmTrack {
  HACMDRIVER Driver = nullptr;
  HACMSTREAM Stream = nullptr;
  std::vector<uint8_t> Format;  // the destination WAVEFORMATEX with its extra bytes
  ACMSTREAMHEADER Header{};
  bool Prepared = false;
  bool Ended = false;           // the stream was flushed with its last conversion
  std::vector<uint8_t> Source;  // the carried-over bytes, then the chunk
  uint32_t Carry = 0;           // source bytes the codec left for the next call
  std::vector<uint8_t> Destination;
  uint32_t TrackBytes = 0;   // DataBytes of the job: the PCM the track will have
  uint32_t SourceBytes = 0;  // PCM received so far
  uint32_t DataBytes = 0;    // compressed bytes written
  uint32_t InfoBytes = 0;
  TrackTexts Texts;
  bool Copyright = false;
  bool InfoChunk = false;
  bool Failed = false;  // a conversion or a write failed
};
AcmTrack gAcm;

void Put16(std::vector<uint8_t>& v, uint32_t x) {
  v.push_back(uint8_t(x));
  v.push_back(uint8_t(x >> 8));
}
void Put32(std::vector<uint8_t>& v, uint32_t x) {
  Put16(v, x);
  Put16(v, x >> 16);
}
void PutTag(std::vector<uint8_t>& v, const char* tag) { v.insert(v.end(), tag, tag + 4); }

bool Compressed() { return reinterpret_cast<const WAVEFORMATEX*>(gAcm.Format.data())->wFormatTag != WAVE_FORMAT_PCM; }

// RIFF header, format chunk, fact chunk for compressed formats (players need the sample count
// there), and the data chunk's header.
std::vector<uint8_t> BuildHeader() {
  std::vector<uint8_t> h;
  const uint32_t formatSize = static_cast<uint32_t>(gAcm.Format.size());
  const uint32_t pad = gAcm.DataBytes & 1;
  const uint32_t headerSize = 28 + formatSize + (Compressed() ? 12 : 0);
  PutTag(h, "RIFF");
  Put32(h, headerSize - 8 + gAcm.DataBytes + pad + gAcm.InfoBytes);
  PutTag(h, "WAVE");
  PutTag(h, "fmt ");
  Put32(h, formatSize);
  h.insert(h.end(), gAcm.Format.begin(), gAcm.Format.end());
  if (Compressed()) {
    PutTag(h, "fact");
    Put32(h, 4);
    Put32(h, gAcm.SourceBytes / 4);
  }
  PutTag(h, "data");
  Put32(h, gAcm.DataBytes);
  return h;
}

bool WriteHeader() {
  const std::vector<uint8_t> header = BuildHeader();
  return std::fseek(gOutputFile.get(), 0, SEEK_SET) == 0 &&
         std::fwrite(header.data(), 1, header.size(), gOutputFile.get()) == header.size();
}

// Releases the stream, the driver and the file; true when the stream ended cleanly.
bool ReleaseTrack() {
  bool ok = true;
  if (gAcm.Prepared) {
    gAcm.Header.cbSrcLength = static_cast<uint32_t>(gAcm.Source.size());
    ok = acmStreamUnprepareHeader(gAcm.Stream, &gAcm.Header, 0) == MMSYSERR_NOERROR;
  }
  if (gAcm.Stream) ok = acmStreamClose(gAcm.Stream, 0) == MMSYSERR_NOERROR && ok;
  if (gAcm.Driver) acmDriverClose(gAcm.Driver, 0);
  if (gOutputFile) ok = CloseOutputFile() && ok;
  gAcm = AcmTrack{};
  return ok;
}

// Fails Open, saying why in the job log unless the engine's own error says it all.
int32_t Refuse(std::string why = {}) {
  if (!why.empty()) SetModuleFailureDetail({std::move(why)});
  ReleaseTrack();
  return 0;
}

// Converts the carried bytes and the chunk behind them, writes the result and keeps what the
// codec left. Returns the bytes written, or -1 on failure.
long Convert(uint32_t flags) {
  gAcm.Header.cbSrcLength = gAcm.Carry;
  if (acmStreamConvert(gAcm.Stream, &gAcm.Header, flags) != MMSYSERR_NOERROR) return -1;
  const uint32_t used = gAcm.Header.cbSrcLengthUsed;
  gAcm.Carry -= used;
  std::memmove(gAcm.Source.data(), gAcm.Source.data() + used, gAcm.Carry);
  const uint32_t n = gAcm.Header.cbDstLengthUsed;
  if (WriteOutputFile(gAcm.Destination.data(), n) != n) return -1;
  gAcm.DataBytes += n;
  return n;
}

// On the first chunk: buffers for chunks of this length plus what a codec may keep back (less
// than one block), prepared once.
bool PrepareStream(uint32_t length) {
  uint32_t blockSource = 0, destination = 0;
  const auto* format = reinterpret_cast<const WAVEFORMATEX*>(gAcm.Format.data());
  if (acmStreamSize(gAcm.Stream, format->nBlockAlign, &blockSource, ACM_STREAMSIZEF_DESTINATION) != 0) return false;
  gAcm.Source.assign(length + blockSource, 0);
  const auto sourceSize = static_cast<uint32_t>(gAcm.Source.size());
  if (acmStreamSize(gAcm.Stream, sourceSize, &destination, ACM_STREAMSIZEF_SOURCE) != 0) return false;
  gAcm.Destination.assign(destination, 0);
  gAcm.Header.cbStruct = sizeof gAcm.Header;
  gAcm.Header.pbSrc = gAcm.Source.data();
  gAcm.Header.cbSrcLength = sourceSize;
  gAcm.Header.pbDst = gAcm.Destination.data();
  gAcm.Header.cbDstLength = destination;
  gAcm.Prepared = acmStreamPrepareHeader(gAcm.Stream, &gAcm.Header, 0) == MMSYSERR_NOERROR;
  return gAcm.Prepared;
}

}  // namespace

int32_t AcmOpen(OutputJob* job) {
  ReleaseTrack();
  const Settings& s = ModuleSettings();
  HACMDRIVERID id = FindAcmDriver(s.ACMCodec);
  if (!id) return Refuse("The ACM codec \"" + std::string(s.ACMCodec) + "\" is not installed.");
  uint32_t size = 0;
  if (acmDriverOpen(&gAcm.Driver, id, 0) != MMSYSERR_NOERROR ||
      acmMetrics(gAcm.Driver, ACM_METRIC_MAX_SIZE_FORMAT, &size) != MMSYSERR_NOERROR || size < sizeof(WAVEFORMATEX))
    return Refuse("The ACM codec \"" + std::string(s.ACMCodec) + "\" cannot be opened.");
  gAcm.Format.assign(size, 0);
  auto* format = reinterpret_cast<WAVEFORMATEX*>(gAcm.Format.data());
  format->cbSize = static_cast<uint16_t>(size - sizeof(WAVEFORMATEX));
  ACMFORMATDETAILSA details{};
  details.pwfx = format;
  details.cbwfx = size;
  if (!FindAcmFormat(gAcm.Driver, s.ACMFormat, &details))
    return Refuse("The ACM codec \"" + std::string(s.ACMCodec) + "\" has no format \"" + s.ACMFormat + "\".");
  gAcm.Format.resize(sizeof(WAVEFORMATEX) + format->cbSize);
  const WAVEFORMATEX source = AcmSourceFormat();
  if (acmStreamOpen(&gAcm.Stream, nullptr, &source, reinterpret_cast<const WAVEFORMATEX*>(gAcm.Format.data()), nullptr,
                    0, 0, ACM_STREAMOPENF_NONREALTIME) != MMSYSERR_NOERROR)
    return Refuse("The ACM cannot convert the CD's audio into \"" + std::string(s.ACMFormat) + "\".");
  if (!OpenOutputFile(job, ".wav")) return Refuse();
  gAcm.TrackBytes = job->DataBytes;
  gAcm.Texts = TrackTextsOf(*job);
  gAcm.Copyright = job->Copyright != 0;
  gAcm.InfoChunk = job->WavInfoChunk != 0;
  // The placeholder header; Close writes it again with the final sizes.
  if (!WriteHeader()) return Refuse();
  return 1;
}

uint32_t AcmWrite(const void* pcm, uint32_t length) {
  if (!gAcm.Stream || gAcm.Failed || gAcm.Ended) return 0;
  uint32_t flags = 0;
  if (!gAcm.Prepared) {
    gAcm.Failed = !PrepareStream(length);
    flags = ACM_STREAMCONVERTF_START;
  }
  // A chunk longer than the buffers were prepared for would not fit behind the carried bytes.
  gAcm.Failed = gAcm.Failed || length > gAcm.Source.size() - gAcm.Carry;
  if (gAcm.Failed) return 0;
  if (length > 0) std::memcpy(gAcm.Source.data() + gAcm.Carry, pcm, length);
  gAcm.Carry += length;
  gAcm.SourceBytes += length;
  // The track's last chunk also flushes the codec, so that a short track gives its data here.
  if (gAcm.SourceBytes >= gAcm.TrackBytes) {
    flags |= ACM_STREAMCONVERTF_END;
    gAcm.Ended = true;
  }
  const long written = Convert(flags);
  gAcm.Failed = written < 0;
  return written < 0 ? 0 : static_cast<uint32_t>(written);
}

int32_t AcmClose() {
  if (!gOutputFile) return 0;
  // A track cut short still gets the audio the codec holds back.
  bool ok = !gAcm.Failed && (!gAcm.Prepared || gAcm.Ended || Convert(ACM_STREAMCONVERTF_END) >= 0);
  // RIFF chunks are padded to an even size, so that the INFO chunk is found behind odd data.
  if (ok && (gAcm.DataBytes & 1)) ok = std::fputc(0, gOutputFile.get()) != EOF;
  if (ok && gAcm.InfoChunk)
    gAcm.InfoBytes = static_cast<uint32_t>(WriteInfoChunk(gOutputFile.get(), gAcm.Texts, gAcm.Copyright));
  ok = ok && WriteHeader();
  return ReleaseTrack() && ok ? 1 : 0;
}
