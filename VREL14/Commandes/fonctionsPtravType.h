// The LISP function of the cross-section types.
#pragma once

#include "PtravType/tableModelesPtravDialogue.h"

class listeProfils;

// C:PtravType: dialog 137 on the current drawing's cross-section type table, with its work
// profiles; every type the profiles assign is reported to the table first. RTNORM; RTERROR
// without a current drawing's data.
int lspPtravType();
// What the profiles (null: none) use of the table, for dialog 137: what it may not delete.
utilisationsPtravTypes utilisationsDesProfils(const tableModelesPtravType& table, const listeProfils* profils);
