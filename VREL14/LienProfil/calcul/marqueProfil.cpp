// Reading and building the extended data of profile entities.
#include "marqueProfil.h"

#include <cstring>

marqueProfil lireMarqueProfil(const resbuf* xdata) {
  marqueProfil m;
  const resbuf* rb = xdata;
  // Items of other applications before this application's 1001 name are skipped; a chain without
  // it leaves every flag false.
  while (rb != nullptr &&
         !(rb->restype == 1001 && rb->resval.rstring != nullptr && std::strcmp(rb->resval.rstring, kApplicationProfil) == 0))
    rb = rb->rbnext;
  if (rb == nullptr) return m;
  m.presente = true;
  // Reading stops at the next 1001, which starts another application's data. For 1071, 1070, 1011
  // and 1005 only the first item is kept. Every 1040 is appended, so kind 1 gives reels
  // {comparison level, vertical scale}.
  for (rb = rb->rbnext; rb != nullptr && rb->restype != 1001; rb = rb->rbnext) {
    switch (rb->restype) {
      case 1071:
        if (!m.avecProfil) m.idProfil = static_cast<int>(rb->resval.rlong);
        m.avecProfil = true;
        break;
      case 1070:
        if (!m.avecGenre) m.genre = rb->resval.rint;
        m.avecGenre = true;
        break;
      case 1040:
        m.reels.push_back(rb->resval.rreal);
        break;
      case 1011:
        if (!m.avecPoint) m.point.set(rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]);
        m.avecPoint = true;
        break;
      case 1005:
        if (m.poignee.empty() && rb->resval.rstring != nullptr) m.poignee = rb->resval.rstring;
        break;
      default:
        break;
    }
  }
  return m;
}

resbuf* construireMarqueProfil(int idProfil, int genre, const std::vector<double>& reels, const std::string& poignee) {
  resbuf* tete = acutBuildList(1001, kApplicationProfil, 1071, idProfil, 1070, genre, 0);
  if (tete == nullptr) return nullptr;
  resbuf* queue = tete;
  while (queue->rbnext != nullptr) queue = queue->rbnext;
  for (double v : reels) {
    queue->rbnext = acutBuildList(1040, v, 0);
    if (queue->rbnext == nullptr) {
      // When an allocation fails, the whole chain is released and null is returned, so the caller
      // never receives a partial mark.
      acutRelRb(tete);
      return nullptr;
    }
    queue = queue->rbnext;
  }
  if (!poignee.empty()) {
    queue->rbnext = acutBuildList(1005, poignee.c_str(), 0);
    if (queue->rbnext == nullptr) {
      acutRelRb(tete);
      return nullptr;
    }
  }
  return tete;
}
