// SHA-256 of a text, in lower-case hex: the rip log's checksum line.
#pragma once
#include <string>
#include <string_view>

// 64 lower-case hex digits; empty only when the crypto library cannot be used.
std::string Sha256Hex(std::string_view data);
