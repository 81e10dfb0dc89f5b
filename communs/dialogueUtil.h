// Small dialog helpers: the yes/no confirmation dialog, the text styles in a combo box, a text on
// the clipboard.
#pragma once

#include <string>

#include "compat/cstring.h"

class CComboBox;

// Dialog "confirmation" of the support file "ouinon.dcl" with the message in tile "txt"; true
// when the user pressed "oui". A missing file or dialog alerts and gives false.
bool confirmerOuiNon(const char* message);
// A value typed in a dialog that only a unit mistake explains (`avertissement`, uniteProbable.h):
// said and asked in a message box "Garder cette valeur quand même ?", "Non" the default.
// True when the person keeps it; a script answers "dlg oui" or "dlg non" on its next line, and any
// other line stops it there. An empty warning keeps the value without asking.
bool garderValeurImprobable(const std::string& avertissement);

// Empties the combo, dropped width 100, every text style of the working database in table
// order, the current one selected. 0 for a null combo, else 1.
int fillTextStyleCombo(CComboBox* combo);
// Puts the text on the clipboard as CF_TEXT; nothing when the clipboard cannot be opened.
void copyTextToClipboard(const CString& text);
