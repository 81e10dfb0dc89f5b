// Dialog 138 "Infos block" and the command DECRIREBLOCK that shows it.
#include "CDlgCommentaireBlock.h"

#include "CUndoMark.h"
#include "db/dbents.h"
#include "db/entlist.h"
#include "dialoguesPoints.h"
#include "ed/userio.h"
#include "Topo/Commandes/lispTopo.h"

namespace {

// The control identifiers of dialog 138, used both by the template below and by the message map
// and handlers, so each number is written in one place only.
enum : int {
  kNom = 1237, kChoisir = 1238, kTailleX = 1239, kTailleY = 1240, kModifier = 1241, kDescriptions = 1242,
};

// The block of the reference the person picks (another kind of entity asks again), and the text
// of a text or multiline text picked next as its comment. False when the pick of the block was
// cancelled or failed.
bool choisirBloc(AcDbObjectId& bloc, CString& commentaire) {
  // The comment is cleared first, so it stays empty when the second pick is cancelled or lands on
  // anything other than a text or a multiline text.
  commentaire.Empty();
  for (;;) {
    ads_name nom;
    ads_point point;
    AcDbObjectId id;
    if (acedEntSel("\nSelectionnez un block", nom, point) != RTNORM || acdbGetObjectId(id, nom) != Acad::eOk) {
      return false;
    }
    AcDbEntityPointer entite(id, AcDb::kForRead);
    if (entite.openStatus() != Acad::eOk) return false;
    // isA compares the exact runtime class, so only a plain block reference ends the loop; any
    // other entity, a derived class included, makes the prompt appear again.
    if (entite->isA() != AcDbBlockReference::desc()) continue;
    // The id kept is that of the block definition, not of the picked reference; the reference
    // itself is closed when `entite` goes out of scope.
    bloc = static_cast<AcDbBlockReference*>(entite.object())->blockTableRecord();
    break;
  }
  ads_name nom;
  ads_point point;
  AcDbObjectId id;
  // A cancelled or failed comment pick still returns true: the block counts as chosen, only
  // without a comment.
  if (acedEntSel("\nCommentaire:", nom, point) != RTNORM || acdbGetObjectId(id, nom) != Acad::eOk) return true;
  AcDbEntityPointer entite(id, AcDb::kForRead);
  if (entite.openStatus() != Acad::eOk) return true;
  // At most one of the two casts succeeds, so the comment comes from whichever kind of text was
  // picked.
  if (auto* texte = AcDbText::cast(entite.object())) commentaire = texte->textStringConst();
  if (auto* mtexte = AcDbMText::cast(entite.object())) commentaire = mtexte->contents();
  return true;
}

}  // namespace

zr::ui::DialogTemplate modeleCommentaireBlock() {
  zr::ui::DialogTemplate t;
  t.id = CDlgCommentaireBlock::IDD;
  t.caption = "Infos block";
  t.rect = CRect(0, 0, 300, 110);
  t.controls = {
      {IDC_STATIC, WndKind::Static, "Block", 0, CRect(7, 9, 60, 21), false},
      {kNom, WndKind::Edit, "", ES_READONLY, CRect(65, 7, 220, 19), false},
      {kChoisir, WndKind::Button, "Choisir", 0, CRect(230, 6, 293, 20), false},
      {IDC_STATIC, WndKind::Static, "Taille X", 0, CRect(7, 29, 60, 41), false},
      {kTailleX, WndKind::Edit, "", ES_READONLY, CRect(65, 27, 140, 39), false},
      {IDC_STATIC, WndKind::Static, "Taille Y", 0, CRect(150, 29, 190, 41), false},
      {kTailleY, WndKind::Edit, "", ES_READONLY, CRect(195, 27, 270, 39), false},
      {IDC_STATIC, WndKind::Static, "Description", 0, CRect(7, 51, 60, 63), false},
      {kDescriptions, WndKind::ComboBox, "", CBS_DROPDOWN | CBS_SORT, CRect(65, 49, 220, 120), false},
      {kModifier, WndKind::Button, "Modifier", 0, CRect(230, 48, 293, 62), false},
      {IDOK, WndKind::Button, "Fermer", BS_DEFPUSHBUTTON, CRect(230, 88, 293, 102), false},
  };
  return t;
}

BEGIN_MESSAGE_MAP(CDlgCommentaireBlock, CDialog)
  ON_BN_CLICKED(kChoisir, OnChoisir)
  ON_BN_CLICKED(kModifier, OnModifier)
END_MESSAGE_MAP()

BOOL CDlgCommentaireBlock::OnInitDialog() {
  // The base initialisation runs first, so the controls exist when the combo is attached and the
  // fields are filled.
  CDialog::OnInitDialog();
  if (CWnd* c = GetDlgItem(kDescriptions)) descriptions_.Attach(c->GetSafeHwnd());
  rafraichir();
  return TRUE;
}

void CDlgCommentaireBlock::rafraichir() {
  // With no block chosen the fields are only disabled and the function returns; their texts are
  // left as they were.
  const bool actif = !bloc.id.isNull();
  for (int id : {kDescriptions, kTailleX, kTailleY, kNom}) {
    if (CWnd* c = GetDlgItem(id)) c->EnableWindow(actif ? TRUE : FALSE);
  }
  if (!actif) return;
  descriptions_.ResetContent();
  // Each text is added only when it is not empty and differs from the ones before it, so the list
  // has no duplicates. The combo sorts its entries, so the order of addition does not decide the
  // order shown.
  if (!commentaires.IsEmpty()) descriptions_.AddString(commentaires);
  if (!texteBloc.IsEmpty() && texteBloc != commentaires) descriptions_.AddString(texteBloc);
  if (!texteEntite.IsEmpty() && texteEntite != commentaires && texteEntite != texteBloc) {
    descriptions_.AddString(texteEntite);
  }
  // When all three texts are empty, a proposal built from the block name is offered instead; for a
  // block named ARBRE it reads "Block ARBRE".
  if (descriptions_.GetCount() == 0) {
    CString defaut;
    defaut.Format("Block %s", bloc.nom.GetString());
    descriptions_.AddString(defaut);
  }
  // The edit part shows the current comments, which may be empty even when the list holds other
  // proposals.
  descriptions_.SetWindowText(commentaires);
  CString taille;
  // "%f" writes six decimals, so a width of 2.5 shows as 2.500000.
  taille.Format("%f", bloc.largeur);
  SetDlgItemText(kTailleX, taille);
  taille.Format("%f", bloc.hauteur);
  SetDlgItemText(kTailleY, taille);
  SetDlgItemText(kNom, bloc.nom);
}

void CDlgCommentaireBlock::OnChoisir() {
  AcDbObjectId choisi;
  CString commentaire;
  bool trouve = false;
  {
    // `masque` lives only for the pick, so whatever it does to the dialog ends before the fields
    // are refreshed.
    dialogueMasque masque(*this);
    trouve = choisirBloc(choisi, commentaire);
  }
  if (!trouve) return;
  // The three texts are read from the chosen definition; a text picked as the comment then
  // replaces the entity text, so it appears among the proposals.
  getBlockInfo(&choisi, commentaires, texteBloc, texteEntite);
  if (!commentaire.IsEmpty()) texteEntite = commentaire;
  // `bloc` is reset before it is filled, so no value of a previously shown block carries over.
  bloc = descripteurBlock();
  bloc.getBlockDefInfo(&choisi);
  rafraichir();
}

void CDlgCommentaireBlock::OnModifier() {
  CString texte;
  descriptions_.GetWindowText(texte);
  // An empty description, or no chosen block, leaves everything unchanged.
  if (texte.IsEmpty() || bloc.id.isNull()) return;
  setBlockInfo(&bloc.id, texte);
  // The texts are read back after the write, so the combo shows what the block now stores rather
  // than what was typed.
  getBlockInfo(&bloc.id, commentaires, texteBloc, texteEntite);
  rafraichir();
}

int lispDecrireBlock() {
  // The guard switches the resource lookup to this module for the lifetime of the dialog.
  CModuleResourceGuard guard;
  CDlgCommentaireBlock dlg;
  // The dialog result is ignored and the command always returns RTNORM; changes are already
  // written by "Modifier".
  dlg.DoModal();
  return RTNORM;
}
