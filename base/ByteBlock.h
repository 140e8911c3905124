#pragma once
// The system's two plain value types: 8-bit text (GBK literals) and counted byte blocks.
#include <string>
#include <vector>

using Text = std::string;
using ByteBlock = std::vector<unsigned char>;
