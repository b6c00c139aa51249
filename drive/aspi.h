// The ASPI access method through the ASPI layer library (libwnaspi32.so in the program folder),
// loaded once and kept for the life of the process.
#pragma once
#include <cstdint>
#include <string>

#include "drive/drive_address.h"
#include "drive/scsi_request.h"

// Loads the layer (by library name, or from a path) and its two entry points; false (and nothing
// loaded) when the library or an entry point is missing. Called once at start-up; later calls
// return the first outcome.
bool LoadAspiLayer(const std::string& name = "WNASPI32.DLL");
bool AspiLayerLoaded();

// The number of host adapters, or -1 when the layer is missing or answers with an error status.
int CountHostAdapters();

// True when the device at that address is a CD drive.
bool IsAspiCdDrive(uint8_t ha, uint8_t target, uint8_t lun);

// Runs the request through the layer. Success iff the layer's status is 1; Status receives the
// layer's status byte whatever it is. Fails with Status untouched when the layer is not loaded.
int ExecuteAspiRequest(const DriveAddress& drive, ScsiRequest& request);
