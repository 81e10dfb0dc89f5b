// The host commands that change the drawing database: UNDO (groups and steps), LAYER (make,
// set, new, on/off, thaw/freeze, lock/unlock, colour) and PFACE (a polyface mesh from its
// vertices and faces).
#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

#include "core/console.h"
#include "core/numeric.h"
#include "core/text.h"
#include "db/dbapserv.h"
#include "db/dbdatabase.h"
#include "db/dbmain.h"
#include "db/dbpoly.h"
#include "db/dbsymtb.h"
#include "ed/answers.h"
#include "ed/edinternal.h"
#include "ed/hostcommands.h"
#include "ed/hostcommandsinternal.h"
#include "ed/undolabels.h"
#include "ed/wcmatch.h"

namespace zr::ed {

namespace {

AcDbDatabase* workingDb() { return acdbHostApplicationServices()->workingDatabase(); }

// Refuses the answer with `message`: asked again at the command line, a script stops there.
int refused(const std::string& message) {
  refuseAnswer(message);
  return kHostCommandRefused;
}

constexpr const char* kBadKeyword = "\nOption de mot-clé incorrecte.";

// UNDO: Enter or a count takes back that many steps; GROUP/BEGIN opens a group, END closes it.
class UndoCommand : public HostCommand {
 public:
  int answer(const HostAnswer& a) override {
    AcDbDatabase* db = workingDb();
    if (db == nullptr) return RTERROR;
    if (a.kind == HostAnswer::Enter) return undoSteps(db, 1);
    double n;
    int steps = 0;
    if (a.asNumber(n)) {
      if (n >= 1 && n == std::floor(n) && zr::num::toInteger(n, steps)) return undoSteps(db, steps);
      return refused("\nLe nombre d'opérations doit être un entier positif.");
    }
    const std::string kw = a.keyword();
    if (kw == "GROUP" || kw == "GROUPE" || kw == "BEGIN" || kw == "BE" || kw == "G" || kw == "DEBUT" ||
        kw == "DÉBUT") {
      db->undoMarkBegin();
      return RTNORM;
    }
    if (kw == "END" || kw == "E" || kw == "FIN" || kw == "F") {
      if (db->undoMarkDepth() > 0) db->undoMarkEnd();
      return RTNORM;
    }
    return refused(kBadKeyword);
  }
  std::string prompt() const override { return "\nNombre d'opérations à annuler ou [Groupe/Fin] <1> : "; }

 private:
  static int undoSteps(AcDbDatabase* db, int count) {
    for (int i = 0; i < count; ++i) {
      const std::string what = lastUndoLabel(db);
      if (db->undo() != Acad::eOk) break;
      Console::instance().write(what.empty() ? std::string("\nAnnulé.") : "\nAnnulé : " + what);
    }
    return RTNORM;
  }
};

std::vector<std::string> splitNames(const std::string& text) {
  std::vector<std::string> names;
  std::stringstream ss(text);
  std::string n;
  while (std::getline(ss, n, ','))
    if (!n.empty()) names.push_back(n);
  return names;
}

// LAYER, its options one after the other until Enter.
class LayerCommand : public HostCommand {
 public:
  int answer(const HostAnswer& a) override {
    AcDbDatabase* db = workingDb();
    if (db == nullptr) return RTERROR;
    switch (state_) {
      case State::Option: {
        if (a.kind == HostAnswer::Enter) return RTNORM;
        option_ = option(a);
        if (option_.empty()) return refused(kBadKeyword);
        state_ = option_ == "COLOR" ? State::Color : State::Names;
        return kHostCommandMore;
      }
      case State::Color: {
        double c;
        if (!a.asNumber(c) || c < 1 || c > 255 || c != std::floor(c))
          return refused("\nLa couleur est un numéro entier de 1 à 255.");
        color_ = static_cast<int>(c);
        state_ = State::Names;
        return kHostCommandMore;
      }
      case State::Names: {
        if (a.kind == HostAnswer::Enter) {
          state_ = State::Option;
          return kHostCommandMore;
        }
        const std::string refusal = apply(db, a.kind == HostAnswer::Text ? a.text : std::string());
        if (!refusal.empty()) return refused(refusal);
        state_ = State::Option;
        return kHostCommandMore;
      }
    }
    return RTERROR;
  }
  std::string prompt() const override {
    switch (state_) {
      case State::Option:
        return "\nEntrez une option [Créer/Définir/Nouveau/ACtiver/INactiver/COuleur/LIbérer/Geler/"
               "Verrouiller/DÉverrouiller] : ";
      case State::Color: return "\nNuméro de couleur : ";
      case State::Names: return "\nNom(s) de calque : ";
    }
    return "";
  }

 private:
  enum class State { Option, Color, Names };

  // The option an answer names: the French words of the prompt (abbreviated by their
  // capitals), or the English ones a program gives ("_Make", "_ON" ...; "_" first, or the whole
  // word or its short form when no French word matches). Empty for none.
  static std::string option(const HostAnswer& a) {
    if (a.kind != HostAnswer::Text) return {};
    // DÉverrouiller before Définir: "dé" is the first's capitals, and only a prefix of the second.
    static const std::vector<Keyword> french = parseKeywords(
        "Créer DÉverrouiller Définir Nouveau ACtiver INactiver COuleur LIbérer Geler Verrouiller");
    static const char* const meaning[] = {"MAKE", "UNLOCK", "SET", "NEW", "ON", "OFF", "COLOR", "THAW", "FREEZE", "LOCK"};
    std::string_view text = a.text;
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    if (text.empty() || (text.front() != '_' && text.front() != '.')) {
      if (const Keyword* kw = matchKeyword(french, text)) return meaning[kw - french.data()];
    }
    static const char* const english[][2] = {{"MAKE", "M"},   {"SET", "S"},    {"NEW", "N"},  {"ON", "ON"},
                                             {"OFF", "OFF"},  {"COLOR", "C"},  {"THAW", "T"}, {"FREEZE", "F"},
                                             {"LOCK", "LO"},  {"UNLOCK", "U"}};
    const std::string kw = a.keyword();
    for (const auto& [word, shortForm] : english)
      if (kw == word || kw == shortForm) return word;
    return {};
  }

  // Makes a layer of colour 7; true when it exists afterwards.
  static bool make(AcDbDatabase* db, const std::string& name, AcDbObjectId& id) {
    id = db->layerId(name.c_str());
    if (!id.isNull()) return true;
    AcDbLayerTable* table = nullptr;
    if (db->getLayerTable(table, AcDb::kForWrite) != Acad::eOk) return false;
    auto* rec = new AcDbLayerTableRecord();
    bool ok = rec->setName(name.c_str()) == Acad::eOk && table->add(id, rec) == Acad::eOk;
    if (ok) rec->close();
    else delete rec;
    table->close();
    return ok;
  }

  // Applies the option to the layers named; empty when done, else why not.
  std::string apply(AcDbDatabase* db, const std::string& text) {
    const std::vector<std::string> names = splitNames(text);
    if (names.empty()) return "\nNom de calque requis.";
    const std::string first = zr::text::shortened(names.front());
    if (option_ == "MAKE" || option_ == "SET") {
      AcDbObjectId id = db->layerId(names.front().c_str());
      if (id.isNull() && option_ == "SET") return "\nCalque \"" + first + "\" introuvable.";
      if (id.isNull() && !make(db, names.front(), id)) return "\nNom de calque incorrect : \"" + first + "\".";
      return db->setClayer(id) == Acad::eOk ? std::string() : "\nLe calque \"" + first + "\" ne peut être rendu courant.";
    }
    if (option_ == "NEW") {
      for (const std::string& n : names) {
        AcDbObjectId id;
        if (!make(db, n, id)) return "\nNom de calque incorrect : \"" + zr::text::shortened(n) + "\".";
      }
      return {};
    }
    // The other options take patterns and change every layer they match.
    AcDbLayerTable* table = nullptr;
    if (db->getLayerTable(table, AcDb::kForRead) != Acad::eOk) return "\nTable des calques illisible.";
    const std::vector<AcDbObjectId> ids = table->recordIds();
    table->close();
    for (const AcDbObjectId& id : ids) {
      AcDbLayerTableRecord* rec = nullptr;
      if (acdbOpenObject(rec, id, AcDb::kForWrite) != Acad::eOk) continue;
      const bool hit = std::any_of(names.begin(), names.end(), [&](const std::string& n) {
        return wcMatch(rec->name(), n.c_str(), /*ignoreCase=*/true);
      });
      if (hit) change(rec);
      rec->close();
    }
    return {};
  }

  void change(AcDbLayerTableRecord* rec) const {
    if (option_ == "ON") rec->setIsOff(false);
    if (option_ == "OFF") rec->setIsOff(true);
    if (option_ == "THAW") rec->setIsFrozen(false);
    if (option_ == "FREEZE") rec->setIsFrozen(true);
    if (option_ == "LOCK") rec->setIsLocked(true);
    if (option_ == "UNLOCK") rec->setIsLocked(false);
    if (option_ == "COLOR") {
      AcCmColor c;
      c.setColorIndex(static_cast<uint16_t>(color_));
      rec->setColor(c);
    }
  }

  State state_ = State::Option;
  std::string option_;
  int color_ = 7;
};

// PFACE: vertices until Enter, then faces, each a list of vertex numbers (from 1; negative for
// an invisible edge) ended by Enter; Enter at the start of a face makes the mesh. At most 32767
// vertices and 32767 face records (a face of more than four vertices takes several).
class PfaceCommand : public HostCommand {
 public:
  int answer(const HostAnswer& a) override {
    if (!faces_) {
      if (a.kind == HostAnswer::Enter) {
        if (vertices_.size() < 3) return refused("\nUn maillage a au moins trois sommets.");
        faces_ = true;
        return kHostCommandMore;
      }
      double p[3];
      if (!a.asPoint(p)) return refused("\nPoint attendu (x,y ou x,y,z).");
      // A mesh counts its vertices on 16 bits in the file.
      if (vertices_.size() >= AcDbPolyFaceMesh::kMaxPolyFaceCount)
        return refused("\nUn maillage a au plus " + std::to_string(AcDbPolyFaceMesh::kMaxPolyFaceCount) + " sommets.");
      vertices_.emplace_back(p[0], p[1], p[2]);
      return kHostCommandMore;
    }
    if (a.kind == HostAnswer::Enter) {
      if (!current_.empty()) {
        if (current_.size() < 3) return refused("\nUne face a au moins trois sommets.");
        faceList_.push_back(current_);
        current_.clear();
        return kHostCommandMore;
      }
      if (faceList_.empty()) return refused("\nAucune face : entrez les sommets d'une face au moins.");
      return build();
    }
    double n;
    if (!a.asNumber(n) || n == 0 || n != std::floor(n) || std::fabs(n) > static_cast<double>(vertices_.size()))
      return refused("\nNuméro de sommet entier de 1 à " + std::to_string(vertices_.size()) +
                     " (négatif : arête cachée).");
    current_.push_back(static_cast<int>(n));
    return kHostCommandMore;
  }
  std::string prompt() const override {
    if (!faces_) return "\nPosition du sommet " + std::to_string(vertices_.size() + 1) + " : ";
    return "\nFace " + std::to_string(faceList_.size() + 1) + ", sommet " +
           std::to_string(current_.size() + 1) + " : ";
  }

 private:
  // Faces of more than four vertices become a fan of triangles whose inner edges are hidden.
  static std::vector<std::vector<int>> records(const std::vector<int>& face) {
    if (face.size() <= 4) return {face};
    std::vector<std::vector<int>> out;
    for (size_t i = 1; i + 1 < face.size(); ++i) {
      // Triangle (v0, vi, vi+1): only the edges that lie on the face's outline stay visible.
      const bool first = i == 1, last = i + 2 == face.size();
      out.push_back({first ? face[0] : -std::abs(face[0]), face[i],
                     last ? face[i + 1] : -std::abs(face[i + 1])});
    }
    return out;
  }

  int build() {
    if (faceList_.empty()) return RTERROR;
    // Its faces too: a mesh of more is not made at all.
    size_t nbFaces = 0;
    for (const std::vector<int>& face : faceList_) nbFaces += records(face).size();
    if (nbFaces > AcDbPolyFaceMesh::kMaxPolyFaceCount) return RTERROR;
    AcDbDatabase* db = workingDb();
    if (db == nullptr) return RTERROR;
    auto* mesh = new AcDbPolyFaceMesh();
    mesh->setDatabaseDefaults(db);
    AcDbBlockTableRecord* space = nullptr;
    if (acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite) != Acad::eOk) {
      delete mesh;
      return RTERROR;
    }
    AcDbObjectId id;
    const Acad::ErrorStatus es = space->appendAcDbEntity(id, mesh);
    space->close();
    if (es != Acad::eOk) {
      delete mesh;
      return RTERROR;
    }
    for (const AcGePoint3d& p : vertices_) {
      auto* v = new AcDbPolyFaceMeshVertex(p);
      if (mesh->appendVertex(v) != Acad::eOk) delete v;
      else v->close();
    }
    for (const std::vector<int>& face : faceList_)
      for (const std::vector<int>& rec : records(face)) {
        int16_t idx[4] = {0, 0, 0, 0};
        for (size_t i = 0; i < rec.size(); ++i) idx[i] = static_cast<int16_t>(std::abs(rec[i]));
        auto* f = new AcDbFaceRecord(idx[0], idx[1], idx[2], idx[3]);
        for (size_t i = 0; i < rec.size(); ++i)
          if (rec[i] < 0) f->makeEdgeInvisibleAt(static_cast<uint16_t>(i));
        if (mesh->appendFaceRecord(f) != Acad::eOk) delete f;
        else f->close();
      }
    mesh->close();
    return RTNORM;
  }

  std::vector<AcGePoint3d> vertices_;
  std::vector<std::vector<int>> faceList_;
  std::vector<int> current_;
  bool faces_ = false;
};

}  // namespace

void registerDatabaseCommands() {
  registerHostCommand("UNDO", [] { return std::make_unique<UndoCommand>(); });
  registerHostCommand("LAYER", [] { return std::make_unique<LayerCommand>(); });
  registerHostCommand("PFACE", [] { return std::make_unique<PfaceCommand>(); });
}

}  // namespace zr::ed
