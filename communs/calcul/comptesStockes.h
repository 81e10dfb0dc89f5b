// Counts read from drawing records and project files are checked against what can still follow
// before anything is allocated or looped over: each stored item takes at least a known number of
// nodes or bytes, so a damaged count is refused instead of driving a huge allocation or a loop.
#pragma once

class CResbuf;

// Whether n items of at least `noeudsParElement` nodes each can follow the chain's cursor (the
// cursor's node included). Counts only as far as needed, so checking before each item keeps the
// reading linear.
bool comptePlausible(const CResbuf& rb, int n, int noeudsParElement);
// Whether n items of at least `octetsParElement` bytes each can follow the file's position. A
// file that cannot seek refuses every count: project files are read from disk, and a count that
// cannot be checked is not trusted.
bool comptePlausibleFichier(int fd, int n, long octetsParElement);
