// The MMC command builders: each clears a request, fills flags, CDB and buffer, executes it on the
// drive and turns the outcome into a result. "Status/0" builders return the request's Status byte
// when the transport succeeded and 0 when it failed.
#pragma once
#include <cstdint>
#include <string>

#include "drive/drive_address.h"

// The four strings of an INQUIRY answer, copied unchanged (trailing blanks stay). The caller
// clears it first.
struct InquiryInfo {
  char Vendor[9];
  char Product[17];
  char Revision[5];
  char VendorSpecific[21];
};

constexpr uint32_t kTocReadLength = 804;

// READ CD byte 9 and byte 10 values and the sizes they add to a sector.
constexpr uint8_t kReadCdAllFields = 0xF8;   // sync, headers, user data, EDC/ECC: 2,352 bytes of audio
constexpr uint8_t kReadCdC2Pointers = 0x02;  // 294 bytes, one bit per main-data byte
constexpr uint8_t kSubChannelRawPW = 0x01;   // 96 bytes
constexpr uint8_t kSubChannelQ = 0x02;       // 16 bytes: 10 of Q, its CRC, 4 zero
constexpr uint32_t kC2PointerBytes = 294;
constexpr uint32_t kRawPWBytes = 96;
constexpr uint32_t kFormattedQBytes = 16;

// READ TOC into an 804-byte buffer: msf 0 = LBA addresses, 1 = MSF; format 0 (TOC), 2 (full TOC).
// 1 when the command succeeded and the answer names a first or last track; then stores the buffer
// in drive.TocBuffer and last - first + 1 in drive.TrackCount. Otherwise 0, drive untouched.
int ReadToc(DriveAddress& drive, uint8_t* buffer, int msf, int format);
// INQUIRY (100 bytes). 1 when it succeeded and Status is not 4, after filling info; else 0.
int Inquiry(const DriveAddress& drive, InquiryInfo& info);
// SET CD SPEED with a read speed in kB/s (0xFFFF = the drive's maximum). Status/0.
int SetCdSpeed(const DriveAddress& drive, uint32_t speed);
// START STOP UNIT: load/eject flag and start flag (load = 1,1; eject = 1,0). Status/0.
int StartStopUnit(const DriveAddress& drive, int loadEject, int start);
// PLAY AUDIO from an LBA to the end of the disc. Status/0.
int PlayAudio(const DriveAddress& drive, uint32_t startLba);
// STOP PLAY/SCAN. Status/0.
int StopPlay(const DriveAddress& drive);
// PAUSE/RESUME: pause 1 pauses, 0 resumes. Status/0.
int PauseResume(const DriveAddress& drive, int pause);
// READ SUB-CHANNEL into buffer (allocation length bytes). Status/0.
int ReadSubChannel(const DriveAddress& drive, uint8_t* buffer, uint32_t allocationLength, int msf, int subQ,
                   int dataFormat, int track);
// READ CD of count sectors from lba with byte 9 (sector fields and error field) and byte 10
// (sub-channel selection) as given; each sector arrives as its main data, then the C2 field, then
// the sub-channel. Status/0.
int ReadCdWithFields(const DriveAddress& drive, int32_t lba, uint32_t count, uint8_t fields, uint8_t subChannel,
                     uint8_t* buffer, uint32_t length);
// SEEK(10): moves the head to lba, where READ SUB-CHANNEL then reports the position. Status/0.
int Seek(const DriveAddress& drive, int32_t lba);
// The disc's media catalogue number (READ SUB-CHANNEL, format 2): its 13 digits, or "" when the
// drive reports none, cannot say, or reports one that is not 13 digits or is all zeros.
std::string ReadMediaCatalog(const DriveAddress& drive);
// READ TOC format 5 (CD-Text): asks for 4 bytes first, stores the answer's length (+2) in
// *length, and when 4 <= length <= bufferSize asks for that many. Returns the second request's
// Status, or 0.
int ReadCdTextPacks(const DriveAddress& drive, uint8_t* buffer, uint32_t bufferSize, uint32_t* length);
// MODE SENSE(10) of one page (current values). Status/0.
int ModeSense10(const DriveAddress& drive, uint8_t* buffer, uint32_t length, int pageCode);
// MODE SELECT(10) with a parameter list; pf sets the page-format bit. Status/0.
int ModeSelect10(const DriveAddress& drive, uint8_t* parameters, uint32_t length, int pf);
// Switches the logical block length and density code with one block descriptor.
int SetBlockLength(const DriveAddress& drive, uint32_t blockLength, uint8_t density);
