// The codes a drawing's points use, kept with the drawing: their definitions as the code library
// holds them when the drawing is saved, so that a code the library of another session lacks (one
// a point file brought, with the label made for it while placing) is found again on reopening.
#pragma once

#include <vector>

#include "Topo/Codes/definitionCode.h"

class CResbuf;
class projetsTopo;
class tableCodification;

// The record of a drawing holding the definitions of the codes its points use, in the extension
// dictionary of layer "0" beside the point tables' record "ZUREREV4_SPOT_DATA", which it leaves
// as it was: a drawing saved before codes were kept reads as it did.
#define RIZIZIDI_CLE_CODES_TOPO "ZUREREV4_SPOT_CODES"

// Appends to `chain` the definitions, as `codes` holds them, of every code the points of the set
// use, in code order: the layout (90, 1), their count (90), then per code its number (90), label
// (300), block file (300), block scale (40), altitude decimals (90), and its five layers' names
// (300) and colours (90) in the layers' order. A code the library lacks (every code, without a
// library) is left out: it has no definition to keep. 1; 0 when a node cannot be appended.
int ecrireCodesDessin(projetsTopo& set, tableCodification* codes, CResbuf& chain);
// Reads a chain written by ecrireCodesDessin from its start into `lus`: 1 when the whole chain was
// read. 0, `lus` unchanged, for a damaged chain: a node missing or of another kind, another
// layout, a negative count, a value out of its range (a code outside 1..9999, a scale not above
// 0, decimals outside 0..8, a colour outside 0..256), or nodes left over.
int lireCodesDessin(CResbuf& chain, std::vector<definitionCode>& lus);
// Appends to the library, in their order, the codes of `lus` it lacks; the codes it holds keep the
// library's definitions. The codes appended.
std::vector<int> reprendreCodesDessin(const std::vector<definitionCode>& lus, tableCodification& codes);
