// The CD player: the drive plays the disc through its own audio output; the program only starts,
// pauses and stops it and reads the current position once a second.
#pragma once
#include <cstdint>
#include <string>

// Plays from the start of the row's track to the end of the disc on the current drive.
void PlayerStartAt(int row);
// "%02d - %02d:%02d": track number, minutes and seconds within the track, from a 16-byte current
// position answer of READ SUB-CHANNEL (LBA addresses); all zero for a zeroed buffer.
std::string FormatPlayerPosition(const uint8_t* answer);
// The current position of the current drive; a failed command shows "00 - 00:00".
std::string PlayerPosition();
