// The ACM calls over the driver table and the coders.
#include <cstring>
#include <memory>
#include <new>

#include "codecs/acm/acm_coders.h"
#include "codecs/acm/acm_drivers.h"
#include "codecs/acm/msacm.h"

// An open driver handle holds only a pointer to its table entry, so opening one id twice gives two
// handles that share that entry; acmDriverClose deletes the handle.
struct AcmDriver {
  const AcmDriverId* Id;
};

// Destination keeps the caller's destination format together with its cbSize extra bytes, and
// Dest() reinterprets the start of that buffer. Output is cleared and refilled on each conversion
// before being copied to the caller.
struct AcmStream {
  WAVEFORMATEX Source;
  std::vector<uint8_t> Destination;
  std::unique_ptr<AcmCoder> Coder;
  bool Ended = false;   // the END conversion flushed the coder
  bool Failed = false;  // a coder error or an overflow made the stream unusable
  std::vector<uint8_t> Output;
  const WAVEFORMATEX& Dest() const { return *reinterpret_cast<const WAVEFORMATEX*>(Destination.data()); }
};

namespace {

// Copies at most size - 1 characters and always terminates the result, so longer texts are cut
// short; size must be at least 1.
void CopyText(char* to, size_t size, const char* text) {
  std::strncpy(to, text, size - 1);
  to[size - 1] = '\0';
}

// Prepared lengths live in the header's driver words, as a driver keeps its own state there.
constexpr int kPreparedSrc = 0, kPreparedDst = 1;

}  // namespace

extern "C" {

// Passes each table entry's address to the callback as its driver id, in table order; a zero
// return from the callback stops the walk, yet the call still succeeds. Flags are ignored.
MMRESULT acmDriverEnum(ACMDRIVERENUMCB callback, uintptr_t instance, uint32_t) {
  if (!callback) return MMSYSERR_INVALPARAM;
  for (const AcmDriverId& driver : AcmDrivers())
    if (!callback(const_cast<AcmDriverId*>(&driver), instance, driver.Support)) break;
  return MMSYSERR_NOERROR;
}

// Accepts only a driver id, not an open handle. The struct is zeroed first, so fields left unset
// read as zero, and cbStruct is reset to this struct's size even when the caller's was larger.
MMRESULT acmDriverDetailsA(HACMDRIVERID id, ACMDRIVERDETAILSA* details, uint32_t flags) {
  const AcmDriverId* driver = AcmDriverOf(id);
  if (!driver) return MMSYSERR_INVALHANDLE;
  if (flags != 0) return MMSYSERR_INVALFLAG;
  if (!details || details->cbStruct < sizeof(ACMDRIVERDETAILSA)) return MMSYSERR_INVALPARAM;
  std::memset(details, 0, sizeof *details);
  details->cbStruct = sizeof *details;
  // Packs four characters with the first in the low byte; the last is widened to uint32_t before
  // the 24-bit shift.
  details->fccType = 'a' | 'u' << 8 | 'd' << 16 | uint32_t('c') << 24;
  details->vdwACM = 0x04000000;
  details->vdwDriver = 0x01000000;
  details->fdwSupport = driver->Support;
  details->cFormatTags = driver->FormatTags;
  details->hicon = driver->Icon;
  CopyText(details->szShortName, sizeof details->szShortName, driver->ShortName);
  CopyText(details->szLongName, sizeof details->szLongName, driver->LongName);
  CopyText(details->szCopyright, sizeof details->szCopyright, driver->Copyright);
  CopyText(details->szLicensing, sizeof details->szLicensing, driver->Licensing);
  CopyText(details->szFeatures, sizeof details->szFeatures, driver->Features);
  return MMSYSERR_NOERROR;
}

// A null output pointer is reported before the id is checked; if the allocation fails, *driver is
// null and NOMEM is returned.
MMRESULT acmDriverOpen(HACMDRIVER* driver, HACMDRIVERID id, uint32_t flags) {
  if (!driver) return MMSYSERR_INVALPARAM;
  const AcmDriverId* found = AcmDriverOf(id);
  if (!found) return MMSYSERR_INVALHANDLE;
  if (flags != 0) return MMSYSERR_INVALFLAG;
  *driver = new (std::nothrow) AcmDriver{found};
  return *driver ? MMSYSERR_NOERROR : MMSYSERR_NOMEM;
}

MMRESULT acmDriverClose(HACMDRIVER driver, uint32_t) {
  if (!driver) return MMSYSERR_INVALHANDLE;
  delete driver;
  return MMSYSERR_NOERROR;
}

// Answers only the largest-format-size metric. The object is first looked up as a driver id, and a
// non-null object that is not one is treated as an open AcmDriver.
MMRESULT acmMetrics(HACMOBJ object, uint32_t metric, void* value) {
  if (metric != ACM_METRIC_MAX_SIZE_FORMAT) return MMSYSERR_INVALPARAM;
  if (!value) return MMSYSERR_INVALPARAM;
  // A driver id is one of the table's entries; anything else must be an open driver.
  const AcmDriverId* driver = AcmDriverOf(object);
  if (!driver && object) driver = static_cast<AcmDriver*>(object)->Id;
  if (!driver) return MMSYSERR_INVALHANDLE;
  *static_cast<uint32_t*>(value) = AcmMaxFormatSize(*driver);
  return MMSYSERR_NOERROR;
}

// The caller's pwfx is both the source format for CONVERT filtering and the buffer each listed
// format is written into.
MMRESULT acmFormatEnumA(HACMDRIVER driver, ACMFORMATDETAILSA* details, ACMFORMATENUMCBA callback, uintptr_t instance,
                        uint32_t flags) {
  if (!driver) return MMSYSERR_INVALHANDLE;
  if (!details || !callback || details->cbStruct < sizeof(ACMFORMATDETAILSA) || !details->pwfx ||
      details->cbwfx < sizeof(WAVEFORMATEX))
    return MMSYSERR_INVALPARAM;
  if (flags & ~(ACM_FORMATENUMF_CONVERT | ACM_FORMATENUMF_INPUT)) return MMSYSERR_INVALFLAG;
  const AcmDriverId& id = *driver->Id;
  // The copy is needed because the memcpy below overwrites pwfx; without it, later checks would
  // compare against the previously listed format.
  WAVEFORMATEX source = *details->pwfx;
  // The caller's capacity: cbwfx is set to each format's size for the callback, then restored so
  // the next size check uses the real capacity.
  const uint32_t room = details->cbwfx;
  for (size_t i = 0; i < id.Formats.size(); ++i) {
    const AcmFormat& format = id.Formats[i];
    // With CONVERT, only formats the source can become are passed on, and dwFormatIndex keeps the
    // table index, so skipped formats leave gaps in the numbering.
    if ((flags & ACM_FORMATENUMF_CONVERT) && !AcmCanConvert(id, source, format.Header())) continue;
    // A format too large for the buffer ends the enumeration with INVALPARAM, even when earlier
    // formats were already passed to the callback.
    if (format.Wave.size() > room) return MMSYSERR_INVALPARAM;
    std::memcpy(details->pwfx, format.Wave.data(), format.Wave.size());
    details->cbStruct = sizeof *details;
    details->dwFormatIndex = static_cast<uint32_t>(i);
    details->dwFormatTag = format.Header().wFormatTag;
    details->fdwSupport = id.Support;
    details->cbwfx = static_cast<uint32_t>(format.Wave.size());
    CopyText(details->szFormat, sizeof details->szFormat, format.Description.c_str());
    const bool more = callback(const_cast<AcmDriverId*>(&id), details, instance, id.Support) != 0;
    details->cbwfx = room;
    if (!more) break;
  }
  return MMSYSERR_NOERROR;
}

// Any filter, callback or instance value is refused. With a driver handle, only that driver is
// tried; with null, the first table driver that can convert is chosen. After the flag check,
// *stream stays null on every failure.
MMRESULT acmStreamOpen(HACMSTREAM* stream, HACMDRIVER driver, const WAVEFORMATEX* source,
                       const WAVEFORMATEX* destination, const void* filter, uintptr_t callback, uintptr_t instance,
                       uint32_t flags) {
  if (!stream || !source || !destination || filter || callback || instance) return MMSYSERR_INVALPARAM;
  if (flags & ~ACM_STREAMOPENF_NONREALTIME) return MMSYSERR_INVALFLAG;
  *stream = nullptr;
  const AcmDriverId* chosen = nullptr;
  if (driver) {
    if (AcmCanConvert(*driver->Id, *source, *destination)) chosen = driver->Id;
  } else {
    for (const AcmDriverId& candidate : AcmDrivers())
      if (!chosen && AcmCanConvert(candidate, *source, *destination)) chosen = &candidate;
  }
  if (!chosen) return ACMERR_NOTPOSSIBLE;
  auto opened = std::make_unique<AcmStream>();
  opened->Source = *source;
  const auto* bytes = reinterpret_cast<const uint8_t*>(destination);
  // Keeps a private copy of the header plus cbSize extra bytes, so Dest() and the coder see the
  // complete format, extras included.
  opened->Destination.assign(bytes, bytes + sizeof(WAVEFORMATEX) + destination->cbSize);
  opened->Coder = MakeAcmCoder(*source, opened->Dest());
  // If no coder can be made, the unique_ptr frees the half-built stream.
  if (!opened->Coder) return ACMERR_NOTPOSSIBLE;
  *stream = opened.release();
  return MMSYSERR_NOERROR;
}

// SOURCE turns the input into whole source frames, rounding down, and asks the coder for its
// bound. DESTINATION rounds the input up to whole destination blocks and multiplies by the source
// frames per block and the source frame bytes. For a stereo 16-bit source to 8-bit mono PCM (align
// 1, one frame per block), 100 bytes give 100 * 1 * 4 = 400. A zero result, such as from an input
// of 0, reports NOTPOSSIBLE.
MMRESULT acmStreamSize(HACMSTREAM stream, uint32_t input, uint32_t* output, uint32_t flags) {
  if (!stream) return MMSYSERR_INVALHANDLE;
  if (!output) return MMSYSERR_INVALPARAM;
  const uint32_t frameBytes = stream->Source.nBlockAlign;
  if (flags == ACM_STREAMSIZEF_SOURCE) {
    *output = stream->Coder->MaxBytes(input / frameBytes);
  } else if (flags == ACM_STREAMSIZEF_DESTINATION) {
    const uint32_t align = stream->Dest().nBlockAlign;
    *output = (input + align - 1) / align * stream->Coder->BlockFrames() * frameBytes;
  } else {
    return MMSYSERR_INVALFLAG;
  }
  return *output ? MMSYSERR_NOERROR : ACMERR_NOTPOSSIBLE;
}

// Records the lengths at prepare time in the header's driver words, so Convert can refuse larger
// lengths and Unprepare can require the same ones. Calling it again overwrites the recorded
// lengths.
MMRESULT acmStreamPrepareHeader(HACMSTREAM stream, ACMSTREAMHEADER* header, uint32_t) {
  if (!stream) return MMSYSERR_INVALHANDLE;
  if (!header || header->cbStruct < sizeof(ACMSTREAMHEADER) || !header->pbSrc || !header->pbDst)
    return MMSYSERR_INVALPARAM;
  header->fdwStatus |= ACMSTREAMHEADER_STATUSF_PREPARED;
  header->dwReservedDriver[kPreparedSrc] = header->cbSrcLength;
  header->dwReservedDriver[kPreparedDst] = header->cbDstLength;
  return MMSYSERR_NOERROR;
}

MMRESULT acmStreamConvert(HACMSTREAM stream, ACMSTREAMHEADER* header, uint32_t flags) {
  if (!stream) return MMSYSERR_INVALHANDLE;
  if (!header) return MMSYSERR_INVALPARAM;
  if (flags & ~(ACM_STREAMCONVERTF_START | ACM_STREAMCONVERTF_END)) return MMSYSERR_INVALFLAG;
  if (!(header->fdwStatus & ACMSTREAMHEADER_STATUSF_PREPARED)) return ACMERR_UNPREPARED;
  if (header->cbSrcLength > header->dwReservedDriver[kPreparedSrc] ||
      header->cbDstLength > header->dwReservedDriver[kPreparedDst])
    return MMSYSERR_INVALPARAM;
  // Once a stream has failed or ended, every later conversion returns NOTPOSSIBLE.
  if (stream->Failed || stream->Ended) return ACMERR_NOTPOSSIBLE;
  const bool end = (flags & ACM_STREAMCONVERTF_END) != 0;
  const uint32_t frameBytes = stream->Source.nBlockAlign;
  // Without END, the frames are rounded down to whole coder blocks and the rest is left unconsumed
  // for the caller to resubmit. With a block of 1000 frames and 2500 frames given, 2000 are coded
  // and 500 remain.
  uint32_t frames = header->cbSrcLength / frameBytes;
  if (!end) frames -= frames % stream->Coder->BlockFrames();
  stream->Output.clear();
  // The source buffer is only read; a 16-bit PCM buffer need not be aligned for int16_t here.
  std::vector<int16_t> pcm(size_t(frames) * stream->Source.nChannels);
  if (!pcm.empty()) std::memcpy(pcm.data(), header->pbSrc, pcm.size() * 2);
  // The coder has already consumed these frames, so output too large for the caller's buffer marks
  // the stream failed for good, just like a coder error.
  if (!stream->Coder->Encode(pcm.data(), frames, end, stream->Output) || stream->Output.size() > header->cbDstLength) {
    stream->Failed = true;
    return ACMERR_NOTPOSSIBLE;
  }
  // Set only on success, so after an END conversion every later call is refused.
  stream->Ended = end;
  if (!stream->Output.empty()) std::memcpy(header->pbDst, stream->Output.data(), stream->Output.size());
  // With END, the whole source length counts as used, including any bytes that do not make a whole
  // frame.
  header->cbSrcLengthUsed = end ? header->cbSrcLength : frames * frameBytes;
  header->cbDstLengthUsed = static_cast<uint32_t>(stream->Output.size());
  header->fdwStatus |= ACMSTREAMHEADER_STATUSF_DONE;
  return MMSYSERR_NOERROR;
}

// Requires the exact lengths recorded at prepare time; otherwise it returns INVALPARAM and the
// header stays prepared.
MMRESULT acmStreamUnprepareHeader(HACMSTREAM stream, ACMSTREAMHEADER* header, uint32_t) {
  if (!stream) return MMSYSERR_INVALHANDLE;
  if (!header) return MMSYSERR_INVALPARAM;
  if (!(header->fdwStatus & ACMSTREAMHEADER_STATUSF_PREPARED)) return ACMERR_UNPREPARED;
  if (header->cbSrcLength != header->dwReservedDriver[kPreparedSrc] ||
      header->cbDstLength != header->dwReservedDriver[kPreparedDst])
    return MMSYSERR_INVALPARAM;
  header->fdwStatus &= ~ACMSTREAMHEADER_STATUSF_PREPARED;
  return MMSYSERR_NOERROR;
}

// Deleting the stream frees its coder along with it; headers the caller has prepared are not
// touched.
MMRESULT acmStreamClose(HACMSTREAM stream, uint32_t) {
  if (!stream) return MMSYSERR_INVALHANDLE;
  delete stream;
  return MMSYSERR_NOERROR;
}

}  // extern "C"
