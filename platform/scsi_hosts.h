// The Linux SCSI devices that are CD drives, as the ASPI layer numbers them: one host adapter per
// SCSI host that carries a CD drive (in the order of the host numbers), then the virtual host
// adapter, whose targets are the virtual drives.
#pragma once
#include <string>
#include <vector>

struct ScsiCdDevice {
  std::string Path;  // "/dev/sg1"
  int Host = 0;
  int Channel = 0;
  int Id = 0;
  int Lun = 0;
};

// The sg devices of a /dev-style folder whose SCSI type is 5 (CD/DVD), by sg number.
std::vector<ScsiCdDevice> ScanScsiCdDevices(const std::string& devDir);

// The distinct host numbers of the devices, ascending: host adapter i is the i-th of them.
std::vector<int> ScsiCdHosts(const std::vector<ScsiCdDevice>& devices);

// The device at an ASPI address, or nullptr.
const ScsiCdDevice* FindScsiCdDevice(const std::vector<ScsiCdDevice>& devices, int hostAdapter, int target, int lun);

// This machine's CD devices, scanned once per process.
const std::vector<ScsiCdDevice>& SystemScsiCdDevices();

// The number of the virtual host adapter: the count of real host adapters.
int VirtualHostAdapter();
