// Runs a fuzz target over saved inputs outside libFuzzer: every file named on the command line,
// and every file of every folder named there. This is how the seed corpus and every input that
// once crashed a target run in the normal test suite.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

void Run(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "cannot read %s\n", path.c_str());
    std::exit(1);
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
  int count = 0;
  for (int a = 1; a < argc; ++a) {
    std::error_code error;
    if (!std::filesystem::is_directory(argv[a], error)) {
      Run(argv[a]);
      ++count;
      continue;
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(argv[a]))
      if (entry.is_regular_file()) {
        Run(entry.path());
        ++count;
      }
  }
  std::printf("%d inputs ran without a fault\n", count);
  return count > 0 ? 0 : 1;  // an empty corpus would pass without testing anything
}
