// SAVE's file meets the table of every writer: a read-only file refused, the mode kept, a link of
// the folder followed, killed saves' leftovers cleaned and the user's look-alikes kept, links
// leading out of the folder and a named pipe refused saying why, SIGTERM part way harmless.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "app/session.h"
#include "dossier_temporaire.h"
#include "host_fixture.h"
#include "remplacement_table.h"

namespace {

TEST(Enregistrement, SaveMeetsTheTableOfEveryWriter) {
  zr::test::HostSession host;
  host.newDrawing();
  ASSERT_NE(host.lispPrinted("(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 10.0 10.0 0.0)))"), "nil");
  const zr::test::DossierTemporaire dossier("zrsave");
  std::string dit;
  zr::test::verifierRemplacement(dossier.chemin(), {"SAVE", "plan.dxf",
                                                    [&](const std::string& chemin) {
                                                      std::string erreur;
                                                      const bool ok = zr::app::saveCurrentAs(chemin, erreur);
                                                      dit += erreur;
                                                      return ok;
                                                    },
                                                    [&] { return std::exchange(dit, "") + host.takeOutput(); },
                                                    /*suitLeChemin=*/true, /*demande=*/false,
                                                    // A drawing: the only file it replaces.
                                                    "0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n"});
}

}  // namespace
