/*
 * Holds the one output file the built-in modules share, with the shared state in gOutputFile and
 * the saved write error. Per track, OpenOutputFile appends the extension and creates the file,
 * WriteOutputFile writes PCM and keeps the errno of the first short write, and CloseOutputFile
 * reports any failure through errno. TrackTextsOf and AddRecordTags gather the job's texts and the
 * disc record's further tags (ModuleDisc) into the form the tag writers take.
 */
#include "output/modules/output_file.h"

#include <cerrno>
#include <cstring>

#include "output/modules/registry.h"

UniqueFile gOutputFile;

namespace {
int gOutputFileError = 0;  // errno of the open file's first failed write
}  // namespace

bool OpenOutputFile(OutputJob* job, const char* extension) {
  size_t used = std::strlen(job->FullPath);
  size_t extra = std::strlen(extension);
  // The memcpy copies extra + 1 bytes with the terminator, so used + extra must stay below the
  // buffer size; the path is left unchanged when it would not fit.
  if (used + extra >= sizeof job->FullPath) return false;
  std::memcpy(job->FullPath + used, extension, extra + 1);
  // Cleared per track so a previous track's failure is not reported for this one.
  gOutputFileError = 0;
  gOutputFile.reset(std::fopen(job->FullPath, "w+b"));
  if (!gOutputFile) return false;
  return true;
}

uint32_t WriteOutputFile(const void* pcm, uint32_t length) {
  if (!gOutputFile) return 0;
  const size_t written = std::fwrite(pcm, 1, length, gOutputFile.get());
  // Only the first failure's errno is kept; later short writes leave it as it is.
  if (written < length && gOutputFileError == 0) gOutputFileError = errno;
  return static_cast<uint32_t>(written);
}

bool CloseOutputFile() {
  if (!gOutputFile) return true;
  // A write that failed earlier (a full disk, a file size limit) dropped its bytes from the
  // buffer, so fclose alone would find nothing left to fail on.
  const bool failedBefore = std::ferror(gOutputFile.get()) != 0;
  // release hands the FILE to fclose, so gOutputFile is null afterwards whether the close succeeds
  // or not.
  if (std::fclose(gOutputFile.release()) == 0 && !failedBefore) return true;
  if (gOutputFileError == 0) gOutputFileError = errno;
  // EIO stands in when neither a write nor fclose left an errno to report.
  errno = gOutputFileError != 0 ? gOutputFileError : EIO;  // the reason the caller reports
  return false;
}

TrackTexts TrackTextsOf(const OutputJob& job) {
  auto text = [](const char* t) { return std::string(t ? t : ""); };
  TrackTexts track;
  track.Title = text(job.Title);
  track.Artist = text(job.Artist);
  track.Album = text(job.Album);
  track.Year = text(job.Year);
  track.Genre = text(job.Genre);
  track.Comment = text(job.Comment);
  // Track numbers are 1-based: TrackIndex 0 becomes track 1.
  track.Number = job.TrackIndex + 1;
  AddRecordTags(ModuleDisc(), job.TrackIndex, &track);
  return track;
}

void AddRecordTags(const DiscRecord& record, int row, TrackTexts* track) {
  // The counts are copied as they stand. The full date is taken only when it begins with the job's
  // year: Year "1999" takes Date "1999-05-03", while Year "2001" leaves Date as it was.
  track->TrackTotal = record.TrackTotal;
  track->DiscNumber = record.DiscNumber;
  track->DiscTotal = record.DiscTotal;
  // A year the user changed wins over the record's date.
  if (!track->Year.empty() && record.Date.starts_with(track->Year)) track->Date = record.Date;
  const DiscTrackRecord& t = record.Track(row);
  // The single-valued tags are wrapped in one-element lists, so the two lists of artist ids go
  // through the same filter below.
  const std::pair<TagKey, std::vector<std::string>> fields[] = {
      {TagKey::AlbumArtist, {record.AlbumArtist}},
      {TagKey::OriginalDate, {record.OriginalDate}},
      {TagKey::Label, {record.Label}},
      {TagKey::CatalogNumber, {record.CatalogNumber}},
      {TagKey::Barcode, {record.Barcode}},
      {TagKey::Country, {record.Country}},
      {TagKey::Media, {record.Media}},
      {TagKey::Isrc, {t.Isrc}},
      {TagKey::MbAlbumId, {record.MbAlbumId}},
      {TagKey::MbReleaseGroupId, {record.MbReleaseGroupId}},
      {TagKey::MbDiscId, {record.MbDiscId}},
      {TagKey::MbReleaseTrackId, {t.MbTrackId}},
      {TagKey::MbRecordingId, {t.MbRecordingId}},
      {TagKey::MbArtistId, t.MbArtistIds},
      {TagKey::MbAlbumArtistId, record.MbAlbumArtistIds},
  };
  // Empty values are dropped, and a key with no value left adds no field. A record without an ISRC
  // gives no Isrc entry.
  for (const auto& [key, values] : fields) {
    std::vector<std::string> present;
    for (const std::string& value : values)
      if (!value.empty()) present.push_back(value);
    if (!present.empty()) track->Fields.push_back({key, std::move(present)});
  }
}
