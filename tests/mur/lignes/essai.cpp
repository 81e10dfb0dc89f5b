// Rows of a plug-in's table missing what a row must hold: each stops the compiler at its line;
// the complete row before them compiles.
#include "tableFonctionsLisp.h"

int corps() { return 1; }
constexpr fonctionLisp kComplete{"complete", corps, kLaisseDonnees, kPointsTopo, "fait tout", ""};
constexpr fonctionLisp kSansAide{"sansAide", corps, kLaisseDonnees};
constexpr fonctionLisp kSansAnnulation{"sansAnnulation", corps, kPointsTopo, "oublie sa classe", ""};
constexpr fonctionLisp kDescriptionVide{"descriptionVide", corps, kLaisseDonnees, kPointsTopo, "", ""};
constexpr fonctionLisp kSansInvites{"sansInvites", corps, kLaisseDonnees, kPointsTopo, "ne dit pas", nullptr};
constexpr fonctionLisp kSousSystemeInconnu{"inconnu", corps, kLaisseDonnees, static_cast<sousSysteme>(42), "nulle part", ""};
constexpr fonctionLisp kSansCorps{"sansCorps", nullptr, kLaisseDonnees, kPointsTopo, "ne fait rien", ""};
constexpr fonctionLisp kDeuxFois[] = {{"double", corps, kLaisseDonnees, kPointsTopo, "un", ""},
                                      {"DOUBLE", corps, kLaisseDonnees, kPointsTopo, "deux", ""}};
static_assert(nomsDistincts(kDeuxFois));
