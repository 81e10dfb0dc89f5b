// The survey-points plug-in in zurerev: point tables stored in drawings written by ezdxf come back
// after SAVE and reopening, also after ezdxf rewrote the saved drawing; a damaged record is said,
// kept aside and the new points saved; RECT3PT draws from a script; point blocks made by the LISP functions and
// points imported from a 3D line are saved, read by ezdxf and read back. The tables are held per drawing by the test
// plug-in zrtopo_plugin, as the terrain plug-in holds them.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "zurerev_run.h"

namespace {

class PointsTopo : public ZurerevRun {
 protected:
  void SetUp() override {
    ZurerevRun::SetUp();
    ASSERT_EQ(verifie("survey_points_fabrique.py").status, 0);
  }
  // zurerev with the drawing, the holder of the tables loaded first; the code library lives in
  // the test's folder.
  Outcome zurerevTopo(const std::string& dessin, const std::string& script) {
    write("travail.scr", "ARXLOAD zrtopo_plugin\n" + script);
    return zurerev(dessin + " --script travail.scr", "ZUREREV_ROOT=" + dir_.string());
  }
  // The tables in use, as the script line (zrtopo_tables) printed them: the current position, then
  // each table.
  static std::string tables(const std::string& sortie) {
    for (size_t d = sortie.find('('); d != std::string::npos; d = sortie.find('(', d + 1)) {
      size_t k = d + 1;
      while (k < sortie.size() && std::isdigit(static_cast<unsigned char>(sortie[k]))) ++k;
      if (k > d + 1 && sortie.compare(k, 3, " (\"") == 0) return sortie.substr(d, sortie.find('\n', d) - d);
    }
    return "";
  }
};

TEST_F(PointsTopo, TablesComeBackAfterSavingReopeningAndRewritingByEzdxf) {
  const Outcome lu = zurerevTopo("entree.dxf", "(zrtopo_tables)\nSAVEAS sortie.dxf\n");
  ASSERT_EQ(lu.status, 0) << lu.out;
  const std::string attendues = tables(lu.out);
  EXPECT_NE(attendues.find("(\"LEVE\" (\"P1\" 5 10.0 20.0 101.25 "), std::string::npos) << lu.out;
  EXPECT_NE(attendues.find("(\"Borne né\" 100 1.5 2.5 1.0e+38 nil)"), std::string::npos) << lu.out;
  EXPECT_NE(attendues.find("(\"Levé sud\" (\"3\" 1 5.0 5.0 7.5 nil))"), std::string::npos) << lu.out;

  // The saved record holds the same nodes as the one ezdxf wrote, the point's INSERT included.
  const Outcome avant = verifie("survey_points_record.py entree.dxf");
  const Outcome apres = verifie("survey_points_record.py sortie.dxf");
  ASSERT_EQ(apres.status, 0) << apres.out;
  EXPECT_EQ(apres.out, avant.out);
  EXPECT_NE(apres.out.find("330 INSERT"), std::string::npos) << apres.out;
  EXPECT_NE(apres.out.find("40 1e+38\n90 -9999999"), std::string::npos) << apres.out;

  const Outcome relu = zurerevTopo("sortie.dxf", "(zrtopo_tables)\n");
  ASSERT_EQ(relu.status, 0) << relu.out;
  EXPECT_EQ(tables(relu.out), attendues);

  ASSERT_EQ(verifie("survey_points_reecrit.py sortie.dxf ezdxf.dxf").status, 0);
  const Outcome reecrit = zurerevTopo("ezdxf.dxf", "(zrtopo_tables)\n");
  ASSERT_EQ(reecrit.status, 0) << reecrit.out;
  // Handles may change with ezdxf's save; the point still names a block.
  EXPECT_EQ(tables(reecrit.out).size(), attendues.size()) << reecrit.out;
  EXPECT_NE(tables(reecrit.out).find("(\"P1\" 5 10.0 20.0 101.25 \""), std::string::npos) << reecrit.out;
}

TEST_F(PointsTopo, PointsAddedAreSavedWithTheDrawing) {
  const Outcome ajout = zurerevTopo("entree.dxf", "(zrtopo_ajouter \"NOUVELLE\" \"N1\" 7 1.5 2.5 3.5)\nSAVE\n");
  ASSERT_EQ(ajout.status, 0) << ajout.out;
  const Outcome relu = zurerevTopo("entree.dxf", "(zrtopo_tables)\n");
  ASSERT_EQ(relu.status, 0) << relu.out;
  const std::string t = tables(relu.out);
  EXPECT_EQ(t.rfind("(2 (", 0), 0u) << relu.out;  // the new table is current
  EXPECT_NE(t.find("(\"NOUVELLE\" (\"N1\" 7 1.5 2.5 3.5 nil))"), std::string::npos) << relu.out;
}

// A record that cannot be read costs no new work: it is said at opening, moved aside untouched
// at the save, and the points added in the session are saved and read back.
TEST_F(PointsTopo, ADamagedRecordIsKeptAsideAndNewPointsAreSaved) {
  struct Cas {
    const char* dessin;
    const char* quoi;
  };
  const Cas cas[] = {
      {"abime.dxf", "more points announced than stored"},
      {"moins.dxf", "fewer points announced than stored: the rest would be lost"},
      {"negatif.dxf", "a negative table count"},
      {"nan.dxf", "a point's coordinate written as nan: the drawing opens all the same"},
      // Last: its save is looked at below.
      {"nonhex.dxf", "a binary chunk with a character that is no hexadecimal digit"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    std::filesystem::remove(dir_ / "sortie.dxf");  // SAVEAS would ask before replacing the last case's
    const Outcome r = zurerevTopo(c.dessin, "(zrtopo_tables)\n(zrtopo_ajouter \"LEVE\" \"N1\" 7 1.5 2.5 3.5)\n"
                                            "SAVEAS sortie.dxf\n");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("Données Topo du dessin illisibles : elles ne sont pas chargées ; à l'enregistrement elles "
                         "seront gardées à part sous « ZUREREV4_SPOT_DATA_ILLISIBLE »"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("(0 (\"LEVE\"))"), std::string::npos) << r.out;  // nothing loaded
    EXPECT_NE(r.out.find("Données Topo illisibles gardées à part sous « ZUREREV4_SPOT_DATA_ILLISIBLE »"),
              std::string::npos)
        << r.out;
    if (std::string(c.dessin) == "nan.dxf") {
      EXPECT_NE(r.out.find(" : valeur invalide « nan » pour le code de groupe 40 : objet « XRECORD » conservé tel qu'il "
                           "a été lu (nombres invalides laissés de côté)"),
                std::string::npos)
          << r.out;
    } else if (std::string(c.dessin) != "nonhex.dxf") {
      const Outcome avant = verifie(std::string("survey_points_record.py ") + c.dessin);
      const Outcome aPart = verifie("survey_points_record.py sortie.dxf ZUREREV4_SPOT_DATA_ILLISIBLE");
      ASSERT_EQ(aPart.status, 0) << aPart.out;
      EXPECT_EQ(aPart.out, avant.out);
    }
    const Outcome relu = zurerevTopo("sortie.dxf", "(zrtopo_tables)\n");
    ASSERT_EQ(relu.status, 0) << relu.out;
    EXPECT_NE(tables(relu.out).find("(\"LEVE\" (\"N1\" 7 1.5 2.5 3.5 nil))"), std::string::npos) << relu.out;
    EXPECT_EQ(relu.out.find("illisibles"), std::string::npos) << relu.out;
  }
  // The chunk that could not be decoded is kept as the bytes of its text.
  const Outcome chunk = verifie("survey_points_chunk.py");
  ASSERT_EQ(chunk.status, 0) << chunk.out;
  EXPECT_EQ(chunk.out, "G0310000000000000000\n");
}

TEST_F(PointsTopo, PointBlocksAndImportedPointsAreSavedAndReadBack) {
  // The installation's point blocks, in the installation folder of the test.
  ASSERT_EQ(std::system(("cp -r '" ZR_SOURCE_DIR "/support/biblio' '" + dir_.string() + "/'").c_str()), 0);
  const Outcome r = zurerevTopo("ligne.dxf",
                                "(add_pt \"p7\" 1 '(10 20) 35.1234 \"b\")\n"
                                "(add_pt \"12\" 100 '(30 40) \"12.5\" nil)\n"
                                "(maxnum)\n"
                                "(ename_pt \"P7\")\n"
                                "(sslength (seloncode 100))\n"
                                "(sslength (selonnum \"p\" 9 3))\n"
                                "(loadcodept)\n"
                                "(zrtopo_importer)\ntout\n\n"
                                "(zrtopo_tables)\n"
                                "SAVEAS points.dxf\n");
  ASSERT_EQ(r.status, 0) << r.out;
  const auto reponse = [&](const std::string& ligne) {
    const size_t d = r.out.find("Commande: " + ligne + "\n");
    if (d == std::string::npos) return std::string("?");
    const size_t debut = r.out.find_first_not_of('\n', d + 10 + ligne.size());
    return r.out.substr(debut, r.out.find('\n', debut) - debut);
  };
  EXPECT_EQ(reponse("(maxnum)"), "13");
  EXPECT_EQ(reponse("(ename_pt \"P7\")").rfind("<Entity name: ", 0), 0u) << r.out;
  EXPECT_EQ(reponse("(sslength (seloncode 100))"), "1");
  EXPECT_EQ(reponse("(sslength (selonnum \"p\" 9 3))"), "1");
  EXPECT_EQ(reponse("(loadcodept)"), "((1 . \"Point topo\") (100 . \"Station\"))");
  // The line's end at altitude 12 is numbered after the table; its start at 0 is left.
  const std::string attendues = tables(r.out);
  EXPECT_NE(attendues.find("(\"13\" 9992 5.0 5.0 12.0 nil)"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("1 sommet(s) d'altitude 0 non importé(s)."), std::string::npos) << r.out;

  const Outcome blocs = verifie("survey_points_blocs.py");
  EXPECT_EQ(blocs.status, 0) << blocs.out;

  const Outcome relu = zurerevTopo("points.dxf", "(zrtopo_tables)\n(sslength (select_all))\n(cdr (assoc 2 (entget (ename_pt \"12\"))))\n");
  ASSERT_EQ(relu.status, 0) << relu.out;
  EXPECT_EQ(tables(relu.out), attendues);
  EXPECT_NE(relu.out.find("(sslength (select_all))\n\n2\n"), std::string::npos) << relu.out;
  EXPECT_NE(relu.out.find("\"spotblk3\""), std::string::npos) << relu.out;
}

TEST_F(PointsTopo, Rect3ptDrawsItsRectangleFromAScript) {
  write("rectangle.scr", "RECT3PT\n0,0\n10,0\nDiagonale\n6,2\nSAVEAS rectangle.dxf\n");
  const Outcome r = zurerev("--script rectangle.scr", "ZUREREV_ROOT=" + dir_.string());
  ASSERT_EQ(r.status, 0) << r.out;
  const Outcome c = verifie("survey_points_rectangle.py");
  EXPECT_EQ(c.status, 0) << c.out << r.out;
}

}  // namespace
