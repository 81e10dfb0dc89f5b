// Small dialog helpers: the yes/no confirmation dialog, the text styles in a combo box, a text on
// the clipboard.
#pragma once

#include "compat/cstring.h"

class CComboBox;

// Dialog "confirmation" of the support file "ouinon.dcl" with the message in tile "txt"; true
// when the user pressed "oui". A missing file or dialog alerts and gives false.
bool confirmerOuiNon(const char* message);

// Empties the combo, dropped width 100, every text style of the working database in table
// order, the current one selected. 0 for a null combo, else 1.
int fillTextStyleCombo(CComboBox* combo);
// Puts the text on the clipboard as CF_TEXT; nothing when the clipboard cannot be opened.
void copyTextToClipboard(const CString& text);
