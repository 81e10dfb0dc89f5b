// Bytes kept in a drawing's log (an application's undo state) as a chain of binary chunks.
#pragma once

#include <string>

#include "core/resbuf.h"

// The bytes as a chain of 310 chunks of at most 32,000 bytes (null when memory is short, or for
// no bytes); the caller releases it with acutRelRb.
resbuf* octetsEnChaine(const std::string& octets);
// Appends the chunks' bytes to octets; false when a node is no binary chunk.
bool chaineEnOctets(const resbuf* chaine, std::string& octets);
