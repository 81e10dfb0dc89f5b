// Small dialog helpers: the text styles in a combo box and a text on the clipboard (the yes/no
// confirmation dialog joins them once the DCL runtime is there).
#pragma once

#include "compat/cstring.h"

class CComboBox;

// Empties the combo, dropped width 100, every text style of the working database in table
// order, the current one selected. 0 for a null combo, else 1.
int fillTextStyleCombo(CComboBox* combo);
// Puts the text on the clipboard as CF_TEXT; nothing when the clipboard cannot be opened.
void copyTextToClipboard(const CString& text);
