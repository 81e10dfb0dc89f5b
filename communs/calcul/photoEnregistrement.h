// A record's chain as plain bytes: each node its code, then its value by kind, without the chain's
// heap nodes. What UNDO keeps of a record between calls, and what a record's fingerprint is
// computed on; the record is written through its chain writer (SaveToXrecord) and handed over by
// batches, never held whole.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/resbuf.h"

class CResbuf;

// A record's chain writer, as SaveToXrecord: non-zero when written whole.
using ecrivainEnregistrement = std::function<int(CResbuf&)>;

// Appends the node's bytes to `s`: its code, then its value (a text: its length as 4 bytes then
// its bytes, 0xFFFFFFFF for none; a chunk: its length as 2 bytes then its bytes).
void encoderNoeud(std::string& s, const resbuf& r);
// Runs the writer on a chain that hands its nodes to `recevoir` by batches; true when the writer
// and every batch went through (`recevoir` returns false to stop the writer there).
bool ecrireParLots(const ecrivainEnregistrement& ecrire, const std::function<bool(const resbuf&)>& recevoir);
// The 64-bit FNV-1a fingerprint of the record's bytes into *empreinte; false (nothing set) when
// the record cannot be written whole.
bool empreinteEnregistrement(const ecrivainEnregistrement& ecrire, uint64_t* empreinte);
