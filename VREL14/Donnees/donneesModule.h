// The module data of a drawing (terrain models, work profiles, cross-section types, numbering
// settings) kept in two places: as records in the extension dictionary of the drawing's layer
// "0" ("ZUREREV4_TEMP_VREL_DATA" at every save of the drawing, "ZUREREV4_VREL_DATA" on request),
// and in project files ".DAT".
//
// Reading never destroys what it cannot read: a record or a file is read aside and replaces the
// data set only when it was read whole. A drawing whose temporary record cannot be read is told
// so at opening; at the next save that record moves aside, untouched, under
// "ZUREREV4_TEMP_VREL_DATA_ILLISIBLE" (or "..._ILLISIBLE_2" ... when taken), and the data of the
// session is saved under the usual key.
#pragma once

class AcDbDatabase;

#define CLE_DONNEES_VREL "ZUREREV4_VREL_DATA"
#define CLE_DONNEES_VREL_TEMP "ZUREREV4_TEMP_VREL_DATA"

// Writes the current objects into the working drawing: with `temporaire` only the temporary
// record, otherwise the main record and then the temporary one. An empty record when the
// drawing's terrain save flag is off. A chain that cannot be built whole writes nothing.
void ecrireDonneesDessin(int temporaire);
// The host saves the working drawing: the data set of that drawing goes into its temporary
// record (the drawing's own save flag decides whether it is empty).
void sauverDonneesDessinEnregistre();
// Reads the temporary (or the main) record of `db` (null: the working drawing) into the current
// objects. False when the drawing holds no such record (nothing read, nothing said).
bool lireDonneesDessin(int temporaire, AcDbDatabase* db);
// Forgets what was noted about a drawing that closes (null: every drawing).
void oublierDessinTerrain(const AcDbDatabase* db);
// Whether the drawing's temporary record could not be read and is kept as it is.
bool donneesDessinIllisibles(const AcDbDatabase* db);

struct donneesModule;
// Writes the project file `chemin` from `donnees` (through a complete new file: a failure leaves
// the former file as it was). False after saying on the command line what failed. With
// `question` (the title of the box), a file of that name is replaced only when the person answers
// "Oui" to « NOM existe déjà. Voulez-vous le remplacer ? » (false otherwise, nothing written),
// asked once the target is known to be one the host lets be written.
bool ecrireFichierProjet(const char* chemin, const donneesModule& donnees, const char* question = nullptr);

// LISP functions: C:SAVEDATA, C:LOADDATA, C:UNLOADDATA, C:SavePrj, C:LoadPrj.
int lspSaveData();
int lspLoadData();
int lspUnloadData();
int lspSavePrj();
int lspLoadPrj();
