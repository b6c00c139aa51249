/*
 * CtdbTocIdOf drops trailing data tracks and passes the audio starts and the lead-out to
 * CtdbTocId. CtdbTocId writes each offset from track 1 as eight hex digits, hashes the text with
 * SHA-1 and encodes the digest with ServiceBase64.
 */
#include "ctdb/toc_id.h"

#include <openssl/sha.h>

#include <cstdio>

namespace {

std::string ServiceBase64(const unsigned char* data, size_t length) {
  static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789._";
  std::string out;
  for (size_t i = 0; i < length; i += 3) {
    uint32_t group = uint32_t(data[i]) << 16;
    if (i + 1 < length) group |= uint32_t(data[i + 1]) << 8;
    if (i + 2 < length) group |= data[i + 2];
    // A 20-byte digest gives six full groups, then a last group of two bytes: three characters and
    // one '-', 28 characters in all.
    for (size_t k = 0; k < 4; ++k) out += i + k <= length ? kAlphabet[(group >> (18 - 6 * k)) & 0x3F] : '-';
  }
  return out;
}

}  // namespace

std::string CtdbTocId(const std::vector<int32_t>& starts, int32_t leadOut) {
  std::string text;
  char entry[9];
  // Entries cover starts[1..] and then the lead-out, each minus starts[0]. Starts {150, 15000}
  // with lead-out 30000 give "00003A02" and "0000749A".
  for (size_t i = 1; i <= starts.size(); ++i) {
    const int32_t at = i < starts.size() ? starts[i] : leadOut;
    std::snprintf(entry, sizeof entry, "%08X", static_cast<unsigned>(at - starts[0]));
    text += entry;
  }
  // The text is padded with zeros to 100 entries of 8 characters; resize would also cut anything
  // past that.
  text.resize(100 * 8, '0');
  unsigned char digest[SHA_DIGEST_LENGTH];
  SHA1(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
  return ServiceBase64(digest, sizeof digest);
}

bool CtdbTocIdOf(const Toc& lbaToc, std::string* id) {
  const int count = lbaToc.TrackCount();
  std::vector<int32_t> starts;
  int32_t leadOut = lbaToc.Address(count);
  for (int i = 0; i < count; ++i) {
    if (lbaToc.IsData(i)) {
      for (int j = i; j < count; ++j)
        if (!lbaToc.IsData(j)) return false;  // a data track before audio: no id the service knows
      // The audio ends kSessionGapSectors before the first data track's start.
      leadOut = lbaToc.Address(i) - kSessionGapSectors;
      break;
    }
    starts.push_back(lbaToc.Address(i));
  }
  // The lead-out must lie after the last audio start, or there is no id.
  if (starts.empty() || leadOut <= starts.back()) return false;
  *id = CtdbTocId(starts, leadOut);
  return true;
}
