// What zurerev writes and reads on the user's behalf harms none of the user's files: the
// clean-up of killed writers takes none of the user's own, no link leads a write out of its
// folder, no reader waits on a named pipe, an angle taken never stops a save, a drawing of a
// name of any legal length is saved back, a folder is no drawing's name, and a write that fails
// stops a script as a failed SAVE does.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "zurerev_run.h"

namespace {

namespace fs = std::filesystem;

class EcrituresLectures : public ZurerevRun {
 protected:
  // zurerev on a script in the test's folder, its user's folder "config/zurerev" there, the
  // installed files the build's; a run that waits for ever on something is ended after two
  // minutes (status 124).
  Outcome lancer(const std::string& script, const std::string& avant = "", const std::string& arguments = "") {
    write("travail.scr", script);
    return zurerev(arguments + " --script travail.scr",
                   avant + "env -u ZUREREV_ROOT HOME=" + dir_.string() + " XDG_CONFIG_HOME=" + (dir_ / "config").string() +
                       " timeout 120");
  }
  fs::path utilisateur() const { return dir_ / "config" / "zurerev"; }
  void points() { write("leve.xyz", premieresLignes("terrain/tb_rand_10k.xyz", 40)); }
  static void vieillir(const fs::path& p) {
    fs::last_write_time(p, fs::file_time_type::clock::now() - std::chrono::hours(2));
  }
};

// Files of the user that look like a killed writer's leftovers, two hours old, beside the files
// the commands write: all stay; a leftover of this program's own goes.
TEST_F(EcrituresLectures, TheCleanUpOfKilledWritersTakesNoneOfTheUsersFiles) {
  points();
  const std::vector<std::string> duUtilisateur = {".resultats.txt.backup", ".route.dat.ancien", "route.dat.~1",
                                                  "route.dat.~2",          ".route.tri.Ab12Cd",  ".route.dxf.x1y2z3"};
  for (const std::string& nom : duUtilisateur) {
    write(nom, "à moi : " + nom);
    vieillir(dir_ / nom);
  }
  write(".~zurerev-route.dat-Ab12Cd.zrtmp", "reste d'un enregistrement tué");
  vieillir(dir_ / ".~zurerev-route.dat-Ab12Cd.zrtmp");
  const Outcome r = lancer("TriangulFXYZ\nleve.xyz\nSaveTri\nroute.tri\nSavePrj\nroute.dat\n"
                           "STATTRIANG\ndlg click 1241\ndlg file resultats.txt\ndlg ok\nSAVEAS\nroute.dxf\n");
  ASSERT_EQ(r.status, 0) << r.out;
  for (const char* ecrit : {"route.tri", "route.dat", "resultats.txt", "route.dxf"}) EXPECT_TRUE(fs::exists(dir_ / ecrit)) << ecrit;
  for (const std::string& nom : duUtilisateur) EXPECT_EQ(contenu(dir_ / nom), "à moi : " + nom) << nom;
  EXPECT_FALSE(fs::exists(dir_ / ".~zurerev-route.dat-Ab12Cd.zrtmp"));
}

// A dangling link, a live link and a linked folder of the user's folder, each leading outside
// it, and the code library's file linked outside: every writer refuses, naming the link (a
// command at its prompt stops the script there, a dialog says it in its message box); nothing
// outside is written.
TEST_F(EcrituresLectures, LinksLeadingOutOfTheUserFolderAreRefusedNamingThem) {
  points();
  const fs::path dehors = dir_ / "dehors";
  fs::create_directories(dehors);
  fs::create_directories(utilisateur());
  std::ofstream(dehors / "vrai.tri") << "ancien";
  std::ofstream(dehors / "codes.cod", std::ios::binary) << contenu(fs::path(ZR_SOURCE_DIR) / "support" / "defcodif.cod");
  fs::create_symlink("../../dehors/nouveau.tri", utilisateur() / "dang.tri");
  fs::create_symlink(dehors / "vrai.tri", utilisateur() / "vivant.tri");
  fs::create_directory_symlink(dehors, utilisateur() / "Etudes");
  fs::create_symlink(dehors / "codes.cod", utilisateur() / "defcodif.cod");
  const std::string u = utilisateur().string();
  struct Cas {
    std::string script;
    std::string lien;
    bool arrete;  // the script stops at the refused answer
    std::string dossier = "";  // the folder named in the refusal; empty: the user's
  };
  // A ".." goes up from where the link led (into the test's folder, beside the user's folder
  // or above the folder the text names): the same refusal, for the folder the path names.
  fs::create_directories(dehors / "a");
  fs::create_directory_symlink(dehors / "a", utilisateur() / "Loin");
  const std::string remonte = u + "/Etudes/../", deuxFois = u + "/Loin/../../";
  const Cas cas[] = {
      {"SaveTri\nC:\\dang.tri\n", u + "/dang.tri", true},
      {"SaveTri\nC:\\vivant.tri\n", u + "/vivant.tri", true},
      {"SaveTri\nC:\\Etudes\\dansdossier.tri\n", u + "/Etudes", true},
      {"SavePrj\nC:\\Etudes\\projet.dat\n", u + "/Etudes", true},
      {"STATTRIANG\ndlg click 1241\ndlg file C:\\Etudes\\resultats.txt\ndlg show\ndlg ok\ndlg ok\n", u + "/Etudes", false},
      {"SaveTri\n" + remonte + "remonte.tri\n", u + "/Etudes", true},
      {"SavePrj\n" + remonte + "remonte.dat\n", u + "/Etudes", true},
      {"SAVEAS\n" + remonte + "remonte.dxf\n", u + "/Etudes", true},
      {"STATTRIANG\ndlg click 1241\ndlg file " + remonte + "remonte.txt\ndlg show\ndlg ok\ndlg ok\n", u + "/Etudes", false},
      {"SaveTri\n" + deuxFois + "remonte.tri\n", u + "/Loin", true, (dir_ / "config").string()},
      {"SAVEAS\n" + deuxFois + "remonte.dxf\n", u + "/Loin", true, (dir_ / "config").string()},
  };
  const std::string codes = contenu(dehors / "codes.cod");
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.script);
    const Outcome r = lancer("TriangulFXYZ\nleve.xyz\n" + c.script + "(princ \"après\")\n");
    EXPECT_NE(r.out.find("« " + c.lien + " » est un lien symbolique vers « "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(", hors du dossier « " + (c.dossier.empty() ? u : c.dossier) + " » : enregistrement refusé"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.status, c.arrete ? 1 : 0) << r.out;
    EXPECT_EQ(r.out.find("travail.scr:4: ") != std::string::npos, c.arrete) << r.out;
  }
  for (const char* nom : {"remonte.tri", "remonte.dat", "remonte.dxf", "remonte.txt"}) EXPECT_FALSE(fs::exists(dir_ / nom)) << nom;
  const Outcome codesModifies = lancer("VCODIFICATION\ndlg click 1037\ndlg set 1041 ?\ndlg set 1043 Arbre\ndlg ok\ndlg ok\ndlg ok\n");
  EXPECT_NE(codesModifies.out.find("« " + u + "/defcodif.cod » est un lien symbolique vers « "), std::string::npos)
      << codesModifies.out;
  std::vector<std::string> noms;
  for (const auto& f : fs::directory_iterator(dehors)) noms.push_back(f.path().filename().string());
  std::sort(noms.begin(), noms.end());
  EXPECT_EQ(noms, (std::vector<std::string>{"a", "codes.cod", "vrai.tri"}));
  EXPECT_EQ(contenu(dehors / "vrai.tri"), "ancien");
  EXPECT_EQ(contenu(dehors / "codes.cod"), codes);
}

// A ".." after a link that stays in the folder named goes up from where the link led: the
// drawing is written there and named there, as the next SAVE finds it.
TEST_F(EcrituresLectures, ADotDotAfterALinkIsWrittenAndNamedWhereItLands) {
  fs::create_directories(dir_ / "sous" / "profond");
  fs::create_directory_symlink("sous/profond", dir_ / "raccourci");
  const Outcome r = lancer("LINE\n0,0\n1,1\n\nSAVEAS\nraccourci/../b.dxf\nCIRCLE\n0,0\n5\nSAVE\n");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("Dessin enregistré: " + (dir_ / "sous" / "b.dxf").string()), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("Dessin enregistré: " + (dir_ / "b.dxf").string()), std::string::npos) << r.out;
  EXPECT_FALSE(fs::exists(dir_ / "b.dxf"));
  EXPECT_NE(contenu(dir_ / "sous" / "b.dxf").find("CIRCLE"), std::string::npos);
}

// A named pipe where a drawing, a point file, a matrix file or an observation file is read is
// refused at once, saying what it is: nothing waits for a writer that never comes.
TEST_F(EcrituresLectures, NoReaderWaitsOnANamedPipe) {
  for (const char* tube : {"f.dxf", "tube.xyz", "tube.mat", "tube.obs"}) ASSERT_EQ(::mkfifo((dir_ / tube).c_str(), 0644), 0);
  const std::string refus = " n'est pas un fichier ordinaire";
  const Outcome ouvert = lancer("", "", "f.dxf");
  EXPECT_EQ(ouvert.status, 1) << ouvert.out;
  EXPECT_NE(ouvert.out.find("« f.dxf »" + refus), std::string::npos) << ouvert.out;
  struct Cas {
    const char* script;
    int statut;
  };
  const Cas cas[] = {
      {"OPEN\nf.dxf\n", 1},
      {"TriangulFXYZ\ntube.xyz\n", 1},
      {"(pl_LoadMat \"tube.mat\")\n", 0},
      {"CORRPOLFERMEE\ndlg click 1086\ndlg file tube.obs\ndlg cancel\n", 1},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.script);
    const Outcome r = lancer(c.script);
    EXPECT_EQ(r.status, c.statut) << r.out;
    EXPECT_NE(r.out.find(refus), std::string::npos) << r.out;
  }
  // Nor is a journal of prompts written into one, nor among the installed files.
  const Outcome journal = lancer("", "", "--journal-invites tube.xyz");
  EXPECT_EQ(journal.status, 1) << journal.out;
  EXPECT_NE(journal.out.find("impossible d'ouvrir le journal des invites tube.xyz : « tube.xyz » n'est pas un fichier"),
            std::string::npos)
      << journal.out;
  const fs::path installe = fs::path(ZR_SOURCE_DIR) / "support" / "ouinon.dcl";
  const std::string avant = contenu(installe);
  const Outcome installeJournal = lancer("LINE\n0,0\n1,1\n\n", "", "--journal-invites " + installe.string());
  EXPECT_EQ(installeJournal.status, 1) << installeJournal.out;
  EXPECT_NE(installeJournal.out.find("fait partie des fichiers installés"), std::string::npos) << installeJournal.out;
  EXPECT_EQ(contenu(installe), avant);
}

// An angle no direction is left in (1e308 radians) is refused where it is given; one of 7
// radians is kept within a turn: the drawing is saved, its text at 7 - 2 pi radians, 41.0705°.
TEST_F(EcrituresLectures, AnAngleTakenNeverStopsASave) {
  const Outcome r = lancer("(entmake '((0 . \"TEXT\") (10 0.0 0.0 0.0) (40 . 1.0) (1 . \"a\") (50 . 1e308)))\n"
                           "(entmake '((0 . \"TEXT\") (10 0.0 0.0 0.0) (40 . 1.0) (1 . \"b\") (50 . 7.0)))\n"
                           "(entmod (append (entget (entlast)) '((51 . 1e300))))\n"
                           "SAVEAS\nangles.dxf\n");
  ASSERT_EQ(r.status, 0) << r.out;
  write("angles.py",
        "import ezdxf, math\n"
        "textes = list(ezdxf.readfile('angles.dxf').modelspace().query('TEXT'))\n"
        "print(len(textes), textes[0].dxf.text, round(textes[0].dxf.rotation, 4))\n");
  const Outcome lu = py("angles.py");
  EXPECT_NE(lu.out.find("1 b 41.0705"), std::string::npos) << lu.out;  // math.degrees(7 - 2 pi) = 41.070457
}

// A legal name of 250 bytes: the drawing opened under it is saved back under it.
TEST_F(EcrituresLectures, ADrawingOfALongNameIsSavedBack) {
  ASSERT_EQ(lancer("LINE\n0,0\n1,1\n\n", "", "--save-as court.dxf").status, 0);
  const std::string longNom = std::string(246, 'n') + ".dxf";
  fs::rename(dir_ / "court.dxf", dir_ / longNom);
  const Outcome r = lancer("CIRCLE\n0,0\n5\nSAVE\n", "", longNom);
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(contenu(dir_ / longNom).find("CIRCLE"), std::string::npos);
}

// A folder is no drawing's name ("." would be saved as "..dxf", "sous/" as "sous/.dxf"); a
// removal refused says why.
TEST_F(EcrituresLectures, AFolderIsNoDrawingNameNorAFileToRemove) {
  fs::create_directories(dir_ / "sous");
  for (const char* nom : {".", "sous/"}) {
    SCOPED_TRACE(nom);
    const Outcome r = lancer(std::string("SAVEAS\n") + nom + "\n");
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find(std::string("« ") + nom + " » est un dossier : un nom de dessin est attendu."), std::string::npos)
        << r.out;
  }
  EXPECT_FALSE(fs::exists(dir_ / "..dxf"));
  EXPECT_FALSE(fs::exists(dir_ / "sous" / ".dxf"));
  const Outcome supprime = lancer("(list (spdelfile \"sous\") (pvdelfile \"sous\"))\n");
  // Both refuse, saying why; the line fails at the first (a script stops there).
  const std::string refus = "« sous » n'est pas un fichier : suppression impossible";
  const size_t premier = supprime.out.find(refus);
  EXPECT_NE(premier, std::string::npos) << supprime.out;
  EXPECT_NE(supprime.out.find(refus, premier + 1), std::string::npos) << supprime.out;
  EXPECT_EQ(supprime.status, 1) << supprime.out;
  EXPECT_NE(supprime.out.find("travail.scr:1: SPDELFILE abandonnée : " + refus), std::string::npos) << supprime.out;
  EXPECT_TRUE(fs::is_directory(dir_ / "sous"));
}

// A terrain or project file that cannot be written whole (a file size limit) stops the script at
// its line, as a failed SAVE does; the former file stays.
TEST_F(EcrituresLectures, AFailedTerrainOrProjectSaveStopsTheScript) {
  points();
  for (const char* commande : {"SaveTri\ngros.tri\n", "SavePrj\ngros.dat\n"}) {
    SCOPED_TRACE(commande);
    const Outcome r = lancer(std::string("TriangulFXYZ\nleve.xyz\n") + commande + "(princ \"après\")\n", "ulimit -f 1 && ");
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find("fichier trop gros"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("travail.scr:4:"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("après"), std::string::npos) << r.out;
  }
  EXPECT_FALSE(fs::exists(dir_ / "gros.tri"));
  EXPECT_FALSE(fs::exists(dir_ / "gros.dat"));
}

// No terrain or project file is replaced without asking, as the file dialogs ask: "non" writes
// nothing and the script goes on, "oui" replaces, a script ending at the question stops there.
// A model without a triangle is never written, and a drawing without terrain data never empties a
// project file: the script stops at that line. The points just read are never lost to SaveTri or
// SavePrj given their name.
TEST_F(EcrituresLectures, NoTerrainOrProjectFileIsReplacedWithoutAsking) {
  points();
  const std::string leve = contenu(dir_ / "leve.xyz");
  struct Cas {
    std::string script;
    int statut;
    std::vector<std::string> dit;
    const char* fichier;  // written before, as "ancien"
    bool remplace;
  };
  const std::string question = " existe déjà.\nVoulez-vous le remplacer ?";
  const Cas cas[] = {
      // "non": nothing written, and the command gives up there.
      {"TriangulFXYZ\nleve.xyz\nSaveTri\nleve.xyz\nnon\n(princ \"jamais\")\n", 1,
       {"leve.xyz" + question, "travail.scr:5: SAVETRI abandonnée : ", "leve.xyz n'est pas remplacé : rien n'est écrit."},
       nullptr, false},
      {"TriangulFXYZ\nleve.xyz\nSaveTri\nroute.tri\noui\n", 0, {"route.tri" + question}, "route.tri", true},
      {"TriangulFXYZ\nleve.xyz\nSavePrj\nroute.dat\noui\n", 0, {"route.dat" + question}, "route.dat", true},
      {"TriangulFXYZ\nleve.xyz\nSaveTri\nroute.tri\n", 1,
       {"route.tri" + question, "*** fin des données pendant « Sauvegarde fichier triangulation : route.tri existe déjà.",
        "travail.scr:4: SAVETRI abandonnée : route.tri n'est pas remplacé : rien n'est écrit."},
       "route.tri", false},
      {"SaveTri\nroute.tri\n(princ \"jamais\")\n", 1,
       {"travail.scr:2: SAVETRI abandonnée : Modèle ", " sans triangle : rien n'est écrit dans route.tri."}, "route.tri", false},
      {"SaveTri\nneuf.tri\n(princ \"jamais\")\n", 1, {"sans triangle : rien n'est écrit dans neuf.tri."}, nullptr,
       false},
      {"SavePrj\nroute.dat\n(princ \"jamais\")\n", 1,
       {"travail.scr:2: SAVEPRJ abandonnée : Projet vide (aucun point de terrain, aucun profil, aucun type de profil en "
        "travers) : route.dat n'est pas remplacé."},
       "route.dat", false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.script);
    if (c.fichier != nullptr) write(c.fichier, "ancien");
    const Outcome r = lancer(c.script);
    EXPECT_EQ(r.status, c.statut) << r.out;
    size_t depuis = 0;
    for (const std::string& texte : c.dit) {
      const size_t vu = r.out.find(texte, depuis);
      EXPECT_NE(vu, std::string::npos) << texte << "\n" << r.out;
      if (vu != std::string::npos) depuis = vu + texte.size();
    }
    EXPECT_EQ(r.out.find("jamais"), std::string::npos) << r.out;
    if (c.fichier != nullptr) {
      EXPECT_EQ(contenu(dir_ / c.fichier) != "ancien", c.remplace) << c.fichier;
    }
    EXPECT_EQ(contenu(dir_ / "leve.xyz"), leve);
    fs::remove(dir_ / "route.tri");
    fs::remove(dir_ / "route.dat");
  }
  EXPECT_FALSE(fs::exists(dir_ / "neuf.tri"));
}

// A named pipe or a folder where the drawing's backup goes: the save neither waits nor fails,
// it says that the backup was not kept and why; what is there stays.
TEST_F(EcrituresLectures, ABackupThatCannotBeKeptNeverStopsTheSave) {
  struct Cas {
    const char* quoi;
    std::function<void(const fs::path&)> poser;
    bool dossier;
  };
  const Cas cas[] = {
      {"named pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, false},
      {"folder", [](const fs::path& p) { fs::create_directories(p / "dedans"); }, true},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    fs::remove_all(dir_ / "plan.bak");
    ASSERT_EQ(lancer("LINE\n0,0\n1,1\n\n", "", "--save-as plan.dxf").status, 0);
    c.poser(dir_ / "plan.bak");
    const Outcome r = lancer("CIRCLE\n0,0\n5\nSAVE\n", "", "plan.dxf");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("plan.bak » non gardée ("), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(") ; le fichier est enregistré sans elle"), std::string::npos) << r.out;
    EXPECT_NE(contenu(dir_ / "plan.dxf").find("CIRCLE"), std::string::npos);
    EXPECT_EQ(fs::is_directory(dir_ / "plan.bak"), c.dossier);
    EXPECT_EQ(fs::is_fifo(dir_ / "plan.bak"), !c.dossier);
  }
}

// A script that ends where a command waits for the name it writes under stops there, naming
// the command, as a dialog left open at the end does; a load that fails stops the script at its
// line. A prompt that writes nothing ends the script as before.
TEST_F(EcrituresLectures, AScriptEndingAtAWriteOrAFailedLoadStopsThere) {
  points();
  write("binaire.xyz", std::string("0 0 1\n10 0 2\0\0\0", 15));
  write("mauvais.tri", "pas une triangulation");
  write("mauvais.dat", "pas un projet");
  struct Cas {
    std::string script;
    std::string dit;  // after "travail.scr:N: "; empty: the script ends well
  };
  const std::string fin = "fin des données pendant « ";
  // A model without a triangle: the header of no point, and a model whose points share one X (the
  // check drops its flat triangles, every one of them). Either would empty the current model.
  write("vide.tri", std::string(16, '\0'));
  ASSERT_EQ(lancer("TriangulFXYZ\nleve.xyz\nSaveTri\nmodele.tri\n").status, 0);
  std::string plat = contenu(dir_ / "modele.tri");
  ASSERT_GT(plat.size(), 16u);
  int32_t sommets = 0;
  std::memcpy(&sommets, plat.data(), sizeof sommets);
  for (int32_t i = 0; i < sommets; ++i) {
    const double x = 1000.0;
    std::memcpy(plat.data() + 16 + 26 * static_cast<size_t>(i), &x, sizeof x);
  }
  write("plat.tri", plat);
  const Cas cas[] = {
      {"LINE\n0,0\n1,1\n\nSAVE\n", fin + "SAVE » : annulé, rien n'est écrit"},
      {"LINE\n0,0\n1,1\n\nCLOSE\nOui\n", fin + "CLOSE » : annulé, rien n'est écrit"},
      {"TriangulFXYZ\nleve.xyz\nSaveTri\n", fin + "SAVETRI » : annulé, rien n'est écrit"},
      {"TriangulFXYZ\nleve.xyz\nSavePrj\n", fin + "SAVEPRJ » : annulé, rien n'est écrit"},
      {"TriangulFXYZ\nbinaire.xyz\n(princ \"après\")\n", "TRIANGULFXYZ : Triangulation abandonnée"},
      {"TriangulFXYZ\nleve.xyz\nLoadTri\nmauvais.tri\n(princ \"après\")\n",
       "LOADTRI abandonnée : Fichier de triangulation mauvais.tri non lu"},
      {"TriangulFXYZ\nleve.xyz\nLoadTri\nvide.tri\n(princ \"après\")\n",
       "LOADTRI abandonnée : Fichier de triangulation vide.tri non lu : le modèle "},
      {"TriangulFXYZ\nleve.xyz\nLoadTri\nplat.tri\n(princ \"après\")\n",
       "LOADTRI abandonnée : Fichier de triangulation plat.tri non lu : le modèle "},
      {"LoadPrj\nmauvais.dat\n(princ \"après\")\n", "LOADPRJ abandonnée : Projet non chargé"},
      {"LINE\n0,0\n", ""},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.script);
    const Outcome r = lancer(c.script);
    EXPECT_EQ(r.status, c.dit.empty() ? 0 : 1) << r.out;
    if (!c.dit.empty()) {
      const int derniere = static_cast<int>(std::count(c.script.begin(), c.script.end(), '\n')) -
                           (c.script.find("après") != std::string::npos ? 1 : 0);
      EXPECT_NE(r.out.find("travail.scr:" + std::to_string(derniere) + ": " + c.dit), std::string::npos) << r.out;
    }
    EXPECT_EQ(r.out.find("après"), std::string::npos) << r.out;
  }
  for (const char* nom : {"travail.dxf", "Dessin1.dxf", "leve.TRI", "leve.DAT"}) EXPECT_FALSE(fs::exists(dir_ / nom)) << nom;
}

// A journal follows the rules of every write: a read-only file (whoever runs the program), an
// empty name, the program's own folders and a ".." after a link leading out are refused, a
// "C:\\" path is the user's folder's; one that cannot be written to the end (a file size limit)
// is said once, keeps whole lines only, and the run fails.
TEST_F(EcrituresLectures, JournalsFollowTheRulesOfEveryWrite) {
  fs::create_directories(utilisateur());
  fs::create_directories(dir_ / "dehors");
  fs::create_directory_symlink(dir_ / "dehors", utilisateur() / "Etudes");
  write("lecture-seule.txt", "gardé\n");
  ::chmod((dir_ / "lecture-seule.txt").c_str(), 0444);
  const std::string bin = std::string(ZR_BINARY_DIR) + "/bin/journal-essai.txt";
  const std::string lib = std::string(ZR_BINARY_DIR) + "/lib/journal-essai.txt";
  struct Cas {
    std::string arguments;
    std::string dit;
  };
  const Cas refus[] = {
      {"--journal-temps lecture-seule.txt", "« lecture-seule.txt » est en lecture seule : enregistrement refusé"},
      {"--journal-invites lecture-seule.txt", "« lecture-seule.txt » est en lecture seule : enregistrement refusé"},
      {"--journal-temps ''", "impossible d'ouvrir le journal des temps  : nom de fichier vide"},
      {"--journal-invites ''", "impossible d'ouvrir le journal des invites  : nom de fichier vide"},
      {"--journal-temps " + bin, "fait partie des fichiers installés"},
      {"--journal-invites " + lib, "fait partie des fichiers installés"},
      {"--journal-temps " + utilisateur().string() + "/Etudes/../j.txt", "/Etudes » est un lien symbolique vers « "},
  };
  for (const Cas& c : refus) {
    SCOPED_TRACE(c.arguments);
    const Outcome r = lancer("LINE\n0,0\n1,1\n\n", "", c.arguments);
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find(c.dit), std::string::npos) << r.out;
  }
  EXPECT_EQ(contenu(dir_ / "lecture-seule.txt"), "gardé\n");
  EXPECT_FALSE(fs::exists(bin));
  EXPECT_FALSE(fs::exists(lib));
  EXPECT_FALSE(fs::exists(dir_ / "j.txt"));
  // "C:\\" is the user's folder.
  const Outcome mappe = lancer("LINE\n0,0\n1,1\n\n", "", "--journal-temps 'C:\\temps.txt'");
  ASSERT_EQ(mappe.status, 0) << mappe.out;
  EXPECT_NE(contenu(utilisateur() / "temps.txt").find("\tLINE"), std::string::npos);
  // Cut by a file size limit of 1 KiB: said once, whole lines only, the run fails.
  std::string script;
  for (int i = 0; i < 200; ++i) script += "LINE\n0,0\n1,1\n\n";
  for (const char* journal : {"--journal-temps", "--journal-invites"}) {
    SCOPED_TRACE(journal);
    fs::remove(dir_ / "coupe.txt");
    const Outcome r = lancer(script, "ulimit -f 1 && ", std::string(journal) + " coupe.txt");
    EXPECT_EQ(r.status, 1) << r.out;
    const std::string dit = "« coupe.txt » : erreur d'écriture (fichier trop gros) ; le journal s'arrête là";
    const size_t premier = r.out.find(dit);
    EXPECT_NE(premier, std::string::npos) << r.out;
    EXPECT_EQ(r.out.find(dit, premier + 1), std::string::npos) << r.out;
    const std::string ecrit = contenu(dir_ / "coupe.txt");
    EXPECT_FALSE(ecrit.empty());
    EXPECT_EQ(ecrit.back(), '\n');
  }
}

// The code library read with a broken record is left as it is when its dialog is merely
// closed; changed, the file read is kept aside first, broken record and all.
TEST_F(EcrituresLectures, TheCodeLibraryKeepsABrokenRecordOfTheUsersFile) {
  fs::create_directories(utilisateur());
  const std::string bibliotheque = contenu(fs::path(ZR_SOURCE_DIR) / "support" / "defcodif.cod") + "\r\nCode {\r\n\tCODE: 7";
  std::ofstream(utilisateur() / "defcodif.cod", std::ios::binary) << bibliotheque;
  const Outcome ferme = lancer("VCODIFICATION\ndlg ok\n");
  ASSERT_EQ(ferme.status, 0) << ferme.out;
  EXPECT_EQ(contenu(utilisateur() / "defcodif.cod"), bibliotheque);
  const Outcome change = lancer("VCODIFICATION\ndlg click 1037\ndlg set 1041 ?\ndlg set 1043 Arbre\ndlg ok\ndlg ok\n");
  ASSERT_EQ(change.status, 0) << change.out;
  EXPECT_EQ(contenu(utilisateur() / "defcodif-ecarte.cod"), bibliotheque);
  EXPECT_NE(contenu(utilisateur() / "defcodif.cod").find("Arbre"), std::string::npos);
}

// A ".TRI" whose vertex lies hundreds of kilometres from the others (a coordinate read as 0, here
// -0.0 or 5e-324 among points of a national grid) loads as the file holds it, and says so with
// the model's extent and that vertex (before, "Fichier de triangulation: OK"); a sound model says
// OK.
TEST_F(EcrituresLectures, ATriangulationWithAFarVertexSaysTheModelsExtent) {
  points();
  const std::string leve = contenu(dir_ / "leve.xyz");
  for (const char* zero : {"-0.0", "5e-324"}) {
    SCOPED_TRACE(zero);
    write("loin.xyz", leve + zero + " " + zero + " 12.5\n");
    fs::remove(dir_ / "loin.tri");
    const Outcome r = lancer("TriangulFXYZ\nloin.xyz\nSaveTri\nloin.tri\nLoadTri\nloin.tri\n");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out.find("Fichier de triangulation: OK"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Attention : 1 sommet(s) à plus de "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(" : 0.000, 0.000, 12.500"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Etendue du modèle : X de 0.000 à "), std::string::npos) << r.out;
  }
  const Outcome sain = lancer("TriangulFXYZ\nleve.xyz\nSaveTri\nleve.tri\nLoadTri\nleve.tri\n");
  ASSERT_EQ(sain.status, 0) << sain.out;
  EXPECT_NE(sain.out.find("Fichier de triangulation: OK"), std::string::npos) << sain.out;
}

}  // namespace
