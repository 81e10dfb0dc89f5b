// Groups of values in the module's extended data, and the LISP function sxd that sets one.
#include "donneesEtendues.h"

#include <cstring>

#include "Topo/Commandes/argumentsLisp.h"
#include "Topo/Points/blocsPoints.h"
#include "compat/cstring.h"
#include "db/entlist.h"
#include "ed/output.h"
#include "ed/sysvars.h"
#include "Topo/Commandes/lispTopo.h"
#include "lisp/lisp.h"

namespace {

// Extended-data group codes: 1000 string, 1001 application name, 1002 control string (the braces),
// 1040 real, 1070 16-bit integer; -3 marks where the extended data begins in an entity list.
constexpr short kChaine = 1000;
constexpr short kApplication = 1001;
constexpr short kAccolade = 1002;
constexpr short kReel = 1040;
constexpr short kEntier = 1070;
constexpr short kDebutDonneesEtendues = -3;

// True only for a 1002 node whose text is exactly the given brace, so a 1000 string "{" is never
// taken for one.
bool accolade(const resbuf* rb, const char* texte) {
  return rb != nullptr && rb->restype == kAccolade && rb->resval.rstring != nullptr &&
         std::strcmp(rb->resval.rstring, texte) == 0;
}

// Keys match only when both nodes have the same type. Strings ignore case ("Abc" equals "aBC"),
// and reals must be bit-for-bit equal (1.0 and 1.0000001 differ). A group whose key has any other
// type never matches, so it is never replaced.
bool memeCle(const resbuf* a, const resbuf* b) {
  if (a == nullptr || b == nullptr || a->restype != b->restype) return false;
  switch (a->restype) {
    case kChaine:
      return a->resval.rstring != nullptr && b->resval.rstring != nullptr &&
             CString(a->resval.rstring).CompareNoCase(b->resval.rstring) == 0;
    case kReel:
      return a->resval.rreal == b->resval.rreal;
    case kEntier:
      return a->resval.rint == b->resval.rint;
    default:
      return false;
  }
}

// The node before the brace that closes the group opened at `ouverture`, braces nested inside it
// counted; the last node of the list when nothing closes it.
resbuf* avantFermeture(resbuf* ouverture) {
  int profondeur = 1;
  resbuf* avant = ouverture;
  // `avant` trails `rb` by one node, so the node just before the closing brace can be returned and
  // the old values unlinked there.
  for (resbuf* rb = ouverture->rbnext; rb != nullptr; avant = rb, rb = rb->rbnext) {
    if (accolade(rb, "{")) {
      ++profondeur;
    } else if (accolade(rb, "}") && --profondeur == 0) {
      return avant;
    }
  }
  return avant;
}

// The last node of a chain; null for a null chain.
resbuf* dernier(resbuf* chaine) {
  while (chaine != nullptr && chaine->rbnext != nullptr) chaine = chaine->rbnext;
  return chaine;
}

// Appends one node per item of the list after `rb` (its RTLB) up to the matching RTLE; false at an
// item that is no real, 16-bit integer or string.
bool convertirListe(const resbuf* rb, resbuf**& queue) {
  // Starts after the RTLB. A nested list reaches the default case at its own RTLB and refuses the
  // value, so the first RTLE met closes this list.
  for (rb = rb->rbnext; rb != nullptr && rb->restype != RTLE; rb = rb->rbnext) {
    resbuf* noeud = nullptr;
    switch (rb->restype) {
      case RTREAL:
        noeud = acutBuildList(kReel, rb->resval.rreal, 0);
        break;
      case RTSHORT:
        noeud = acutBuildList(kEntier, static_cast<int>(rb->resval.rint), 0);
        break;
      case RTSTR:
        // A string item without text is stored as an empty 1000 rather than being dropped.
        noeud = acutBuildList(kChaine, rb->resval.rstring != nullptr ? rb->resval.rstring : "", 0);
        break;
      default:
        // Nodes appended so far stay on the chain; buildxdata releases them.
        acdbFail("\nMauvais type d'element dans la liste (buildxdata)");
        return false;
    }
    if (noeud == nullptr) return false;
    *queue = noeud;
    // `queue` always points at the `rbnext` slot of the last node, so each append takes constant
    // time.
    queue = &noeud->rbnext;
  }
  return true;
}

// Gives nil to LISP and reports RTERROR to the host.
int nil() {
  acedRetNil();
  return RTERROR;
}

// The host's ERRNO value, or 0 when it cannot be read as a 16-bit integer.
int erreurHote() {
  resbuf valeur;
  valeur.rbnext = nullptr;
  if (acedGetVar("ERRNO", &valeur) != RTNORM || valeur.restype != RTSHORT) return 0;
  return valeur.resval.rint;
}

}  // namespace

resbuf* buildxdata(const resbuf* valeur) {
  if (valeur == nullptr) return nullptr;
  resbuf* tete = nullptr;
  resbuf** queue = &tete;
  // A 2D point gives two 1040 reals and a 3D point gives three, in x, y, z order.
  if (valeur->restype == RTPOINT || valeur->restype == RT3DPOINT) {
    const int n = valeur->restype == RTPOINT ? 2 : 3;
    for (int k = 0; k < n; ++k) {
      resbuf* noeud = acutBuildList(kReel, valeur->resval.rpoint[k], 0);
      if (noeud == nullptr) break;
      *queue = noeud;
      queue = &noeud->rbnext;
    }
    return tete;
  }
  // Anything but a list is refused, and a failed conversion frees the partial chain. An empty
  // list, RTLB then RTLE, also ends with a null head.
  if (valeur->restype != RTLB || !convertirListe(valeur, queue)) {
    acutRelRb(tete);
    return nullptr;
  }
  return tete;
}

void remplacerGroupe(resbuf*& definition, resbuf* groupe) {
  if (groupe == nullptr) return;
  // The end of the new chain, needed to link the closing brace after it.
  resbuf* finGroupe = dernier(groupe);
  bool etendues = false;
  for (resbuf* rb = definition; rb != nullptr;) {
    // Remembers whether a -3 has been passed, so the append below adds the -3 and 1001 header only
    // when the list has none.
    if (rb->restype == kDebutDonneesEtendues) etendues = true;
    if (!accolade(rb, "{")) {
      rb = rb->rbnext;
      continue;
    }
    resbuf* avant = avantFermeture(rb);
    // The closing brace, or null when the group is never closed.
    resbuf* fermeture = avant->rbnext;
    if (memeCle(rb->rbnext, groupe)) {
      // `avant == rb` means an empty group "{}", with nothing to release. Otherwise the old values
      // are cut off before the closing brace and freed.
      if (avant != rb) {
        avant->rbnext = nullptr;
        acutRelRb(rb->rbnext);
      }
      rb->rbnext = groupe;
      // A group that had no closing brace is given one, so the stored group is always closed.
      finGroupe->rbnext = fermeture != nullptr ? fermeture : acutBuildList(kAccolade, "}", 0);
      return;
    }
    // Resumes after the closing brace, so groups nested inside a group are skipped whole and only
    // top-level keys are compared.
    rb = fermeture != nullptr ? fermeture->rbnext : nullptr;
  }
  resbuf** queue = &definition;
  while (*queue != nullptr) queue = &(*queue)->rbnext;
  if (!etendues) {
    *queue = acutBuildList(kDebutDonneesEtendues, kApplication, RIZIZIDI_APPLICATION_BLOCS_POINTS, 0);
    while (*queue != nullptr) queue = &(*queue)->rbnext;
  }
  *queue = acutBuildList(kAccolade, "{", 0);
  // When the opening brace cannot be built, the group is freed. Any -3 header already added stays
  // on the list.
  if (*queue == nullptr) {
    acutRelRb(groupe);
    return;
  }
  (*queue)->rbnext = groupe;
  // The new closing brace ends the appended group.
  finGroupe->rbnext = acutBuildList(kAccolade, "}", 0);
}

int lispSxd() {
  const argumentsLisp args;
  // sxd takes an entity name and a value (a list or a point) and stores it as one group of that
  // entity's extended data.
  if (args.nombre() == 0) {
    acdbFail("\nNombre de parametres insuffisant");
    return nil();
  }
  if (!argumentsLisp::estType(args[0], RTENAME)) {
    acedRetNil();
    acdbFail("\n1er param doit etre un nom d'entite");
    return RTERROR;
  }
  const resbuf* donnees = args[1];
  if (!argumentsLisp::estType(donnees, RTLB) && !argumentsLisp::estType(donnees, RTPOINT) &&
      !argumentsLisp::estType(donnees, RT3DPOINT)) {
    if (donnees != nullptr) acutPrintf("\nType 2 eme param=%d", donnees->restype);
    acdbFail("\n2 eme param doit etre une liste de Xdata");
    return nil();
  }
  // A null here covers both an item of a refused type and an empty list; neither touches the
  // entity.
  resbuf* groupe = buildxdata(donnees);
  if (groupe == nullptr) return nil();
  // A drawing refuses extended data of an application it does not know.
  acdbRegApp(RIZIZIDI_APPLICATION_BLOCS_POINTS);
  resbuf* applications = acutBuildList(RTSTR, RIZIZIDI_APPLICATION_BLOCS_POINTS, 0);
  // Only this application's extended data is fetched, so remplacerGroupe scans and rewrites just
  // the module's groups.
  resbuf* definition = acdbEntGetX(args[0]->resval.rlname, applications);
  acutRelRb(applications);
  if (definition == nullptr) {
    acutRelRb(groupe);
    return nil();
  }
  remplacerGroupe(definition, groupe);
  // The edited list is written back whole, then released whatever the outcome.
  const int modifie = acdbEntMod(definition);
  acutRelRb(definition);
  if (modifie != RTNORM) {
    // The host's error number is printed to help explain the failed write.
    acutPrintf("\nErreur de entmod=%d", erreurHote());
    return RTERROR;
  }
  return RTNORM;
}
