// The code dialogs a library opens on itself (tableCodification::modifierCode and editer), so
// that the library's file needs nothing of the dialog classes (CDlgCodification.h).
#pragma once

class definitionCode;
class tableCodification;

// Dialog 113 on the record `code` of `codes`, its code fixed: true on OK, the label, block file,
// scale, altitude decimals and layers then copied into the record; false on Cancel, the record
// unchanged.
bool dialogueModifierCode(tableCodification& codes, definitionCode& code);
// Dialog 115 on `codes`: its records listed, created, edited and deleted.
void dialogueTableCodification(tableCodification& codes);
