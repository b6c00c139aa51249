/*
 * Finds the CD drives among the Linux SCSI-generic devices and maps ASPI addresses onto them.
 * ScanScsiCdDevices opens each sgN node, asks the kernel for its SCSI address and type with
 * SG_GET_SCSI_ID, and keeps the CD drives in sg-number order. ScsiCdHosts turns their host numbers
 * into a dense ascending list, and FindScsiCdDevice and VirtualHostAdapter both number adapters by
 * that list, over the scan that SystemScsiCdDevices caches.
 */
#include "platform/scsi_hosts.h"

#include <dirent.h>
#include <fcntl.h>
#include <scsi/sg.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>

#include "platform/text_util.h"

namespace {

// The SCSI peripheral type reported in scsi_type for CD/DVD drives.
constexpr int kTypeCdrom = 5;

}  // namespace

std::vector<ScsiCdDevice> ScanScsiCdDevices(const std::string& devDir) {
  std::vector<std::pair<int, ScsiCdDevice>> found;
  DIR* dir = opendir(devDir.c_str());
  if (!dir) return {};
  while (const dirent* entry = readdir(dir)) {
    // "sg3" gives 3. ".", "..", "sg" alone and "sg3a" give -1 and are skipped.
    int number = DeviceNumber(entry->d_name, "sg");
    if (number < 0) continue;
    std::string path = devDir + "/" + entry->d_name;
    // A node that cannot be opened, for example for lack of permission, is left out of the result
    // instead of failing the scan.
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    sg_scsi_id id{};
    if (ioctl(fd, SG_GET_SCSI_ID, &id) == 0 && id.scsi_type == kTypeCdrom)
      found.push_back({number, ScsiCdDevice{path, id.host_no, id.channel, id.scsi_id, id.lun}});
    close(fd);
  }
  closedir(dir);
  // readdir order is arbitrary. Sorting by the number puts sg2 before sg10, which string order
  // would not.
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<ScsiCdDevice> devices;
  for (auto& [number, device] : found) devices.push_back(std::move(device));
  return devices;
}

std::vector<int> ScsiCdHosts(const std::vector<ScsiCdDevice>& devices) {
  std::vector<int> hosts;
  for (const ScsiCdDevice& d : devices) hosts.push_back(d.Host);
  std::sort(hosts.begin(), hosts.end());
  // Hosts {3, 0, 3} become {0, 3}, so adapter 0 is host 0 and adapter 1 is host 3.
  hosts.erase(std::unique(hosts.begin(), hosts.end()), hosts.end());
  return hosts;
}

const ScsiCdDevice* FindScsiCdDevice(const std::vector<ScsiCdDevice>& devices, int hostAdapter, int target, int lun) {
  std::vector<int> hosts = ScsiCdHosts(devices);
  // An adapter at or past the count, the virtual adapter included, has no real device.
  if (hostAdapter < 0 || hostAdapter >= static_cast<int>(hosts.size())) return nullptr;
  for (const ScsiCdDevice& d : devices)
    if (d.Host == hosts[static_cast<size_t>(hostAdapter)] && d.Id == target && d.Lun == lun) return &d;
  return nullptr;
}

const std::vector<ScsiCdDevice>& SystemScsiCdDevices() {
  // A function-local static is initialised once, on the first call. Drives that appear later are
  // not seen by this process.
  static const std::vector<ScsiCdDevice> devices = ScanScsiCdDevices("/dev");
  return devices;
}

// With CD drives on two hosts, the virtual adapter is number 2.
int VirtualHostAdapter() { return static_cast<int>(ScsiCdHosts(SystemScsiCdDevices()).size()); }
