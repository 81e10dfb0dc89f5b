// The rules of point names: at most nine characters, their key in a table's name index, and
// their ten stored bytes.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "compat/cstring.h"
#include "calcul/mesuresPoint.h"

// Copies the first nine characters of `source` (null: none) into a name field and fills the rest
// of the field with zeros, so that the field always ends with one.
void copierNomPoint(char (&champ)[kOctetsNomPoint], const char* source);
// Whether every character of the name has a place in Windows-1252, the code page names are
// stored in: another one would come back from the drawing as '?', and the point would no longer
// be found by its name. Entries refuse such names.
bool nomPointStockable(const char* name);
// The index key of a name: spaces trimmed at both ends (tabs too with `tabulations`), lower case.
CString cleNomPoint(const char* name, bool tabulations);
// The ten stored bytes of a name: the Windows-1252 form of its nine characters, then zeros.
void nomPointVersOctets(const char* name, unsigned char (&octets)[kOctetsNomStocke]);
// A name from ten stored bytes; whatever follows the ninth byte is ignored, so the name always ends.
void nomPointDepuisOctets(const unsigned char (&octets)[kOctetsNomStocke], char (&champ)[kOctetsNomPoint]);

// The names that differ yet become one point name once cut to nine characters, as a table enters
// them (compared by their keys, spaces trimmed and in any case: "P1" and " p1" are one name, not a
// clash). Each group holds the positions in `noms` of every name that cuts to the same key, in
// their order; the groups come in the order of their first name. Empty when no cut merges two
// names.
std::vector<std::vector<int>> nomsConfondusUneFoisCoupes(const std::vector<CString>& noms);
// The groups of nomsConfondusUneFoisCoupes said by their names, each with the name they all
// become ("A_LONG_NOM1, A_LONG_NOM2 (tous « A_LONG_NO »)"), groups apart by " ; "; `nombre`
// receives how many names the groups hold.
std::string texteNomsConfondus(const std::vector<CString>& noms, const std::vector<std::vector<int>>& groupes,
                               int& nombre);
// The positions in `noms` of the names that, cut to nine characters, take the name of a point a
// table already holds (`tenu` tells whether the table holds the key cleNomPoint gives a name) and
// are not that name: the table keeps nine characters only, so that point may be another one,
// whose name starts as theirs. A name of nine characters or fewer, or one that differs from its
// cut only by spaces, is its point's name; each position comes once, in the order of `noms`.
std::vector<int> nomsCoupesSurLaTable(const std::vector<CString>& noms, const std::function<bool(const CString&)>& tenu);
// Names said on the command line: the first 20, then how many more.
std::string listeNommee(const std::vector<std::string>& noms);
