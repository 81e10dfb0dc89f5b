// The set of point tables: its tables, its current table and the nodes it is stored as.
#include "projetsTopo.h"

#include <memory>
#include <vector>

#include "CResbuf.h"
#include "ed/output.h"

projetsTopo::projetsTopo() : current(-1) { reset(); }

projetsTopo::~projetsTopo() { removeAll(); }

void projetsTopo::reset() {
  removeAll();
  creerTablePoints(RIZIZIDI_NOM_TABLE_DEFAUT);
  current = 0;
}

void projetsTopo::removeAll() {
  for (listePointsDuDessin* table : tables) delete table;
  tables.RemoveAll();
  current = -1;
}

void projetsTopo::creerTablePoints(const char* name) {
  auto* table = new listePointsDuDessin();
  table->nomTable = name;
  tables.Add(table);
}

void projetsTopo::removeTablePoints(int i) {
  if (tables.GetSize() <= 1 || i < 0 || i >= tables.GetSize()) return;
  if (current >= i) --current;
  delete tables[i];
  tables.RemoveAt(i);
  if (current < 0) current = 0;
}

listePointsDuDessin* projetsTopo::currTable() {
  if (current < 0 || current >= tables.GetSize()) return nullptr;
  return tables[current];
}

int projetsTopo::SaveToXrecord(CResbuf& chain) {
  if (!chain.addInt(current) || !chain.addInt(tables.GetSize())) {
    acutPrintf("\t*** ERREUR ***");
    return 0;
  }
  for (listePointsDuDessin* table : tables) {
    if (!table->saveToXRecord(chain)) {
      acutPrintf("\t*** ERREUR ***");
      return 0;
    }
  }
  return 1;
}

int projetsTopo::LoadFromXrecord(CResbuf& chain) {
  if (chain.rewind() == nullptr) {
    reset();
    return 0;
  }
  int courant = 0;
  int nombre = 0;
  if (!chain.getInt(&courant) || !chain.getInt(&nombre) || nombre < 0) return 0;
  // The tables are read aside: a chain damaged half way leaves the set as it was.
  std::vector<std::unique_ptr<listePointsDuDessin>> lues;
  for (int k = 0; k < nombre; ++k) {
    auto table = std::make_unique<listePointsDuDessin>();
    if (!table->ReadFromXRecord(chain)) return 0;
    lues.push_back(std::move(table));
  }
  // Nodes left over belong to points or tables the counts do not announce: the counts are
  // damaged, and taking what they announce would lose the rest.
  if (chain.getCursor() != nullptr) return 0;
  if (lues.empty()) {
    reset();
    return 1;
  }
  removeAll();
  for (auto& table : lues) tables.Add(table.release());
  current = courant >= 0 && courant < tables.GetSize() ? courant : 0;
  return 1;
}
