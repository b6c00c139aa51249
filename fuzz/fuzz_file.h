// Inputs for the parsers that read files: the fuzz input written to a file in a folder of this
// process's own, removed when the process ends.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// The process's folder (created on first use).
const std::string& FuzzFolder();

// Writes data to FuzzFolder()/name, replacing what was there, and returns the path.
std::string WriteFuzzFile(const std::string& name, const uint8_t* data, size_t size);
