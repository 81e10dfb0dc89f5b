// Bytes left in a file after its current position, so that a count read from the file is
// checked against what can still follow before it drives an allocation or a loop.
#pragma once

// The bytes from the file's current position to its end; the position is kept. -1 when the
// file cannot seek (a pipe, a closed descriptor) or its end lies before the position: what may
// follow is then unknown, and each caller says whether that refuses a count or leaves it to the
// reads that follow.
long long octetsRestants(int fd);
