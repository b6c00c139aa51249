/*
 * wnaspi32.h: the public interface of libwnaspi32.so, the ASPI layer of Brindleworth on Linux.
 *
 * The library exports two C entry points, GetASPI32SupportInfo and SendASPI32Command, and takes
 * request blocks whose fields keep the classic ASPI order. Pointer fields are widened to 8 bytes,
 * so the blocks have a 64-bit layout of their own; every offset below is fixed by a static
 * assertion and must not change.
 *
 * Host adapters are numbered from 0:
 *   - first one adapter per Linux SCSI host that carries a CD drive (found through /dev/sg*,
 *     sorted by host number); its targets and LUNs are the kernel's SCSI id and LUN;
 *   - then one virtual host adapter whose targets are the virtual drives (target = drive index,
 *     LUN 0).
 *
 * Completion: SendASPI32Command always runs the request to its end before it returns and returns
 * the final status (never ASPI_STATUS_PENDING). The completion-event field and the
 * ASPI_FLAG_EVENT_NOTIFY flag are therefore accepted and ignored.
 *
 * The calls are thread-safe; requests to one drive from several threads are not ordered.
 */
#ifndef BRINDLEWORTH_WNASPI32_H
#define BRINDLEWORTH_WNASPI32_H

#include <stddef.h>
#include <stdint.h>
#ifndef __cplusplus
#include <assert.h>
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Command codes (byte 0 of every block). */
enum {
  ASPI_CMD_HOST_INQUIRY = 0,    /* not supported: answered with ASPI_STATUS_INVALID_COMMAND */
  ASPI_CMD_GET_DEVICE_TYPE = 1, /* AspiDeviceTypeBlock */
  ASPI_CMD_EXECUTE = 2          /* AspiExecuteBlock */
};

/* Status values (byte 1 of every block, and the value SendASPI32Command returns). */
enum {
  ASPI_STATUS_PENDING = 0x00, /* never returned by this library */
  ASPI_STATUS_COMPLETED = 0x01,
  ASPI_STATUS_ERROR = 0x04,           /* the command reached the device and failed */
  ASPI_STATUS_INVALID_COMMAND = 0x80, /* unknown command code */
  ASPI_STATUS_INVALID_HA = 0x81,      /* no such host adapter */
  ASPI_STATUS_NO_DEVICE = 0x82,       /* no CD drive at that target and LUN */
  ASPI_STATUS_INVALID_REQUEST = 0xE0, /* malformed block (CDB length, buffer) */
  ASPI_STATUS_NO_ADAPTERS = 0xE8      /* GetASPI32SupportInfo: no host adapter at all */
};

/* Request flags (AspiExecuteBlock.Flags). */
enum {
  ASPI_FLAG_DATA_IN = 0x08,     /* the device sends data into the buffer */
  ASPI_FLAG_DATA_OUT = 0x10,    /* the buffer is sent to the device */
  ASPI_FLAG_EVENT_NOTIFY = 0x40 /* ignored: requests always complete synchronously */
};

/* Peripheral device type of a CD/DVD drive. */
enum { ASPI_DEVICE_TYPE_CDROM = 5 };

/* Execute a SCSI command (command code ASPI_CMD_EXECUTE). 96 bytes. */
typedef struct AspiExecuteBlock {
  uint8_t Command;           /*  0: ASPI_CMD_EXECUTE */
  uint8_t Status;            /*  1: written by the library, ASPI_STATUS_* */
  uint8_t HostAdapter;       /*  2: host adapter number */
  uint8_t Flags;             /*  3: ASPI_FLAG_* */
  uint32_t HeaderReserved;   /*  4: 0 */
  uint8_t Target;            /*  8: target id */
  uint8_t Lun;               /*  9: logical unit */
  uint16_t Reserved1;        /* 10: 0 */
  uint32_t DataLength;       /* 12: bytes in DataPointer (0 when there is no data) */
  void* DataPointer;         /* 16: data buffer, owned by the caller */
  uint8_t SenseLength;       /* 24: sense bytes wanted in SenseArea (at most 16) */
  uint8_t CdbLength;         /* 25: valid bytes of Cdb, 1 to 16 */
  uint8_t HostAdapterStatus; /* 26: written by the library: transport status, 0 = fine */
  uint8_t TargetStatus;      /* 27: written by the library: SCSI status byte (2 = check condition) */
  uint8_t Reserved2[4];      /* 28: alignment filler, 0 */
  void* CompletionEvent;     /* 32: ignored (see the note on completion above) */
  uint8_t Reserved3[20];     /* 40: 0 */
  uint8_t Cdb[16];           /* 60: command descriptor block */
  uint8_t SenseArea[16];     /* 76: sense data written on check condition */
  uint8_t Reserved4[4];      /* 92: alignment filler, 0 */
} AspiExecuteBlock;

/* Ask for the device type at an address (command code ASPI_CMD_GET_DEVICE_TYPE). 12 bytes. */
typedef struct AspiDeviceTypeBlock {
  uint8_t Command;         /*  0: ASPI_CMD_GET_DEVICE_TYPE */
  uint8_t Status;          /*  1: ASPI_STATUS_COMPLETED, _INVALID_HA or _NO_DEVICE */
  uint8_t HostAdapter;     /*  2 */
  uint8_t Flags;           /*  3: 0 */
  uint32_t HeaderReserved; /*  4: 0 */
  uint8_t Target;          /*  8 */
  uint8_t Lun;             /*  9 */
  uint8_t DeviceType;      /* 10: written by the library, ASPI_DEVICE_TYPE_CDROM */
  uint8_t Reserved1;       /* 11 */
} AspiDeviceTypeBlock;

/* Bits 8-15: ASPI_STATUS_COMPLETED, or ASPI_STATUS_NO_ADAPTERS when there is none;
 * bits 0-7: the number of host adapters. */
uint32_t GetASPI32SupportInfo(void);

/* Runs the request block (an AspiExecuteBlock or an AspiDeviceTypeBlock, told apart by its first
 * byte) to its end, writes its Status field and returns that status. */
uint32_t SendASPI32Command(void* block);

#ifdef __cplusplus
}
#endif

static_assert(sizeof(void*) == 8, "the ASPI blocks are laid out for 64-bit pointers");
static_assert(offsetof(AspiExecuteBlock, Status) == 1, "layout");
static_assert(offsetof(AspiExecuteBlock, HostAdapter) == 2, "layout");
static_assert(offsetof(AspiExecuteBlock, Flags) == 3, "layout");
static_assert(offsetof(AspiExecuteBlock, HeaderReserved) == 4, "layout");
static_assert(offsetof(AspiExecuteBlock, Target) == 8, "layout");
static_assert(offsetof(AspiExecuteBlock, Lun) == 9, "layout");
static_assert(offsetof(AspiExecuteBlock, Reserved1) == 10, "layout");
static_assert(offsetof(AspiExecuteBlock, DataLength) == 12, "layout");
static_assert(offsetof(AspiExecuteBlock, DataPointer) == 16, "layout");
static_assert(offsetof(AspiExecuteBlock, SenseLength) == 24, "layout");
static_assert(offsetof(AspiExecuteBlock, CdbLength) == 25, "layout");
static_assert(offsetof(AspiExecuteBlock, HostAdapterStatus) == 26, "layout");
static_assert(offsetof(AspiExecuteBlock, TargetStatus) == 27, "layout");
static_assert(offsetof(AspiExecuteBlock, Reserved2) == 28, "layout");
static_assert(offsetof(AspiExecuteBlock, CompletionEvent) == 32, "layout");
static_assert(offsetof(AspiExecuteBlock, Reserved3) == 40, "layout");
static_assert(offsetof(AspiExecuteBlock, Cdb) == 60, "layout");
static_assert(offsetof(AspiExecuteBlock, SenseArea) == 76, "layout");
static_assert(offsetof(AspiExecuteBlock, Reserved4) == 92, "layout");
static_assert(sizeof(AspiExecuteBlock) == 96, "layout");
static_assert(offsetof(AspiDeviceTypeBlock, HeaderReserved) == 4, "layout");
static_assert(offsetof(AspiDeviceTypeBlock, Target) == 8, "layout");
static_assert(offsetof(AspiDeviceTypeBlock, Lun) == 9, "layout");
static_assert(offsetof(AspiDeviceTypeBlock, DeviceType) == 10, "layout");
static_assert(sizeof(AspiDeviceTypeBlock) == 12, "layout");

#endif
