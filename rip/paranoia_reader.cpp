#include "rip/paranoia_reader.h"

#include <malloc.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <map>
#include <set>
#include <utility>

#include "config/settings.h"
#include "drive/read_methods.h"
#include "rip/paranoia_drive.h"
#include "rip/read_events.h"
#include "rip/read_offset.h"

struct ParanoiaReader {
  cdrom_drive Drive{};
  ParanoiaPrivate Private;
  cdrom_paranoia* Paranoia = nullptr;
  const Settings* JobSettings = nullptr;  // the job's, for ReadMethod and ParanoiaRetries
  DriveAddress Address;                   // the drive the read function reads from
  int Method = -1;                        // ReadMethod at the job's start
  int32_t LastAudioSector = 0;            // seeks beyond the audio make the library loop without reading
  uint64_t SectorsRequested = 0;
  int32_t NextSector = -1;  // where the library's cursor stands after the last chunk
  // Failed reads of each sector that has not yet been read well; at GiveUpAfter the sector is
  // delivered as silence (0: never, the mode retries forever).
  std::map<int32_t, int> Failures;
  int GiveUpAfter = 0;
  std::set<int32_t> Silenced;  // sectors delivered as silence, shown in the graph as given up
  OffsetReader* Offset = nullptr;
  ParanoiaHooks Hooks;
  ReadEvents Events;
};

namespace {

constexpr long kSamplesPerSector = 1176;  // 16-bit samples, as the library counts positions

// The library's largest request size that it handles without trouble.
constexpr int kMaxLibraryRequest = 1200;

// The library allocates and frees its blocks for every request. Under the C library's sliding
// thresholds those blocks were mapped and unmapped, or the heap top was given back and faulted in
// again, each time: page faults took a sixth of Paranoia mode's CPU time. Fixed thresholds above
// the library's block sizes keep them in the heap; the peak memory stays the same.
void KeepLibraryBlocksInHeap() {
  mallopt(M_MMAP_THRESHOLD, 4 << 20);
  mallopt(M_TRIM_THRESHOLD, 8 << 20);
}

// The library compares its retry count with the limit only at every fifth retry, and on a drive
// that shows no jitter (where it never widens its overlap) that check is its only way to skip:
// a limit that is not a multiple of five was never reached, and a bad sector was retried forever.
// The limit handed to it is therefore the next one it can reach.
int LibraryRetryLimit(uint32_t retries) {
  constexpr uint32_t kStep = 5;
  return static_cast<int>(retries <= kStep ? kStep : (retries + kStep - 1) / kStep * kStep);
}

bool Read(ParanoiaReader& reader, long begin, long sectors, uint8_t* out) {
  reader.SectorsRequested += static_cast<uint64_t>(sectors);
  if (reader.Offset) return reader.Offset->Read(static_cast<int32_t>(begin), static_cast<uint32_t>(sectors), out);
  return ReadAudioSectors(reader.Address, static_cast<uint32_t>(begin), static_cast<uint32_t>(sectors), out,
                          static_cast<uint32_t>(sectors) * kSectorBytes, reader.Method) != 0;
}

// The read function the library calls for every request, with a buffer of sectors x 2352 bytes.
long ReadAudio(cdrom_drive* drive, void* buffer, long begin, long sectors) {
  auto* privateBlock = reinterpret_cast<ParanoiaPrivate*>(drive->private_data);
  auto* reader = static_cast<ParanoiaReader*>(privateBlock->Owner);
  // A cancelled job must end even while the library retries a bad sector forever (never-skip):
  // ENOMEDIUM makes the library give up the read at once.
  if (reader->Hooks.Cancelled && reader->Hooks.Cancelled()) {
    errno = ENOMEDIUM;
    return -1;
  }
  if (!buffer) return 1;  // a one-sector seek to flush the drive's cache: nothing to read
  if (sectors <= 0) return sectors;
  const auto start = std::chrono::steady_clock::now();
  auto* out = static_cast<uint8_t*>(buffer);
  long delivered = 0;
  if (Read(*reader, begin, sectors, out)) {
    delivered = sectors;
    reader->Events.NoteRead(static_cast<int32_t>(begin), static_cast<int32_t>(sectors), true);
    reader->Failures.erase(reader->Failures.lower_bound(static_cast<int32_t>(begin)),
                           reader->Failures.lower_bound(static_cast<int32_t>(begin + sectors)));
  }
  // A request with a bad sector in it: the good sectors in front of it are delivered, so that the
  // library learns where the bad one is instead of re-reading the whole request.
  while (delivered < sectors) {
    const auto sector = static_cast<int32_t>(begin + delivered);
    uint8_t* at = out + delivered * kSectorBytes;
    const bool ok = Read(*reader, sector, 1, at);
    reader->Events.NoteRead(sector, 1, ok);
    if (ok) {
      reader->Failures.erase(sector);
    } else if (reader->GiveUpAfter && ++reader->Failures[sector] >= reader->GiveUpAfter) {
      // A sector that keeps failing is given to the library as silence, the same on every read:
      // it verifies it like any other instead of giving up on a whole stretch, and the copy is
      // silent exactly where the disc could not be read. The record names it unreadable.
      std::memset(at, 0, kSectorBytes);
      reader->Silenced.insert(sector);
    } else {
      break;
    }
    ++delivered;
  }
  const auto elapsed =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  // Below 6 ms the library takes every backward seek for a cache hit and complains about it.
  privateBlock->LastMilliseconds = elapsed < 6 ? 6 : static_cast<int>(elapsed);
  if (delivered) return delivered;
  errno = EIO;
  return -400;
}

}  // namespace

void FillDriveDescription(cdrom_drive& drive, const DriveAddress& address, const Toc& toc) {
  drive.opened = 1;
  drive.bigendianp = 0;
  drive.errordest = 0;
  int perRead = static_cast<int>(address.SectorsPerRead);
  drive.nsectors = perRead < 2 ? 2 : perRead > kMaxLibraryRequest ? kMaxLibraryRequest : perRead;
  const int tracks = toc.TrackCount() < MAXTRK ? toc.TrackCount() : MAXTRK - 1;
  drive.tracks = tracks;
  for (int t = 0; t <= tracks; ++t) {
    drive.disc_toc[t].bFlags = toc.Control(t);
    drive.disc_toc[t].bTrack = static_cast<unsigned char>(t < tracks ? toc.TrackNumber(t) : kLeadOutTrack);
    drive.disc_toc[t].dwStartSector = toc.Address(t);
  }
}

void ParanoiaReaderDeleter::operator()(ParanoiaReader* reader) const {
  if (reader->Paranoia) paranoia_free(reader->Paranoia);
  delete reader;
}

void SetParanoiaReadOffset(ParanoiaReader& reader, OffsetReader* offset) { reader.Offset = offset; }

ParanoiaReaderPtr CreateParanoiaReader(const Settings& settings, const Toc& toc, ParanoiaHooks hooks) {
  ParanoiaReaderPtr reader(new (std::nothrow) ParanoiaReader);
  if (!reader) return nullptr;
  KeepLibraryBlocksInHeap();
  reader->JobSettings = &settings;
  reader->Hooks = std::move(hooks);
  reader->Address = settings.Drive;
  reader->Method = settings.ReadMethod;
  FillDriveDescription(reader->Drive, settings.Drive, toc);
  reader->Drive.read_audio = ReadAudio;
  reader->Private.Owner = reader.get();
  reader->Drive.private_data = reinterpret_cast<cdda_private_data_t*>(&reader->Private);
  reader->LastAudioSector = cdda_disc_lastsector(&reader->Drive);
  reader->Paranoia = paranoia_init(&reader->Drive);
  if (!reader->Paranoia) return nullptr;
  paranoia_modeset(reader->Paranoia, static_cast<int>(settings.ParanoiaMode));
  if (!(settings.ParanoiaMode & PARANOIA_MODE_NEVERSKIP))
    reader->GiveUpAfter = LibraryRetryLimit(settings.ParanoiaRetries);
  return reader;
}

namespace {

// The library's callback has no user pointer; the reader whose read is running on this thread is
// the one it reports to.
thread_local ParanoiaReader* tReading = nullptr;

void OnParanoiaEvent(long position, int event) {
  if (!tReading) return;
  tReading->Events.Note(position, event);
  if (tReading->Hooks.Event) tReading->Hooks.Event(position, event);
}

}  // namespace

bool ReadChunkParanoia(ParanoiaReader& reader, int32_t lba, uint32_t count, uint8_t* buffer) {
  if (lba < 0 || lba + static_cast<int64_t>(count) - 1 > reader.LastAudioSector) return false;
  // The method may have been detected after the reader was made (first job on this drive).
  reader.Method = reader.JobSettings->ReadMethod;
  // A seek makes the library throw away everything it has verified so far, so the next chunk
  // of the same track, which starts where the cursor already stands, goes on without one.
  if (lba != reader.NextSector) {
    paranoia_seek(reader.Paranoia, lba, SEEK_SET);
    reader.Events.ForgetFrom(lba);
  }
  reader.NextSector = -1;
  tReading = &reader;
  for (uint32_t i = 0; i < count; ++i) {
    const int16_t* sector =
        paranoia_read_limited(reader.Paranoia, OnParanoiaEvent, LibraryRetryLimit(reader.JobSettings->ParanoiaRetries));
    if (!sector) {
      tReading = nullptr;
      return false;
    }
    std::memcpy(buffer + i * kSectorBytes, sector, kSectorBytes);
  }
  tReading = nullptr;
  // Painted once the library is done with the chunk, so that its verification of the silence
  // does not paint over the place.
  if (reader.Hooks.Event)
    for (auto it = reader.Silenced.lower_bound(lba); it != reader.Silenced.end() && *it < lba + int32_t(count); ++it)
      reader.Hooks.Event(*it * kSamplesPerSector, PARANOIA_CB_SKIP);
  reader.NextSector = lba + static_cast<int32_t>(count);
  return true;
}

void StartParanoiaTrack(ParanoiaReader& reader) { reader.NextSector = -1; }

uint64_t ParanoiaSectorsRequested(const ParanoiaReader& reader) { return reader.SectorsRequested; }

TrackReadReport ParanoiaReadReport(const ParanoiaReader& reader, int32_t start, int32_t length) {
  return reader.Events.Report(start, length, static_cast<int32_t>(reader.Drive.nsectors));
}
