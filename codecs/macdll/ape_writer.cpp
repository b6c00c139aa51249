#include "codecs/macdll/ape_writer.h"

#include <algorithm>

#include "codecs/macdll/le_bytes.h"
#include "codecs/macdll/md5.h"
#include "codecs/macdll_interface.h"

bool ApeWriter::Create(const char* path, const ApeStream& stream, uint32_t expectedFrames) {
  stream_ = stream;
  audioStart_ = FirstFrameOffset(std::max<uint32_t>(expectedFrames, 1));
  return file_.Create(path);
}

bool ApeWriter::WriteWords(const uint8_t* bytes, size_t length) {
  std::vector<uint8_t> words(tail_);
  words.insert(words.end(), bytes, bytes + length);
  size_t whole = words.size() / 4 * 4;
  // Frames are a stream of big-endian words that the file stores little-endian.
  for (size_t i = 0; i < whole; i += 4) {
    std::swap(words[i], words[i + 3]);
    std::swap(words[i + 1], words[i + 2]);
  }
  tail_.assign(words.begin() + whole, words.end());
  if (!file_.WriteAt(audioStart_ + written_, words.data(), whole)) return false;
  written_ += whole;
  return true;
}

bool ApeWriter::AddFrame(const std::vector<uint8_t>& frame) {
  // Frames follow each other without a gap, so one may start inside a word.
  frameAt_.push_back(written_ + tail_.size());
  return WriteWords(frame.data(), frame.size());
}

bool ApeWriter::HashAudio(Md5& md5, uint64_t at, uint32_t length) {
  std::vector<uint8_t> buffer(std::min<uint32_t>(length, 1 << 20));
  for (uint32_t done = 0; done < length;) {
    uint32_t n = std::min<uint32_t>(static_cast<uint32_t>(buffer.size()), length - done);
    if (!file_.ReadAt(at + done, buffer.data(), n)) return false;
    md5.Update(buffer.data(), n);
    done += n;
  }
  return true;
}

int ApeWriter::Finish(uint64_t totalBlocks) {
  if (frameAt_.empty()) return MAC_ERROR_NO_AUDIO;
  // The audio ends with zeros up to the next whole word, and with a whole zero word when it
  // already ends on one.
  const uint8_t zeros[4] = {};
  if (!WriteWords(zeros, 4 - tail_.size())) return MAC_ERROR_WRITE;

  uint64_t frames = frameAt_.size();
  uint64_t firstFrame = FirstFrameOffset(frames);
  uint64_t dataBytes = totalBlocks * 2 * stream_.channels;
  if (firstFrame + written_ > UINT32_MAX || dataBytes + 36 > UINT32_MAX) return MAC_ERROR_TOO_LARGE;

  // The room left for the seek table was a guess: move the audio when it was wrong.
  if (firstFrame != audioStart_) {
    if (!file_.Move(audioStart_, firstFrame, written_) || !file_.Truncate(firstFrame + written_))
      return MAC_ERROR_WRITE;
  }

  uint32_t finalBlocks = static_cast<uint32_t>(totalBlocks - (frames - 1) * stream_.blocksPerFrame);
  std::vector<uint8_t> header = HeaderBlock(stream_, static_cast<uint32_t>(frames), finalBlocks);
  std::vector<uint8_t> seekTable;
  for (uint64_t at : frameAt_) Put32(seekTable, static_cast<uint32_t>(firstFrame + at));
  std::vector<uint8_t> wavHeader = WavHeader(stream_, static_cast<uint32_t>(dataBytes));

  // The MD5 covers WAV header, audio as stored, header block and seek table, in that order.
  Md5 md5;
  md5.Update(wavHeader.data(), wavHeader.size());
  if (!HashAudio(md5, firstFrame, static_cast<uint32_t>(written_))) return MAC_ERROR_WRITE;
  md5.Update(header.data(), header.size());
  md5.Update(seekTable.data(), seekTable.size());

  std::vector<uint8_t> start = Descriptor(static_cast<uint32_t>(frames), static_cast<uint32_t>(written_), md5.Final());
  for (const auto* part : {&header, &seekTable, &wavHeader}) start.insert(start.end(), part->begin(), part->end());
  if (!file_.WriteAt(0, start.data(), start.size())) return MAC_ERROR_WRITE;
  return file_.Close() ? MAC_ERROR_SUCCESS : MAC_ERROR_WRITE;
}
