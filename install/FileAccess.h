#pragma once
// Whole-file reads and writes. Results of writes are reported but callers of the
// installation steps go on regardless.
#include <cstddef>

#include "base/ByteBlock.h"
#include "payload/PayloadTable.h"

// Creates or truncates the file and writes the bytes; true when all were written.
bool writeFileBytes(const Text& path, const void* data, size_t size);
// The whole file as 8-bit text; empty when it is missing or unreadable.
Text readFileText(const Text& path);
bool fileExists(const Text& path);
// Writes one embedded block whole to the path.
bool writePayload(PayloadId id, const Text& path);
