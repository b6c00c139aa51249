// Making a drive the current one for this run of the CLI.
#pragma once

// Makes the drive with this letter (a real drive or a virtual one) current. Among the entries the
// enumeration finds for it, the one with the current access method is taken, else the first.
// False when no entry reaches that drive.
bool SelectDriveLetter(char letter);
// The same for the virtual drive of that index.
bool SelectVirtualDrive(int index);
