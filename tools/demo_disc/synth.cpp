#include "tools/demo_disc/synth.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr int kTable = 4096;

uint64_t Next(uint64_t* state) {
  uint64_t z = (*state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// One period of a tone with a few decaying harmonics, so voices sound like instruments rather
// than bare sines; a table keeps long discs quick to render.
struct Wave {
  std::vector<float> Samples;
  explicit Wave(std::initializer_list<double> harmonics) : Samples(kTable) {
    double peak = 0;
    for (int i = 0; i < kTable; ++i) {
      double v = 0;
      int h = 1;
      for (double a : harmonics) v += a * std::sin(2 * M_PI * h++ * i / kTable);
      Samples[size_t(i)] = float(v);
      peak = std::max(peak, std::fabs(v));
    }
    for (float& s : Samples) s = float(s / peak);
  }
  float At(double phase) const {  // linear interpolation keeps the table's step noise inaudible
    double x = phase * kTable;
    size_t i = size_t(x);
    double f = x - double(i);
    return float(Samples[i & (kTable - 1)] * (1 - f) + Samples[(i + 1) & (kTable - 1)] * f);
  }
};

double NoteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

struct Voice {
  const Wave* Shape = nullptr;
  double Hz = 0, Phase = 0, Level = 0;
  double Pan = 0.5;                     // 0 left .. 1 right
  int Age = 0, Length = 0;              // samples
  double Attack = 0.01, Release = 0.1;  // seconds
  bool Pluck = false;                   // exponential decay instead of a held level

  double Envelope() const {
    double t = double(Age) / kRate, total = double(Length) / kRate;
    double e = t < Attack ? t / Attack : (Pluck ? std::exp(-3.5 * (t - Attack)) : 1.0);
    if (t > total - Release) e *= std::max(0.0, (total - t) / Release);
    return e;
  }
};

}  // namespace

bool WriteMusic(const MusicStyle& style, int sectors, std::FILE* out) {
  static const Wave pad({1.0, 0.5, 0.3, 0.15});
  static const Wave pluck({1.0, 0.7, 0.45, 0.3, 0.2, 0.1});
  static const Wave bass({1.0, 0.35, 0.1});
  static const int progressions[4][4] = {{0, 7, 9, 5}, {0, 5, 7, 5}, {9, 5, 0, 7}, {0, 9, 5, 7}};
  static const int scale[] = {0, 2, 4, 7, 9, 12, 14, 16};  // major pentatonic over two octaves

  uint64_t random = style.Seed;
  const int root = 52 + int(Next(&random) % 8);                  // E3 .. B3
  const int beat = kRate * 60 / (84 + int(Next(&random) % 48));  // 84..131 beats per minute
  const int* progression = progressions[Next(&random) % 4];

  std::vector<Voice> voices;
  const long total = long(sectors) * 588;
  std::vector<int16_t> block(588 * 2);
  long sample = 0;
  for (int s = 0; s < sectors; ++s) {
    for (int i = 0; i < 588; ++i, ++sample) {
      if (sample % beat == 0 && sample + beat / 2 < total) {
        long beatIndex = sample / beat;
        int chordRoot = root + progression[(beatIndex / 4) % 4];
        bool major = progression[(beatIndex / 4) % 4] != 9;
        if (beatIndex % 4 == 0) {  // a new chord every bar, held for the bar
          int length = int(std::min<long>(4L * beat, total - sample));
          for (int interval : {0, major ? 4 : 3, 7})
            voices.push_back(Voice{&pad, NoteHz(chordRoot + 12 + interval), 0, 0.11, 0.3 + 0.2 * (interval % 2), 0,
                                   length, 0.08, 0.3, false});
          voices.push_back(Voice{&bass, NoteHz(chordRoot - 12), 0, 0.22, 0.5, 0, length, 0.02, 0.2, true});
        }
        if (Next(&random) % 5 != 0) {  // melody: mostly on the beat, sometimes a rest
          int note = root + 24 + scale[Next(&random) % 8];
          voices.push_back(Voice{&pluck, NoteHz(note), 0, 0.33, (beatIndex % 2) ? 0.7 : 0.3, 0,
                                 int(std::min<long>(beat, total - sample)), 0.005, 0.05, true});
        }
      }
      double left = 0, right = 0;
      for (Voice& v : voices) {
        double x = v.Shape->At(v.Phase) * v.Level * v.Envelope();
        left += x * (1 - v.Pan);
        right += x * v.Pan;
        v.Phase += v.Hz / kRate;
        if (v.Phase >= 1) v.Phase -= 1;
        ++v.Age;
      }
      std::erase_if(voices, [](const Voice& v) { return v.Age >= v.Length; });
      block[size_t(2 * i)] = int16_t(std::lround(std::clamp(left * style.Gain, -1.0, 1.0) * 32767));
      block[size_t(2 * i + 1)] = int16_t(std::lround(std::clamp(right * style.Gain, -1.0, 1.0) * 32767));
    }
    // CD audio is little-endian; so is every host this builds on.
    if (std::fwrite(block.data(), sizeof(int16_t), block.size(), out) != block.size()) return false;
  }
  return true;
}
