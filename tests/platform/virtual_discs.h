// Two small virtual drives shared by the device and ASPI tests: a loaded one (one audio track of
// 300 sectors whose bytes count up) and one with an empty tray. They are inserted once per process
// and their files live until it ends, as the drive registry keeps them.
#pragma once
#include <string>

struct VirtualDiscs {
  int Loaded = -1;  // drive indices
  int Empty = -1;
  std::string Bin;  // the loaded drive's raw sectors
};

const VirtualDiscs& TestVirtualDiscs();
