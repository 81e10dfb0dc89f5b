// The extended data "ZUREREV4" by which the entities drawn for a work profile are found again:
// the profile's identifier (1071) and a kind (1070), then what the kind needs:
//
//   kind  entity                                  further items
//   1     closed polyline of a line, profile view 1011 origin, 1040 comparison level, 1040
//                                                 vertical scale, 1000 line name
//   2     LINE, station line in profile view      -
//   3     LINE and TEXT of a station marker, plan 1040 station distance, 1005 handle of the
//                                                 partner (absent on a line without text)
//   256   LINE, type-assignment marker in plan    -
//
// Drawings of every age are read: each item is found by its group code, not by its place.
#pragma once

#include <string>
#include <vector>

#include "core/resbuf.h"
#include "ge/gepnt3d.h"

constexpr const char* kApplicationProfil = "ZUREREV4";
constexpr int kGenreLigneProfil = 1;
constexpr int kGenreLigneRappel = 2;
constexpr int kGenreRepereStation = 3;
constexpr int kGenreRepereType = 256;

struct marqueProfil {
  bool presente = false;  // the chain holds the application's data
  bool avecProfil = false;
  int idProfil = 0;  // 1071
  bool avecGenre = false;
  int genre = 0;  // 1070
  std::vector<double> reels;  // the 1040 items in order
  bool avecPoint = false;
  AcGePoint3d point;  // 1011
  std::string poignee;  // 1005, empty when absent

  // The kind and profile of a station marker of the profile `id`.
  bool estRepereStation(int id) const {
    return avecProfil && idProfil == id && avecGenre && genre == kGenreRepereStation;
  }
};

// The items of the application's data in an extended-data chain (from its 1001 "ZUREREV4" to
// the next 1001); nothing present when the chain has none.
marqueProfil lireMarqueProfil(const resbuf* xdata);
// The chain {1001 "ZUREREV4", 1071 idProfil, 1070 genre} followed by `reels` as 1040 items and,
// when not empty, `poignee` as 1005. The caller releases it.
resbuf* construireMarqueProfil(int idProfil, int genre, const std::vector<double>& reels, const std::string& poignee);
