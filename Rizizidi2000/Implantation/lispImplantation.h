// The LISP function implantauto and the templates of the stake-out dialogs.
#pragma once

// (implantauto selection): the argument checked first, then dialog 132, the points of the
// selected design densified and cleared of duplicates, then dialog 129 on the stations of the
// current table. RTNORM when dialog 129 ran; RTERROR, after saying why, when the argument is no
// selection set (no dialog is shown), dialog 132 is cancelled, a setting is refused, there is no
// current table, or fewer than two distinct points were found.
int lispImplantAuto();

// Registers dialogs 129, 130 and 132 under the module's resource handle.
void enregistrerModelesImplantation();
