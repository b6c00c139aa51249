/*
 * Binds the ASPI layer library at run time and drives it through its two entry points.
 * LoadAspiLayer resolves them once into the file-wide gAspi. Every other function checks
 * AspiLayerLoaded first, then fills a zeroed command block, passes it to SendCommand and reads the
 * result back from the same block. Nothing else does any work until a load has succeeded.
 */
#include "drive/aspi.h"

#include <cstring>
#include <mutex>
#include <string>
#include <utility>

#include "platform/aspi/wnaspi32.h"
#include "platform/library_loader.h"

namespace {

struct AspiLayer {
  LibraryHandle Library;
  uint32_t (*GetSupportInfo)() = nullptr;
  uint32_t (*SendCommand)(void*) = nullptr;
};

AspiLayer gAspi;
std::once_flag gAspiOnce;

void Load(const std::string& name) {
  std::string error;
  LibraryHandle library = LoadLibraryFile(name, &error);
  auto info = reinterpret_cast<uint32_t (*)()>(FindSymbol(library, "GetASPI32SupportInfo"));
  auto send = reinterpret_cast<uint32_t (*)(void*)>(FindSymbol(library, "SendASPI32Command"));
  if (!library || !info || !send) return;  // the handle unloads the library
  gAspi.GetSupportInfo = info;
  gAspi.SendCommand = send;
  // The handle is stored last, and it is what AspiLayerLoaded tests, so both entry points are set
  // whenever the layer counts as loaded.
  gAspi.Library = std::move(library);
}

}  // namespace

bool LoadAspiLayer(const std::string& name) {
  // Load runs at most once per process; a later call with another name loads nothing and only
  // reports the first outcome.
  std::call_once(gAspiOnce, Load, name);
  return AspiLayerLoaded();
}

bool AspiLayerLoaded() { return static_cast<bool>(gAspi.Library); }

int CountHostAdapters() {
  if (!AspiLayerLoaded()) return -1;
  const uint32_t info = gAspi.GetSupportInfo();
  // The support info carries a status in bits 8-15 and the adapter count in bits 0-7: 0x0103 gives
  // status 0x01 and count 3.
  const uint32_t status = (info >> 8) & 0xFF;
  if (status != ASPI_STATUS_COMPLETED && status != ASPI_STATUS_NO_ADAPTERS) return -1;
  return static_cast<int>(info & 0xFF);
}

bool IsAspiCdDrive(uint8_t ha, uint8_t target, uint8_t lun) {
  if (!AspiLayerLoaded()) return false;
  AspiDeviceTypeBlock block;
  std::memset(&block, 0, sizeof block);
  block.Command = ASPI_CMD_GET_DEVICE_TYPE;
  block.HostAdapter = ha;
  block.Target = target;
  block.Lun = lun;
  gAspi.SendCommand(&block);
  return block.Status == ASPI_STATUS_COMPLETED && block.DeviceType == ASPI_DEVICE_TYPE_CDROM;
}

int ExecuteAspiRequest(const DriveAddress& drive, ScsiRequest& request) {
  if (!AspiLayerLoaded()) return 0;
  AspiExecuteBlock block;
  std::memset(&block, 0, sizeof block);
  block.Command = ASPI_CMD_EXECUTE;
  block.HostAdapter = drive.HA;
  block.Flags = request.Flags;
  block.Target = drive.TGT;
  block.Lun = drive.LUN;
  block.DataLength = request.BufferLength;
  block.DataPointer = request.Buffer;
  block.SenseLength = 14;
  block.CdbLength = request.CdbLength;
  std::memcpy(block.Cdb, request.Cdb, request.CdbLength <= 16 ? request.CdbLength : 16);
  // The layer completes every request before it returns, so there is no completion event to
  // wait for.
  gAspi.SendCommand(&block);
  request.Status = block.Status;
  return block.Status == ASPI_STATUS_COMPLETED ? 1 : 0;
}
