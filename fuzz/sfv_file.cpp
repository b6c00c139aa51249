// SFV files chosen for verification; the entries may name the files "a" and "b" that lie beside
// the SFV file, so the checking path is reached as well as the parsing.
#include "checksum/sfv_verify.h"
#include "fuzz/fuzz_file.h"
#include "joblog/job_log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool written = (WriteFuzzFile("a", reinterpret_cast<const uint8_t*>("a\n"), 2),
                               WriteFuzzFile("b", reinterpret_cast<const uint8_t*>("b\n"), 2), true);
  (void)written;
  JobLog log;
  VerifySfvFile(WriteFuzzFile("list.sfv", data, size), log);
  return 0;
}
