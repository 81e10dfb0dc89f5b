// Input functions answered from the command-line stream: values, acedInitGet bits, keywords,
// Enter, Escape and the refusals that ask again.
#include "ed/sysvarsinternal.h"
#include "ed/userio.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "edfixture.h"

namespace zr::ed::test {
namespace {

using UserInput = EdTest;

// One row of the acedGetInt table: the answer lines queued in order, the acedInitGet bits and
// keyword list for that single call, and the expected status; value is checked only on RTNORM and
// kword only on RTKWORD.
struct NumberCase {
  const char* what;
  int bits;
  const char* keywords;
  std::vector<const char*> lines;
  int status;
  double value;        // for RTNORM
  const char* kword;   // for RTKWORD
  int refusals;        // answers refused and asked again
};

TEST_F(UserInput, GetIntAndGetRealFollowTheirBitsAndKeywords) {
  // Worked rows: bits 6 combines the zero and negative refusals, so "0" and "-2" are each refused
  // and "9" is taken after two refusals; "40000" lies past 32767 and is refused, while "-32768",
  // the lowest 16-bit value, is taken; "2.5" and "x" are both refused as integers.
  const NumberCase cases[] = {
      {"plain integer", 0, nullptr, {"42"}, RTNORM, 42, nullptr, 0},
      {"negative integer", 0, nullptr, {" -7 "}, RTNORM, -7, nullptr, 0},
      {"Enter", 0, nullptr, {""}, RTNONE, 0, nullptr, 0},
      {"Enter refused by bit 1", RSG_NONULL, nullptr, {"", "3"}, RTNORM, 3, nullptr, 1},
      {"zero refused by bit 2", RSG_NOZERO, nullptr, {"0", "5"}, RTNORM, 5, nullptr, 1},
      {"negative refused by bit 4", RSG_NONEG, nullptr, {"-1", "0"}, RTNORM, 0, nullptr, 1},
      {"bits 6 refuse both", 6, nullptr, {"0", "-2", "9"}, RTNORM, 9, nullptr, 2},
      {"decimal refused", 0, nullptr, {"2.5", "x", "2"}, RTNORM, 2, nullptr, 2},
      {"beyond 16 bits refused", 0, nullptr, {"40000", "-32768"}, RTNORM, -32768, nullptr, 1},
      {"escape", 0, nullptr, {"*cancel*"}, RTCAN, 0, nullptr, 0},
      {"end of input is escape", 0, nullptr, {}, RTCAN, 0, nullptr, 0},
      {"keyword by capital", 0, "Distance Fin", {"d"}, RTKWORD, 0, "Distance", 0},
      {"keyword in full, any case", 6, "S T", {"t"}, RTKWORD, 0, "T", 0},
      {"arbitrary text with bit 128", 128, "N", {"abc"}, RTKWORD, 0, "abc", 0},
      {"accented keyword in another case", 0, "Précédent Étendu", {"ÉTENDU"}, RTKWORD, 0, "Étendu", 0},
      {"accented capitals abbreviate", 0, "ÉTendu Fin", {"ét"}, RTKWORD, 0, "ÉTendu", 0},
      {"accented prefix", 0, "précédent fin", {"PRÉ"}, RTKWORD, 0, "précédent", 0},
  };
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Clearing first keeps a line left unread by a failing row from answering the next row.
    Console::instance().clearQueue();
    for (const char* l : c.lines) Console::instance().queue(l);
    // Resets the count so that the check below sees only this row's refusals.
    Console::instance().clearRefusals();
    // Set before every row because the controls last for one input call only, so nothing carries
    // over from the previous row.
    acedInitGet(c.bits, c.keywords);
    // A sentinel value; v is compared only on RTNORM, and on the other statuses the test reads no
    // integer.
    int v = -999;
    EXPECT_EQ(acedGetInt("\nNombre :", &v), c.status);
    if (c.status == RTNORM) {
      EXPECT_EQ(v, c.value);
    }
    // A keyword answer is not put in v. acedGetInput hands back the matched keyword as written in
    // the list ("d" gives "Distance", "ÉTENDU" gives "Étendu"), or the raw text under bit 128.
    if (c.status == RTKWORD) {
      char kw[133];
      ASSERT_EQ(acedGetInput(kw), RTNORM);
      EXPECT_STREQ(kw, c.kword);
    }
    EXPECT_EQ(Console::instance().refusals(), c.refusals);
    // Every row must consume exactly its own lines, so an extra read or a missed one shows up
    // here.
    EXPECT_EQ(Console::instance().queued(), 0u);
  }
}

TEST_F(UserInput, RefusalsPrintTheHostMessageAndAskAgain) {
  // "abc" is refused as non-numeric, "0" is refused by RSG_NOZERO, and "1.5" is taken; each
  // refusal prints its message and then the prompt again.
  answers({"abc", "0", "1.5"});
  acedInitGet(RSG_NOZERO, nullptr);
  double v = 0;
  EXPECT_EQ(acedGetReal("\nDecalage :", &v), RTNORM);
  EXPECT_DOUBLE_EQ(v, 1.5);
  EXPECT_EQ(output(),
            "\nDecalage :\nNécessite une valeur numérique.\nDecalage :"
            "\nLa valeur doit être différente de zéro.\nDecalage :");
}

TEST_F(UserInput, InitGetAppliesToTheNextCallOnly) {
  // answers adds to the queue, so the next call reads the two Enters queued before acedInitGet
  // first, then "2".
  answers({"", ""});
  acedInitGet(RSG_NONULL, "Fin");
  answers({"2"});
  int v;
  // The first call refuses Enter twice; the second has no controls left.
  EXPECT_EQ(acedGetInt("?", &v), RTNORM);
  EXPECT_EQ(v, 2);
  answers({""});
  // Enter now gives RTNONE because RSG_NONULL applied to the first call only.
  EXPECT_EQ(acedGetInt("?", &v), RTNONE);
  answers({"f"});  // no longer a keyword: refused, then the end of input cancels
  EXPECT_EQ(acedGetInt("?", &v), RTCAN);
}

TEST_F(UserInput, GetPointReadsAbsoluteRelativeAndPolarAnswers) {
  // base is null for absolute answers; x, y and z are the expected point.
  struct Case {
    const char* line;
    const double* base;
    double x, y, z;
  };
  const double base[3] = {10, 20, 5};
  // Relative answers add to the base and keep its z: "@1,1" from (10,20,5) gives (11,21,5), "@"
  // alone gives the base, and "@2<90" goes 2 units at 90 degrees to (10,22,5). "5<0" without "@"
  // is polar from the origin, and two coordinates give z 0.
  const Case cases[] = {
      {"1,2", nullptr, 1, 2, 0},          {"1,2,3", nullptr, 1, 2, 3},
      {"@1,1", base, 11, 21, 5},          {"@", base, 10, 20, 5},
      {"@2<90", base, 10, 22, 5},         {"5<0", nullptr, 5, 0, 0},
      {" -1.5 , .5 ", nullptr, -1.5, 0.5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    answers({c.line});
    ads_point p;
    ASSERT_EQ(acedGetPoint(c.base, "\nPoint :", p), RTNORM);
    EXPECT_NEAR(p[0], c.x, 1e-12);
    EXPECT_NEAR(p[1], c.y, 1e-12);
    EXPECT_NEAR(p[2], c.z, 1e-12);
    // Only x is compared with LASTPOINT, which is enough to show that the variable moved to each
    // new point.
    EXPECT_EQ(state.lastPoint[0], p[0]);  // LASTPOINT follows
  }
  // "@" without a base point is relative to the last point.
  answers({"@1,0"});
  ads_point p;
  ASSERT_EQ(acedGetPoint(nullptr, "", p), RTNORM);
  EXPECT_NEAR(p[0], -0.5, 1e-12);  // the last case left (-1.5, 0.5)
}

TEST_F(UserInput, GetPointRefusesBadPointsAndHonoursLimitsAndKeywords) {
  // LIMCHECK 1 turns on the limits check for calls that don't set RSG_NOLIM.
  setSysVarInt("LIMCHECK", 1);
  answers({"1", "500,500", "p"});
  acedInitGet(72, "P");  // RSG_NOLIM and RSG_2D: the limits are not checked
  ads_point p;
  EXPECT_EQ(acedGetPoint(nullptr, "\nPosition [Profil]:", p), RTNORM);
  EXPECT_EQ(p[0], 500);
  // The lone "1" was refused with this message before "500,500" was taken.
  EXPECT_NE(output().find("Point ou option de mot-clé requis."), std::string::npos);
  answers({"500,500", "10,10"});
  EXPECT_EQ(acedGetPoint(nullptr, "", p), RTNORM);
  EXPECT_EQ(p[0], 10);
  // Without acedInitGet this call checks the limits, so "500,500" is refused with this message and
  // "10,10" is taken.
  EXPECT_NE(output().find("**Hors limites"), std::string::npos);
  answers({"p"});
  // With "P" listed, "p" returns RTKWORD instead of a point.
  acedInitGet(0, "P");
  EXPECT_EQ(acedGetPoint(nullptr, "", p), RTKWORD);
}

TEST_F(UserInput, GetCornerKeepsTheBaseElevationUnlessBit16) {
  const double base[3] = {0, 0, 7};
  ads_point p;
  answers({"4,5,9"});
  ASSERT_EQ(acedGetCorner(base, "\nAutre coin :", p), RTNORM);
  // Without RSG_GETZ the typed z of 9 is replaced by the base's 7.
  EXPECT_EQ(p[2], 7);
  answers({"4,5,9"});
  acedInitGet(RSG_GETZ, nullptr);
  ASSERT_EQ(acedGetCorner(base, "", p), RTNORM);
  EXPECT_EQ(p[2], 9);
  EXPECT_EQ(acedGetCorner(nullptr, "", p), RTERROR);  // a corner needs its base
}

TEST_F(UserInput, GetDistTakesNumbersOrPoints) {
  const double base[3] = {0, 0, 0};
  double d = 0;
  answers({"3,4,12"});
  ASSERT_EQ(acedGetDist(base, "", &d), RTNORM);
  // sqrt(3² + 4² + 12²) = sqrt(169) = 13.
  EXPECT_DOUBLE_EQ(d, 13.0);  // 3D distance
  answers({"3,4,12"});
  acedInitGet(RSG_2D, nullptr);
  ASSERT_EQ(acedGetDist(base, "", &d), RTNORM);
  // RSG_2D drops z: sqrt(9 + 16) = 5.
  EXPECT_DOUBLE_EQ(d, 5.0);
  // Without a base point a first point asks for the second.
  answers({"1,1", "1,4"});
  // "1,1" is a first point, so the call prompts for a second; "1,4" lies 3 units away.
  ASSERT_EQ(acedGetDist(nullptr, "\nDistance :", &d), RTNORM);
  EXPECT_DOUBLE_EQ(d, 3.0);
  EXPECT_NE(output().find("Deuxième point"), std::string::npos);
  // A typed "-2" is refused by RSG_NONEG; "2.5" is taken as a typed distance, not as a point.
  answers({"-2", "2.5"});
  acedInitGet(RSG_NONEG, nullptr);
  ASSERT_EQ(acedGetDist(nullptr, "", &d), RTNORM);
  EXPECT_DOUBLE_EQ(d, 2.5);
  answers({"1,1", "*cancel*"});
  // Cancelling at the second point cancels the whole call.
  EXPECT_EQ(acedGetDist(nullptr, "", &d), RTCAN);
}

TEST_F(UserInput, AnglesAreDegreesInRadiansOutRelativeOrAbsolute) {
  const double base[3] = {1, 1, 0};
  double a = 0;
  answers({"90"});
  ASSERT_EQ(acedGetOrient(nullptr, "", &a), RTNORM);
  // Typed degrees come back in radians, so 90 gives pi/2.
  EXPECT_NEAR(a, M_PI / 2, 1e-12);
  answers({"1,0"});
  // From base (1,1), the point (1,0) lies straight below.
  ASSERT_EQ(acedGetAngle(base, "", &a), RTNORM);
  EXPECT_NEAR(a, 3 * M_PI / 2, 1e-12);  // straight down, normalised to [0, 2pi)
  resbuf rb{};
  rb.restype = RTREAL;
  rb.resval.rreal = M_PI / 2;
  // ANGBASE pi/2 puts angle zero at north for acedGetAngle.
  ASSERT_EQ(acedSetVar("ANGBASE", &rb), RTNORM);
  answers({"2,1"});  // east
  ASSERT_EQ(acedGetAngle(base, "", &a), RTNORM);
  EXPECT_NEAR(a, 3 * M_PI / 2, 1e-12);  // east is 270 degrees from a north base
  answers({"2,1"});
  // For a picked point acedGetOrient ignores ANGBASE, so east stays 0.
  ASSERT_EQ(acedGetOrient(base, "", &a), RTNORM);
  EXPECT_NEAR(a, 0, 1e-12);
  // The typed 0 is measured from ANGBASE, so the absolute result is 0 + pi/2.
  answers({"0"});
  ASSERT_EQ(acedGetOrient(base, "", &a), RTNORM);
  EXPECT_NEAR(a, M_PI / 2, 1e-12);  // typed angles count from the base
}

TEST_F(UserInput, KeywordsMatchByCapitalsUniquePrefixOrGlobalName) {
  // A status of -1 marks an answer that must be refused; result is null where no keyword is
  // expected.
  struct Case {
    const char* list;
    const char* answer;
    int status;
    const char* result;
  };
  // In the first list, "p" matches the capital of Proportionnelle, "PROP" matches a prefix in any
  // case, "dist" matches the whole word, and "x" matches nothing. In "LType LWeight", "lt" and
  // "lw" cover each word's capitals.
  const Case cases[] = {
      {"Exacte Proportionnelle Longueur Dist", "p", RTNORM, "Proportionnelle"},
      {"Exacte Proportionnelle Longueur Dist", "PROP", RTNORM, "Proportionnelle"},
      {"Exacte Proportionnelle Longueur Dist", "dist", RTNORM, "Dist"},
      {"Exacte Proportionnelle Longueur Dist", "x", -1, nullptr},
      {"LType LWeight", "lt", RTNORM, "LType"},
      {"LType LWeight", "lw", RTNORM, "LWeight"},
      {"LType LWeight", "l", -1, nullptr},        // below the capitals
      {"eXit Fin", "x", RTNORM, "eXit"},          // capital inside the word
      {"eXit Fin", "ex", RTNORM, "eXit"},         // a prefix through the capital
      {"eXit Fin", "e", -1, nullptr},             // stops before the capital
      {"fin fichier", "fin", RTNORM, "fin"},      // a whole word beats a shared prefix
      {"fin fichier", "fi", -1, nullptr},         // shared prefix: ambiguous
      {"fin fichier", "fic", RTNORM, "fichier"},  // unique prefix
      {"Oui Non _Yes No", "o", RTNORM, "Yes"},    // the global form is returned
      {"Oui Non _Yes No", "_no", RTNORM, "No"},
      {"Oui Non _Yes No", "_oui", -1, nullptr},   // "_" looks at the global names only
      {"LTYPE,LT", "lt", RTNORM, "LTYPE"},
      {"Long Travers", "", RTNONE, nullptr},
      {"Long Travers", "*CANCEL*", RTCAN, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.list) + " <- " + c.answer);
    Console::instance().clearQueue();
    // The trailing "*cancel*" ends the second ask after a refused answer with RTCAN, so the call
    // always has something to read.
    answers({c.answer, "*cancel*"});
    acedInitGet(0, c.list);
    // Starts empty so that the Enter and cancel rows, which have no result, read nothing stale.
    char kw[133] = "";
    const int st = acedGetKword("\nMode :", kw);
    if (c.status == -1) {  // refused then cancelled
      EXPECT_EQ(st, RTCAN);
      EXPECT_NE(output().find("Option de mot-clé incorrecte."), std::string::npos);
      continue;
    }
    EXPECT_EQ(st, c.status);
    if (c.result != nullptr) {
      EXPECT_STREQ(kw, c.result);
    }
  }
  // The last row's answer was "*CANCEL*", so its second "*cancel*" is still queued and must go
  // before the next call.
  Console::instance().clearQueue();
  answers({"n'importe quoi"});
  // RSG_OTHER lets text that matches no keyword through as RTNORM, returned as typed.
  acedInitGet(RSG_OTHER, "Oui");
  char kw[133];
  EXPECT_EQ(acedGetKword("", kw), RTNORM);
  EXPECT_STREQ(kw, "n'importe quoi");
}

TEST_F(UserInput, GetStringKeepsBlanksOnlyWithCrOnlyAndRespectsTheBuffer) {
  char s[133];
  answers({"Profil en long"});
  // With cronly 1 the blanks are kept and the whole line is returned.
  ASSERT_EQ(acedGetString(1, "\nNom du profil :", s), RTNORM);
  EXPECT_STREQ(s, "Profil en long");
  answers({"Profil en long"});
  // With cronly 0 a blank ends the string, so only "Profil" comes back.
  ASSERT_EQ(acedGetString(0, "", s), RTNORM);
  EXPECT_STREQ(s, "Profil");
  answers({""});
  ASSERT_EQ(acedGetString(1, "", s), RTNORM);
  EXPECT_STREQ(s, "");
  // 200 characters into the 133-byte buffer keep 132 of them plus the terminator.
  answers({std::string(200, 'x').c_str()});
  ASSERT_EQ(acedGetString(1, "", s), RTNORM);
  EXPECT_EQ(std::string(s).size(), 132u);
  char small[4];
  answers({"abcdef"});
  // The size argument limits the copy: 4 bytes hold "abc" and the terminator.
  ASSERT_EQ(acedGetString(1, "", small, sizeof small), RTNORM);
  EXPECT_STREQ(small, "abc");
  answers({"*cancel*"});
  EXPECT_EQ(acedGetString(1, "", s), RTCAN);
}

TEST_F(UserInput, EntSelPicksNearestEntityOrHandleAndReportsMisses) {
  const int64_t a = drawing.add(acutBuildList(RTDXF0, "LINE", 8, "0", 0), 0, 0, 10, 0);
  const int64_t b = drawing.add(acutBuildList(RTDXF0, "LINE", 8, "0", 0), 0, 0.01, 10, 0.01);
  state.viewSize = 768;  // one unit per pixel: PICKBOX 3 gives 3 units
  ads_name e;
  ads_point p;
  struct Case {
    const char* line;
    int status;
    int64_t key;
  };
  // "5,0.02" is nearer b and "5,-1" is nearer a; "5,10" is farther than the 3-unit pick box from
  // both and misses with RTERROR. "#" answers name an entity by handle, and "#FF" names none.
  const Case cases[] = {
      {"5,0.02", RTNORM, b}, {"5,-1", RTNORM, a},   {"5,10", RTERROR, 0},
      {"#22", RTNORM, b},    {"#21", RTNORM, a},    {"#FF", RTERROR, 0},
      {"", RTNONE, 0},       {"*cancel*", RTCAN, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    answers({c.line});
    EXPECT_EQ(acedEntSel("\nSelectionnez :", e, p), c.status);
    if (c.status == RTNORM) {
      EXPECT_EQ(e[0], c.key);
      // The second half of the name carries the drawing's database marker.
      EXPECT_EQ(e[1], FakeDrawing::kDb);
    }
  }
  answers({"5,10"});
  acedEntSel("", e, p);
  // A miss leaves ERRNO 7, and an Enter leaves 52.
  EXPECT_EQ(sysVarInt("ERRNO"), 7);
  answers({""});
  acedEntSel("", e, p);
  EXPECT_EQ(sysVarInt("ERRNO"), 52);

  // Bit 1 refuses Enter; keywords come back as RTKWORD; bit 128 gives typed text as RTERROR.
  answers({"", "c"});
  // Enter is refused by RSG_NONULL, and "c" matches "C", which comes back as RTKWORD.
  acedInitGet(RSG_NONULL, "C T");
  EXPECT_EQ(acedEntSel("", e, p), RTKWORD);
  char in[133];
  ASSERT_EQ(acedGetInput(in), RTNORM);
  EXPECT_STREQ(in, "C");
  answers({"12"});
  // 129 is bit 1 plus bit 128: "12" matches no keyword and comes back as RTERROR, with its text
  // available from acedGetInput.
  acedInitGet(129, "N");
  EXPECT_EQ(acedEntSel("", e, p), RTERROR);
  ASSERT_EQ(acedGetInput(in), RTNORM);
  EXPECT_STREQ(in, "12");
}

TEST_F(UserInput, FileDialogChecksExistenceExtensionsAndTypeIt) {
  const auto dir = std::filesystem::temp_directory_path() / "zr_ed_filed";
  std::filesystem::create_directories(dir);
  const std::string existing = (dir / "projet.dat").string();
  // The default and the existing-file rows need this file on disk.
  std::ofstream(existing) << "x";
  const std::string missing = (dir / "absent.dat").string();
  const std::string stem = (dir / "projet").string();
  struct Case {
    const char* what;
    int flags;
    std::vector<std::string> lines;
    int status;
    std::string name;  // empty for the "type it" result
  };
  // Flags 7 differ from 6 by bit 1, which lets a missing name through. In "extension added" the
  // stem becomes projet.dat, with flags 2 "projet.txt" is refused before the existing name is
  // taken, and "~" under flag 4 returns RTSHORT 1 instead of a name.
  const Case cases[] = {
      {"existing file", 6, {existing}, RTNORM, existing},
      {"missing file refused when reading", 6, {missing, existing}, RTNORM, existing},
      {"new file may be missing", 7, {missing}, RTNORM, missing},
      {"extension added", 6, {stem}, RTNORM, existing},
      {"default on Enter", 6, {""}, RTNORM, existing},
      {"extension checked without flag 4", 2, {stem + ".txt", existing}, RTNORM, existing},
      {"type it", 4, {"~"}, RTNORM, ""},
      {"cancel", 7, {"*cancel*"}, RTCAN, ""},
      // A dialog's script line meeting a file prompt would name a new file "dlg show.dat".
      {"a dialog line is no new file's name", 7, {"dlg show", "  DLG ok", missing}, RTNORM, missing},
      {"a name starting with dlg is one", 7, {(dir / "dlgshow").string()}, RTNORM, (dir / "dlgshow.dat").string()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // There is no clearQueue here, because the check at the end of each row proves that the row
    // read every line it queued.
    for (const std::string& l : c.lines) Console::instance().queue(l);
    resbuf* rb = acutNewRb(RTNONE);
    // Enter takes the default, which is the existing file; "dat" is the extension that is checked
    // or added.
    EXPECT_EQ(acedGetFileD("Nom du fichier projet", existing.c_str(), "dat", c.flags, rb), c.status);
    // The type-it answer comes back as RTSHORT 1, not as a string.
    if (c.status == RTNORM && c.name.empty()) {
      EXPECT_EQ(rb->restype, RTSHORT);
      EXPECT_EQ(rb->resval.rint, 1);
    } else if (c.status == RTNORM) {
      ASSERT_EQ(rb->restype, RTSTR);
      EXPECT_EQ(std::string(rb->resval.rstring), c.name);
    }
    acutRelRb(rb);
    EXPECT_EQ(Console::instance().queued(), 0u);
  }
  std::filesystem::remove_all(dir);
}

// Drawings asked for as DWG files are the DXF files beside them, under the installation folder
// where their names are written the Windows way.
TEST_F(UserInput, FileDialogFindsDrawingsByTheirDwgNames) {
  const auto root = std::filesystem::temp_directory_path() / "zr_ed_filed_dwg";
  std::filesystem::create_directories(root / "biblio");
  // Only a DXF is written; no DWG file exists anywhere.
  std::ofstream((root / "biblio" / "bloc.dxf").string()) << "0\nEOF\n";
  // Points the installation folder at root, so Windows names under it resolve there; the variable
  // is removed at the end so that later tests don't see it.
  setenv("ZUREREV_ROOT", root.c_str(), 1);
  const std::string local = (root / "biblio" / "bloc").string();
  const std::string windows = "C:\\ZUREREV4.5\\biblio\\bloc.dwg";
  struct Case {
    const char* what;
    const char* defawlt;
    std::vector<std::string> lines;
    std::string name;  // given back
    int refusals;
  };
  // Names come back in the form asked: a Windows name stays a Windows name, and a local ".dxf" is
  // reported with ".dwg". "bloc2.dwg" has no DXF beside it and is refused once, then ".DXF" in
  // capitals is taken; ".txt" is refused, and the bare name gets ".dwg".
  const Case cases[] = {
      {"default written the Windows way", windows.c_str(), {""}, windows, 0},
      {"Windows name without extension", "", {"C:\\ZUREREV4.5\\biblio\\bloc"}, windows, 0},
      {"DXF chosen, named as its DWG", "", {local + ".dxf"}, local + ".dwg", 0},
      {"DWG name of a DXF", "", {local + ".dwg"}, local + ".dwg", 0},
      {"missing drawing asked again", "", {local + "2.dwg", local + ".DXF"}, local + ".dwg", 1},
      {"other extensions still refused", "", {local + ".txt", local}, local + ".dwg", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Refusals are counted per row.
    Console::instance().clearRefusals();
    for (const std::string& l : c.lines) Console::instance().queue(l);
    resbuf* rb = acutNewRb(RTNONE);
    EXPECT_EQ(acedGetFileD("Fichier à utiliser", c.defawlt, "dwg", ZR_FILED_NOTYPEIT, rb), RTNORM);
    ASSERT_EQ(rb->restype, RTSTR);
    EXPECT_EQ(std::string(rb->resval.rstring), c.name);
    acutRelRb(rb);
    EXPECT_EQ(Console::instance().refusals(), c.refusals);
    EXPECT_EQ(Console::instance().queued(), 0u);
  }
  unsetenv("ZUREREV_ROOT");
  std::filesystem::remove_all(root);
}

TEST_F(UserInput, GrReadAndUsrBrk) {
  // The queue holds two "~" points, a plain point, text, an Enter, and then a cancel that ends the
  // loop.
  answers({"~1,2", "~3,4", "5,6", "a", "", "*cancel*"});
  int type;
  resbuf rb{};
  std::vector<int> types;
  while (acedGrRead(12 | 1, &type, &rb) == RTNORM) types.push_back(type);
  // "~" points come back as type 5, the plain point as 3, and both the text and the Enter as 2.
  EXPECT_EQ(types, (std::vector<int>{5, 5, 3, 2, 2}));
  // After the cancel, type still holds 2 from the last successful read.
  EXPECT_EQ(type, 2);
  EXPECT_EQ(acedUsrBrk(), 0);
  // A requested break is reported once by acedUsrBrk and then cleared.
  requestBreak();
  EXPECT_EQ(acedUsrBrk(), 1);
  EXPECT_EQ(acedUsrBrk(), 0);
  answers({"*break*", "12"});
  // A queued "*break*" is read and consumed as a break, while "12" stays queued.
  EXPECT_EQ(acedUsrBrk(), 1);
  EXPECT_EQ(acedUsrBrk(), 0);  // "12" is an answer for someone else
  EXPECT_EQ(Console::instance().queued(), 1u);
}

}  // namespace
}  // namespace zr::ed::test
